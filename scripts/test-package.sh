#!/usr/bin/env bash
# Installs the component from a build tree into a temporary prefix, builds the example application
# against the installed package (not the source tree), runs it offscreen over the demo's persons and
# checks that the picture it drew is not blank. Usage: scripts/test-package.sh BUILD_DIR [OUT_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
out=${2:-$build/package-artifacts}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
test -f "$work/prefix/lib/cmake/Kelvora/KelvoraConfig.cmake"
# The installed headers are Qt-free.
if grep -rl '#include <Q' "$work/prefix/include/kelvora"; then
  echo "installed headers include Qt" >&2
  exit 1
fi
cmake -S "$root/examples/cardview" -B "$work/example" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/example" >/dev/null
# The example must not have seen the source tree.
if grep -q -- "-I$root\b\|-I$root " "$work/example/build.ninja"; then
  echo "the example was built against the source tree" >&2
  exit 1
fi
cp "$build/Data/Persons.DB" "$work/Persons.DB"
QT_QPA_PLATFORM=offscreen "$work/example/cardview" "$work/Persons.DB" --snapshot "$out/cardview.png"
python3 "$root/scripts/png_colours.py" "$out/cardview.png" 3
echo "package example: built against the installed package, drew $out/cardview.png"
