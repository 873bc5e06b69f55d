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

# Polls (up to 20 s) until the trace file holds the line, as a whole line.
wait_for_trace() {
    for _ in $(seq 200); do
        grep -qxF -- "$1" "$TRACE" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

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

# A click into the inactive converter activates it (and is swallowed). On a
# loaded two-core machine one such click has been seen to leave the activation
# where it was, so it is clicked again, as a user would, before the test gives up.
# A key pressed before the converter has the keyboard focus goes elsewhere, so
# the activation counts once the converter has traced its WM_SETFOCUS.
activate_converter() {
    local tries focused
    focused=$(grep -cxF "focus 00000000:$converter" "$TRACE")
    for tries in 1 2 3; do
        click_window converter
        probe foreground RULOMA_EXPECT_CLASS=Vexo_Tellbord RULOMA_PROBE_WAIT_MS=4000 || continue
        for _ in $(seq 100); do
            [ "$(grep -cxF "focus 00000000:$converter" "$TRACE")" -gt "$focused" ] && return 0
            sleep 0.1
        done
    done
    return 1
}

for key in Return Escape; do
    activate_converter || fail "clicks did not activate the converter"
    xdotool key "$key"
    probe foreground RULOMA_EXPECT_CLASS=RulomaProbeOther || fail "$key kept the activation"
    wait_for_trace "$other:$converter" || fail "$key: no hand-back trace $other:$converter"
done

# The focus came from another program each time: one focus line per activation.
focus_lines=$(grep -cxF "focus 00000000:$converter" "$TRACE")
[ "$focus_lines" -ge 3 ] || fail "focus traces: $focus_lines, wanted 3"

if [ $failures -eq 0 ]; then echo "app_focus: passed"; exit 0; fi
echo "app_focus: $failures failure(s)"
sed 's/^/  trace: /' "$TRACE"
exit 1
