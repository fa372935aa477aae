#!/usr/bin/env bash
# Installs what is missing, builds in release mode and starts VELMORAN from
# the program folder on the demo deck.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORAN_TESTS=OFF >/dev/null
cmake --build build
cd build/velmoran
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display found: starting VELMORAN under xvfb-run (a virtual display)."
  exec xvfb-run -a -s "-screen 0 1280x1024x24" ./velmoran demo/ROOM.DCK
fi
exec ./velmoran demo/ROOM.DCK
