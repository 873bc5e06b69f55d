#!/bin/bash
# Shows the toolkit gallery on your own display: builds what is missing, then
# runs gallery.exe under Wine in a private prefix (build/wineprefix-run), never
# your own ~/.wine. With --trace the trace viewer opens first and lists every
# trace text the toolkit and the gallery write.
#   tools/gallery.sh [--trace]
# RULOMA_BUILD=DIR uses another configured build tree than build/default.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(realpath -m "${RULOMA_BUILD:-$ROOT/build/default}")

[ -n "${DISPLAY:-}" ] || { echo "gallery: DISPLAY is not set; there is nowhere to show the window"; exit 1; }
"$ROOT/tools/install-deps.sh" || exit 1
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
    cmake -S "$ROOT" -B "$BUILD" --toolchain "$ROOT/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null || exit 1
fi
cmake --build "$BUILD" --target gallery trace-viewer -j "$(nproc)" >/dev/null || {
    echo "gallery: build failed"; exit 1; }

. "$ROOT/testbed/winebed.sh"
trap 'winebed_stop' EXIT
winebed_start "$ROOT/build/wineprefix-run" use-own-display

if [ "${1:-}" = "--trace" ]; then
    wine "$BUILD/trace-viewer.exe" </dev/null >/dev/null 2>&1 &
    # The toolkit looks for the viewer once, when the gallery starts.
    for _ in $(seq 200); do
        xdotool search --onlyvisible --name "Ruloma trace viewer" >/dev/null 2>&1 && break
        sleep 0.05
    done
fi
wine "$BUILD/gallery.exe" </dev/null
