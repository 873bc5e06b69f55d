#!/bin/bash
# The converter's end-to-end checks again in the "modern" Wine profile
# (Windows-10-sized frames, no Japanese font; testbed/winebed.sh): a clone of the
# profile's prepared prefix with its own wineserver on the bed's display, ended
# and removed again when the script ends. The prepared prefix is made once,
# beside the beds' template prefix, and shared by every build tree and bed.
#   app_modern.sh BUILD_DIR      (inside the Wine bed: DISPLAY and WINEPREFIX set)
set -uo pipefail
BUILD=$(realpath "${1:?build dir}")
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/../../testbed/winebed.sh"
[ -n "${WINEPREFIX:-}" ] || { echo "no WINEPREFIX: run inside the Wine bed"; exit 1; }
[ -n "${DISPLAY:-}" ] || { echo "no DISPLAY: run inside the Wine bed"; exit 1; }
TEMPLATE="${RULOMA_TEST_WINEPREFIX:-$(dirname "$WINEPREFIX")/wineprefix}-modern"
MODERN="$(dirname "$WINEPREFIX")/wineprefix-modern.$$"
# Outer size of the 142 x 88 client with 8-pixel sides and a 31-pixel top.
MODERN_OUTER=158x127

winebed_enter_modern "$TEMPLATE" "$MODERN" || exit 1
trap 'winebed_leave_modern "$MODERN"' EXIT

echo "== modern profile: typing"
bash "$HERE/app_typing.sh" "$BUILD" || fail "app_typing in the modern profile"
echo "== modern profile: layout"
RULOMA_EXPECT_OUTER=$MODERN_OUTER RULOMA_EXPECT_FONT='!IPAGothic' \
    RULOMA_SCREENSHOT="$BUILD/ruloma-modern.png" bash "$HERE/app_layout.sh" "$BUILD" ||
    fail "app_layout in the modern profile"

bed_result app_modern
