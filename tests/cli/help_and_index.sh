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
run 0 "The first input." "" "$cli" help topic "$topics" 1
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

# Only a regular file within the cap is read, and a big file is refused before
# any of it is read (it used to be read whole before its limit was checked).
truncate -s 1G "$dir/huge.txt"
run 1 "" "0: This file contains 1073741824 characters.  The maximum is 60000 characters.  Sorry..." \
  /usr/bin/time -o "$dir/rss" -f %M "$cli" help text "$dir/huge.txt"
[[ $(tail -n 1 "$dir/rss") -lt 200000 ]] || { echo "FAIL: help text read the big file: $(cat "$dir/rss")"; fail=1; }
mkfifo "$dir/pipe.hlp"
run 1 "" "0: $dir/pipe.hlp is not a regular file." timeout 10 "$cli" help text "$dir/pipe.hlp"
run 1 "" "0: File $dir/pipe.hlp was not found." timeout 10 "$cli" help topic "$dir/pipe.hlp" 1

# Topic look-up is linear: 200,000 markers took minutes when each marker
# line was searched again to the end of the file.
awk 'BEGIN { for (i = 1; i <= 200000; i++) printf ".TOPIC = %d long marker line with = signs = = =\r\nText %d.\r\n", i + 1000000, i;
             printf ".TOPIC = 77\r\nThe last one.\r\n" }' >"$dir/many.hlp"
run 0 "The last one." "" timeout 20 "$cli" help topic "$dir/many.hlp" 77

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

# One listing per folder: 10,000 entries whose pictures are missing, in a
# folder of 4,000 files, used to list the folder again for each of them.
mkdir "$dir/big"
(cd "$dir/big" && seq -f "deck%g.dck" 4000 | xargs touch)
awk 'BEGIN { print "Big\r\nindex\r\nChoose"; for (i = 1; i <= 10000; i++) printf "Entry %d\r\ndeck%d.dck,missing%d.bmp\r\n", i, i % 4000 + 1, i }' \
  >"$dir/big/BIG.IDX"
timeout 20 "$cli" index show "$dir/big/BIG.IDX" >"$out" 2>"$err"
[[ $? -eq 0 && $(wc -l <"$out") -eq 10003 ]] || { echo "FAIL: index show of 10,000 entries: $(head -c 300 "$err")"; fail=1; }
exit $fail
