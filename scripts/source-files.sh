#!/usr/bin/env bash
# Prints the project's own C++ sources and headers, one a line, relative to the
# repository: those git tracks or would track, so build directories and anything
# ignored stay out. scripts/check-structure.sh checks their format, scripts/format.sh
# formats them.
set -euo pipefail
cd "$(dirname "$0")/.."

if git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
  git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' |
    while IFS= read -r file; do [[ -f "$file" ]] && printf '%s\n' "$file"; done
else
  find . \( -path './build' -o -path './build-*' -o -path './.git' \) -prune -o \
    -type f \( -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||'
fi | LC_ALL=C sort -u
