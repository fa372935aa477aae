#!/usr/bin/env bash
# Engines that misbehave in a table run: one crashes, one floods its output,
# one leaves a child behind, one ends with an error code. Each is reported
# failed or done as it deserves, the others' output is kept, and the run ends.
set -u
source "$(dirname "$0")/lib.bash"
folder="$(realpath "$1")"
cli="$folder/velmoran-cli"
work=$(mktemp -d /tmp/velmoranbadXXXXXX)
trap 'pkill -f "$work/sleeper" 2>/dev/null; rm -rf "$work" "$_run_out" "$_run_err"' EXIT
cp "$(realpath "$2")/table/cli/STUDY.DCK" "$work/"
cd "$work"
cp /bin/sleep "$work/sleeper"
# The engine behaves by the deck's value of Gain; otherwise it is the real one.
cat >engine.sh <<SCRIPT
#!/usr/bin/env bash
deck="\$1"
case "\$(grep -i '^Gain *=' "\$deck" | tr -d ' \r' | cut -d= -f2)" in
  1.0000E+01) kill -SEGV \$\$ ;;
  2.0000E+01) head -c 30000000 /dev/zero | tr '\0' 'x'; exec "$folder/SOLVIK.exe" "\$@" ;;
  3.0000E+01) "$work/sleeper" 300 & exec "$folder/SOLVIK.exe" "\$@" ;;
  4.0000E+01) exit 3 ;;
esac
exec "$folder/SOLVIK.exe" "\$@"
SCRIPT
chmod +x engine.sh
"$cli" table new STUDY.DCK --vars Gain --runs 6 >/dev/null || exit 1
# Gain 10, 20, ... 60; the run decks write them in exponent notation with 4 decimals.
"$cli" table alter STUDY.TBL Gain --first 1 --last 6 --from 10 --to 60 >/dev/null || exit 1
start=$SECONDS
timeout 120 "$cli" table run STUDY.TBL --jobs 2 --engine "$work/engine.sh" >out.txt 2>err.txt
rc=$?
[[ $rc -eq 1 ]] || { echo "FAIL: rc=$rc"; cat out.txt err.txt | head; fail=1; }
[[ $((SECONDS - start)) -lt 100 ]] || { echo "FAIL: a child left behind held the run"; fail=1; }
grep -q '^run 1: failed: the engine ended abnormally' out.txt || { echo "FAIL: crash"; cat out.txt; fail=1; }
grep -qx 'run 2: ok' out.txt || { echo "FAIL: flood"; cat out.txt; fail=1; }
grep -qx 'run 3: ok' out.txt || { echo "FAIL: child left behind"; cat out.txt; fail=1; }
grep -q '^run 4: failed: the engine ended with exit code 3' out.txt || { echo "FAIL: exit code"; cat out.txt; fail=1; }
for base in STUDY1 STUDY2 STUDY4 STUDY5; do
  [[ -s $base.PLT ]] || { echo "FAIL: output of $base lost"; fail=1; }
done
exit $fail
