#!/usr/bin/env bash
# Installs what is missing, builds VYX, and runs every test: the full build
# in the Release configuration (engine, console front end, GUI; warnings are
# errors here) and a sanitizer build of the platform and the engine
# (AddressSanitizer + UndefinedBehaviorSanitizer).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

# Every include keeps the layer rule of the README's folder table.
python3 scripts/check_layers.py || failed_layers=1

# A compiler cache, where the machine has one, makes a second run fast.
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

# Both halves always run; a failure in the first is reported at the end, not
# hidden by skipping the second.
failed=()

# The Release configuration a packager builds, with warnings as errors here.
if cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVYX_WERROR=ON "${launcher[@]}" >/dev/null && cmake --build build; then
  ctest --test-dir build --output-on-failure -j2 || failed+=("Release tests")
else
  failed+=("Release build")
fi

if cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVYX_WERROR=ON -DVYX_SANITIZE=ON -DVYX_ENGINE_ONLY=ON "${launcher[@]}" >/dev/null &&
  cmake --build build-asan; then
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j2 || failed+=("sanitizer tests")
else
  failed+=("sanitizer build")
fi

[ -z "${failed_layers:-}" ] || failed+=("layer check")

if [ ${#failed[@]} -ne 0 ]; then
  printf 'FAILED: %s\n' "${failed[@]}" >&2
  exit 1
fi
