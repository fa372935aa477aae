#!/usr/bin/env bash
# velmoran-cli print: documents of every kind in one PDF job, read back.
set -u
source "$(dirname "$0")/lib.bash"
cli="$(realpath "$1")/velmoran-cli"
fixtures="$(realpath "$2")"
work=$(mktemp -d /tmp/velmoranprintXXXXXX)
trap 'rm -rf "$work" "$_run_out" "$_run_err"' EXIT
cd "$work"
for i in $(seq 1 40); do printf 'DECK LINE %d\r\n' "$i"; done > ROOM.DCK
for i in $(seq 1 30); do printf 'LISTING LINE %d\r\n' "$i"; done > ROOM.LST
cp "$fixtures/print/FORM.PNR" "$fixtures/print/RED.BMP" "$fixtures/table/THREE_BY_TWO.TBL" .
cp "$fixtures/plot/two_series.VPL" HOUSE.VPL

pages() { pdfinfo "$1" | sed -n 's/^Pages: *//p'; }
page() { pdftotext -layout -f "$2" -l "$2" "$1" -; }
check() { "$@" || { echo "FAIL: $*"; fail=1; }; }

# A deck, its listing, a form, a table and a plot in one job; then the form's Source.
run 0 "" "" "$cli" print ROOM.DCK ROOM.LST FORM.PNR THREE_BY_TWO.TBL HOUSE.VPL --source FORM.PNR --out job.pdf
n=$(pages job.pdf)
check test "${n:-0}" -ge 3
all=""
plot_page=0
for p in $(seq 1 "${n:-0}"); do
  text=$(page job.pdf "$p")
  all+="$text"
  check grep -q "Page $p" <<<"$text"
  if [[ $p -eq 1 ]]; then check grep -q "VELMORAN Ver. " <<<"$text"; else check test "$(grep -c 'VELMORAN Ver.' <<<"$text")" = 0; fi
  grep -q "Plot 2: from HOUSE.PLT" <<<"$text" && plot_page=$p
done
# In order, nothing lost (the form leaves out its hidden section, the Source
# has every line); the plot ends its page, and the Source starts the next.
check grep -q "DECK LINE 40" <<<"$all"
check grep -q "LISTING LINE 30" <<<"$all"
check grep -q "Width of the room" <<<"$all"
check grep -q "TIME h" <<<"$all"
order=$(grep -o -e "DECK LINE 1$" -e "LISTING LINE 1$" -e "Width of the room" -e "Enter value" -e "Plot 2: from HOUSE.PLT" -e "Depth hidden" <<<"$(tr -s ' ' <<<"$all" | sed 's/^ *//; s/ *$//')" | uniq | tr '\n' '|')
check test "$order" = "DECK LINE 1|LISTING LINE 1|Width of the room|Enter value|Plot 2: from HOUSE.PLT|Width of the room|Depth hidden|"
check test "$plot_page" -gt 0
source_page=$((plot_page + 1))
check grep -q "Depth hidden" <<<"$(page job.pdf "$source_page")"

# Landscape and Letter paper.
run 0 "" "" "$cli" print ROOM.DCK --landscape --paper letter --out wide.pdf
check test "$(pdfinfo wide.pdf | sed -n 's/^Page size: *\([0-9.]* x [0-9.]*\).*/\1/p')" = "792 x 612"

# What cannot be printed is named, and no file is left behind.
run 1 "" "0: Cannot open file NONE.DCK." "$cli" print ROOM.DCK NONE.DCK --out none.pdf
check test ! -e none.pdf
printf 'not a table' > BAD.TBL
"$cli" print BAD.TBL --out bad.pdf >/dev/null 2>err.txt
check test $? -eq 1
check test ! -e bad.pdf
check test -s err.txt
# The PDF never replaces a document it prints, under any name for it.
cp ROOM.DCK COPY.DCK
ln -s COPY.DCK LINK.DCK
run 1 "" "0: The PDF file ./COPY.DCK would replace the document LINK.DCK it prints." "$cli" print ROOM.DCK LINK.DCK --out ./COPY.DCK
check cmp -s ROOM.DCK COPY.DCK
run 2 "" "--source must stand before the form deck it names" "$cli" print FORM.PNR --source --out x.pdf
# A text whose lines end in CR alone prints line by line, as the editor shows it.
printf 'FIRST LINE\rSECOND LINE\r' > OLD.TXT
run 0 "" "" "$cli" print OLD.TXT --out old.pdf
check grep -q "^ *SECOND LINE *$" <<<"$(page old.pdf 1)"
# A job that cannot be written keeps the file that was there.
printf 'KEEP' > kept.pdf
chmod a-w .
if [[ ! -w . ]]; then
  "$cli" print ROOM.DCK --out kept.pdf >/dev/null 2>&1
  check test "$(cat kept.pdf)" = KEEP
fi
chmod u+w .
exit $fail
