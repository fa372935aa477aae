#!/usr/bin/env bash
# velmoran-cli plot compare and table collect: results across a five-run table
# of the demo deck, run by the stand-in engine.
set -u
source "$(dirname "$0")/lib.bash"
folder="$(realpath "$1")"
cli="$folder/velmoran-cli"
work=$(mktemp -d /tmp/velmoranresultsXXXXXX)
trap 'rm -rf "$work" "$_run_out" "$_run_err"' EXIT
cp "$folder/demo/ROOM.DCK" "$work/"
cd "$work"

"$cli" table new ROOM.DCK --vars TAU --runs 5 >/dev/null &&
  "$cli" table alter ROOM.TBL TAU --first 1 --last 5 --from 4 --to 12 >/dev/null &&
  "$cli" table run ROOM.TBL --jobs 2 >/dev/null || { echo "FAIL: the table did not run"; exit 1; }

# One curve per run, named by its value.
run 0 "" "" "$cli" plot compare ROOM.TBL --column TROOM --out CMP.VPL
"$cli" plot show CMP.VPL >show.txt
for expected in "series=5" "series1.yname=TAU=4" "series5.yname=TAU=12" "legend=1"; do
  grep -qx "$expected" show.txt || { echo "FAIL: plot compare: no $expected in"; cat show.txt; fail=1; }
done
run 0 "" "" "$cli" plot compare ROOM.TBL --column TROOM --runs 2:3 --out TWO.VPL
run 0 "series=2" "" bash -c "'$cli' plot show TWO.VPL | grep -x 'series=.*'"
run 1 "" "0: No run of the table has an output file with the column NOPE." \
  "$cli" plot compare ROOM.TBL --column NOPE --out X.VPL
[[ -e X.VPL ]] && { echo "FAIL: a failed compare wrote its file"; fail=1; }

# The final room temperature of each run, and its mean, beside the varied constant.
run 0 "" "" "$cli" table collect ROOM.TBL --column TROOM:last,TROOM:mean --out R.csv
[[ "$(head -1 R.csv)" == $'run,TAU,TROOM:last,TROOM:mean\r' ]] || { echo "FAIL: header:"; head -1 R.csv; fail=1; }
[[ $(wc -l <R.csv) -eq 6 ]] || { echo "FAIL: rows:"; cat R.csv; fail=1; }
# Each run's last value is the last row of its own output file.
for run in 1 5; do
  suffix=$([[ $run -eq 1 ]] && echo "" || echo $((run - 1)))
  col=$("$cli" plot read ROOM$suffix.PLT | awk -F'\t' 'NR>1 && $1=="TROOM"{print NR-1}')
  last=$(tail -1 ROOM$suffix.PLT | awk -v c="$col" '{print $c}')
  got=$(sed -n "$((run + 1))p" R.csv | cut -d, -f3)
  awk -v a="$last" -v b="$got" 'BEGIN{exit !(a+0 == b+0)}' ||
    { echo "FAIL: run $run last TROOM $got, file says $last"; fail=1; }
done
run 1 "" "0: No run of the table has an output file with the column NOPE." \
  "$cli" table collect ROOM.TBL --column TROOM:last,NOPE:max --out R3.csv
[[ -e R3.csv ]] && { echo "FAIL: a failed collect wrote its file"; fail=1; }
run 2 "" "--column takes NAME:STAT[,NAME:STAT...], STAT one of last, min, max, mean, integral" \
  "$cli" table collect ROOM.TBL --column TROOM:median --out R2.csv
exit $fail
