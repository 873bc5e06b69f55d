#!/bin/bash
# The real ruloma.exe under Wine, typed into through the real X keyboard: its
# window, the results of typed lengths, the editing keys and caret shapes read
# back as pixels by a probe in another process, and a second start.
#   app_typing.sh BUILD_DIR      (inside the Wine bed: DISPLAY and WINEPREFIX set)
set -uo pipefail
BUILD=$(realpath "${1:?build dir}")
. "$(dirname "$0")/lib/app_probe.sh"

# screen TEXT MM INCH CARET MODE MOVED: the client area shows this, caret included.
screen() {
    probe screen RULOMA_EXPECT_TEXT="$1" RULOMA_EXPECT_MM="$2" RULOMA_EXPECT_INCH="$3" \
        RULOMA_EXPECT_CARET="$4" RULOMA_EXPECT_MODE="$5" RULOMA_EXPECT_MOVED="$6" ||
        fail "after $STEP: wanted \"$1\" -> $2 mm, $3 inch, caret $4 mode $5"
}


converter_start || fail "window place, size, caption or topmost"
# Every step below types: without the keys, the rest says nothing.
click_window converter || fail "cannot find the converter to click"
keys_go_to "${CONVERTER_KEYS[@]}" || { fail "the converter does not get the keys"; bed_summary; exit 1; }

STEP="start";                 screen "" "" "" 0 1 0  # the results start empty
STEP="typing 25.4";           xdotool type --delay 40 "25.4"
                              screen "25.4" 645.16 1 4 1 1
STEP="Left Left BackSpace";   xdotool key --delay 40 Left Left BackSpace
                              screen "2.4" 60.96 0.0944882 1 1 1
STEP="Delete";                xdotool key Delete
                              screen "24" 609.6 0.944882 1 1 1
STEP="Insert";                xdotool key Insert
                              screen "24" 609.6 0.944882 1 0 0
STEP="overwrite 7";           xdotool type "7"
                              screen "27" 685.8 1.06299 2 0 1
STEP="Insert again";          xdotool key Insert
                              screen "27" 685.8 1.06299 2 1 0
STEP="Right at the end";      xdotool key Right
                              screen "27" 685.8 1.06299 2 1 0
STEP="Home";                  xdotool key Home
                              screen "" 0 0 0 1 1
STEP="typing -.5 then Left";  xdotool type --delay 40 -- "-.5"; xdotool key Left
                              screen "-.5" -12.7 -0.019685 2 1 1
STEP="a second minus";        xdotool type -- "-"
                              screen "-.5" -12.7 -0.019685 2 1 1
STEP="16 digits";             xdotool key Home; xdotool type --delay 20 "9999999999999999"
                              screen "999999999999999" 2.54e+16 3.93701e+13 15 1 1

# A second start ends at once with exit code 0 and leaves the one window.
bed_call 60 "a second start to end" wine "$RULOMA" </dev/null >/dev/null 2>&1
status=$?
[ $status -eq 0 ] || fail "second start exited with $status"
probe window || fail "after the second start"

bed_result app_typing
