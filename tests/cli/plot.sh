#!/usr/bin/env bash
# velmoran-cli plot verbs, run as a user would.
set -u
cli="$1/velmoran-cli"
fixtures="$2/plot"
source "$(dirname "$0")/lib.bash"
dir=$(mktemp -d)
trap 'rm -rf "$dir"; rm -f "$_run_out" "$_run_err"' EXIT

printf 'TIME Tamb Troom\r\nh C C\r\n0 -2 20\r\n1 1.5 21\r\n2 4.3 20.5\r\n3 0 20\r\n' > "$dir/HOUSE.PLT"
run 0 "columns=3 rows=4
TIME	h	0	3
Tamb	C	-2	4.3
Troom	C	20	21" "" "$cli" plot read "$dir/HOUSE.PLT"
run 1 "" "0: File $dir/none.PLT was not found." "$cli" plot read "$dir/none.PLT"

run 0 "0 4.5 9 1" "" "$cli" plot propose 0 4.3
run 0 "0.01 0.09 8 3" "" "$cli" plot propose 0.012 0.087
run 0 "20 90 7 0" "" "$cli" plot propose 20 85
run 0 "6.5 7.5 5 1" "" "$cli" plot propose 7 7
run 0 "1 *
10 *
100 *
1000 *
10000 *
1e+05 *
1e+06 *" "" "$cli" plot ticks 1 1e6 5 --log
run 0 "0 *
2.5 *
5 *
7.5 *
10 *" "" "$cli" plot ticks 0 10 4
run 2 "" "a logarithmic axis needs a positive minimum" "$cli" plot ticks 0 10 4 --log
# A count the dialogs would refuse is refused here too, not read as one interval.
run 2 "" "COUNT: Value 0 not in range 1 to 100
Run with --help for more information." "$cli" plot ticks 0 10 0

# make and show: a new plot as Plot Setup's OK makes it.
run 0 "" "" "$cli" plot make "$dir/HOUSE.PLT" --x 1 --y 2,3 --rows 2:3 --legend --out "$dir/h.VPL"
show=$("$cli" plot show "$dir/h.VPL")
for line in "caption=Plot 1: from HOUSE.PLT" "series=2" "xlabel=TIME h" "ylabel=Tamb C" "legend=1" \
  "series1.points=2" "series1.first=2" "series1.last=3" "series1.y=1" "series2.y=2" "series2.colour=1" \
  "series2.yname=Troom" "series2.rows=4" "xfixed=1" "xlog=0"; do
  grep -qxF "$line" <<<"$show" || { echo "FAIL: plot show lacks '$line'"; fail=1; }
done
[[ $(wc -l <<<"$show") -eq $((19 + 2 * 15)) ]] || { echo "FAIL: plot show line count"; fail=1; }
run 2 "" "no column 4 in $dir/HOUSE.PLT (it has 3)" "$cli" plot make "$dir/HOUSE.PLT" --x 1 --y 4 --out "$dir/x.VPL"
[[ -e "$dir/x.VPL" ]] && { echo "FAIL: a refused make wrote a file"; fail=1; }

# The fixture made from the byte layout.
show=$("$cli" plot show "$fixtures/two_series.VPL")
for line in "caption=Plot 2: from HOUSE.PLT" "ymin=-2.5" "yticks=7" "yfixed=0" "ydecimals=2" "xgrid=1" \
  "series1.yname=Tamb" "series1.symbol=8" "series2.rowrange=1" "series2.colour=16"; do
  grep -qxF "$line" <<<"$show" || { echo "FAIL: fixture show lacks '$line'"; fail=1; }
done

# Damaged files: a notice, exit 1, never a crash.
head -c 8800 "$fixtures/two_series.VPL" > "$dir/short.VPL"
run 1 "" "0: The file $dir/short.VPL is damaged and cannot be read." "$cli" plot show "$dir/short.VPL"
cp "$dir/HOUSE.PLT" "$dir/text.VPL"
run 1 "" "0: The file $dir/text.VPL is damaged and cannot be read." "$cli" plot render "$dir/text.VPL" --out "$dir/t.png"
run 1 "" "0: File $dir/none.VPL was not found." "$cli" plot show "$dir/none.VPL"

# render: PNG, SVG and PDF of the window's default size or a chosen one.
run 0 "" "" "$cli" plot render "$dir/h.VPL" --out "$dir/h.png"
run 0 "" "" "$cli" plot render "$dir/h.VPL" --out "$dir/h.svg" --size 800x600
run 0 "" "" "$cli" plot render "$dir/h.VPL" --out "$dir/h.pdf"
[[ $(head -c 8 "$dir/h.png" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] || { echo "FAIL: png"; fail=1; }
grep -q 'width="800' "$dir/h.svg" && grep -q '<svg' "$dir/h.svg" || { echo "FAIL: svg"; fail=1; }
[[ $(head -c 5 "$dir/h.pdf") == "%PDF-" ]] || { echo "FAIL: pdf"; fail=1; }
# print: the plot alone on its page with its caption, drawn by the same painting.
run 0 "" "" "$cli" print "$dir/h.VPL" "$dir/HOUSE.PLT" --out "$dir/job.pdf"
pages=$(pdftotext "$dir/job.pdf" - | tr -d '\r')
grep -qF "Plot 1: from HOUSE.PLT" <<<"$pages" || { echo "FAIL: printed plot lacks its caption"; fail=1; }
grep -qF "TIME h" <<<"$pages" || { echo "FAIL: printed plot lacks its X title"; fail=1; }
[[ $(pdfinfo "$dir/job.pdf" | awk '/^Pages:/ {print $2}') -eq 2 ]] || { echo "FAIL: the plot is not alone on its page"; fail=1; }
run 1 "" "0: The file $dir/text.VPL is damaged and cannot be read." "$cli" print "$dir/text.VPL" --out "$dir/bad.pdf"
run 1 "" "0: Pictures are written as .png, .svg or .pdf: $dir/h.gif" "$cli" plot render "$dir/h.VPL" --out "$dir/h.gif"
run 2 "" "--size takes WxH, for example 800x600" "$cli" plot render "$dir/h.VPL" --out "$dir/h.png" --size 80
run 1 "" "0: Cannot write $dir/none/h.png: No such file or directory." "$cli" plot render "$dir/h.VPL" --out "$dir/none/h.png"
exit $fail
