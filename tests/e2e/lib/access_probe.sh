# Sourced by the accessibility scripts: the event listener of access_probes.exe
# (tests/probes/access_probes.cpp), which logs the WinEvents it sees, resolved as a
# screen reader resolves them. The probes themselves: access_probe (winebed.sh).
# Needs BUILD and a temporary folder in ACCESS_TMP.
ACCESS_PROBE="$BUILD/tests/access_probes.exe"
ACCESS_LOG=""
ACCESS_STOP=""
LISTENER_PID=""
# Seconds the listener may take to end once told: its own step bound ends a
# resolution that hangs, so this is only reached when that bound failed.
LISTENER_STOP_S=45

winpath() { echo "Z:${1//\//\\}"; }

# listener_start CLASS: logs the events of windows of that class until listener_stop.
listener_start() {
    ACCESS_LOG="$ACCESS_TMP/events.txt"
    ACCESS_STOP="$ACCESS_TMP/stop"
    : >"$ACCESS_LOG"
    RULOMA_ACCESS_CLASS="$1" RULOMA_ACCESS_LOG="$(winpath "$ACCESS_LOG")" \
        RULOMA_ACCESS_STOP="$(winpath "$ACCESS_STOP")" \
        timeout -k 5 "$BED_PROGRAM_S" wine "$ACCESS_PROBE" events </dev/null >"$ACCESS_TMP/listener.txt" 2>&1 &
    LISTENER_PID=$!
    events_wait "ready" 1 30
}

# listener_stop: the listener ends, and ended well (a hung one is named and the bed ended).
listener_stop() {
    [ -n "$LISTENER_PID" ] || return 0
    touch "$ACCESS_STOP"
    local pid=$LISTENER_PID status
    LISTENER_PID=""
    bed_poll "$LISTENER_STOP_S" pid_ended "$pid" ||
        { kill "$pid" 2>/dev/null; bed_hung "$LISTENER_STOP_S" "the event listener to stop"; }
    wait "$pid"
    status=$?
    [ $status -eq "$PROBE_HUNG_EXIT" ] && probe_hung "$ACCESS_TMP/listener.txt" events "the event listener"
    [ $status -eq 0 ] || fail "the event listener ended with $status: $(tail -n 5 "$ACCESS_TMP/listener.txt")"
}

# The log is written by a Windows program: its lines end in CR LF.
events_count() { tr -d '\r' <"$ACCESS_LOG" 2>/dev/null | grep -cx -- "$1" || true; }
events_have() { [ "$(events_count "$1")" -ge "$2" ]; }

# events_wait LINE WANT [LIMIT]: waits until the log holds WANT lines equal to LINE.
events_wait() {
    local limit=${3:-20}
    bed_poll "$limit" events_have "$1" "$2" && return 0
    echo "the event log:"
    tail -n 20 "$ACCESS_LOG"
    [ -n "$LISTENER_PID" ] && ! kill -0 "$LISTENER_PID" 2>/dev/null &&
        echo "the listener ended: $(tr -d '\r' <"$ACCESS_TMP/listener.txt" | tail -n 5)"
    bed_hung "$limit" "$2 event lines '$1'"
}
