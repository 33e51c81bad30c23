#!/usr/bin/env bash
# Makes the example scans in examples/ and the sheet pictures in docs/images/ with
# markvell-sheet. Every seed is fixed, so the same build writes the same files.
#
#   scripts/make-examples.sh [BUILD_DIR]     (default: build/release)
#
# Build first, e.g.:
#   cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release && cmake --build build/release -j
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/release}
sheet="$build/bin/markvell-sheet"
if [[ ! -x "$sheet" ]]; then
    echo "make-examples: no $sheet; build first (see the top of this script)" >&2
    exit 2
fi

out=examples
images=docs/images
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out" "$images"

# The key: one line per question, number, the answers of versions A..F, Score 1,
# Specific 0. The letters come from a fixed linear congruential sequence, so the key
# looks arbitrary but never changes.
state=20240917
next_letter() {
    state=$(( (state * 1103515245 + 12345) % 2147483648 ))
    letter=${letters:$(( (state >> 16) % 5 )):1}
}
letters=ABCDE
{
    for q in $(seq 1 87); do
        line=$q
        for _ in A B C D E F; do
            next_letter
            line+=" $letter"
        done
        echo "$line 1 0"
    done
} > "$out/key.can"

# One student's sheet: filled at 300 dpi, then scanned.
#   example NAME VERSION STUDENT_SEED HAND_SEED "fill options" "scan options"
example() {
    local name=$1 version=$2 student=$3 hand=$4 fill_options=$5 scan_options=$6
    # shellcheck disable=SC2086 # the option strings are word lists on purpose
    "$sheet" fill --out "$work/$name.png" --dpi 300 --key "$out/key.can" --version "$version" --right 0.8 \
        --random "$student" --seed "$hand" $fill_options
    # shellcheck disable=SC2086
    "$sheet" scan --in "$work/$name.png" --sheet-dpi 300 --out "$out/$name.jpg" $scan_options
}

# Office scans: slightly askew, fed in every orientation, grey paper, a little blur and noise.
example 01-pen-upright         A 101 1 "" \
    "--dpi 200 --rotate 1.2 --perspective 0.002 --tone 242 --ink-tone 22 --blur 0.6 --noise 2 --jpeg 80 --seed 11"
example 02-pen-turned-left     B 102 2 "" \
    "--dpi 300 --turn 1 --rotate -0.8 --perspective 0.002 --tone 238 --ink-tone 20 --blur 0.5 --noise 2 --jpeg 75 --seed 12"
example 03-pencil-upside-down  C 103 3 "--pencil" \
    "--dpi 200 --turn 2 --rotate 2.4 --perspective 0.003 --tone 235 --ink-tone 28 --blur 0.8 --noise 2.5 --jpeg 75 --seed 13"
example 04-pen-stray-marks     D 104 4 "--stray 3" \
    "--dpi 240 --turn 3 --rotate -1.7 --perspective 0.002 --tone 240 --ink-tone 25 --blur 0.7 --noise 2 --jpeg 75 --seed 14"
example 05-light-pencil-erased E 105 5 "--light-pencil --erased 6,41,77" \
    "--dpi 200 --rotate -2.2 --perspective 0.003 --tone 236 --ink-tone 30 --blur 0.9 --noise 2.5 --jpeg 75 --seed 15"
example 06-pencil-half-filled  A 106 6 "--pencil --half-filled 12,58" \
    "--dpi 200 --turn 1 --rotate 1.6 --perspective 0.002 --tone 232 --ink-tone 30 --blur 0.8 --noise 2 --jpeg 70 --lid 190 --lid-margin 40 --seed 16"
example 07-pen-300dpi          C 107 7 "" \
    "--dpi 300 --rotate -0.4 --perspective 0.001 --tone 246 --ink-tone 18 --blur 0.4 --noise 1.5 --jpeg 70 --seed 17"
example 08-pen-copier          B 108 8 "--darkness 0.85" \
    "--dpi 200 --turn 2 --rotate -3 --perspective 0.004 --tone 228 --ink-tone 35 --blur 1.1 --noise 3 --jpeg 65 --seed 18"

# Pictures for the documentation: the empty sheet to print, a filled one, a poor scan.
"$sheet" blank --dpi 300 --out "$images/blank-300dpi.png"
"$sheet" fill --out "$work/filled.png" --dpi 200 --key "$out/key.can" --version B --right 0.8 \
    --random 201 --seed 21 --stray 1
cp "$work/filled.png" "$images/filled-sheet.png"
"$sheet" scan --in "$work/filled.png" --out "$work/scanned.jpg" --dpi 200 --turn 2 --rotate -2.5 \
    --perspective 0.003 --tone 236 --ink-tone 28 --blur 1.0 --noise 4 --jpeg 70 --lid 185 --lid-margin 50 --seed 22
cp "$work/scanned.jpg" "$images/scanned-sheet.jpg"

du -ch "$out"/*.jpg | tail -1 | sed 's/\ttotal/ of example scans/'
