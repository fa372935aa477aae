#!/usr/bin/env bash
# velmoran-cli deck constants and deck makeform, run as a user would.
set -u
cli="$1/velmoran-cli"
fixtures="$2"
source "$(dirname "$0")/lib.bash"
dir=$(mktemp -d /tmp/velmoranXXXXXX)
case="$fixtures/decktools/units_and_text"

# The form deck the dialog writes for the golden case, without its header.
run 0 "" "" "$cli" deck makeform "$case/DECK.DCK" --out "$dir/ROOM.PNR" --info "$case/INFO" \
  --unit 1 --params 2,3,5 --inputs 2 --unit 2 --params 1,3
sed '4,7d' "$case/expected.PNR" >"$dir/expected.PNR"
cmp -s "$dir/ROOM.PNR" "$dir/expected.PNR" || { echo "FAIL: makeform differs from the golden form deck"; fail=1; }

# Its constants, labelled with the unit they came from.
tab=$'\t'
run 0 "A${tab}1${tab} ${tab}${tab}
TSET${tab}20${tab} ${tab}Set point${tab}[F]
UA${tab}250${tab}UNIT 1 HEATED ROOM${tab}Heat loss coefficient of the walls${tab}[Btu/hF]
CAPACITY${tab}8000${tab}UNIT 1 HEATED ROOM${tab}Heat capacity of the room${tab}[Btu/F]
TSET2${tab}21${tab}UNIT 1 HEATED ROOM${tab}Thermostat set point${tab}[F]
QMAX${tab}3000${tab}UNIT 1 HEATED ROOM${tab}Largest heating power${tab}[Btu/h]
TAU${tab}0.25${tab}UNIT 2 ROOM SENSOR${tab}Time constant of the sensor${tab}[h]
OFFSET${tab}0${tab}UNIT 2 ROOM SENSOR${tab}Offset of the reading${tab}[R]" "" \
  "$cli" deck constants "$dir/ROOM.PNR"

# The type files of the program folder by default; a missing one is reported.
run 0 "" "" "$cli" deck makeform "$1/demo/HEATING.DCK" --out "$dir/HEATING.PNR" --unit 1 --params 2
grep -q '^UA=120' "$dir/HEATING.PNR" || { echo "FAIL: HEATING.PNR has no UA constant"; fail=1; }
run 1 "" "0: Error 2 was encountered while trying to open file $dir/TYPE3.INF
0: Error 2 was encountered while trying to open file $dir/TYPE1.INF
0: Error 2 was encountered while trying to open file $dir/TYPE2.INF" "$cli" deck makeform "$1/demo/HEATING.DCK" --out "$dir/X.PNR" --info "$dir"

# Choices that cannot be made.
run 2 "" "--params needs a --unit before it" "$cli" deck makeform "$case/DECK.DCK" --out "$dir/X.PNR" --params 1
run 2 "" "no expanded unit 3 in $case/DECK.DCK" \
  "$cli" deck makeform "$case/DECK.DCK" --out "$dir/X.PNR" --info "$case/INFO" --unit 3 --params 1
run 2 "" "input 1 of unit 1 cannot become a form input" \
  "$cli" deck makeform "$case/DECK.DCK" --out "$dir/X.PNR" --info "$case/INFO" --unit 1 --inputs 1
run 2 "" "not a list of positions: 1,x" \
  "$cli" deck makeform "$case/DECK.DCK" --out "$dir/X.PNR" --unit 1 --params 1,x
run 1 "" "0: Cannot open file $dir/none.dck." "$cli" deck constants "$dir/none.dck"
rm -rf "$dir"
exit $fail
