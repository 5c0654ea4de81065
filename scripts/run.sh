#!/usr/bin/env bash
# Installs what is missing, builds the VYX programs (not the tests) and
# starts the window. Without a display it says so and shows how to run the
# console front end instead.
#
#   scripts/run.sh [ARGS...]               build into build/, start vyx ARGS
#   scripts/run.sh --console [ARGS...]     no Qt: build only the console front
#                                          end into build-console/; with ARGS,
#                                          run vyxcli ARGS
set -euo pipefail
cd "$(dirname "$0")/.."

console=0
if [ "${1:-}" = --console ]; then
  console=1
  shift
fi

# A compiler cache, where the machine has one, makes a second build fast.
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

if [ "$console" = 1 ]; then
  VYX_WITH_GUI=0 bash scripts/setup.sh
  echo "Configuring the console front end in build-console/ ..."
  cmake -S . -B build-console -G Ninja -DCMAKE_BUILD_TYPE=Release -DVYX_WERROR=ON -DVYX_ENGINE_ONLY=ON \
    "${launcher[@]}" >/dev/null
  echo "Building vyxcli and what it runs (the progress is [done/all] steps) ..."
  cmake --build build-console --target vyx_console
  if [ $# -gt 0 ]; then
    exec build-console/bin/vyxcli "$@"
  fi
  cat <<'TEXT'

The console front end is built. Search the working directory, for example:

    build-console/bin/vyxcli --text foo .
    build-console/bin/vyxcli --help
TEXT
  exit 0
fi

bash scripts/setup.sh
echo "Configuring in build/ ..."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVYX_WERROR=ON "${launcher[@]}" >/dev/null
echo "Building the programs, not the tests (the progress is [done/all] steps) ..."
cmake --build build --target vyx_programs

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<'TEXT'
There is no display here ($DISPLAY and $WAYLAND_DISPLAY are empty), so the
VYX window cannot open. The console front end runs the same search engine
and prints the results; it searches the working directory unless told
otherwise:

    build/bin/vyxcli --help
    build/bin/vyxcli --text foo .

On a virtual display the window runs too:

    xvfb-run -a build/bin/vyx
TEXT
  exit 1
fi
exec build/bin/vyx "$@"
