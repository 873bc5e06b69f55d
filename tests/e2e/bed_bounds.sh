#!/bin/bash
# The bed's own bounds, against a program that really hangs (the probe's
# "unanswering" window: its thread never takes a message, nor a screen reader's
# WM_GETOBJECT): a tree probe and the event listener each fail within their own
# step bound, name the step and what it waited for, print the threads of the
# bed's programs and end them; a wine call that outlives its script bound does
# the same; a probe mode that does not exist fails loudly.
#   bed_bounds.sh BUILD_DIR      (inside the Wine bed: DISPLAY and WINEPREFIX set)
set -uo pipefail
BUILD=$(realpath "${1:?build dir}")
. "$(dirname "$0")/lib/app_probe.sh"
ACCESS_TMP=$LOG
. "$(dirname "$0")/lib/access_probe.sh"
# A step bound short enough for a quick check; the probes' own waits are not used here.
export RULOMA_PROBE_STEP_MS=3000
UNANSWERING_OUT="$LOG/unanswering.txt"

unanswering_start() {
    bed_spawn "the unanswering window" wine "$BUILD/tests/probes.exe" unanswering \
        </dev/null >"$UNANSWERING_OUT" 2>&1
    wait_until 30 "the unanswering window to hang" grep -aq '^hung' "$UNANSWERING_OUT"
}

# expect_hang OUTPUT STATUS TEXT..: a bounded step failed, said each TEXT, and
# printed the bed's threads.
expect_hang() {
    local out=$1 status=$2 text
    shift 2
    [ "$status" -ne 0 ] || fail "a hung step passed: $out"
    for text in "timed out after" "$@" "threads of the bed's programs" "Backtrace"; do
        grep -aqF -- "$text" <<<"$out" || fail "no \"$text\" in what the hung step printed: $(head -c 2000 <<<"$out")"
    done
}

# The bed again after a hang ended its programs: server, warm-up, desktop.
bed_again() { winebed_serve "$BUILD" "$LOG/desktop.ready" || die "the bed did not come back"; }

unanswering_start
out=$(access_probe converter 2>&1)
expect_hang "$out" $? "probe converter: hung: AccessibleObjectFromWindow on Vexo_Tellbord" \
    "did not finish in 3000 ms"
pid_ended "$BED_SPAWNED" || wait_until 20 "the hung program to be ended" pid_ended "$BED_SPAWNED"

bed_again
# The listener is a child of the shell that stops it.
out=$(listener_start Vexo_Tellbord; unanswering_start; listener_stop 2>&1)
expect_hang "$out" $? "probe events: hung: AccessibleObjectFromEvent for FOCUS of child 0"

bed_again
out=$(bed_call 3 "a program that never ends" wine "$BUILD/tests/probes.exe" desktop </dev/null 2>&1)
expect_hang "$out" $? "timed out after 3s waiting for a program that never ends"

bed_again
out=$(timeout -k 5 "$BED_CALL_S" wine "$BUILD/tests/probes.exe" nosuchmode </dev/null 2>&1)
status=$?
[ $status -eq 2 ] || fail "an unknown probe mode ended with $status, wanted 2"
grep -aq "^probe nosuchmode: no such mode" <<<"$out" && grep -aq "^modes:.* window .*unanswering" <<<"$out" ||
    fail "an unknown probe mode did not say so with the modes there are: $out"

bed_result bed_bounds
