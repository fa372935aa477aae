#!/usr/bin/env bash
# Builds the fuzz programs with clang (AddressSanitizer, UndefinedBehaviorSanitizer,
# libFuzzer) and runs each for SECONDS (default 60), starting from the seeds in
# tests/fuzz/corpus. What a run adds to the corpus stays in build-fuzz/corpus; a
# crash or a leak is kept in tests/fuzz/findings/TARGET, where the normal test
# run replays it once it is fixed (the metafile reader's in the diagram test).
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
command -v clang++ >/dev/null || { echo "clang++ is needed: apt-get install clang" >&2; exit 1; }

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DVELMORAN_CORE_ONLY=ON -DVELMORAN_TESTS=OFF -DVELMORAN_FUZZ=ON >/dev/null || exit 1
targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  mapfile -t targets < <(sed -n '/set(VELMORAN_FUZZ_TARGETS/,/)/p' tests/fuzz/CMakeLists.txt |
    tr ' ()' '\n\n\n' | grep -E '^[a-z_]+$' | grep -v '^set$')
  # The metafile reader's program is there only where Qt Gui and libwmf are.
  ninja -C build-fuzz -t targets all 2>/dev/null | grep -q '^fuzz_metafile:' && targets+=(metafile)
fi
cmake --build build-fuzz -j "$(nproc)" --target "${targets[@]/#/fuzz_}" || exit 1

found=0
for t in "${targets[@]}"; do
  work="build-fuzz/corpus/$t" keep="tests/fuzz/findings/$t"
  mkdir -p "$work" "$keep"
  before=$(find "$keep" -maxdepth 1 -type f | wc -l)
  echo "== $t: ${seconds}s"
  ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$PWD/tests/fuzz/lsan.supp" "build-fuzz/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -rss_limit_mb=2048 \
    -artifact_prefix="$keep/" -print_final_stats=1 "$work" "tests/fuzz/corpus/$t" 2>"build-fuzz/$t.log" |
    tail -n 3
  # Findings already kept (and fixed) stay in the folder: only new ones count.
  if [[ $(find "$keep" -maxdepth 1 -type f | wc -l) -gt $before ]]; then
    echo "   FINDING in $t: see $keep and build-fuzz/$t.log"; found=1
  else
    grep -E '^stat::number_of_executed_units|^#[0-9]+ *DONE' "build-fuzz/$t.log" | tail -n 1
  fi
done
exit $found
