#!/usr/bin/env bash
# Installs what is missing, builds VYX and starts its window. Without a
# display it says so and shows how to run the console front end instead.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVYX_WERROR=ON >/dev/null
cmake --build build >/dev/null

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<'TEXT'
There is no display here ($DISPLAY and $WAYLAND_DISPLAY are empty), so the
VYX window cannot open. The console front end runs the same search engine
and prints the results:

    build/bin/vyxcli --help
    build/bin/vyxcli --drive C --path home --pattern '*.txt'

On a virtual display the window runs too:

    xvfb-run -a build/bin/vyx
TEXT
  exit 1
fi
exec build/bin/vyx "$@"
