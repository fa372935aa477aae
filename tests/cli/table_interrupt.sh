#!/usr/bin/env bash
# A table run interrupted (SIGINT, then SIGTERM) while two engines hang, each
# ignoring SIGTERM and holding a child: the run ends within seconds, the hung
# engines and their children are gone, the finished runs' output is kept, the
# stopped runs are listed and no further run starts.
set -u
source "$(dirname "$0")/lib.bash"
folder="$(realpath "$1")"
cli="$folder/velmoran-cli"
work=$(mktemp -d /tmp/velmoranintXXXXXX)
trap 'pkill -KILL -f "$work/" 2>/dev/null; rm -rf "$work" "$_run_out" "$_run_err"' EXIT
cp "$(realpath "$2")/table/cli/STUDY.DCK" "$work/"
cd "$work"
cp /bin/sleep "$work/sleeper"
# Runs 1 and 2 (Gain 10 and 20) are real; every later run hangs.
cat >engine.sh <<SCRIPT
#!/usr/bin/env bash
case "\$(grep -i '^Gain *=' "\$1" | tr -d ' \r' | cut -d= -f2)" in
  1.0000E+01 | 2.0000E+01) exec "$folder/SOLVIK.exe" "\$@" ;;
esac
trap '' TERM
"$work/sleeper" 300 &
touch "$work/hung.\$\$"
while :; do "$work/sleeper" 1; done
SCRIPT
chmod +x engine.sh
"$cli" table new STUDY.DCK --vars Gain --runs 6 >/dev/null || exit 1
"$cli" table alter STUDY.TBL Gain --first 1 --last 6 --from 10 --to 60 >/dev/null || exit 1

for signal in INT TERM; do
  rm -f hung.* STUDY*.PLT
  "$cli" table run STUDY.TBL --jobs 2 --engine "$work/engine.sh" >out.txt 2>err.txt &
  pid=$!
  for _ in $(seq 1 300); do
    [[ $(ls hung.* 2>/dev/null | wc -l) -ge 2 ]] && break
    sleep 0.1
  done
  [[ $(ls hung.* 2>/dev/null | wc -l) -ge 2 ]] || { echo "FAIL: $signal: the hanging runs never started"; cat out.txt err.txt; fail=1; }
  start=$SECONDS
  kill -$signal $pid
  for _ in $(seq 1 200); do
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 $pid 2>/dev/null; then
    echo "FAIL: $signal: the table run did not end"; kill -KILL $pid; fail=1
  fi
  wait $pid
  rc=$?
  [[ $rc -eq 1 ]] || { echo "FAIL: $signal: rc=$rc"; fail=1; }
  # Killed engines take a moment to go on a busy machine.
  for _ in $(seq 1 50); do
    pgrep -f "$work/" >/dev/null || break
    sleep 0.1
  done
  pgrep -f "$work/" >/dev/null && { echo "FAIL: $signal: engines or their children left running"; pgrep -af "$work/"; fail=1; }
  grep -qx 'run 1: ok' out.txt && grep -qx 'run 2: ok' out.txt || { echo "FAIL: $signal: finished runs"; cat out.txt; fail=1; }
  [[ $(grep -c '^run [3-6]: failed: stopped$' out.txt) -eq 2 ]] || { echo "FAIL: $signal: stopped runs"; cat out.txt; fail=1; }
  [[ $(wc -l <out.txt) -eq 4 ]] || { echo "FAIL: $signal: a run started after the interrupt"; cat out.txt; fail=1; }
  grep -q 'interrupted: 2 of 6 runs were not started' err.txt || { echo "FAIL: $signal: message"; cat err.txt; fail=1; }
  [[ -s STUDY.PLT && -s STUDY1.PLT ]] || { echo "FAIL: $signal: the finished runs' output was lost"; fail=1; }
done
exit $fail
