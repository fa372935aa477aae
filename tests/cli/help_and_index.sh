#!/usr/bin/env bash
# velmoran-cli help and index verbs, run as a user would.
set -u
cli="$(cd "$1" && pwd)/velmoran-cli"
fx="$2/help"
source "$(dirname "$0")/lib.bash"
out=$(mktemp) err=$(mktemp) dir=$(mktemp -d)
trap 'rm -rf "$out" "$err" "$dir" "$_run_out" "$_run_err"' EXIT

topics="$fx/topics/room.hlp"
run 0 "The wall thickness in metres." "" "$cli" help topic "$topics" 12
run 0 "The wall thickness in metres." "" "$cli" help topic "$topics" 1
run 0 $'Values:\n  low = 1\n  high = 9\n\nPick one.' "" "$cli" help topic "$topics" 3
run 0 "Help is not available for this entry." "" "$cli" help topic "$topics" 0
run 0 "Help is not available for this topic" "" "$cli" help topic "$topics" 4
run 0 "An LF file with two lines." "" "$cli" help topic "$fx/topics/LF.HLP" 5
# Errors are notices on standard error, with nothing on standard output.
run 1 "" "0: File $dir/none.hlp was not found." "$cli" help topic "$dir/none.hlp" 1
run 2 "" "not a topic number: x1" "$cli" help topic "$topics" x1

run 0 $'The house model.  It has two rooms and a roof.\n\nSettings:\n  walls\n  windows' "" \
  "$cli" help text "$fx/projects/House notes.txt"
run 1 "" "0: Cannot open file $dir/none.txt." "$cli" help text "$dir/none.txt"
run 0 "" "$fx/projects/SYSTEM.HLP is a help file for the desktop's help viewer." \
  "$cli" help text "$fx/projects/SYSTEM.HLP"
head -c 60000 /dev/zero | tr '\0' 'a' >"$dir/limit.txt"
"$cli" help text "$dir/limit.txt" >"$out" 2>"$err"
[[ $? -eq 0 && $(tr -d '\n' <"$out" | wc -c) -eq 60000 ]] || { echo "FAIL: 60000 characters"; fail=1; }
printf 'a' >>"$dir/limit.txt"
run 1 "" "0: This file contains 60001 characters.  The maximum is 60000 characters.  Sorry..." \
  "$cli" help text "$dir/limit.txt"

p="$fx/projects"
tab=$'\t'
expected="Demo projects
of the test folder
Choose one
Room model$tab$p/ROOM.DCK$tab$p/room.bmp$tab
House with notes$tab$p/sub/HOUSE.PNR$tab$p/nopicture.bmp$tab$p/House notes.txt
Missing deck$tab$p/NOWHERE.PNR$tab$p/room.bmp$tab
System help$tab$p/ROOM.DCK$tab$p/room.bmp$tab$p/SYSTEM.HLP"
# The entries are joined to the index folder, wherever the command runs.
(cd "$dir" && run 0 "$expected" "" "$cli" index show "$p/PROJECTS.IDX") || fail=1
cp "$p/PROJECTS.IDX" "$dir/"
(cd "$dir" && run 0 "$(sed "s#$p/\(ROOM\|room\|NOWHERE\|sub\|nopicture\|House\|SYSTEM\)#$dir/\1#g" <<<"$expected")" "" \
  "$cli" index show PROJECTS.IDX) || fail=1
run 1 "" "0: File $dir/NONE.IDX was not found." "$cli" index show "$dir/NONE.IDX"
exit $fail
