#!/bin/bash
# The real ruloma.exe under Wine shows its whole content on the system's frame:
# the client is 142 x 88 (the outer size RULOMA_EXPECT_OUTER, 150x115 by
# default, the classic frame's), nothing the list draws falls outside it, and
# with the longest entry and results typed through the real X keyboard the
# screen matches the reference pixel for pixel, "inch" and both 12-character
# results whole. Also reports the toolkit font the mapper chose.
#   app_layout.sh BUILD_DIR      (inside a Wine bed: DISPLAY and WINEPREFIX set)
#   RULOMA_SCREENSHOT=FILE.png   also writes a 4x picture of the window's corner
set -uo pipefail
BUILD=$(realpath "${1:?build dir}")
. "$(dirname "$0")/lib/app_probe.sh"
OUTER=${RULOMA_EXPECT_OUTER:-150x115}
FONT=${RULOMA_EXPECT_FONT:-IPAGothic}
# 15 characters whose results both take the 12 characters a result may have.
ENTRY="-.0000123457111"
MM="-0.000313581"
INCH="-4.86052e-07"


converter_start RULOMA_EXPECT_OUTER="$OUTER" || fail "window place, outer size $OUTER, client 142 x 88"
grep '^outer' "$PROBE_OUT"
click_window converter || fail "cannot find the converter to click"
probe foreground RULOMA_EXPECT_CLASS=Vexo_Tellbord || fail "converter not foreground"
xdotool type --delay 40 -- "$ENTRY"
probe screen RULOMA_EXPECT_TEXT="$ENTRY" RULOMA_EXPECT_MM="$MM" RULOMA_EXPECT_INCH="$INCH" \
    RULOMA_EXPECT_CARET=15 RULOMA_EXPECT_MODE=1 RULOMA_EXPECT_MOVED=1 ||
    fail "the screen does not show \"$ENTRY\" -> $MM mm, $INCH inch whole"
probe layout RULOMA_EXPECT_TEXT="$ENTRY" RULOMA_EXPECT_MM="$MM" RULOMA_EXPECT_INCH="$INCH" \
    RULOMA_EXPECT_FONT="$FONT" || fail "layout or font"
grep -E '^(font|"|  )' "$PROBE_OUT" | tr -d '\r'

if [ -n "${RULOMA_SCREENSHOT:-}" ]; then
    xwd -root -silent | convert xwd:- -crop 170x140+0+0 +repage -scale 400% "$RULOMA_SCREENSHOT" &&
        echo "screenshot: $RULOMA_SCREENSHOT"
fi
probe close || fail "cannot close the converter"

bed_result app_layout
