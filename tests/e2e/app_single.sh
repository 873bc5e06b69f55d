#!/bin/bash
# One copy of the real ruloma.exe under Wine, also when it is started many times
# at once: 30 parallel starts leave exactly one window, every start exits with 0
# and none hangs; after the copy ends, and after a copy is killed, the next
# start opens a window again.
#   app_single.sh BUILD_DIR      (inside the Wine bed: DISPLAY and WINEPREFIX set)
set -uo pipefail
BUILD=$(realpath "${1:?build dir}")
. "$(dirname "$0")/lib/app_probe.sh"
STARTS=30
# Bound for a start that should end at once (a Wine process start takes ~1 s cold).
QUICK_EXIT_S=60

probe count RULOMA_EXPECT_COUNT=0 || { echo "a converter runs already"; exit 1; }

# Wine's processes of the starts, for the clean-up (a wrapper's death leaves them).
end_starts() {
    cat "$LOG"/pid.* 2>/dev/null | while read -r pid; do kill -KILL $(pgrep -P "$pid") "$pid" 2>/dev/null; done
    cleanup
}
trap end_starts EXIT

# Each start writes its process id and, when it ends, its exit code to files of its own.
for i in $(seq $STARTS); do
    ( timeout -k 5 "$BED_PROGRAM_S" wine "$RULOMA" >/dev/null 2>&1 & echo $! >"$LOG/pid.$i"; wait $!; echo $? >"$LOG/exit.$i" ) &
    PIDS+=($!)
done

# All but one end by themselves; the one left is the copy that runs.
ends() { [ "$(ls "$LOG" | grep -c '^exit\.')" -ge "$1" ]; }
bed_poll "$QUICK_EXIT_S" ends $((STARTS - 1))
ended=$(ls "$LOG" | grep -c '^exit\.')
[ "$ended" -eq $((STARTS - 1)) ] || fail "$ended of $STARTS starts ended, wanted $((STARTS - 1))"
nonzero=$(cat "$LOG"/exit.* 2>/dev/null | grep -cvx 0)
[ "$nonzero" -eq 0 ] || fail "$nonzero starts exited with a code other than 0"
probe count RULOMA_EXPECT_COUNT=1 || fail "$STARTS parallel starts: not exactly one window"
probe window || fail "the one window after $STARTS starts"

# The copy that runs ends with 0 when its window is closed.
probe close || fail "cannot close the converter"
bed_poll "$QUICK_EXIT_S" ends $STARTS
[ "$(ls "$LOG" | grep -c '^exit\.')" -eq $STARTS ] || fail "the running copy did not end"
nonzero=$(cat "$LOG"/exit.* 2>/dev/null | grep -cvx 0)
[ "$nonzero" -eq 0 ] || fail "$nonzero starts exited with a code other than 0"

# After an ordinary end, and after a copy was killed, a start opens a window.
for how in closed killed; do
    converter_start || fail "no window after the previous copy was $how"
    pid=$BED_SPAWNED
    if [ "$how" = closed ]; then
        # The copy itself, not its bound's timeout, is killed.
        kill -KILL $(pgrep -P "$pid")
        wait "$pid" 2>/dev/null
        probe count RULOMA_EXPECT_COUNT=0 || fail "the killed copy's window stayed"
    else
        probe close || fail "cannot close the converter"
        timeout "$QUICK_EXIT_S" tail --pid="$pid" -f /dev/null || fail "the last copy hangs"
    fi
done

bed_result app_single
