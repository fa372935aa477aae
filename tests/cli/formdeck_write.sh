#!/usr/bin/env bash
# velmoran-cli formdeck write over the golden folders of tests/fixtures/deckwrite:
# each holds in.pnr (and the files it names), args, out (the output's name) and
# expected (the output, decoded when the output is encoded).
set -u
cli="$1/velmoran-cli"
fail=0
for case in "$2"/deckwrite/*/; do
  name=$(basename "$case")
  work=$(mktemp -d /tmp/velmoranXXXXXX)  # no full stop in the folder name
  cp "$case"/* "$work"/
  out=$(cat "$case/out")
  eval "args=($(cat "$case/args"))"
  if ! "$cli" formdeck write "${args[@]}" "$work/in.pnr" "$work/$out" 2>"$work/err"; then
    echo "FAIL $name: $(cat "$work/err")"; fail=1; rm -rf "$work"; continue
  fi
  got="$work/$out"
  if [[ "${out^^}" == *.PNX ]]; then
    if grep -q "CONSTANTS" "$got"; then echo "FAIL $name: the encoded output is readable"; fail=1; fi
    "$cli" formdeck decode "$got" "$work/decoded" || { echo "FAIL $name: decode"; fail=1; }
    got="$work/decoded"
  fi
  if ! cmp -s "$got" "$case/expected"; then
    echo "FAIL $name:"; diff <(cat -A "$got") <(cat -A "$case/expected"); fail=1
  fi
  rm -rf "$work"
done
exit $fail
