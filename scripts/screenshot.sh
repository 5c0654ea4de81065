#!/usr/bin/env bash
# Starts vyx on a virtual X display with a window manager (openbox), a
# fixture profile and drive map, runs a text search through the window and
# saves pictures of the screen: scripts/screenshot.sh [DIR]
# DIR/search.png shows the search result, DIR/details.png the details view
# opened over it, DIR/balloon.png a bubble-help balloon, DIR/strings.png the
# text strings dialog, DIR/options.png the working options dialog and
# DIR/menu.png the File menu (default DIR:
# <build>/screenshots). Builds what it needs
# first, in $VYX_BUILD_DIR (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(realpath -m "${VYX_BUILD_DIR:-build}")"
out="$(realpath -m "${1:-$build/screenshots}")"
mkdir -p "$out"

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVYX_WERROR=ON >/dev/null
cmake --build "$build" --target vyx vyx_screen_scene >/dev/null

work="$(mktemp -d)"
chmod 700 "$work"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/c/docs/letters" "$work/c/src" "$work/d/src"
printf 'first line\nsay hello to the world\nlast line\n' >"$work/c/docs/readme.txt"
printf 'dear sir,\nhello again and hello once more\nregards\n' >"$work/c/docs/letters/one.txt"
printf '<p>hello page</p>\n' >"$work/c/docs/index.html"
printf 'int main() { return 0; } // hello\n' >"$work/c/src/main.c"
printf 'int main;\n' >"$work/d/src/main.c"
cat >"$work/VYX.INI" <<INI
[VYX.0]
DosPattern=*
SearchText=hello
Drives=[-C-]
Icons=1
DispFoundLine=1
ContextLines=1
INI

export VYX_INI="$work/VYX.INI"
export VYX_DRIVES="C=$work/c;D=$work/d"
export XDG_RUNTIME_DIR="$work" XDG_STATE_HOME="$work/state"
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  openbox >/dev/null 2>&1 & wm=$!
  sleep 1
  "$1/bin/vyx_screen_scene" "$2"; rc=$?
  kill $wm 2>/dev/null; wait $wm 2>/dev/null
  exit $rc' scene "$build" "$out"
echo "Saved $out/search.png, details.png, balloon.png, strings.png, options.png and menu.png"
