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
. "$ROOT/testbed/winebed.sh"
ensure_built "$BUILD" gallery trace-viewer || { echo "gallery: build failed"; exit 1; }
trap 'winebed_stop' EXIT
winebed_start "$ROOT/build/wineprefix-run" use-own-display || { echo "gallery: no Wine bed"; exit 1; }

if [ "${1:-}" = "--trace" ]; then
    wine "$BUILD/trace-viewer.exe" </dev/null >/dev/null 2>&1 &
    # The toolkit looks for the viewer once, when the gallery starts.
    bed_poll 10 xdotool search --onlyvisible --name "Ruloma trace viewer" >/dev/null 2>&1 ||
        echo "gallery: the trace viewer did not open in 10 s; the gallery starts without it"
fi
wine "$BUILD/gallery.exe" </dev/null
