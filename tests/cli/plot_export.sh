#!/usr/bin/env bash
# velmoran-cli plot export: a plot's curves as CSV for a spreadsheet.
set -u
cli="$1/velmoran-cli"
source "$(dirname "$0")/lib.bash"
dir=$(mktemp -d)
trap 'rm -rf "$dir"; rm -f "$_run_out" "$_run_err"' EXIT

printf 'TIME Tamb Troom\r\nh C C\r\n0 -2 20\r\n1 1.5 21\r\n2 4.3 20.5\r\n3 0 20\r\n' > "$dir/HOUSE.PLT"
run 0 "" "" "$cli" plot make "$dir/HOUSE.PLT" --x 1 --y 2,3 --out "$dir/h.VPL"
run 0 "" "" "$cli" plot export "$dir/h.VPL" --out "$dir/h.csv"
expected=$'TIME [h],Tamb [C],TIME [h],Troom [C]\r\n0,-2,0,20\r\n1,1.5,1,21\r\n2,4.3,2,20.5\r\n3,0,3,20\r'
[[ "$(cat "$dir/h.csv")" == "$expected" ]] || { echo "FAIL: csv: $(od -c "$dir/h.csv" | head)"; fail=1; }

# Errors: a damaged plot, a folder that does not exist, a name that is no CSV.
cp "$dir/HOUSE.PLT" "$dir/text.VPL"
run 1 "" "0: The file $dir/text.VPL is damaged and cannot be read." "$cli" plot export "$dir/text.VPL" --out "$dir/t.csv"
"$cli" plot export "$dir/h.VPL" --out "$dir/none/h.csv" 2>"$dir/err"
[[ $? -eq 1 && -s "$dir/err" && ! -e "$dir/none" ]] || { echo "FAIL: unwritable folder"; fail=1; }
run 2 "" "--out names a .csv file (pictures come from plot render)" "$cli" plot export "$dir/h.VPL" --out "$dir/h.png"
exit $fail
