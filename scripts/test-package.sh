#!/usr/bin/env bash
# Builds the Debian package, installs it on this machine, grades the example scans with
# the installed markvell-batch from the installed paths, and removes the package again.
# Needs root (apt-get). Run by scripts/test.sh in CI, on a clean machine.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh dpkg-dev file

build=build/package
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DMARKVELL_TESTS=OFF > /dev/null
cmake --build "$build" -j"$(nproc)" --target markvell markvell-batch markvell-sheet markvell-user-guide
(cd "$build" && cpack -G DEB > /dev/null)
package=$(ls "$build"/markvell_*.deb)
echo "Package: $package"
dpkg-deb --field "$package" Package Version Depends

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
# Removed again however the check ends, so that the machine is left as it was.
trap '"${sudo_cmd[@]}" apt-get remove -y -qq markvell > /dev/null 2>&1 || true' EXIT
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "./$package" > /dev/null

for installed in /usr/bin/markvell /usr/bin/markvell-batch /usr/bin/markvell-sheet \
  /usr/share/markvell/images/variant_filled.png /usr/share/applications/markvell.desktop \
  /usr/share/icons/hicolor/256x256/apps/markvell.png /usr/share/doc/markvell/manual.md; do
  [[ -e $installed ]] || { echo "not installed: $installed" >&2; exit 1; }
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
