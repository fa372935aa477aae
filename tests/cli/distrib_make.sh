#!/usr/bin/env bash
# velmoran-cli distrib make, run as a user would, from a copy of the program
# folder (the verb keeps its defaults file, PANORAID.DFT, there).
set -u
source "$(dirname "$0")/lib.bash"
work=$(mktemp -d)
trap 'rm -rf "$work"; rm -f "$_run_out" "$_run_err"' EXIT
cp -r "$1" "$work/program"
cli="$work/program/velmoran-cli"
fixtures="$2/package/copy"

# Only the form decks and what they name; the folder is made.
# The picture the deck names and that is not there is said, and left out.
run 0 $'front_view.bmp\nWALLS.DAT\nHOUSE RESULTS.O1\nextra.dat\nFORM.PNR\nFORM.HLP' \
  "warning: File pictures/missing.bmp named in $fixtures/input/FORM.PNR was not found." \
  "$cli" distrib make --title "A house" --author "J. Smith" --dir "$work/decks" --no-runtime "$fixtures/input/FORM.PNR"
diff -r "$work/decks" "$fixtures/expected" >/dev/null || { echo "FAIL: packaged decks differ"; fail=1; }
[[ "$(cat "$work/program/PANORAID.DFT")" == $'A house\r\nJ. Smith\r\n'"$work/decks/"$'\r\n0\r\n1\r\n'"$fixtures/input/FORM.PNR"$'\r' ]] \
  || { echo "FAIL: PANORAID.DFT: $(cat -A "$work/program/PANORAID.DFT")"; fail=1; }

run 0 $'front_view.bmp\nWALLS.DAT\nHOUSE RESULTS.O1\nextra.dat\nFORM.PNX\nFORM.HLP' \
  "warning: File pictures/missing.bmp named in $fixtures/input/FORM.PNR was not found." \
  "$cli" distrib make --title T --author A --dir "$work/encoded" --encode --no-runtime "$fixtures/input/FORM.PNR"
[[ -f "$work/encoded/FORM.PNX" && ! -e "$work/encoded/FORM.PNR" ]] || { echo "FAIL: encoded deck"; fail=1; }

# A whole package: the program under its form-only name with its run bit,
# the engine, the library and settings that name no absolute folder.
"$cli" distrib make --title T --author A --dir "$work/full" "$work/program/demo/HOUSE.PNR" > "$work/full.txt" \
  || { echo "FAIL: full package"; fail=1; }
for f in PANORA SOLVIK.exe libquobrin.so CNFGSV.SLV VELMORAN.DFT HOUSE.PNR HOUSEPIC.BMP WALLS.DAT qt.conf; do
  [[ -f "$work/full/$f" ]] || { echo "FAIL: no $f in the package"; fail=1; }
done
[[ -x "$work/full/PANORA" ]] || { echo "FAIL: PANORA lost its run bit"; fail=1; }
[[ $("$cli" settings show "$work/full/VELMORAN.DFT" | grep '^EngineDir=') == "EngineDir=" ]] \
  || { echo "FAIL: the package's engine folder"; fail=1; }

# Names given from the current folder are kept whole, so that the dialog
# finds them again from wherever the program runs.
cp -r "$fixtures/input" "$work/in"
(cd "$work" && "$cli" distrib make --title T --author A --dir "rel pkg" --no-runtime in/FORM.PNR >/dev/null) \
  || { echo "FAIL: package from relative names"; fail=1; }
[[ -f "$work/rel pkg/FORM.PNR" ]] || { echo "FAIL: no FORM.PNR in the package from relative names"; fail=1; }
[[ "$(sed -n '3p;6p' "$work/program/PANORAID.DFT")" == "$work/rel pkg/"$'\r\n'"$work/in/FORM.PNR"$'\r' ]] \
  || { echo "FAIL: relative names in PANORAID.DFT: $(cat -A "$work/program/PANORAID.DFT")"; fail=1; }

# A deck that is not there is named, and nothing goes into the target.
run 1 "" "0: File $work/in/NONE.PNR was not found." \
  "$cli" distrib make --title T --author A --dir "$work/typo" "$work/in/FORM.PNR" "$work/in/NONE.PNR"
[[ -z "$(ls -A "$work/typo")" ]] || { echo "FAIL: a package was made without a listed deck"; fail=1; }

# --strict makes no package that lacks a file its decks name.
run 1 "" "warning: File pictures/missing.bmp named in $fixtures/input/FORM.PNR was not found."$'\n'"0: No package was made: files the decks name were not found." \
  "$cli" distrib make --title T --author A --dir "$work/strict" --no-runtime --strict "$fixtures/input/FORM.PNR"
[[ -z "$(ls -A "$work/strict")" ]] || { echo "FAIL: --strict wrote a package lacking a file"; fail=1; }

# Two different files that would share one name in the package: both named,
# nothing written.
mkdir -p "$work/two/a" "$work/two/b"
printf '1\r\nBrick, 0.8\r\n' > "$work/two/a/walls.dat"
printf '1\r\nWood, 0.1\r\n' > "$work/two/b/walls.dat"
printf '*PANORA\r\nASSIGN walls.dat 10\r\nEND\r\n' > "$work/two/a/A.PNR"
printf '*PANORA\r\nASSIGN walls.dat 10\r\nEND\r\n' > "$work/two/b/B.PNR"
run 1 "" "0: Two different files would go into the package as walls.dat: $work/two/a/walls.dat and $work/two/b/walls.dat. Nothing was written; rename one of them." \
  "$cli" distrib make --title T --author A --dir "$work/clash" --no-runtime "$work/two/a/A.PNR" "$work/two/b/B.PNR"
[[ -z "$(ls -A "$work/clash")" ]] || { echo "FAIL: a package was made with two files of one name"; fail=1; }

# Refusals: an empty title writes nothing into the target.
run 1 "" "0: The package needs a title." "$cli" distrib make --title " " --author A --dir "$work/none" "$fixtures/input/FORM.PNR"
[[ -z "$(ls -A "$work/none")" ]] || { echo "FAIL: something was written without a title"; fail=1; }
"$cli" distrib make --title T --dir "$work/none" >/dev/null 2>&1; [[ $? -eq 2 ]] || { echo "FAIL: usage exit"; fail=1; }
exit $fail
