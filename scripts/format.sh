#!/usr/bin/env bash
# Formats the project's C++ files in place with clang-format and the repository's
# .clang-format: the files scripts/check-structure.sh would name.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/source-files.sh | tr '\n' '\0' | xargs -0 -r clang-format -i --style=file
