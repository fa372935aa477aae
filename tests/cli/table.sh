#!/usr/bin/env bash
# velmoran-cli table: making, changing, showing and running a table of the
# stand-in engine's study deck.
set -u
source "$(dirname "$0")/lib.bash"
cli="$(realpath "$1")/velmoran-cli"
work=$(mktemp -d /tmp/velmorantableXXXXXX)
trap 'rm -rf "$work" "$_run_out" "$_run_err"' EXIT
cp "$(realpath "$2")/table/cli/STUDY.DCK" "$work/"
cd "$work"
tbl="$work/STUDY.TBL"
ev="Enter value"

# New Table's default file name; names matched in any case, kept as the deck writes them.
run 0 "" "" "$cli" table new STUDY.DCK --vars a,GAIN --runs 5
run 0 "A	Gain
$ev	$ev
$ev	$ev
$ev	$ev
$ev	$ev
$ev	$ev" "" "$cli" table show "$tbl"
run 1 "" "0: NOPE is not a constant of STUDY.DCK." "$cli" table new STUDY.DCK --vars A,NOPE --runs 2
run 1 "" "0: A table holds 1 to 9999 runs." "$cli" table new STUDY.DCK --vars A --runs 10000
run 1 "" "0: A is named twice." "$cli" table new STUDY.DCK --vars A,Gain,a --runs 2
printf 'CONSTANTS 0\r\nEND\r\n' > NONE.DCK
printf 'EQUATIONS 1\r\nX=1\r\nEND\r\n' > PLAIN.DCK
run 1 "" "2: File PLAIN.DCK does not have any SOLVIK Constant statements." "$cli" table new PLAIN.DCK --vars X --runs 2
# A deck without a full stop gets a table of its own, never itself overwritten.
printf 'CONSTANTS 1\r\nX=1\r\nEND\r\n' > NODOT
run 0 "" "" "$cli" table new NODOT --vars X --runs 1
[[ -f NODOT.TBL && "$(head -c 11 NODOT)" == "CONSTANTS 1" ]] || { echo "FAIL: table of NODOT"; fail=1; }

# A table written into another folder finds its deck from there.
mkdir "$work/elsewhere"
run 0 "" "" "$cli" table new STUDY.DCK --vars A --runs 1 --out elsewhere/OTHER.TBL
run 0 "" "" "$cli" table set elsewhere/OTHER.TBL --run 1 --var A --value 2
run 0 "$work/STUDY.TMP" "" bash -c "cd elsewhere && '$cli' table write-decks OTHER.TBL"
rm -f STUDY.TMP
# A table beside its deck names it by file name alone and finds it from any folder.
run 0 "" "" "$cli" table new STUDY.DCK --vars A --runs 1 --out BESIDE.TBL
[[ "$(head -c 10 BESIDE.TBL | tail -c 9)" == "STUDY.DCK" ]] || { echo "FAIL: BESIDE.TBL names $(head -c 40 BESIDE.TBL | tr -d '\0')"; fail=1; }
run 0 "" "" "$cli" table set BESIDE.TBL --run 1 --var A --value 2
run 0 "../STUDY.TMP" "" bash -c "cd elsewhere && '$cli' table write-decks ../BESIDE.TBL"
grep -q $'^A=2.0000E+00\r$' STUDY.TMP || { echo "FAIL: the run deck beside the table"; fail=1; }
rm -f STUDY.TMP BESIDE.TBL

# Alter: "Last Value" 10 to 20 over runs 1 to 5; Multiplier 2 from 1 over runs 1 to 4.
run 0 "" "" "$cli" table alter "$tbl" A --first 1 --last 5 --from 10 --to 20
run 0 "" "" "$cli" table alter "$tbl" Gain --first 0 --last 9999 --from 1 --multiplier 2
run 0 "A	Gain
10.000	1.0000
12.500	2.0000
15.000	4.000
17.500	8.000
20.000	16.000" "" "$cli" table show "$tbl"
run 2 "" "give --clear, or --from with one of --to, --increment, --multiplier" \
  "$cli" table alter "$tbl" A --first 1 --last 2 --from 1

# Insert 2 runs after run 3, then delete them again; all runs deleted is refused.
run 0 "" "" "$cli" table runs "$tbl" --insert 2 --after 3
run 0 "10.000
12.500
15.000
$ev
$ev
17.500
20.000" "" bash -c "'$cli' table show '$tbl' | tail -n +2 | cut -f1"
run 0 "" "" "$cli" table runs "$tbl" --delete 2 --after 3
run 1 "" "0: Every run of $tbl would be deleted; the table is left as it was." \
  "$cli" table runs "$tbl" --delete 5 --top
run 1 "" "0: The table has 5 runs." "$cli" table runs "$tbl" --insert 1 --after 6
run 2 "" $'--insert: Value 0 not in range 1 to 9999\nRun with --help for more information.' \
  "$cli" table runs "$tbl" --insert 0 --top

# Vars: reorder and add; a removed variable comes back unset.
run 0 "" "" "$cli" table vars "$tbl" --keep Gain,B
run 0 "Gain	B" "" bash -c "'$cli' table show '$tbl' | head -1"
run 1 "" "0: Gain is named twice." "$cli" table vars "$tbl" --keep Gain,B,GAIN
run 0 "" "" "$cli" table vars "$tbl" --keep Gain,A
run 0 "$ev" "" bash -c "'$cli' table show '$tbl' | sed -n 2p | cut -f2"

# Set: an empty text stores the blank; a text that is not a number is refused.
run 0 "" "" "$cli" table set "$tbl" --run 1 --var A --value 4
run 0 "" "" "$cli" table set "$tbl" --run 2 --var A --value ""
run 0 "4.000	 " "" bash -c "'$cli' table show '$tbl' | sed -n '2,3p' | cut -f2 | paste -s"
run 1 "" "0: 4x is not a number." "$cli" table set "$tbl" --run 1 --var A --value 4x
run 1 "STUDY.TMP" "0: Parameter in the col #2, run #2 isn't defined" "$cli" table write-decks "$tbl"

# Run decks: names printed in run order, values in the lines' own case.
for r in 2 3 4 5; do "$cli" table set "$tbl" --run $r --var A --value $((r * r)); done
"$cli" table set "$tbl" --run 4 --var A --value -1  # SQRT(-1): run 4 fails
run 0 "STUDY.TMP
STUDY1.TMP
STUDY2.TMP
STUDY3.TMP
STUDY4.TMP" "" "$cli" table write-decks "$tbl"
if ! grep -q $'^A=-1.0000E+00\r$' STUDY3.TMP || ! grep -q $'^ASSIGN STUDY3.OUT 21\r$' STUDY3.TMP ||
   ! grep -q $'^Gain=8.0000E+00\r$' STUDY3.TMP; then
  echo "FAIL: run deck 4:"; cat -A STUDY3.TMP; fail=1
fi
rm -f STUDY*.TMP

# The whole run, two at a time: one line per run, run 4 failed with its first error line.
"$cli" table run "$tbl" --jobs 2 >out.txt 2>err.txt
rc=$?
if [[ $rc -ne 1 ]]; then echo "FAIL: table run rc=$rc"; fail=1; fi
if [[ "$(sort out.txt | grep -v '^run 4:')" != "run 1: ok
run 2: ok
run 3: ok
run 5: ok" ]] || ! grep -q '^run 4: failed: \*\*\* ERROR.*not a finite number' out.txt; then
  echo "FAIL: table run printed:"; cat out.txt err.txt; fail=1
fi
for base in STUDY STUDY1 STUDY2 STUDY4; do
  [[ -f $base.LST && -f $base.PLT ]] || { echo "FAIL: no output files of $base"; fail=1; }
done
[[ -f STUDY3.LST ]] || { echo "FAIL: no listing of the failed run"; fail=1; }
[[ -f STUDY2.OUT ]] || { echo "FAIL: the assigned output of run 3 is missing"; fail=1; }
ls STUDY*.TMP >/dev/null 2>&1 && { echo "FAIL: run decks left behind"; fail=1; }

# A damaged table file.
head -c 500 "$tbl" > BAD.TBL
run 1 "" "0: File BAD.TBL is not a parametric table file or is damaged." "$cli" table show BAD.TBL
exit $fail
