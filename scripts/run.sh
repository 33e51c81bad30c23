#!/usr/bin/env bash
# Sets everything up on Debian 12, builds Markvell and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

extra=()
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then extra+=(xvfb xauth); fi
scripts/install-packages.sh "${extra[@]}"

cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DMARKVELL_TESTS=OFF
cmake --build build/release -j"$(nproc)"

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display found: starting Markvell on a virtual X display."
  exec xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bin/markvell "$@"
fi
exec build/release/bin/markvell "$@"
