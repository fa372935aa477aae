#!/usr/bin/env bash
# velmoran-cli number and settings verbs, run as a user would.
set -u
cli="$1/velmoran-cli"
source "$(dirname "$0")/lib.bash"
run 0 "fixed 0" "" "$cli" number choose 123456 3
run 0 "exponent 2" "" "$cli" number choose 0.000001 3
run 0 "fixed 1" "" "$cli" number choose 0 3
run 0 "1.23E+03" "" "$cli" number format exponent 2 1234.5
run 0 "inf" "" "$cli" number format fixed 2 1e99
run 0 "3.14" "" "$cli" number format fixed 2 3.14159
run 0 "5" "" "$cli" number read 5.
run 0 "0.0015" "" "$cli" number read 1.5E-3
run 0 "9.9999999999999997e+98" "" "$cli" number readinf inf
run 0 "-9.9999999999999997e+98" "" "$cli" number readinf -INF

run 1 "" "not a number" "$cli" number read abc

dir=$(mktemp -d)
"$cli" settings write-default "$dir" || { echo "FAIL: write-default"; fail=1; }
[[ $(stat -c %s "$dir/VELMORAN.DFT") -eq 5452 ]] || { echo "FAIL: size"; fail=1; }
show=$("$cli" settings show "$dir/VELMORAN.DFT")
# No absolute folder: an empty engine folder is the program's own folder.
[[ "$show" == *$'\nEngineDir=\n'* && "$show" != *"$dir"* && "$show" == *"Units=1"* && "$show" == *"EditorStyle4="* ]] \
  || { echo "FAIL: settings show: $show"; fail=1; }
[[ $(echo "$show" | wc -l) -eq 33 ]] || { echo "FAIL: settings show line count"; fail=1; }
head -c 100 "$dir/VELMORAN.DFT" > "$dir/short.dft"
run 1 "" "0: The file $dir/short.dft is damaged and cannot be read." "$cli" settings show "$dir/short.dft"
# Only a regular file of a defaults file's size is read.
run 1 "" "0: /dev/zero is not a regular file." "$cli" settings show /dev/zero
mkfifo "$dir/fifo.dft"
run 1 "" "0: $dir/fifo.dft is not a regular file." timeout 10 "$cli" settings show "$dir/fifo.dft"
truncate -s 1G "$dir/huge.dft"
run 1 "" "0: The file $dir/huge.dft is damaged and cannot be read." "$cli" settings show "$dir/huge.dft"
"$cli" number frobnicate >/dev/null 2>&1; [[ $? -eq 2 ]] || { echo "FAIL: usage exit"; fail=1; }
rm -rf "$dir"
exit $fail
