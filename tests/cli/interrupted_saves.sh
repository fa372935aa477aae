#!/usr/bin/env bash
# Saves killed at many points: a table, a plot-settings file, a form deck, the
# defaults file and the engine options file are each written by a process
# that is killed after 0, 2, 4 ... ms. Afterwards the file is always either
# the previous one or the complete new one, never a mixture or a stub.
set -u
source "$(dirname "$0")/lib.bash"
folder="$(realpath "$1")"
fixtures="$(realpath "$2")"
cli="$folder/velmoran-cli"
work=$(mktemp -d /tmp/velmoransavesXXXXXX)
trap 'rm -rf "$work" "$_run_out" "$_run_err"' EXIT
cd "$work"

# check NAME FILE COMMAND...: FILE before and after COMMAND, then COMMAND killed at many points.
check() {
  local name=$1 file=$2; shift 2
  cp "$file" before.bin
  "$@" >/dev/null 2>&1 || { echo "FAIL: $name: the save itself failed"; fail=1; return; }
  cp "$file" after.bin
  cmp -s before.bin after.bin && { echo "FAIL: $name: the save changed nothing"; fail=1; return; }
  local ms
  for ms in $(seq 0 2 80); do
    cp before.bin "$file"
    "$@" >/dev/null 2>&1 &
    local pid=$!
    sleep "$(printf '0.%03d' "$ms")"
    kill -KILL $pid 2>/dev/null
    wait $pid 2>/dev/null
    if ! cmp -s "$file" before.bin && ! cmp -s "$file" after.bin; then
      echo "FAIL: $name killed after $ms ms left $(stat -c %s "$file") bytes, neither old nor new"; fail=1; return
    fi
  done
}

cp "$fixtures/table/cli/STUDY.DCK" .
"$cli" table new STUDY.DCK --vars A,Gain --runs 200 >/dev/null
check table STUDY.TBL "$cli" table alter STUDY.TBL A --first 1 --last 200 --from 1 --to 2

cp "$folder/demo/HOUSE.O1" .
"$cli" plot make HOUSE.O1 --x 1 --y 2 --out P.VPL >/dev/null
check "plot settings" P.VPL "$cli" plot make HOUSE.O1 --x 1 --y 2,3,4 --legend --out P.VPL

cp "$fixtures/deckwrite/text_field/in.pnr" FORM.PNR
check "form deck" FORM.PNR "$cli" formdeck write FORM.PNR FORM.PNR --value "Case name=Winter run"

cp "$folder/VELMORAN.DFT" .
check defaults VELMORAN.DFT "$cli" settings set VELMORAN.DFT Units=2 FontSize=12

cp "$folder/CNFGSV.SLV" .
check "engine options" CNFGSV.SLV "$cli" settings options CNFGSV.SLV --set 2=off --set 4=on
exit $fail
