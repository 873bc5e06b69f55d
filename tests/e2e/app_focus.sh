#!/bin/bash
# The real ruloma.exe under Wine with the real trace viewer and another
# program's window: the banner and focus traces reach the viewer, and Enter and
# Escape give the activation back to the other program's window, driven by
# real X mouse clicks and key presses.
#   app_focus.sh BUILD_DIR      (inside the Wine bed: DISPLAY and WINEPREFIX set)
set -uo pipefail
BUILD=$(realpath "${1:?build dir}")
RULOMA="$BUILD/ruloma.exe"
VIEWER="$BUILD/trace-viewer.exe"
PROBE="$BUILD/tests/app_tests.exe"
LOG=$(mktemp -d)
TRACE="$LOG/trace.txt"
PIDS=()
cleanup() {
    for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null; done
    rm -rf "$LOG"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# probe MODE [VAR=value ...]: runs one probe of app_tests.exe; true when it passed.
probe() {
    local mode=$1
    shift
    local name
    name=$(echo "${mode:0:1}" | tr a-z A-Z)${mode:1}
    env RULOMA_PROBE="$mode" "$@" wine "$PROBE" --gtest_filter="Probe.$name" \
        >"$LOG/probe.txt" 2>&1
    local status=$?
    if [ $status -ne 0 ] || ! grep -q "^\[       OK \] Probe.$name" "$LOG/probe.txt"; then
        sed -n '/Failure/,/^\[  FAILED/p' "$LOG/probe.txt"
        return 1
    fi
}

# Clicks the lower middle of a window's client area: converter or other.
click() {
    probe where || return 1
    read -r _ left top right bottom _ < <(grep "^$1 " "$LOG/probe.txt" | tr -d '\r')
    xdotool mousemove --sync $(((left + right) / 2)) $((bottom - 5)) click 1
}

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

for key in Return Escape; do
    click converter
    probe foreground RULOMA_EXPECT_CLASS=Vexo_Tellbord || fail "click did not activate the converter"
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
