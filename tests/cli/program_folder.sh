#!/usr/bin/env bash
# The program folder is self-contained: a copy of it names nothing of the
# folder it was built in, so the copy runs its own engine and tools.
set -u
prog="$(cd "$1" && pwd)"
source "$(dirname "$0")/lib.bash"
dir=$(mktemp -d)
trap 'rm -rf "$dir" "$_run_out" "$_run_err"' EXIT
cp -a "$prog" "$dir/copy"

# The default settings name no folder: an empty engine folder is the program's own.
show=$("$dir/copy/velmoran-cli" settings show "$dir/copy/VELMORAN.DFT")
[[ "$show" == *$'\nEngineDir=\n'* ]] || { echo "FAIL: the engine folder is not empty: $(grep EngineDir <<<"$show")"; fail=1; }

# No file of the folder names the folder it was built in: data files not at
# all, programs and libraries neither in their strings nor in a library search
# path (their debugging sections may say where they were compiled).
while IFS= read -r -d '' file; do
  if [[ "$(head -c 4 "$file" | tr -d '\0')" == $'\x7fELF' ]]; then
    if readelf -d "$file" 2>/dev/null | grep -E 'R(UN)?PATH' | grep -qF -- "$prog" ||
      readelf -p .rodata "$file" 2>/dev/null | grep -qF -- "$prog"; then
      echo "FAIL: $file names $prog"; fail=1
    fi
  elif grep -qF -- "$prog" "$file"; then
    echo "FAIL: $file names $prog"; fail=1
  fi
done < <(find "$dir/copy" -type f -print0)
exit $fail
