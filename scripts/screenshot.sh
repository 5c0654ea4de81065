#!/usr/bin/env bash
# Starts vyx on a virtual X display with a fixture profile and drive map and
# saves a picture of the screen: scripts/screenshot.sh [OUT.png]
# (default: <build>/vyx-screenshot.png). Builds what it needs first, in
# $VYX_BUILD_DIR (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(realpath -m "${VYX_BUILD_DIR:-build}")"
out="$(realpath -m "${1:-$build/vyx-screenshot.png}")"

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVYX_WERROR=ON >/dev/null
cmake --build "$build" --target vyx vyx_screen_grab >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/c/docs/letters" "$work/d/src"
printf 'hello\n' >"$work/c/docs/readme.txt"
printf 'dear sir\n' >"$work/c/docs/letters/one.txt"
printf 'int main;\n' >"$work/d/src/main.c"
cat >"$work/VYX.INI" <<INI
[VYX.0]
DosPattern=*.TXT
SearchText=hello
Drives=[-C-]
INI

export VYX_INI="$work/VYX.INI"
export VYX_DRIVES="C=$work/c;D=$work/d"
export XDG_RUNTIME_DIR="$work"
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  "$1/bin/vyx" & app=$!
  "$1/bin/vyx_screen_grab" "$2" 2500; rc=$?
  kill $app 2>/dev/null; wait $app 2>/dev/null
  exit $rc' grab "$build" "$out"
echo "Saved $out"
