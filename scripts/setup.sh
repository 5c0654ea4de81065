#!/usr/bin/env bash
# Installs the Debian packages VYX needs to build, run and test, only those
# that are missing, with one quiet 'apt-get update' before the first install.
set -euo pipefail

# Regina REXX: the command processor stand-in runs REXX command files with it.
packages=(g++ cmake ninja-build pkg-config libgtest-dev googletest regina-rexx libregina3-dev nlohmann-json3-dev python3)
# Regular expressions in the text strings (PCRE2 with its JIT).
packages+=(libpcre2-dev)
if [ "${VYX_WITH_GUI:-1}" = 1 ]; then
  packages+=(qt6-base-dev qt6-base-dev-tools libgl-dev xvfb xauth libx11-dev poppler-utils fonts-dejavu-core)
  # Opening files with the desktop's default application.
  packages+=(xdg-utils)
  # The hook library of the application killer (xcb, RENDER) and its tests
  # (XTEST to click, XFIXES to read the pointer shape).
  packages+=(libxcb1-dev libxcb-render0-dev libxcb-xtest0-dev libxcb-xfixes0-dev)
  # File icons by MIME type (a full icon theme and the MIME database) and
  # the window manager of the screenshots (scripts/screenshot.sh).
  packages+=(adwaita-icon-theme shared-mime-info openbox)
  # The installation: icons drawn and rendered, vyxcli.1 from --help; its
  # tests validate the desktop entry and metainfo, render the manual pages,
  # try the completion in bash, zsh and fish, and build the Debian package
  # and check it with lintian.
  packages+=(python3 librsvg2-bin help2man desktop-file-utils appstream man-db dpkg-dev file groff-base zsh fish lintian)
fi
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
