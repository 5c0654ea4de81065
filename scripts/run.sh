#!/usr/bin/env bash
# Installs what is missing, builds VYX and starts it. Arguments go to the
# program.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build >/dev/null

if [ -x build/bin/vyx ]; then
  exec build/bin/vyx "$@"
fi
# Until the main window exists, the console front end stands in for it.
if [ $# -eq 0 ]; then set -- --help; fi
exec build/bin/vyxcli "$@"
