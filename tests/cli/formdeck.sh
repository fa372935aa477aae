#!/usr/bin/env bash
# velmoran-cli formdeck verbs, run as a user would.
set -u
cli="$1/velmoran-cli"
fixtures="$2/formdeck"
fail=0
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
complain() { echo "FAIL: $*"; fail=1; }

tab=$'\t'
expected_rooms="0${tab}4${tab}Room data
1${tab}7${tab}Room length
1${tab}9${tab}Outdoor temperature
2${tab}11${tab}Wall material
2${tab}13${tab}Conductivity
3${tab}15${tab}Result file
0${tab}17${tab}Notes
4${tab}18${tab}WINDOW.BMP
5${tab}19${tab}HEATER
1${tab}22${tab}Heater power
5${tab}25${tab}COOLER
1${tab}26${tab}Cooler power
6${tab}29${tab}DEVICES
7${tab}33${tab}MODE
8${tab}37${tab}Open the notes"

# check: one line per item; files the deck names are found beside it, from any folder.
got=$(cd "$dir" && "$cli" formdeck check "$fixtures/ROOMS.PNR" 2>"$dir/err"); rc=$?
[[ $rc -eq 0 && "$got" == "$expected_rooms" && ! -s "$dir/err" ]] || complain "check ROOMS.PNR rc=$rc: $got $(cat "$dir/err")"

# A failed parse prints what was built, then the notice, and exits 1.
printf '*|*Title\r\n*|[A\r\n*|[B\r\n' > "$dir/nested.pnr"
got=$("$cli" formdeck check "$dir/nested.pnr" 2>"$dir/err"); rc=$?
[[ $rc -eq 1 && "$got" == "0${tab}1${tab}Title
5${tab}2${tab}A" && "$(cat "$dir/err")" == "0: Line 3.  Groups cannot be nested." ]] \
  || complain "nested rc=$rc: $got / $(cat "$dir/err")"
"$cli" formdeck check "$dir/nope.pnr" >/dev/null 2>"$dir/err"; rc=$?
[[ $rc -eq 1 && "$(cat "$dir/err")" == "0: Cannot open file $dir/nope.pnr." ]] || complain "missing deck rc=$rc"
# Devices and pipes are refused, not read until the memory runs out or for ever.
mkfifo "$dir/pipe.pnr"
for deck in /dev/zero "$dir/pipe.pnr"; do
  timeout 10 "$cli" formdeck check "$deck" >/dev/null 2>"$dir/err"; rc=$?
  [[ $rc -eq 1 && "$(cat "$dir/err")" == "0: $deck is not a regular file." ]] || complain "check $deck rc=$rc $(cat "$dir/err")"
done
# Decoding refuses a line that would become a line end, and writes nothing.
printf 'CONSTANTS 1\r\n\x36\r\n' > "$dir/cut.pnx"
"$cli" formdeck decode "$dir/cut.pnx" "$dir/cut.pnr" --key 12 >/dev/null 2>"$dir/err"; rc=$?
[[ $rc -eq 1 && "$(cat "$dir/err")" == "0: Line 2 cannot be decoded"* && ! -e "$dir/cut.pnr" ]] \
  || complain "decode of a line end rc=$rc $(cat "$dir/err")"

# encode and decode: a round trip gives the deck back (with CR LF line ends),
# and the encoded deck checks like the plain one.
cp "$fixtures/MATERIAL.DAT" "$fixtures/WINDOW.BMP" "$dir/"
"$cli" formdeck encode "$fixtures/ROOMS.PNR" "$dir/Rooms.pnx" || complain "encode"
grep -q 'Room data' "$dir/Rooms.pnx" && complain "the encoded deck is readable"
got=$("$cli" formdeck check "$dir/Rooms.pnx" 2>&1); [[ "$got" == "$expected_rooms" ]] || complain "check encoded: $got"
"$cli" formdeck decode "$dir/Rooms.pnx" "$dir/back.pnr" || complain "decode"
sed 's/$/\r/' "$fixtures/ROOMS.PNR" > "$dir/crlf.pnr"
cmp -s "$dir/back.pnr" "$dir/crlf.pnr" || complain "round trip differs"

# --key anywhere among the arguments, for every verb.
"$cli" formdeck encode --key 99 "$fixtures/ROOMS.PNR" "$dir/k1.pnx" &&
  "$cli" formdeck encode "$fixtures/ROOMS.PNR" --key 99 "$dir/k2.pnx" &&
  "$cli" formdeck encode "$fixtures/ROOMS.PNR" "$dir/k3.pnx" --key 99 || complain "encode --key"
cmp -s "$dir/k1.pnx" "$dir/k2.pnx" && cmp -s "$dir/k1.pnx" "$dir/k3.pnx" || complain "--key placement changes the result"
cmp -s "$dir/k1.pnx" "$dir/Rooms.pnx" && complain "--key 99 encodes like the default key"
cp "$dir/k1.pnx" "$dir/Keyed.PNX"
got=$("$cli" formdeck check --key 99 "$dir/Keyed.PNX" 2>&1); [[ "$got" == "$expected_rooms" ]] || complain "check --key: $got"
got=$("$cli" formdeck check "$dir/Keyed.PNX" 2>&1); [[ "$got" != "$expected_rooms" ]] || complain "wrong key reads the deck"
"$cli" formdeck decode "$dir/k1.pnx" "$dir/k1.pnr" --key 99 && cmp -s "$dir/k1.pnr" "$dir/crlf.pnr" || complain "decode --key"

# A line that would hold a line end once encoded: refused, nothing written.
printf 'X = 1\r\nGr\xe1\r\n' > "$dir/latin.pnr"
"$cli" formdeck encode --key 12 "$dir/latin.pnr" "$dir/latin.pnx" >/dev/null 2>"$dir/err"; rc=$?
[[ $rc -eq 1 && "$(cat "$dir/err")" == "0: Line 2 cannot be encoded"* && ! -e "$dir/latin.pnx" ]] \
  || complain "refusal rc=$rc: $(cat "$dir/err")"

# The demo form deck of the program folder reads cleanly.
got=$("$cli" formdeck check "$1/demo/HOUSE.PNR" 2>"$dir/err"); rc=$?
[[ $rc -eq 0 && ! -s "$dir/err" && $(echo "$got" | wc -l) -eq 26 && "$got" == *"2${tab}33${tab}Wall construction"* ]] \
  || complain "demo HOUSE.PNR rc=$rc: $(cat "$dir/err")"

# A number typed in secondary units is held to the limits in those units: the
# demo's set point of 68 F (20 C) is taken, 25 F (below 10 C) is refused.
"$cli" formdeck write --units 2 --value TSET=68 "$1/demo/HOUSE.PNR" "$dir/f.pnr" 2>"$dir/err" \
  && grep -q "^TSET = 1.99999" "$dir/f.pnr" || complain "68 F refused: $(cat "$dir/err")"
"$cli" formdeck write --units 2 --value TSET=25 "$1/demo/HOUSE.PNR" "$dir/c.pnr" >/dev/null 2>"$dir/err"; rc=$?
[[ $rc -eq 1 && "$(cat "$dir/err")" == "0: TSET: This parameter must be >= 50.0 and <= 86.0" && ! -e "$dir/c.pnr" ]] \
  || complain "25 F rc=$rc: $(cat "$dir/err")"

# A bar typed into a text field would split it when the deck is read again.
"$cli" formdeck write --value "Project=A|B" "$1/demo/HOUSE.PNR" "$dir/bar.pnr" >/dev/null 2>"$dir/err"; rc=$?
[[ $rc -eq 1 && "$(cat "$dir/err")" == '0: Project: a text field cannot hold "|" or a line end.' && ! -e "$dir/bar.pnr" ]] \
  || complain "bar in a text field rc=$rc: $(cat "$dir/err")"

# A file input is not emptied: its ASSIGN line would not read back.
"$cli" formdeck write --file "10= " "$1/demo/HOUSE.PNR" "$dir/nofile.pnr" >/dev/null 2>"$dir/err"; rc=$?
[[ $rc -eq 1 && "$(cat "$dir/err")" == "0: The file input of unit 10 needs a file name." && ! -e "$dir/nofile.pnr" ]] \
  || complain "empty file name rc=$rc: $(cat "$dir/err")"

# Usage errors.
"$cli" formdeck encode --key "$fixtures/ROOMS.PNR" "$dir/x.pnx" >/dev/null 2>&1; [[ $? -eq 2 ]] || complain "--key without a number"
"$cli" formdeck encode --key 5000000000 "$fixtures/ROOMS.PNR" "$dir/x.pnx" >/dev/null 2>&1; [[ $? -eq 2 ]] || complain "--key too large"
"$cli" formdeck check >/dev/null 2>&1; [[ $? -eq 2 ]] || complain "check without a file"
"$cli" formdeck check a b >/dev/null 2>&1; [[ $? -eq 2 ]] || complain "check with two files"
exit $fail
