#!/usr/bin/env bash
# Sets everything up on Debian 12 and builds Markvell. With a display it starts the
# program; without one it grades the example scans with markvell-batch.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh

cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DMARKVELL_TESTS=OFF
cmake --build build/release -j"$(nproc)"

if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec build/release/bin/markvell "$@"
fi

# The examples are graded in a copy, so that the annotated copies stay out of the clone.
graded=build/examples
rm -rf "$graded"
mkdir -p "$graded"
cp examples/*.jpg examples/*.truth examples/key.can "$graded"/
echo "No display: grading the example scans in $graded with markvell-batch."
status=0
build/release/bin/markvell-batch "$graded" --key "$graded/key.can" \
  --report "$graded/report.txt" --csv "$graded/responses.csv" "$@" || status=$?
echo "Detailed report: $graded/report.txt; responses: $graded/responses.csv;" \
  "annotated copies: $graded/*_scanned.jpg"
exit "$status"
