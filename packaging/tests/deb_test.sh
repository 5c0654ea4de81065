#!/usr/bin/env bash
# Builds the Debian package from the build directory with cpack (which
# installs, it does not compile) and checks it: dpkg-deb lists every file an
# installation holds, the runtime dependencies were computed, and the
# package's programs find their libraries in it.
#
# deb_test.sh BUILD_DIR EXPECTED_FILES   (paths relative to the prefix, ':' between)
set -euo pipefail
build=$1 expected=$2

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
for tool in cpack dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || {
    echo "$tool is not installed (dpkg-dev): skipped"
    exit 77
  }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/vyx-deb-XXXXXX")
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || {
  cat "$work/cpack.log" >&2
  fail "cpack -G DEB"
}
shopt -s nullglob
packages=("$work"/*.deb)
[ ${#packages[@]} -eq 1 ] || fail "cpack made ${#packages[@]} packages"
deb=${packages[0]}

dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./||' >"$work/files"
IFS=: read -r -a files <<<"$expected"
for f in "${files[@]}"; do
  grep -qxF "usr/$f" "$work/files" || fail "not in the package: usr/$f"
done

depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libstdc++6 libqt6widgets6 qt6-qpa-plugins; do
  grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = vyx ] || fail "package name"

# The package's vyxcli runs from its unpacked tree.
dpkg-deb -x "$deb" "$work/root"
env -u VYX_RESLIB -u VYX_PRINTLIB VYX_INI=/dev/null VYX_DRIVES="C=$work/root" \
  "$work/root/usr/bin/vyxcli" --drive C --path usr --pattern 'libVYXRES.so' --quiet | grep -q 'libVYXRES.so' ||
  fail "the packaged vyxcli does not run"
echo "package $(basename "$deb") OK"
