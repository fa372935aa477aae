#!/usr/bin/env bash
# velmoran-cli table export-jobs --format parallel: the job list runs under
# GNU parallel with a job log, two jobs at a time, one set of output files per run.
set -u
cli="$(realpath "$1")/velmoran-cli"
fixtures=$(realpath "$2")
fail=0
command -v parallel >/dev/null || { echo "FAIL: parallel is not installed (scripts/deps.sh --test)"; exit 1; }
work=$(mktemp -d /tmp/velmoran\ parallelXXXXXX)  # a blank in the folder: the job list quotes it
trap 'rm -rf "$work"' EXIT
cp "$fixtures/table/cli/STUDY.DCK" "$work/"
cd "$work"
"$cli" table new STUDY.DCK --vars A,Gain --runs 4 &&
  "$cli" table alter STUDY.TBL A --first 1 --last 4 --from 4 --increment -2 &&
  "$cli" table alter STUDY.TBL Gain --first 1 --last 4 --from 1 --increment 1 || { echo "FAIL: making the table"; exit 1; }
list=$("$cli" table export-jobs STUDY.TBL --format parallel --out "$work/jobs") || { echo "FAIL: export rc=$?"; exit 1; }
[[ $list == "$work/jobs/jobs.txt" && $(wc -l <"$list") -eq 4 ]] || { echo "FAIL: job list $list"; cat "$list"; fail=1; }
parallel --will-cite --jobs 2 --joblog "$work/jobs/joblog" <"$list" >/dev/null 2>&1
rc=$?
[[ $rc -eq 1 ]] || { echo "FAIL: parallel rc=$rc (one run fails)"; fail=1; }
# Job log: a header and one line per run; the exit value is the 7th field.
exits=$(tail -n +2 "$work/jobs/joblog" | awk -F'\t' '{print $7}' | sort | paste -s -d' ')
[[ $exits == "0 0 0 1" ]] || { echo "FAIL: exit values $exits"; cat "$work/jobs/joblog"; fail=1; }
for base in STUDY STUDY1 STUDY2; do
  [[ -f $base.LST && -f $base.OUT && -f $base.PLT ]] || { echo "FAIL: no output files of $base"; fail=1; }
done
grep -q '\*\*\* ERROR' STUDY3.LST || { echo "FAIL: run 4 did not fail in its listing"; fail=1; }
exit $fail
