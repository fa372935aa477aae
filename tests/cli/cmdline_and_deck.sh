#!/usr/bin/env bash
# velmoran-cli cmdline split and deck companions, run as a user would.
set -u
cli="$1/velmoran-cli"
fail=0
expect() {  # expect "expected output" command...
  local expected=$1; shift
  local got
  got=$("$@" 2>&1)
  if [[ "$got" != "$expected" ]]; then
    printf 'FAIL: %s\n--- got\n%s\n--- expected\n%s\n' "$*" "$got" "$expected"; fail=1
  fi
}
dir=$(mktemp -d /tmp/velmoranXXXXXX)  # no full stop: the deck base is cut at the first one
mkdir -p "$dir/my tools"
touch "$dir/my tools/SOLVIK.exe"
expect "$dir/my tools/SOLVIK.exe
$dir/my deck.dck
/ZTX" "$cli" cmdline split "$dir/my tools/SOLVIK.exe \"$dir/my deck.dck\" /ZTX"
expect "prog

b" "$cli" cmdline split 'prog "" b'

touch "$dir/house.dck" "$dir/HOUSE.LST" "$dir/house.out" "$dir/house.OUT2" "$dir/house.plt"
expect "base=$dir/house
lst=$dir/HOUSE.LST
plt=$dir/house.plt
tbl=
diagram=
out=$dir/house.OUT2
out=$dir/house.out" "$cli" deck companions "$dir/house.dck"
rm -rf "$dir"
exit $fail
