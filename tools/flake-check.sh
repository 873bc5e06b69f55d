#!/bin/bash
# Runs the end-to-end tests N times in a row while the machine is loaded with
# one busy process per core, in a private Xvfb display and Wine prefix, and
# prints per test how many of the N runs failed (and how often a test had to
# repair the bed). A flaky test shows up here long before it costs a landing.
#   tools/flake-check.sh N [BUILD_DIR] [TEST ...]
# BUILD_DIR defaults to build/flake, configured when missing and brought up to
# date with the tree at every check; a given one is reused as it is. TEST names a script of tests/e2e without ".sh"
# (app_focus ...); all of them when none is given. Logs of failed runs, and
# every bed repair line, are kept in BUILD_DIR/flake-logs.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
RUNS=${1:?usage: flake-check.sh N [BUILD_DIR] [TEST ...]}
[[ "$RUNS" =~ ^[1-9][0-9]*$ ]] || { echo "N must be a positive number, not '$RUNS'"; exit 2; }
OWN_BUILD=$([ -z "${2:-}" ] && echo yes)
BUILD=$(realpath -m "${2:-$ROOT/build/flake}")
shift $(( $# < 2 ? $# : 2 ))
TESTS=("$@")
if [ ${#TESTS[@]} -eq 0 ]; then
    for script in "$ROOT"/tests/e2e/*.sh; do TESTS+=("$(basename "$script" .sh)"); done
fi
for name in "${TESTS[@]}"; do
    [ -f "$ROOT/tests/e2e/$name.sh" ] || { echo "no test tests/e2e/$name.sh"; exit 2; }
done
TEST_TIMEOUT=600   # seconds, as ctest allows each end-to-end test

. "$ROOT/testbed/winebed.sh"
# A check of stale programs would pass or fail for code the tree no longer has.
if [ -n "$OWN_BUILD" ] || [ ! -f "$BUILD/CMakeCache.txt" ]; then
    ensure_built "$BUILD" || exit 1
fi

BUSY=()
stop_busy() {
    local pid
    for pid in "${BUSY[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${BUSY[@]}"; do wait "$pid" 2>/dev/null; done
    BUSY=()
}
trap 'stop_busy; winebed_stop' EXIT
trap 'echo "flake-check: interrupted"; exit 130' INT TERM

LOGS="$BUILD/flake-logs"
rm -rf "$LOGS"
mkdir -p "$LOGS"
winebed_start "$BUILD/wineprefix-flake" || { echo "flake-check: no Wine bed"; exit 1; }
echo "flake-check: private display $DISPLAY, prefix $WINEPREFIX"
# The desktop lives for the whole check, as a user's does (see winebed.sh).
winebed_keep_desktop "$BUILD" || { echo "flake-check: the bed's desktop did not come up"; exit 1; }

# Each busy process also ends by itself soon after this script is gone, even
# when it is killed too hard to run its exit trap.
cores=$(nproc)
for _ in $(seq "$cores"); do
    ( while kill -0 $$ 2>/dev/null; do for ((i = 0; i < 100000; i++)); do :; done; done ) &
    BUSY+=($!)
done
echo "flake-check: $cores busy processes, $RUNS runs of: ${TESTS[*]}"

declare -A failed repairs
for name in "${TESTS[@]}"; do failed[$name]=0 repairs[$name]=0; done
for run in $(seq "$RUNS"); do
    line="run $run/$RUNS:"
    for name in "${TESTS[@]}"; do
        log="$LOGS/$name.$run.log"
        start=$(date +%s)
        timeout "$TEST_TIMEOUT" bash "$ROOT/tests/e2e/$name.sh" "$BUILD" >"$log" 2>&1 </dev/null
        status=$?
        n=$(grep -c "^bed repair:" "$log")
        repairs[$name]=$(( repairs[$name] + n ))
        grep "^bed repair:" "$log" | sed "s/^/  $name run $run: /" >>"$LOGS/repairs.txt"
        if [ $status -eq 0 ]; then
            rm -f "$log"
            line+=" $name ok"
        else
            failed[$name]=$(( failed[$name] + 1 ))
            line+=" $name FAILED($status, $log)"
        fi
        line+=" $(( $(date +%s) - start ))s"
        [ "$n" -gt 0 ] && line+=" $n repair(s)"
        line+=";"
    done
    echo "$line"
done

stop_busy
total=0
echo "flake-check: $RUNS runs with $cores busy processes"
for name in "${TESTS[@]}"; do
    printf '  e2e_%-18s %3d of %d runs failed, %d bed repair(s)\n' \
        "$name" "${failed[$name]}" "$RUNS" "${repairs[$name]}"
    total=$(( total + failed[$name] ))
done
[ -s "$LOGS/repairs.txt" ] && { echo "bed repairs:"; cat "$LOGS/repairs.txt"; }
[ $total -eq 0 ] && { echo "FLAKE CHECK: PASSED"; exit 0; }
echo "FLAKE CHECK: FAILED ($total failed runs; logs in $LOGS)"
exit 1
