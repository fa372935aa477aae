#!/usr/bin/env bash
# velmoran-cli cmdline split and deck companions, run as a user would.
set -u
cli="$1/velmoran-cli"
source "$(dirname "$0")/lib.bash"
dir=$(mktemp -d /tmp/velmoranXXXXXX)  # no full stop: the deck base is cut at the first one
mkdir -p "$dir/my tools"
touch "$dir/my tools/SOLVIK.exe"
run 0 "$dir/my tools/SOLVIK.exe
$dir/my deck.dck
/ZTX" "" "$cli" cmdline split "$dir/my tools/SOLVIK.exe \"$dir/my deck.dck\" /ZTX"
run 0 "prog

b" "" "$cli" cmdline split 'prog "" b'
# An empty quoted last argument is kept: an empty last line.
[[ "$("$cli" cmdline split 'prog ""'; echo .)" == $'prog\n\n.' ]] || { echo "FAIL: a last empty argument"; fail=1; }

touch "$dir/house.dck" "$dir/HOUSE.LST" "$dir/house.out" "$dir/house.OUT2" "$dir/house.plt"
run 0 "base=$dir/house
lst=$dir/HOUSE.LST
plt=$dir/house.plt
tbl=
diagram=
out=$dir/house.OUT2
out=$dir/house.out" "" "$cli" deck companions "$dir/house.dck"
# A full stop in a folder is never cut; the parent's files are not the deck's.
mkdir -p "$dir/a.b"
touch "$dir/a.b/ROOM.DCK" "$dir/a.b/ROOM.LST" "$dir/a.LST"
run 0 "base=$dir/a.b/ROOM
lst=$dir/a.b/ROOM.LST
plt=
tbl=
diagram=" "" "$cli" deck companions "$dir/a.b/ROOM.DCK"
run 0 "base=./a.b/ROOM
lst=./a.b/ROOM.LST
plt=
tbl=
diagram=" "" bash -c 'cd "$1" && "$2" deck companions ./a.b/ROOM.DCK' _ "$dir" "$cli"
rm -rf "$dir"
exit $fail
