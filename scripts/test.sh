#!/usr/bin/env bash
# Sets everything up on Debian 12, checks the structure (includes, component graph,
# format), builds Markvell with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test (no display needed).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh poppler-utils clang-format

# Seconds, and no build: a wrong include, a stale graph or an unformatted file fails here.
scripts/check-structure.sh

# In CI, on a clean machine: the Debian package installs, works from /usr and goes again.
if [[ "${CI:-}" == "true" ]]; then
  scripts/test-package.sh
fi

cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DMARKVELL_SANITIZE=ON -DMARKVELL_TESTS=ON
cmake --build build/test -j"$(nproc)"
cd build/test
exec ctest --output-on-failure -j"$(nproc)"
