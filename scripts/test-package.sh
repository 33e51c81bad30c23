#!/usr/bin/env bash
# Builds the Debian package with Debian's hardening flags, checks it with lintian when
# lintian is there, installs it on this machine, grades the example scans with the
# installed markvell-batch from the installed paths, and removes the package again.
# Needs root (apt-get). Run by scripts/test.sh in CI, on a clean machine.
#   MARKVELL_PACKAGE_BUILD=DIR   the build directory (default build/package)
#   MARKVELL_BUILD_JOBS=N        compilers run at once (default: every core)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh dpkg-dev file help2man binutils

build=${MARKVELL_PACKAGE_BUILD:-build/package}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DMARKVELL_TESTS=OFF -DMARKVELL_DEBIAN_BUILD_FLAGS=ON > /dev/null
cmake --build "$build" -j"${MARKVELL_BUILD_JOBS:-$(nproc)}" --target markvell markvell-batch markvell-sheet markvell-user-guide \
  markvell-packaging-files
rm -f "$build"/markvell_*.deb
(cd "$build" && cpack -G DEB > /dev/null)
package=$(ls "$build"/markvell_*.deb)
echo "Package: $package"
dpkg-deb --field "$package" Package Version Depends

# Not every machine has lintian (Debian: lintian); where it is, no error and no warning.
if command -v lintian > /dev/null; then
  lintian -EvI --pedantic --fail-on error,warning "$package"
fi

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
# Removed again however the check ends, so that the machine is left as it was.
trap '"${sudo_cmd[@]}" apt-get remove -y -qq markvell > /dev/null 2>&1 || true' EXIT
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "./$package" > /dev/null

for installed in /usr/bin/markvell /usr/bin/markvell-batch /usr/bin/markvell-sheet \
  /usr/share/markvell/images/variant_filled.png /usr/share/applications/markvell.desktop \
  /usr/share/icons/hicolor/256x256/apps/markvell.png /usr/share/doc/markvell/manual.md \
  /usr/share/doc/markvell/copyright /usr/share/doc/markvell/changelog.gz \
  /usr/share/bash-completion/completions/markvell-batch; do
  [[ -e $installed ]] || { echo "not installed: $installed" >&2; exit 1; }
done
# A manual page for every program, found by man as a user would ask for it.
for program in markvell markvell-batch markvell-sheet; do
  page=/usr/share/man/man1/$program.1.gz
  [[ -e $page ]] || { echo "no manual page: $page" >&2; exit 1; }
  text=$(zcat "$page")
  grep -q '^\.SH "\?NAME' <<< "$text" || { echo "$page has no NAME section" >&2; exit 1; }
  version=$("$program" --version)
  [[ $version == "$program $(dpkg-deb --field "$package" Version)" ]] ||
    { echo "$program --version says \"$version\"" >&2; exit 1; }
done
# Built hardened: bound at start, with read-only relocations and the stack protector
# (lintian above tells when a fortifiable function went unfortified); and stripped.
# Each tool's output is taken whole first: grep -q ending a pipe early fails it.
for program in /usr/bin/markvell /usr/bin/markvell-batch /usr/bin/markvell-sheet; do
  dynamic=$(readelf -d "$program")
  headers=$(readelf -l "$program")
  symbols=$(nm -D "$program")
  kind=$(file "$program")
  grep -q "BIND_NOW" <<< "$dynamic" || { echo "$program is not bound at start" >&2; exit 1; }
  grep -q "GNU_RELRO" <<< "$headers" || { echo "$program has no read-only relocations" >&2; exit 1; }
  grep -q "__stack_chk_fail" <<< "$symbols" || { echo "$program has no stack protector" >&2; exit 1; }
  grep -q ", stripped" <<< "$kind" || { echo "$program is not stripped" >&2; exit 1; }
done

# The installed window program finds its libraries and starts, and keeps running until
# the timeout stops it (status 124). That it finds the installed images is tested on a
# layout like this one by test_resource_images.
status=0
(cd / && HOME=$(mktemp -d) QT_QPA_PLATFORM=offscreen timeout 10 markvell > /dev/null 2>&1) || status=$?
[[ $status -eq 124 ]] || { echo "the installed markvell ended with status $status" >&2; exit 1; }

scans=$(mktemp -d)
cp examples/*.jpg "$scans"/
# Not from the build tree: the installed program finds its templates below /usr/share.
(cd / && markvell-batch "$scans" --key "$OLDPWD/examples/key.can" --no-annotate > "$scans/short.txt")
sheets=$(wc -l < "$scans/short.txt")
expected=$(ls examples/*.jpg | wc -l)
[[ $sheets -eq $expected ]] || { echo "graded $sheets sheets, expected $expected" >&2; exit 1; }
rm -rf "$scans"

"${sudo_cmd[@]}" apt-get remove -y -qq markvell > /dev/null
trap - EXIT
[[ ! -e /usr/bin/markvell ]] || { echo "markvell left behind after removal" >&2; exit 1; }
echo "The package installs, grades the examples from /usr and removes cleanly."
