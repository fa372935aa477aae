#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need,
# skipping those already installed. Usage: scripts/deps.sh [--test]
set -euo pipefail

# libwmf-dev: its light library plays Windows metafile diagrams onto the program's painter.
# libuemf-dev: parses enhanced metafile diagrams, which the program's own player draws.
packages=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-svg-dev libgl-dev libmuparser-dev libcli11-dev ccache
          fonts-liberation2 xvfb xauth libwmf-dev libuemf-dev)
if [[ "${1:-}" == "--test" ]]; then
  # slurmctld, slurmd, slurm-client, munge: a single-node Slurm for the table's cluster test;
  # parallel: the job list test.
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev poppler-utils slurmctld slurmd slurm-client munge parallel)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "Please run as root to install: ${missing[*]}" >&2; exit 1; }
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
