#!/bin/bash
# Builds the converter if needed and runs it under Wine, in a private Wine
# prefix (build/wineprefix-run); the user's own ~/.wine is never touched.
#   tools/run.sh
# With a DISPLAY: the converter opens on it (inside Wine's virtual desktop
# window) and the script returns when the converter is closed.
# Without one: it runs on a private Xvfb, types a sample length through the X
# keyboard, writes a screenshot of the window to build/ruloma-run.png, prints
# that path and stops everything.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"
EXE="$ROOT/build/default/ruloma.exe"
SHOT="$ROOT/build/ruloma-run.png"
# Length typed into the converter when there is no display to type on.
SAMPLE="25.4"

"$ROOT/tools/install-deps.sh" || { echo "run: installing packages failed"; exit 1; }
if [ ! -f "$ROOT/build/default/CMakeCache.txt" ]; then
    cmake --preset default >/dev/null || { echo "run: configure failed"; exit 1; }
fi
cmake --build --preset default --target ruloma -j "$(nproc)" >/dev/null ||
    { echo "run: build failed (cmake --build --preset default --target ruloma)"; exit 1; }

. "$ROOT/testbed/winebed.sh"
RUN_PID=""
stop_all() {
    [ -n "$RUN_PID" ] && kill "$RUN_PID" 2>/dev/null
    winebed_stop
}
trap stop_all EXIT

if [ -n "${DISPLAY:-}" ]; then
    winebed_start "$ROOT/build/wineprefix-run" use-own-display
    echo "run: the converter is open; close its window to end"
    wine "$EXE"
    exit 0
fi

winebed_start "$ROOT/build/wineprefix-run"
wine "$EXE" >/dev/null 2>&1 &
RUN_PID=$!
window=""
for _ in $(seq 300); do
    window=$(xdotool search --name '^Ruloma$' 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "run: the converter window did not appear"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"
# A click into the lower part of the window makes sure it has the keyboard.
xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT - 10)) click 1
xdotool type --delay 50 "$SAMPLE"
sleep 1  # let the last keystroke's repaint reach the screen
xwd -root -display "$DISPLAY" | convert xwd:- -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$SHOT"
echo "run: typed $SAMPLE; screenshot: $SHOT"
