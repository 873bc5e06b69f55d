#!/bin/bash
# The real ruloma.exe under Wine with the real trace viewer and another
# program's window: the banner and focus traces reach the viewer, and Enter and
# Escape give the activation back to the other program's window, driven by
# real X mouse clicks and key presses.
#   app_focus.sh BUILD_DIR      (inside the Wine bed: DISPLAY and WINEPREFIX set)
set -uo pipefail
BUILD=$(realpath "${1:?build dir}")
. "$(dirname "$0")/lib/app_probe.sh"
VIEWER="$BUILD/trace-viewer.exe"
TRACE="$LOG/trace.txt"

# Polls (up to 20 s) until the trace file holds the line COUNT times, as a whole line.
wait_for_trace_count() {
    local n
    for _ in $(seq 200); do
        n=$(grep -cxF -- "$1" "$TRACE" 2>/dev/null)
        [ "${n:-0}" -ge "$2" ] && return 0
        sleep 0.1
    done
    return 1
}
wait_for_trace() { wait_for_trace_count "$1" 1; }

# The handle that probe where printed for a window, as the traces write it.
handle_of() {
    probe where || return 1
    grep "^$1 " "$LOG/probe.txt" | awk '{print $6}' | tr -d '\r'
}

for f in "$RULOMA" "$VIEWER" "$PROBE"; do [ -f "$f" ] || { echo "missing $f"; exit 1; }; done

wine "$VIEWER" "$(winepath -w "$TRACE")" >/dev/null 2>&1 &
PIDS+=($!)
probe foreground RULOMA_EXPECT_CLASS=MyDebugWindow || fail "trace viewer did not start"

wine "$RULOMA" >/dev/null 2>&1 &
PIDS+=($!)
wait_for_trace "---- Vexo Ruloma ---" || fail "no banner in the trace"
converter=$(handle_of converter)
[ -n "$converter" ] || fail "no converter window"
wait_for_trace "focus 00000000:$converter" || fail "no focus trace for the first activation"

RULOMA_PROBE=other wine "$PROBE" --gtest_filter=Probe.Other >/dev/null 2>&1 &
PIDS+=($!)
probe foreground RULOMA_EXPECT_CLASS=RulomaProbeOther || fail "the other window is not foreground"
other=$(handle_of other)
# Its own focus request must have reached X before the converter is clicked, or
# it could land after the click's and take the keys.
keys_go_to RulomaProbeOther "probe other" || fail "the other window does not hold the focus"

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
    wait_for_trace_count "focus 00000000:$converter" $((focused + 1)) ||
        { echo "no focus trace for the click's activation"; return 1; }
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
    wait_for_trace_count "$other:$converter" $hand_backs ||
        fail "$key: no hand-back trace $other:$converter"
    probe foreground RULOMA_EXPECT_CLASS=RulomaProbeOther || fail "$key kept the activation"
done

# The focus came from another program each time: one focus line per activation.
focus_lines=$(grep -cxF "focus 00000000:$converter" "$TRACE" 2>/dev/null)
[ "${focus_lines:-0}" -ge 3 ] || fail "focus traces: ${focus_lines:-none}, wanted 3"

bed_summary
if [ $failures -eq 0 ]; then echo "app_focus: passed"; exit 0; fi
echo "app_focus: $failures failure(s)"
sed 's/^/  trace: /' "$TRACE"
exit 1
