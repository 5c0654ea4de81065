#!/usr/bin/env bash
# Builds the Debian package from the build directory with cpack (which
# installs, it does not compile) and checks it: dpkg-deb lists every file an
# installation holds, the runtime dependencies were computed, the maintainer
# has an e-mail address, no maintainer script runs ldconfig for the private
# libraries, the programs and libraries carry the hardening of the build
# (read-only relocations bound at start, stack protector, fortified
# functions), the package's programs find their libraries in it, and
# lintian (when installed) reports neither an error nor a warning.
#
# deb_test.sh BUILD_DIR EXPECTED_FILES HARDENED
#   EXPECTED_FILES: paths relative to the prefix, ':' between
#   HARDENED: 1 when the build has the hardening flags of dpkg-buildflags
set -euo pipefail
build=$1 expected=$2 hardened=${3:-0}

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
maintainer=$(dpkg-deb -f "$deb" Maintainer)
[[ $maintainer =~ ^[^\<]+\ \<[^@\>]+@[^@\>]+\.[a-z]+\>$ ]] || fail "the maintainer has no e-mail address: $maintainer"

# The libraries are private (found through the programs' run path), so no
# maintainer script runs ldconfig for them.
dpkg-deb -e "$deb" "$work/control"
for script in postinst postrm preinst prerm triggers; do
  [ ! -e "$work/control/$script" ] || ! grep -q ldconfig "$work/control/$script" ||
    fail "the package's $script runs ldconfig"
done

dpkg-deb -x "$deb" "$work/root"
# The hardening of the build reached every program and library.
if [ "$hardened" = 1 ]; then
  while IFS= read -r -d '' file; do
    head -c 4 "$file" | grep -q 'ELF' || continue
    name=${file#"$work/root/"}
    readelf -lW "$file" | grep -q GNU_RELRO || fail "$name: no read-only relocations (relro)"
    readelf -dW "$file" | grep -qE 'BIND_NOW|FLAGS.*NOW' || fail "$name: not bound at start (bindnow)"
    symbols=$(readelf --dyn-syms -W "$file")
    # Every program and library that calls the C library's string and
    # memory functions calls some of them through their checked versions.
    if grep -qE ' (memcpy|memmove|memset|strcpy|snprintf|vsnprintf|read|fgets)(@|$)' <<<"$symbols"; then
      grep -qE ' __[a-z_]+_chk(@|$)' <<<"$symbols" || fail "$name: no fortified functions"
    fi
  done < <(find "$work/root" -type f -print0)
  grep -q __stack_chk_fail < <(readelf --dyn-syms -W "$work/root/usr/bin/vyxcli") || fail "vyxcli: no stack protector"
fi

# The package's vyxcli runs from its unpacked tree.
env -u VYX_RESLIB -u VYX_PRINTLIB VYX_INI=/dev/null VYX_DRIVES="C=$work/root" \
  "$work/root/usr/bin/vyxcli" --drive C --path usr --pattern 'libVYXRES.so' --quiet | grep -q 'libVYXRES.so' ||
  fail "the packaged vyxcli does not run"

# lintian: no error, no warning (its notes, such as spelling in the
# program's own texts, are shown, not judged).
if command -v lintian >/dev/null; then
  lintian --info --display-level '>=info' "$deb" >"$work/lintian.txt" 2>&1 || true
  grep -vE '^(I|N|P|O|X|C):|^$|running with root privileges' "$work/lintian.txt" >"$work/lintian.bad" || true
  if [ -s "$work/lintian.bad" ]; then
    cat "$work/lintian.txt" >&2
    fail "lintian: $(head -c 2000 "$work/lintian.bad")"
  fi
  if [ "$hardened" = 1 ] && grep -E '^I: .*hardening-' "$work/lintian.txt" >&2; then
    fail "lintian finds a program or library without the build's hardening"
  fi
  echo "lintian: no error, no warning"
else
  echo "lintian is not installed: the package is not checked with it"
fi
echo "package $(basename "$deb") OK"
