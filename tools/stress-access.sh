#!/bin/bash
# Screen readers against the MSAA server on a loaded machine: BEDS test beds at
# once (each a private Xvfb display and Wine prefix), one busy process per core,
# and in each bed the gallery (or the converter) read by a client that takes its
# client object, calls it and releases it, CYCLES times. A cycle that does not
# return within RULOMA_ACCESS_BOUND seconds (default 60) is reported as a hang,
# never waited on. Prints each bed's outcome and the totals.
#   tools/stress-access.sh BEDS CYCLES [BUILD_DIR] [gallery|converter]
# BUILD_DIR defaults to build/stress (configured when missing, built either way).
# RULOMA_STRESS_SERVER=EXE reads that program instead of the build's own (an older
# build, to compare); RULOMA_STRESS_BUSY=N busy processes instead of one per core.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BED_LIMIT=3600   # seconds a bed may take in all, a last bound over the client's own

# Inside one bed: the server program, then the client; prints the client's verdict.
if [ "${1:-}" = --bed ]; then
    server=$2 class=$3 cycles=$4 probe=$5
    wine "$server" </dev/null >/dev/null 2>&1 &
    server_pid=$!
    RULOMA_ACCESS_STRESS=$cycles RULOMA_ACCESS_CLASS=$class \
        wine "$probe" stress </dev/null 2>&1 | tr -d '\r' | grep -A2 '^stress:\|Failure'
    status=${PIPESTATUS[0]}
    kill "$server_pid" 2>/dev/null
    exit "$status"
fi

BEDS=${1:?usage: stress-access.sh BEDS CYCLES [BUILD_DIR] [gallery|converter]}
CYCLES=${2:?usage: stress-access.sh BEDS CYCLES [BUILD_DIR] [gallery|converter]}
[[ "$BEDS" =~ ^[1-9][0-9]*$ ]] && [ "$BEDS" -le 64 ] || { echo "BEDS must be 1 to 64, not '$BEDS'"; exit 2; }
[[ "$CYCLES" =~ ^[1-9][0-9]*$ ]] || { echo "CYCLES must be a positive number, not '$CYCLES'"; exit 2; }
BUILD=$(realpath -m "${3:-$ROOT/build/stress}")
case "${4:-gallery}" in
gallery) SERVER=$BUILD/gallery.exe CLASS=Ruloma_Gallery ;;
converter) SERVER=$BUILD/ruloma.exe CLASS=Vexo_Tellbord ;;
*) echo "the program is gallery or converter, not '$4'"; exit 2 ;;
esac
SERVER=$(realpath -m "${RULOMA_STRESS_SERVER:-$SERVER}")

. "$ROOT/testbed/winebed.sh"
ensure_built "$BUILD" || exit 1
PROBE=$BUILD/tests/access_probes.exe
for file in "$SERVER" "$PROBE"; do [ -f "$file" ] || { echo "missing $file"; exit 1; }; done
TESTBED=(bash "$ROOT/testbed/testbed.sh")
"${TESTBED[@]}" template "$BUILD" >/dev/null || { echo "no template prefix"; exit 1; }

LOGS=$BUILD/stress-logs
rm -rf "$LOGS" && mkdir -p "$LOGS"
# The busy processes spin until the stop file appears or this script is gone (even
# when it is killed too hard for its trap).
STOP=$LOGS/busy.stop
trap 'touch "$STOP"; "${TESTBED[@]}" stop "$BUILD" >/dev/null 2>&1' EXIT
trap 'echo "stress-access: interrupted"; exit 130' INT TERM
busy=${RULOMA_STRESS_BUSY:-$(nproc)}
for _ in $(seq "$busy"); do
    ( while [ ! -e "$STOP" ] && kill -0 $$ 2>/dev/null; do for ((i = 0; i < 100000; i++)); do :; done; done ) &
done

echo "stress-access: $BEDS beds x $CYCLES cycles against $(basename "$SERVER"), $busy busy processes"
PIDS=()
for bed in $(seq "$BEDS"); do
    timeout "$BED_LIMIT" "${TESTBED[@]}" run "$BUILD" "stress$bed" --fresh \
        bash "$ROOT/tools/stress-access.sh" --bed "$SERVER" "$CLASS" "$CYCLES" "$PROBE" \
        >"$LOGS/bed$bed.log" 2>&1 </dev/null &
    PIDS+=($!)
done
hangs=0 failures=0 cycles=0
for bed in $(seq "$BEDS"); do
    wait "${PIDS[$((bed - 1))]}"
    status=$?
    log=$LOGS/bed$bed.log
    done_cycles=$(sed -n 's/^stress: \([0-9]*\) cycles done$/\1/p' "$log" | tail -n 1)
    hang=$(sed -n 's/^stress: HANG in cycle \([0-9]*\) .*/\1/p' "$log" | tail -n 1)
    if [ -n "$hang" ]; then
        hangs=$((hangs + 1)) cycles=$((cycles + hang - 1))
        echo "  bed $bed: HANG in cycle $hang"
    elif [ "$status" -eq 0 ] && [ -n "$done_cycles" ]; then
        cycles=$((cycles + done_cycles))
        echo "  bed $bed: $done_cycles cycles"
    else
        failures=$((failures + 1))
        echo "  bed $bed: FAILED ($status): $(grep -v '^testbed:' "$log" | tail -n 3 | tr '\n' ' ')"
    fi
done
touch "$STOP"
echo "stress-access: $cycles cycles, $hangs hang(s), $failures other failure(s) in $BEDS beds; logs in $LOGS"
[ $hangs -eq 0 ] && [ $failures -eq 0 ] && { echo "STRESS: PASSED"; exit 0; }
echo "STRESS: FAILED"
exit 1
