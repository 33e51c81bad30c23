#!/usr/bin/env bash
# How markvell-batch scales with jobs, and whether its memory stays flat.
# Makes N 300-dpi JPEG scans (markvell-sheet, fixed seeds), then grades them with
# --jobs 1 and --jobs 2 and prints sheets per second, the ratio, and the peak memory
# of a small and a large batch.
# Usage: bench/batch-jobs.sh [BUILD_DIR] [SHEETS] [LARGE_SHEETS]
set -euo pipefail
build=${1:-build/release}
sheets=${2:-40}
large=${3:-0}
bin=$build/bin
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

make_scans() { # directory count
  mkdir -p "$1"
  for ((i = 1; i <= $2; ++i)); do
    if ((i <= 8)); then
      "$bin/markvell-sheet" fill --random "$i" --dpi 300 --seed "$i" --out "$work/filled-$i.png" >/dev/null
    fi
    local source=$work/filled-$(( (i - 1) % 8 + 1 )).png
    "$bin/markvell-sheet" scan --in "$source" --sheet-dpi 300 --out "$1/sheet-$(printf %04d "$i").jpg" \
      --dpi 300 --rotate 0.$((i % 9)) --turn $((i % 4)) --tone 240 --blur 0.6 --noise 2 --jpeg 85 \
      --seed "$i" >/dev/null
  done
  rm -f "$1"/*.truth
}

# Prints the wall seconds and the peak resident memory (KiB) of one batch.
grade() { # directory jobs
  rm -f "$1"/*_scanned.jpg
  /usr/bin/time -f "%e %M" -o "$work/time" "$bin/markvell-batch" "$1" --jobs "$2" >/dev/null || true
  cat "$work/time"
}

make_scans "$work/scans" "$sheets"
read -r one one_kib < <(grade "$work/scans" 1)
read -r two two_kib < <(grade "$work/scans" 2)
awk -v n="$sheets" -v a="$one" -v b="$two" -v ma="$one_kib" -v mb="$two_kib" 'BEGIN {
  printf "%d sheets of 300 dpi\n", n
  printf "  --jobs 1: %.2f s, %.2f sheets/s, peak %.0f MiB\n", a, n / a, ma / 1024
  printf "  --jobs 2: %.2f s, %.2f sheets/s, peak %.0f MiB\n", b, n / b, mb / 1024
  printf "  speed-up with 2 jobs: %.2f\n", a / b
}'

if ((large > 0)); then
  make_scans "$work/large" "$large"
  read -r _ large_kib < <(grade "$work/large" 2)
  awk -v n="$sheets" -v m="$large" -v a="$two_kib" -v b="$large_kib" 'BEGIN {
    printf "peak memory with 2 jobs: %d sheets %.0f MiB, %d sheets %.0f MiB\n", n, a / 1024, m, b / 1024
  }'
fi
