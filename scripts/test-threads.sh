#!/usr/bin/env bash
# Builds Markvell with ThreadSanitizer in build/tsan and runs the tests that read
# sheets on several threads: the ordered parallel map itself, the scanner files drawn
# on it, the exam's runner, the panel's scans (and how soon the window answers during
# one) and the batch command. Any data race or lock-order problem
# in our code fails its test; what is known and not ours is in
# tests/support/tsan.supp, each entry with its reason.
#
#   scripts/test-threads.sh [-jN]      (default: as many jobs as cores)
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${1:--j"$(nproc)"}
tests=(
  test_ordered_parallel
  test_scanner_files
  test_batch_scan
  test_scan_files
  test_key_panel
  test_review
  test_batch_command
  test_class_results
  test_class_lists
  test_exam
  test_exam_runner
  test_exam_panel
  test_scan_responsiveness
  test_main_window
)

scripts/install-packages.sh poppler-utils

# Optimised with line numbers: the readers are slow enough under the sanitizer as it is.
cmake -S . -B build/tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMARKVELL_THREAD_SANITIZE=ON \
  -DMARKVELL_SANITIZE=OFF -DMARKVELL_TESTS=ON
cmake --build build/tsan "$jobs" --target "${tests[@]}"

# ThreadSanitizer of GCC 12 cannot map its shadow memory when the kernel randomises
# addresses with more than 28 bits; the tests then run with randomisation off.
run=()
if [[ $(cat /proc/sys/vm/mmap_rnd_bits 2>/dev/null || echo 28) -gt 28 ]]; then
  run=(setarch "$(uname -m)" -R)
fi
cd build/tsan
pattern="^($(IFS='|'; echo "${tests[*]}"))\$"
exec "${run[@]}" ctest --output-on-failure "$jobs" -R "$pattern"
