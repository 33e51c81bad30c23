#!/usr/bin/env bash
# Checks what the code says about its own structure, quickly and without a build:
#  - the components' includes against the DEPENDS each declares (the configure step
#    the graph is drawn from runs cmake/ComponentIncludes.cmake and names any file);
#  - docs/images/component-graph.dot against the graph CMake sees now;
#  - every C++ file of ours against .clang-format.
# Exits non-zero, having named every problem and its fix.
#
#   scripts/check-structure.sh [BUILD_DIR]     (default: build/graph)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/graph}
failed=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "-- Components and their includes, and the component graph"
if ! scripts/component-graph.sh --dot "$work/component-graph.dot" "$build"; then
  echo "The configure step failed (above): a component includes a header of one it does not"
  echo "list in its DEPENDS, or the components form a cycle. Add the dependency to the"
  echo "component's CMakeLists.txt when it is real and points down, or drop the include."
  failed=1
elif ! diff -u docs/images/component-graph.dot "$work/component-graph.dot" > "$work/graph.diff"; then
  cat "$work/graph.diff"
  echo "docs/images/component-graph.dot is not the graph CMake sees now (- committed, + now)."
  echo "Run scripts/component-graph.sh and commit docs/images/component-graph.dot and .png."
  failed=1
fi

echo "-- Format"
if ! command -v clang-format > /dev/null; then
  echo "clang-format is missing: scripts/install-packages.sh clang-format"
  failed=1
else
  # One run over all files; every line clang-format objects to names its file first.
  scripts/source-files.sh > "$work/files"
  tr '\n' '\0' < "$work/files" | xargs -0 -r clang-format --style=file --dry-run 2> "$work/format.log" || true
  sed -n 's/^\(.*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' "$work/format.log" |
    LC_ALL=C sort -u > "$work/unformatted"
  if grep -v 'code should be clang-formatted' "$work/format.log" | grep -q ': error:'; then
    cat "$work/format.log"
    echo "clang-format failed on a file (above)."
    failed=1
  fi
  if [[ -s "$work/unformatted" ]]; then
    sed 's/^/  /' "$work/unformatted"
    echo "$(wc -l < "$work/unformatted") of $(wc -l < "$work/files") C++ files differ from .clang-format."
    echo "Run scripts/format.sh and commit the result."
    failed=1
  fi
fi

if ((failed)); then
  echo "Structure check failed."
  exit 1
fi
echo "Structure check passed."
