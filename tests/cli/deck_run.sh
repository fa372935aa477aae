#!/usr/bin/env bash
# velmoran-cli deck run: the engine run of Calculate, run as a user would.
set -u
cli="$1/velmoran-cli"
source "$(dirname "$0")/lib.bash"
dir=$(mktemp -d /tmp/velmoranXXXXXX)
mkdir -p "$dir/my runs"
log="$dir/log"
# Each program notes its turn and arguments; the engine leaves a listing and an output.
cat >"$dir/SOLVIK.exe" <<EOS
#!/bin/sh
echo "engine \$*" >> '$log'
base="\${1%.*}"
echo listing > "\$base.LST"
echo out > "\$base.OUT"
EOS
cat >"$dir/step.sh" <<EOS
#!/bin/sh
echo "step \$*" >> '$log'
EOS
chmod +x "$dir/SOLVIK.exe" "$dir/step.sh"
printf 'X\r\n' >"$dir/my runs/room.dck"

run 0 "base=$dir/my runs/room
lst=$dir/my runs/room.LST
plt=
tbl=
diagram=
out=$dir/my runs/room.OUT" "" "$cli" deck run "$dir/my runs/room.dck" --engine "$dir/SOLVIK.exe" \
  --before "$dir/step.sh before" --after "$dir/step.sh after" --form-only
run 0 "step before
engine $dir/my runs/room.dck /ZTX
step after" "" cat "$log"

# Four characters are no command; without --form-only the engine gets the deck alone.
rm -f "$log"
run 0 "engine $dir/my runs/room.dck" "" bash -c '"$1" deck run "$2" --engine "$3" --before "abcd" >/dev/null && cat "$4"' \
  _ "$cli" "$dir/my runs/room.dck" "$dir/SOLVIK.exe" "$log"

# A step that cannot start ends the run with its notice; the engine does not run.
rm -f "$log"
run 1 "" "0: File /no/such/prep was not found." "$cli" deck run "$dir/my runs/room.dck" --engine "$dir/SOLVIK.exe" \
  --before "/no/such/prep"
[[ ! -e "$log" ]] || { echo "FAIL: the engine ran after a failed before-command"; fail=1; }

run 1 "" "0: File $dir/none.dck was not found." "$cli" deck run "$dir/none.dck" --engine "$dir/SOLVIK.exe"
run 1 "" "0: File $dir/none.exe was not found." "$cli" deck run "$dir/my runs/room.dck" --engine "$dir/none.exe"
# An engine that crashes is reported, though the files it left are listed.
cat >"$dir/crash.exe" <<EOS
#!/bin/sh
echo partial > "\${1%.*}.LST"
kill -SEGV \$\$
EOS
chmod +x "$dir/crash.exe"
run 1 "base=$dir/my runs/room
lst=$dir/my runs/room.LST
plt=
tbl=
diagram=
out=$dir/my runs/room.OUT" "0: SOLVIK ended abnormally while running on $dir/my runs/room.dck.  Its listing and output files may be missing or incomplete." \
  "$cli" deck run "$dir/my runs/room.dck" --engine "$dir/crash.exe"
# Ending the companion during a run ends the engine too (it has a process group of its own).
cat >"$dir/slow.exe" <<EOS
#!/bin/sh
echo \$\$ > '$dir/engine.pid'
sleep 120 &
echo \$! > '$dir/child.pid'
wait
EOS
chmod +x "$dir/slow.exe"
"$cli" deck run "$dir/my runs/room.dck" --engine "$dir/slow.exe" >/dev/null 2>&1 &
companion=$!
for _ in $(seq 100); do [[ -s "$dir/child.pid" ]] && break; sleep 0.1; done
kill -TERM "$companion"
wait "$companion"
[[ $? -eq 1 ]] || { echo "FAIL: an ended run did not report an error"; fail=1; }
for _ in $(seq 50); do
  kill -0 "$(cat "$dir/engine.pid")" 2>/dev/null || kill -0 "$(cat "$dir/child.pid")" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$(cat "$dir/engine.pid")" 2>/dev/null || kill -0 "$(cat "$dir/child.pid")" 2>/dev/null; then
  echo "FAIL: the engine outlived the companion"; fail=1
  kill -KILL "$(cat "$dir/engine.pid")" "$(cat "$dir/child.pid")" 2>/dev/null
fi
rm -rf "$dir"
exit $fail
