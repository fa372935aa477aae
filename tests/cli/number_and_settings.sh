#!/usr/bin/env bash
# velmoran-cli number and settings verbs, run as a user would.
set -u
cli="$1/velmoran-cli"
fail=0
check() {  # check "expected" command...
  local expected=$1; shift
  local got
  got=$("$@" 2>&1)
  if [[ "$got" != "$expected" ]]; then
    echo "FAIL: $* -> '$got' (expected '$expected')"; fail=1
  fi
}
check "fixed 0" "$cli" number choose 123456 3
check "exponent 2" "$cli" number choose 0.000001 3
check "fixed 1" "$cli" number choose 0 3
check "1.23E+03" "$cli" number format exponent 2 1234.5
check "inf" "$cli" number format fixed 2 1e99
check "3.14" "$cli" number format fixed 2 3.14159
check "5" "$cli" number read 5.
check "0.0015" "$cli" number read 1.5E-3
check "9.9999999999999997e+98" "$cli" number readinf inf
check "-9.9999999999999997e+98" "$cli" number readinf -INF

"$cli" number read abc >/dev/null 2>/tmp/cli_err.$$; rc=$?
[[ $rc -eq 1 && "$(cat /tmp/cli_err.$$)" == "not a number" ]] || { echo "FAIL: number read abc rc=$rc"; fail=1; }

dir=$(mktemp -d)
"$cli" settings write-default "$dir" || { echo "FAIL: write-default"; fail=1; }
[[ $(stat -c %s "$dir/VELMORAN.DFT") -eq 5452 ]] || { echo "FAIL: size"; fail=1; }
show=$("$cli" settings show "$dir/VELMORAN.DFT")
[[ "$show" == *"EngineDir=$dir"* && "$show" == *"Units=1"* && "$show" == *"EditorStyle4="* ]] \
  || { echo "FAIL: settings show: $show"; fail=1; }
[[ $(echo "$show" | wc -l) -eq 33 ]] || { echo "FAIL: settings show line count"; fail=1; }
head -c 100 "$dir/VELMORAN.DFT" > "$dir/short.dft"
"$cli" settings show "$dir/short.dft" >/dev/null 2>/tmp/cli_err.$$; rc=$?
[[ $rc -eq 1 && "$(cat /tmp/cli_err.$$)" == "0: The file $dir/short.dft is damaged and cannot be read." ]] \
  || { echo "FAIL: damaged file rc=$rc $(cat /tmp/cli_err.$$)"; fail=1; }
"$cli" number frobnicate >/dev/null 2>&1; [[ $? -eq 2 ]] || { echo "FAIL: usage exit"; fail=1; }
rm -rf "$dir" /tmp/cli_err.$$
exit $fail
