#!/bin/bash
# The real ruloma.exe under Wine with the real trace viewer and another
# program's window: the banner and focus traces reach the viewer, and Enter and
# Escape give the activation back to the other program's window, driven by
# real X mouse clicks and key presses.
#
# The other program's window is the foreground window when the converter starts.
# Windows tells the converter of every later foreground window
# (EVENT_SYSTEM_FOREGROUND); Wine 8 sends no such event, and the note the
# converter takes when it loses the activation may find Wine's switch half done
# (no foreground window yet) and keep what it knew before: under load it kept the
# trace viewer, which had the foreground only in passing, and handed back to it.
# Started after the other window, the converter knows it from the start.
#   app_focus.sh BUILD_DIR      (inside the Wine bed: DISPLAY and WINEPREFIX set)
set -uo pipefail
BUILD=$(realpath "${1:?build dir}")
. "$(dirname "$0")/lib/app_probe.sh"
VIEWER="$BUILD/trace-viewer.exe"
TRACE="$LOG/trace.txt"

trace_has() {
    local n
    n=$(grep -cxF -- "$1" "$TRACE" 2>/dev/null)
    [ "${n:-0}" -ge "$2" ]
}
# Waits (up to 20 s) until the trace file holds the line COUNT times, as a whole line.
wait_for_trace_count() { wait_until 20 "$2 trace line(s) '$1'" trace_has "$1" "$2"; }
wait_for_trace() { wait_for_trace_count "$1" 1; }
dump_trace() { sed 's/^/  trace: /' "$TRACE"; }
BED_ON_DIE=dump_trace

# The handle that probe where printed for a window (in HANDLE), as the traces write it.
handle_of() {
    HANDLE=""
    probe where || return 1
    HANDLE=$(grep "^$1 " "$PROBE_OUT" | awk '{print $6}' | tr -d '\r')
    [ -n "$HANDLE" ]
}

bed_spawn "the trace viewer" wine "$VIEWER" "Z:${TRACE//\//\\}" </dev/null >/dev/null 2>&1
probe foreground RULOMA_EXPECT_CLASS=MyDebugWindow || fail "trace viewer did not start"
viewer_park || fail "the trace viewer stays in the way of the windows clicked"

other_start || fail "the other window is not foreground"
# Its own focus request must have reached X before the converter starts, or
# it could land after the converter's and take the keys.
keys_go_to RulomaProbeOther "probe other" || fail "the other window does not hold the focus"

bed_spawn "the converter" wine "$RULOMA" </dev/null >/dev/null 2>&1
wait_for_trace "---- Vexo Ruloma ---"
handle_of converter || fail "no converter window"
converter=$HANDLE
handle_of other || fail "no other window"
other=$HANDLE
wait_for_trace "focus 00000000:$converter"

# The other window takes the activation back with a click, as a user would.
click_window other || fail "cannot find the other window to click"
keys_go_to RulomaProbeOther "probe other" || fail "the click did not give the other window the keys"

# A click into the inactive converter activates it (and is swallowed). Win32
# alone says whether it did: a click that leaves another window in the
# foreground is the product's failure. A key pressed before the converter has
# the keyboard focus goes elsewhere, so the activation counts once the converter
# has traced its WM_SETFOCUS and X gives its window the keys.
activate_converter() {
    local focused
    focused=$(grep -cxF "focus 00000000:$converter" "$TRACE" 2>/dev/null)
    click_window converter || { echo "cannot find the converter to click"; return 1; }
    bed_foreground Vexo_Tellbord || { echo "the click left another window in the foreground"; return 1; }
    wait_for_trace_count "focus 00000000:$converter" $((focused + 1))
    keys_go_to "${CONVERTER_KEYS[@]}"
}

# Each round types one digit first: only a result that changes with it proves
# that keys reach the converter, so that the Enter or Escape after it does too.
#   key  digit  text  mm     inch
ROUNDS=(
    "Return 1 1  25.4  0.0393701"
    "Escape 2 12 304.8 0.472441"
)
hand_backs=0
for round in "${ROUNDS[@]}"; do
    read -r key digit text mm inch <<<"$round"
    hand_backs=$((hand_backs + 1))
    activate_converter || { fail "$key: the click did not give the converter the keys"; continue; }
    xdotool type "$digit"
    probe screen RULOMA_EXPECT_TEXT="$text" RULOMA_EXPECT_MM="$mm" RULOMA_EXPECT_INCH="$inch" \
        RULOMA_EXPECT_CARET="${#text}" RULOMA_EXPECT_MODE=1 RULOMA_EXPECT_MOVED=1 ||
        { fail "$key: the typed $digit did not show \"$text\" -> $mm mm, $inch inch"; continue; }
    xdotool key "$key"
    wait_for_trace_count "$other:$converter" $hand_backs
    probe foreground RULOMA_EXPECT_CLASS=RulomaProbeOther || fail "$key kept the activation"
done

# The focus came from another program each time: one focus line per activation.
focus_lines=$(grep -cxF "focus 00000000:$converter" "$TRACE" 2>/dev/null)
[ "${focus_lines:-0}" -ge 3 ] || fail "focus traces: ${focus_lines:-none}, wanted 3"

[ "$BED_FAILURES" -eq 0 ] || dump_trace
bed_result app_focus
