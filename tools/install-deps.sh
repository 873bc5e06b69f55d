#!/bin/sh
# Installs what the build and the Wine test bed need on a Debian machine.
# Idempotent: quiet and quick when everything is already there.
set -eu

PACKAGES="g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 cmake googletest \
wine wine64 fonts-wine fontconfig fonts-ipafont-gothic xvfb xdotool x11-apps x11-utils x11-xkb-utils imagemagick zip unzip python3 \
clang lld mingw-w64-tools"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0

echo "installing:$missing"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq --no-install-recommends $missing >/dev/null
