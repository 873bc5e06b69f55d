#!/bin/bash
# The converter read by a screen reader in another process: the entry as the
# editable text "Length" with the focus from the first moment, results with their
# units while the real X keyboard types, a value set through put_accValue by the
# paste rules, and the events of each step resolved by AccessibleObjectFromEvent.
#   access_app.sh BUILD_DIR      (inside the Wine bed: DISPLAY and WINEPREFIX set)
set -uo pipefail
BUILD=$(realpath "${1:?build dir}")
. "$(dirname "$0")/lib/app_probe.sh"
ACCESS_TMP=$LOG
. "$(dirname "$0")/lib/access_probe.sh"
[ -f "$ACCESS_PROBE" ] || { echo "missing $ACCESS_PROBE"; exit 1; }
trap 'listener_stop; cleanup' EXIT

# The listener is there before the window: the first focus event must not be lost.
listener_start Vexo_Tellbord
converter_start || fail "window place, size, caption or topmost"
events_wait "FOCUS 1 Length=" 1
access_probe converter || fail "the converter's tree as it starts"

click_window converter || fail "cannot find the converter to click"
keys_go_to "${CONVERTER_KEYS[@]}" || { fail "the converter does not get the keys"; bed_summary; exit 1; }
xdotool type --delay 40 "25.4"
events_wait "VALUECHANGE 1 Length=25.4" 1
events_wait "NAMECHANGE 2 645.16 mm" 1
events_wait "NAMECHANGE 3 1 inch" 1
access_probe converter RULOMA_EXPECT_VALUE=25.4 RULOMA_EXPECT_MM="645.16 mm" RULOMA_EXPECT_INCH="1 inch" ||
    fail "after typing 25.4"

access_probe setvalue RULOMA_ACCESS_VALUE=" 2 " || fail "put_accValue of a number"
events_wait "VALUECHANGE 1 Length=2" 1
access_probe converter RULOMA_EXPECT_VALUE=2 RULOMA_EXPECT_MM="50.8 mm" RULOMA_EXPECT_INCH="0.0787402 inch" ||
    fail "after put_accValue 2"
access_probe setvalue RULOMA_ACCESS_VALUE="2x" RULOMA_EXPECT_HR=E_INVALIDARG || fail "put_accValue of 2x"
access_probe converter RULOMA_EXPECT_VALUE=2 RULOMA_EXPECT_MM="50.8 mm" RULOMA_EXPECT_INCH="0.0787402 inch" ||
    fail "a refused value changed the line"

listener_stop
bed_result access_app
