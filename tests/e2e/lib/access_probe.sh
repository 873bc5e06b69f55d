# Sourced by the accessibility scripts: the probes of access_tests.exe, which read
# a running program as a screen reader does from another process, and the event
# listener that logs the WinEvents it sees. Needs BUILD and a temporary folder in
# ACCESS_TMP; fail must be defined.
ACCESS_PROBE="$BUILD/tests/access_tests.exe"
ACCESS_LOG=""
ACCESS_STOP=""
LISTENER_PID=""

winpath() { echo "Z:${1//\//\\}"; }

# access_probe MODE [VAR=value ...]: runs one probe; true when it passed.
access_probe() {
    run_probe "$ACCESS_PROBE" RULOMA_ACCESS_PROBE AccessProbe "$ACCESS_TMP/probe.txt" "$@"
}

# listener_start CLASS: logs the events of windows of that class until listener_stop.
listener_start() {
    ACCESS_LOG="$ACCESS_TMP/events.txt"
    ACCESS_STOP="$ACCESS_TMP/stop"
    : >"$ACCESS_LOG"
    RULOMA_ACCESS_PROBE=events RULOMA_ACCESS_CLASS="$1" RULOMA_ACCESS_LOG="$(winpath "$ACCESS_LOG")" \
        RULOMA_ACCESS_STOP="$(winpath "$ACCESS_STOP")" \
        wine "$ACCESS_PROBE" --gtest_filter=AccessProbe.Events >"$ACCESS_TMP/listener.txt" 2>&1 &
    LISTENER_PID=$!
    events_wait "ready" 1 30
}

listener_stop() {
    [ -n "$LISTENER_PID" ] || return 0
    touch "$ACCESS_STOP"
    wait "$LISTENER_PID"
    local status=$?
    LISTENER_PID=""
    [ $status -eq 0 ] || fail "the event listener ended with $status: $(tail -n 5 "$ACCESS_TMP/listener.txt")"
}

# The log is written by a Windows program: its lines end in CR LF.
events_count() { tr -d '\r' <"$ACCESS_LOG" 2>/dev/null | grep -cx -- "$1" || true; }

# events_wait LINE WANT [LIMIT]: waits until the log holds WANT lines equal to LINE.
events_wait() {
    local line=$1 want=$2 limit=${3:-20} start
    start=$(date +%s)
    while [ "$(events_count "$line")" -lt "$want" ]; do
        if [ $(( $(date +%s) - start )) -ge "$limit" ]; then
            fail "waited ${limit}s for $want event lines '$line'; the log:"
            tail -n 20 "$ACCESS_LOG"
            return 1
        fi
        sleep 0.02
    done
}
