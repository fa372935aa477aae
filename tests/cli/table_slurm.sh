#!/usr/bin/env bash
# velmoran-cli table run --slurm on a real single-node Slurm started for this
# test in a scratch folder: a 4-run table as one job array, waited for and
# reported run by run; --no-wait submits and prints the job id. The study
# lives in a folder whose name has blanks and a quote, as people name them. If
# the daemons cannot start, the test fails with their logs.
set -u
source "$(dirname "$0")/lib.bash"
cli="$(realpath "$1")/velmoran-cli"
fixtures=$(realpath "$2")
node_script="$(realpath "$(dirname "$0")/../../scripts/slurm-node.sh")"
# slurmd runs jobs as their owners and must itself run as root; without root
# there is no way to start a node here.
if [[ $(id -u) -ne 0 ]]; then
  echo "SKIP: a single-node Slurm needs root to start slurmd (run the suite as root to include this test)"
  exit 77
fi
work=$(mktemp -d /tmp/velmoranslurmXXXXXX)
node="$work/node"
cleanup() { "$node_script" stop "$node" >/dev/null 2>&1; rm -rf "$work" "$_run_out" "$_run_err"; }
trap cleanup EXIT

if ! started=$("$node_script" start "$node" 2>&1); then
  echo "FAIL: the single-node Slurm did not start:"; echo "$started"; exit 1
fi
export SLURM_CONF="$node/slurm.conf"

study="$work/it's a study"
mkdir "$study"
cp "$fixtures/table/cli/STUDY.DCK" "$study/"
cd "$study"
"$cli" table new STUDY.DCK --vars A,Gain --runs 4 &&
  "$cli" table alter STUDY.TBL A --first 1 --last 4 --from 4 --increment -2 &&  # run 4: A=-2, SQRT fails
  "$cli" table alter STUDY.TBL Gain --first 1 --last 4 --from 1 --increment 1 || { echo "FAIL: making the table"; exit 1; }

"$cli" table run STUDY.TBL --slurm --time 5 >out.txt 2>err.txt
rc=$?
[[ $rc -eq 1 ]] || { echo "FAIL: table run --slurm rc=$rc"; fail=1; }
if ! grep -qE '^job [0-9]+$' out.txt || [[ "$(grep '^run' out.txt | head -3)" != "run 1: ok
run 2: ok
run 3: ok" ]] || ! grep -q '^run 4: failed: \*\*\* ERROR.*not a finite number (FAILED, exit code 1)$' out.txt; then
  echo "FAIL: table run --slurm printed:"; cat out.txt err.txt; fail=1
fi
for base in STUDY STUDY1 STUDY2; do
  [[ -f $base.LST && -f $base.PLT && -f $base.OUT ]] || { echo "FAIL: no output files of $base"; fail=1; }
done
[[ -s STUDY1.OUT ]] || { echo "FAIL: STUDY1.OUT is empty"; fail=1; }
ls STUDY*.TMP >/dev/null 2>&1 && { echo "FAIL: run decks left behind"; fail=1; }

# --no-wait: the job id only; the runs finish on their own.
rm -f STUDY*.LST STUDY*.OUT STUDY*.PLT
"$cli" table run STUDY.TBL --slurm --no-wait >out.txt 2>err.txt || { echo "FAIL: --no-wait rc=$?"; cat err.txt; fail=1; }
job=$(sed -n 's/^job \([0-9]*\)$/\1/p' out.txt)
if [[ -z $job || $(wc -l <out.txt) -ne 1 ]]; then echo "FAIL: --no-wait printed:"; cat out.txt; fail=1; fi
wait_for() {  # a forgotten job id is an error from squeue: the job is over
  for _ in $(seq 300); do
    [[ -z "$(squeue -h -j "$1" 2>/dev/null)" ]] && return
    sleep 0.1
  done
}
wait_for "$job"
[[ -f STUDY3.LST && -f STUDY2.OUT ]] || { echo "FAIL: the submitted array left no output"; fail=1; }
[[ -f STUDY3.TMP ]] || { echo "FAIL: the run decks of a job still to run were removed"; fail=1; }

# The exported script submits as it stands.
"$cli" table export-jobs STUDY.TBL --format slurm --out "$study/job logs" >/dev/null || { echo "FAIL: export slurm"; fail=1; }
job=$(sbatch --parsable "$study/job logs/table.sbatch") || { echo "FAIL: sbatch refused the exported script"; fail=1; }
wait_for "$job"
[[ $(ls "$study"/job\ logs/slurm-*_*.out 2>/dev/null | wc -l) -eq 4 ]] || { echo "FAIL: the exported array did not run 4 tasks"; fail=1; }
exit $fail
