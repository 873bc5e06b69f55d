#!/bin/bash
# The tests' own Wine beds. Every ctest test runs through "run", which takes a
# free bed of its build tree (a private Xvfb display, a private Wine prefix and
# its wineserver), starting one on demand; so tests that run at the same time
# never share a desktop, its focus, foreground, cursor or system colours, and
# nothing ever uses the user's own display or ~/.wine.
#   testbed.sh setup BUILD          ctest fixture: the template prefix; stale beds stopped
#   testbed.sh template BUILD       the template prefix only (for scripts outside ctest)
#   testbed.sh run BUILD NAME [--fresh] CMD..
#                                   runs CMD inside a free bed (NAME: the test, for "list"
#                                   and BUILD/testbed/logs/NAME.log); --fresh: a new bed
#   testbed.sh cleanup BUILD        ctest fixture: stops every bed of BUILD; fails when
#                                   RULOMA_GTEST_FILTER matched no test in the run
#   testbed.sh stop BUILD           stops every bed of BUILD, also those in use
#   testbed.sh list BUILD           beds, their displays and what runs in them now
#   testbed.sh shot BUILD [N] [PNG] screenshot of bed N's display (default 0)
# RULOMA_TEST_WINEPREFIX: the template prefix each bed's prefix is cloned from
# (hard links but for the registry files, so a bed costs about 2 MB of disk);
# default: the build tree's cache variable of that name, else BUILD/wineprefix.
# Each bed starts from a fresh clone.
# RULOMA_TEST_BED=env: run in the caller's own DISPLAY and WINEPREFIX instead,
# one test at a time; nothing is started or stopped.
set -uo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/winebed.sh"

# Beds one build tree may run at once (ctest -j N needs N).
TESTBED_MAX=64

testbed_paths() {
    BUILD=$(realpath -m "$1")
    BEDS="$BUILD/testbed"
    TEMPLATE=${RULOMA_TEST_WINEPREFIX:-}
    [ -n "$TEMPLATE" ] ||
        TEMPLATE=$(sed -n 's/^RULOMA_TEST_WINEPREFIX:PATH=//p' "$BUILD/CMakeCache.txt" 2>/dev/null)
    [ -n "$TEMPLATE" ] || TEMPLATE=$BUILD/wineprefix
    mkdir -p "$BEDS"
}

# The template prefix, made once (under a lock: both configurations share it).
testbed_template() {
    mkdir -p "$(dirname "$TEMPLATE")"
    (
        flock 9
        winebed_install_fonts "$TEMPLATE"
        [ -f "$TEMPLATE/.ruloma-ready" ] && exit 0
        echo "testbed: creating the Wine prefix $TEMPLATE (once, about 700 MB, 10-30 s)"
        winebed_env "$TEMPLATE"
        winebed_start_xvfb || exit 1
        winebed_prepare_prefix
        status=$?
        winebed_stop
        [ $status -eq 0 ] && [ -f "$TEMPLATE/.ruloma-ready" ]
    ) 9>"$TEMPLATE.lock"
}

testbed_alive() {
    local dir=$1 pid
    [ -f "$dir/env" ] || return 1
    pid=$(cat "$dir/xvfb.pid" 2>/dev/null) || return 1
    [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = Xvfb ]
}

# Bed DIR up: reused while its Xvfb lives, else a fresh clone of the template.
testbed_up() {
    local dir=$1 display
    testbed_alive "$dir" && return 0
    testbed_down "$dir"
    winebed_clone_prefix "$TEMPLATE" "$dir/prefix" || return 1
    display=$(bed_xvfb "$dir/xvfb.pid") || return 1
    (
        winebed_env "$dir/prefix"
        export DISPLAY=$display
        winebed_serve "$BUILD" "$dir/desktop.ready"
    ) || return 1
    # Each test pins the display's keyboard layout again: an earlier one may have set another.
    printf 'export DISPLAY=%s\nwinebed_env %q\nbed_layout "$DISPLAY" >/dev/null\n' \
        "$display" "$dir/prefix" >"$dir/env"
}

testbed_down() {
    local dir=$1 pid
    [ -d "$dir/prefix" ] && WINEPREFIX="$dir/prefix" timeout -k 5 20 wineserver -k >/dev/null 2>&1
    pid=$(cat "$dir/xvfb.pid" 2>/dev/null)
    if [ -n "$pid" ] && [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = Xvfb ]; then
        kill "$pid" 2>/dev/null
    fi
    rm -f "$dir/env" "$dir/xvfb.pid" "$dir/test" "$dir/desktop.ready"
}

# Takes the lowest free bed: its lock stays on fd 9 until this script ends.
testbed_take() {
    local i
    for (( ; ; )); do
        for ((i = 0; i < TESTBED_MAX; i++)); do
            exec 9>"$BEDS/bed$i.lock"
            if flock -n 9; then
                BED="$BEDS/bed$i"
                mkdir -p "$BED"
                return 0
            fi
            exec 9>&-
        done
        sleep 0.2
    done
}

testbed_run() {
    local name=$1 status fresh=""
    shift
    [ "${1:-}" = --fresh ] && { fresh=1; shift; }
    if [ "${RULOMA_TEST_BED:-}" = env ]; then
        exec 9>"$BEDS/own.lock"
        flock 9
        "$@" 9>&-
        return
    fi
    testbed_take
    # An end-to-end test starts on a new desktop: nothing an earlier test left
    # (windows, focus, a viewer) can decide how it goes.
    [ -n "$fresh" ] && testbed_down "$BED"
    testbed_up "$BED" || { echo "testbed: cannot start a bed in $BED"; return 1; }
    export RULOMA_TESTBED_RUNS="$BEDS/gtest-runs"
    # The test runs as a process group of its own, so that a stopped run or a
    # bed taken down ends it with everything it started.
    set -m
    (. "$BED/env" && exec "$@" 9>&-) > >(tee "$BED/log") 2>&1 &
    TEST_PID=$!
    set +m
    echo "$name $(date +%s) $TEST_PID" >"$BED/test"
    trap 'kill -TERM -- -$TEST_PID 2>/dev/null; exit 143' TERM INT HUP
    wait "$TEST_PID"
    status=$?
    rm -f "$BED/test"
    [ -n "$fresh" ] && testbed_down "$BED"
    [ "$status" -eq 0 ] || [ "$status" -eq 77 ] ||
        echo "testbed: $name ended with status $status in $(basename "$BED")"
    mkdir -p "$BEDS/logs" && cp "$BED/log" "$BEDS/logs/$name.log" 2>/dev/null
    return "$status"
}

# Beds no test holds (a crashed earlier run's) are stopped.
testbed_stop_all() {
    local lock dir
    for lock in "$BEDS"/bed*.lock; do
        [ -e "$lock" ] || continue
        dir=${lock%.lock}
        (flock -n 9 && testbed_down "$dir") 9>"$lock" &
    done
    wait
}

# Every bed, in use or not: for a run that is over or was interrupted. The test
# still running in a bed (its lock is held) is ended with its process group.
testbed_stop() {
    local lock dir pid _
    for lock in "$BEDS"/bed*.lock; do
        [ -e "$lock" ] || continue
        dir=${lock%.lock}
        if ! (flock -n 9) 9>"$lock" && [ -f "$dir/test" ]; then
            read -r _ _ pid <"$dir/test"
            [ -n "$pid" ] && kill -TERM -- "-$pid" 2>/dev/null
        fi
        testbed_down "$dir" &
    done
    wait
}

testbed_setup() {
    rm -f "$BEDS/gtest-runs"
    if [ "${RULOMA_TEST_BED:-}" = env ]; then
        echo "testbed: RULOMA_TEST_BED=env: tests use DISPLAY=${DISPLAY:-} WINEPREFIX=${WINEPREFIX:-}"
        [ -n "${DISPLAY:-}" ] && [ -n "${WINEPREFIX:-}" ]
        return
    fi
    testbed_stop_all
    testbed_template || { echo "testbed: cannot create $TEMPLATE"; return 1; }
    echo "testbed: template prefix $TEMPLATE ($(du -sh "$TEMPLATE" | cut -f1)); beds in $BEDS"
}

testbed_cleanup() {
    testbed_stop_all
    echo "testbed: beds stopped"
    [ -n "${RULOMA_GTEST_FILTER:-}" ] || return 0
    if ! grep -q ' ran$' "$BEDS/gtest-runs" 2>/dev/null; then
        echo "FAIL: RULOMA_GTEST_FILTER='$RULOMA_GTEST_FILTER' matched no test in any program run"
        return 1
    fi
}

testbed_list() {
    local env dir name started _
    for env in "$BEDS"/bed*/env; do
        [ -e "$env" ] || continue
        dir=$(dirname "$env")
        name="(idle)" started=""
        [ -f "$dir/test" ] && read -r name started _ <"$dir/test"
        echo "$(basename "$dir") $(sed -n 's/^export DISPLAY=//p' "$env") $name" \
             "${started:+$(($(date +%s) - started))s}"
    done
}

testbed_shot() {
    local dir="$BEDS/bed${1:-0}" out=${2:-$BUILD/testbed/bed${1:-0}.png}
    testbed_alive "$dir" || { echo "no bed ${1:-0} running in $BEDS"; return 1; }
    (. "$dir/env" && timeout 30 xwd -root -display "$DISPLAY" | timeout 30 convert xwd:- "$out") &&
        echo "$out" || { echo "testbed: no screenshot of bed ${1:-0}"; return 1; }
}

command=${1:?setup, template, run, cleanup, stop, list or shot}
testbed_paths "${2:?build dir}"
shift 2
case $command in
    setup) testbed_setup ;;
    template) testbed_template || { echo "testbed: cannot create $TEMPLATE"; exit 1; } ;;
    run) testbed_run "$@" ;;
    cleanup) testbed_cleanup ;;
    stop) testbed_stop ;;
    list) testbed_list ;;
    shot) testbed_shot "$@" ;;
    *) echo "unknown command $command"; exit 2 ;;
esac
