#!/bin/bash
# Builds the converter if needed and runs it under Wine, in a private Wine
# prefix (build/wineprefix-run); the user's own ~/.wine is never touched.
#   tools/run.sh
# With a DISPLAY: the converter opens on it (inside Wine's virtual desktop
# window) and the script returns when the converter is closed.
# Without one: it runs on a private Xvfb, types a sample length through the X
# keyboard, waits until the window shows its results (the screen probe), writes
# a screenshot of the window to build/ruloma-run.png, prints that path and stops
# everything. Any step that fails says so and the script exits non-zero.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"
BUILD="$ROOT/build/default"
SHOT="$ROOT/build/ruloma-run.png"
# Length typed into the converter when there is no display to type on, and its results.
SAMPLE="25.4" SAMPLE_MM="645.16" SAMPLE_INCH="1"

. "$ROOT/testbed/winebed.sh"
ensure_built "$BUILD" ruloma probes || { echo "run: build failed"; exit 1; }
PIDS=()
stop_all() {
    local pid
    for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null; done
    winebed_stop
}
trap stop_all EXIT

if [ -n "${DISPLAY:-}" ]; then
    winebed_start "$ROOT/build/wineprefix-run" use-own-display || { echo "run: no Wine bed"; exit 1; }
    echo "run: the converter is open; close its window to end"
    wine "$BUILD/ruloma.exe"
    exit
fi

winebed_start "$ROOT/build/wineprefix-run" || { echo "run: no Wine bed"; exit 1; }
converter_start || { echo "run: the converter window is not right"; exit 1; }
window=$(xdotool search --name '^Ruloma$' 2>/dev/null | head -n 1)
[ -n "$window" ] || { echo "run: no X window for the converter"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"
# A click into the lower part of the window makes sure it has the keyboard.
xdotool mousemove --sync $((X + WIDTH / 2 - 3)) $((Y + HEIGHT - 13)) &&
    xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT - 10)) click 1 &&
    xdotool type --delay 50 "$SAMPLE" || { echo "run: xdotool could not type"; exit 1; }
probe screen RULOMA_EXPECT_TEXT="$SAMPLE" RULOMA_EXPECT_MM="$SAMPLE_MM" RULOMA_EXPECT_INCH="$SAMPLE_INCH" \
    RULOMA_EXPECT_CARET=${#SAMPLE} RULOMA_EXPECT_MODE=1 RULOMA_EXPECT_MOVED=1 ||
    { echo "run: the converter does not show $SAMPLE -> $SAMPLE_MM mm, $SAMPLE_INCH inch"; exit 1; }
timeout 30 xwd -root -display "$DISPLAY" | timeout 30 convert xwd:- -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$SHOT" &&
    [ -s "$SHOT" ] || { echo "run: the screenshot failed ($SHOT)"; exit 1; }
echo "run: typed $SAMPLE; screenshot: $SHOT"
