#!/bin/bash
# The one test command: installs what is missing, builds every configuration,
# runs every test in parallel in private Xvfb and Wine beds (testbed/testbed.sh),
# says what it is doing at least every 20 s, and always tears the beds down.
#   tools/test.sh [preset ...]      presets: default ubsan (both when none given)
# RULOMA_TEST_JOBS: tests run at once over all configurations (default: cores).
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"
PRESETS=("$@")
[ ${#PRESETS[@]} -eq 0 ] && PRESETS=(default ubsan)
START=$(date +%s)
# Seconds between "still running" lines while the tests run.
HEARTBEAT=20

elapsed() {
    local s=$(($(date +%s) - START))
    printf '%dm%02ds' $((s / 60)) $((s % 60))
}
say() { echo "== [$(elapsed)] $*"; }

HEART_PID=""
declare -A CTEST_PID=()
build_failed=()
# Whatever happened: no ctest, bed, display or wineserver of this run is left.
teardown() {
    local pid preset
    [ -n "$HEART_PID" ] && kill "$HEART_PID" 2>/dev/null
    for pid in "${CTEST_PID[@]}"; do kill "$pid" 2>/dev/null; done
    for preset in "${PRESETS[@]}"; do
        [ -d "$ROOT/build/$preset/testbed" ] &&
            bash "$ROOT/testbed/testbed.sh" stop "$ROOT/build/$preset" >/dev/null 2>&1
    done
}
trap teardown EXIT
trap 'echo "RULOMA TESTS: INTERRUPTED"; exit 130' INT TERM

say "checking packages"
"$ROOT/tools/install-deps.sh" || { echo "RULOMA TESTS: FAILED (installing packages)"; exit 1; }

# The build's own lines but for make's progress, which shows every HEARTBEAT s.
build_output() {
    local line last=$SECONDS
    while IFS= read -r line; do
        case $line in
            "["*"%]"*)
                if ((SECONDS - last >= HEARTBEAT)); then
                    say "building $1: ${line:0:80}"
                    last=$SECONDS
                fi ;;
            *"Built target"* | Consolidate*) ;;
            *) echo "[$1] $line" ;;
        esac
    done
}

for preset in "${PRESETS[@]}"; do
    say "configuring $preset"
    cmake --preset "$preset" >/dev/null || { echo "RULOMA TESTS: FAILED (configure $preset)"; exit 1; }
done
# The configurations build at the same time: each build alone leaves cores idle.
say "building ${PRESETS[*]}"
declare -A BUILD_PID
for preset in "${PRESETS[@]}"; do
    (cmake --build --preset "$preset" -j "$(nproc)" 2>&1 | build_output "$preset") &
    BUILD_PID[$preset]=$!
done
for preset in "${PRESETS[@]}"; do
    wait "${BUILD_PID[$preset]}" || build_failed+=("$preset")
done
[ -z "${build_failed[*]:-}" ] || { echo "RULOMA TESTS: FAILED (build ${build_failed[*]})"; exit 1; }

# The configurations run at the same time, sharing the cores.
jobs=${RULOMA_TEST_JOBS:-$(nproc)}
per_preset=$(( (jobs + ${#PRESETS[@]} - 1) / ${#PRESETS[@]} ))

# Every HEARTBEAT seconds, one line per configuration: the tests running now,
# with the soaks' last progress line.
heartbeat() {
    local preset line name age items
    while sleep "$HEARTBEAT"; do
        for preset in "${PRESETS[@]}"; do
            items=""
            while read -r bed _ name age; do
                [ "$name" = "(idle)" ] && continue
                line=$(tr -d '\r' <"$ROOT/build/$preset/testbed/$bed/log" 2>/dev/null | tail -n 1)
                case $line in
                    "[ progress ] "*) items+=" $name $age (${line#\[ progress \] })," ;;
                    *) items+=" $name $age," ;;
                esac
            done < <(bash "$ROOT/testbed/testbed.sh" list "$ROOT/build/$preset" 2>/dev/null)
            [ -n "$items" ] && say "[$preset] running:${items%,}"
        done
    done
}
heartbeat &
HEART_PID=$!

say "testing ${PRESETS[*]}: $per_preset tests at once in each"
for preset in "${PRESETS[@]}"; do
    ctest --preset "$preset" -j "$per_preset" --no-tests=error \
        > >(sed -u "s/^/[$preset] /") 2>&1 &
    CTEST_PID[$preset]=$!
done
status=0
failed=()
for preset in "${PRESETS[@]}"; do
    wait "${CTEST_PID[$preset]}" || { status=1; failed+=("$preset"); }
    unset "CTEST_PID[$preset]"
done
kill "$HEART_PID" 2>/dev/null
HEART_PID=""
sleep 0.2  # the last prefixed lines

say "done"
if [ $status -eq 0 ]; then
    echo "RULOMA TESTS: PASSED (${PRESETS[*]})"
else
    echo "RULOMA TESTS: FAILED (${failed[*]})"
fi
exit $status
