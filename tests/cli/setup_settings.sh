#!/usr/bin/env bash
# velmoran-cli settings set and settings options, run as a user would.
set -u
cli="$1/velmoran-cli"
source "$(dirname "$0")/lib.bash"
dir=$(mktemp -d)
trap 'rm -rf "$dir"; rm -f "$_run_out" "$_run_err"' EXIT

"$cli" settings write-default "$dir" || { echo "FAIL: write-default"; fail=1; }
dft="$dir/VELMORAN.DFT"
printf 'BM' > "$dir/b2.bmp"
run 0 "" "" "$cli" settings set "$dft" FontSize=14 "EngineDir=$dir/engine folder" ButtonEntry2=/usr/bin/view \
  "ButtonGlyph2=$dir/b2.bmp" Units=2
show=$("$cli" settings show "$dft")
for want in "FontSize=14" "EngineDir=$dir/engine folder" "ButtonEntry2=/usr/bin/view" "ButtonGlyph2=$dir/b2.bmp" \
  "Units=2" "ButtonCount=5"; do
  [[ "$show" == *"$want"* ]] || { echo "FAIL: settings show lacks $want: $show"; fail=1; }
done
# The link entries live in the tail after the 5452 bytes of the fixed records.
[[ $(stat -c %s "$dft") -eq $((5452 + 4 + 5 * 256 + 18)) ]] || { echo "FAIL: stored size"; fail=1; }

before=$(md5sum < "$dft")
run 1 "" "0: The value 51 is not valid for FontSize." "$cli" settings set "$dft" Units=1 FontSize=51
run 1 "" "0: Unknown setting Colour." "$cli" settings set "$dft" Colour=3
[[ $(md5sum < "$dft") == "$before" ]] || { echo "FAIL: a refused change was written"; fail=1; }
"$cli" settings set "$dft" >/dev/null 2>&1; [[ $? -eq 2 ]] || { echo "FAIL: set without a change is a usage error"; fail=1; }

slv="$dir/CNFGSV.SLV"
printf 'engine options\r\nY status\r\nn header\r\nY labels\r\nY units\r\nN unlinked\r\nY io\r\nN warnings\r\nninth\r\n' > "$slv"
cp "$slv" "$dir/original"
run 0 $'2=on\n3=off\n4=on\n5=on\n6=off\n7=on\n8=off' "" "$cli" settings options "$slv"
run 0 $'2=off\n3=on\n4=on\n5=on\n6=off\n7=on\n8=on' "" "$cli" settings options "$slv" --set 2=off --set 3=on 8=on
cmp -s "$dir/CNFGSV.BAK" "$dir/original" || { echo "FAIL: CNFGSV.BAK is not the previous file"; fail=1; }
[[ "$(cat "$slv")" == $'engine options\r\nN status\r\nY header\r\nY labels\r\nY units\r\nN unlinked\r\nY io\r\nY warnings\r' ]] \
  || { echo "FAIL: rewritten options: $(cat -A "$slv")"; fail=1; }
cp "$slv" "$dir/second"
run 1 "" "0: Expected N=on or N=off with N from 2 to 8, not 9=on." "$cli" settings options "$slv" --set 9=on
run 1 "" "0: Expected N=on or N=off with N from 2 to 8, not 2=yes." "$cli" settings options "$slv" --set 2=yes
cmp -s "$slv" "$dir/second" || { echo "FAIL: a refused option change was written"; fail=1; }
run 1 "" "0: Cannot open file $dir/none.slv." "$cli" settings options "$dir/none.slv"
exit $fail
