#!/usr/bin/env bash
# A thousand-run table, two runs at a time, on an engine that fails about one
# run in ten (chosen at random): every successful run's output is there and
# every failure is listed, each once.
set -u
source "$(dirname "$0")/lib.bash"
cli="$(realpath "$1")/velmoran-cli"
work=$(mktemp -d /tmp/velmoransoakXXXXXX)
trap 'rm -rf "$work" "$_run_out" "$_run_err"' EXIT
cp "$(realpath "$2")/table/cli/STUDY.DCK" "$work/"
cd "$work"
runs=1000

"$cli" table new STUDY.DCK --vars A --runs $runs >/dev/null &&
  "$cli" table alter STUDY.TBL A --first 1 --last $runs --from 1 --to $runs >/dev/null ||
  { echo "FAIL: could not make the table"; exit 1; }
# A negative A makes the engine fail (the square root of it).
declare -A failing=()
while [[ ${#failing[@]} -lt $((runs / 10)) ]]; do failing[$((RANDOM % runs + 1))]=1; done
for run in "${!failing[@]}"; do "$cli" table set STUDY.TBL --run "$run" --var A --value -1 || exit 1; done

start=$SECONDS
"$cli" table run STUDY.TBL --jobs 2 >out.txt 2>err.txt
rc=$?
echo "soak: $runs runs in $((SECONDS - start)) s"
[[ $rc -eq 1 ]] || { echo "FAIL: table run rc=$rc"; head err.txt; fail=1; }
[[ $(wc -l <out.txt) -eq $runs ]] || { echo "FAIL: $(wc -l <out.txt) run lines for $runs runs"; fail=1; }
[[ $(sort -u out.txt | wc -l) -eq $runs ]] || { echo "FAIL: a run was reported twice"; fail=1; }
for run in $(seq 1 $runs); do
  base=STUDY$([[ $run -gt 1 ]] && echo $((run - 1)))
  if [[ -n "${failing[$run]:-}" ]]; then
    grep -q "^run $run: failed: " out.txt || { echo "FAIL: run $run should be listed as failed"; fail=1; }
  else
    grep -qx "run $run: ok" out.txt || { echo "FAIL: run $run not ok: $(grep "^run $run:" out.txt)"; fail=1; }
    [[ -s $base.PLT && -s $base.OUT ]] || { echo "FAIL: output of run $run missing"; fail=1; }
  fi
  [[ $fail -eq 0 ]] || break
done
exit $fail
