# Shared by the command-line tests: sourced, never run on its own.
# run EXPECTED_RC EXPECTED_STDOUT EXPECTED_STDERR command...
# Runs a command and compares its exit status and both outputs; on a
# difference it says so and sets fail=1.
fail=0
_run_out=$(mktemp) _run_err=$(mktemp)
trap 'rm -f "$_run_out" "$_run_err"' EXIT

run() {
  local rc=$1 stdout=$2 stderr=$3; shift 3
  "$@" >"$_run_out" 2>"$_run_err"
  local got=$?
  if [[ $got -ne $rc || "$(cat "$_run_out")" != "$stdout" || "$(cat "$_run_err")" != "$stderr" ]]; then
    echo "FAIL: $* -> rc=$got out='$(cat "$_run_out")' err='$(cat "$_run_err")'"; fail=1
    return 1
  fi
}
