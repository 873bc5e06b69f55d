#!/bin/bash
# Runs one GoogleTest program under Wine, inside a bed (testbed/testbed.sh run).
#   run-gtest.sh EXE [--suites=A:B] [program arguments]
# --suites: only those suites' tests (one program split into several ctest tests).
# RULOMA_GTEST_FILTER=Suite.*:Other.Name narrows it further during development;
# when it leaves no test here the test is skipped (exit 77), and the run's bed
# cleanup fails when it matched no test in any program. A program that runs no
# test at all fails. A program is bounded (RULOMA_GTEST_S, 840 s: less than
# ctest's 900): one that outlives it fails with the threads of its bed's programs.
set -uo pipefail
. "$(dirname "$0")/winebed.sh"
bound=${RULOMA_GTEST_S:-840}
exe=${1:?test program}
shift
suites=""
case ${1:-} in --suites=*) suites=${1#--suites=}; shift ;; esac

# Test names the user's filter selects inside the given suites, as one filter.
narrowed_filter() {
    bed_call "$BED_CALL_S" "the test list of $(basename "$exe")" wine "$exe" --gtest_list_tests "--gtest_filter=$RULOMA_GTEST_FILTER" | tr -d '\r' |
        awk -v suites=":$suites:" '
            /^[^ ]/ { suite = $1; sub(/\.$/, "", suite) }
            /^  / && index(suites, ":" suite ":") { printf "%s%s.%s", sep, suite, $1; sep = ":" }'
}

record() { [ -n "${RULOMA_TESTBED_RUNS:-}" ] && echo "$(basename "$exe") $suites $1" >>"$RULOMA_TESTBED_RUNS"; }

filter=""
[ -n "$suites" ] && filter="${suites//:/.*:}.*"
if [ -n "${RULOMA_GTEST_FILTER:-}" ]; then
    if [ -n "$suites" ]; then filter=$(narrowed_filter); else filter=$RULOMA_GTEST_FILTER; fi
    if [ -z "$filter" ]; then
        echo "skipped: RULOMA_GTEST_FILTER='$RULOMA_GTEST_FILTER' selects no test of $suites"
        record none
        exit 77
    fi
fi

out=$(mktemp)
trap 'rm -f "$out"' EXIT
timeout -k 10 "$bound" wine "$exe" --gtest_color=no ${filter:+"--gtest_filter=$filter"} "$@" 2>&1 | tee "$out"
status=${PIPESTATUS[0]}
if [ $status -eq 124 ] || [ $status -eq 137 ]; then
    echo "FAIL: $(basename "$exe") was still running after ${bound}s, in: $(tr -d '\r' <"$out" |
        sed -n 's/^\[ RUN      \] //p' | tail -n 1)"
    bed_backtraces
    bed_end_programs
    exit 1
fi
ran=$(tr -d '\r' <"$out" | sed -n 's/^\[==========\] \([0-9]*\) tests\{0,1\} from .* ran\..*/\1/p' | tail -n 1)
if [ "${ran:-0}" -eq 0 ] && [ $status -eq 0 ]; then
    if [ -n "${RULOMA_GTEST_FILTER:-}" ]; then
        echo "skipped: RULOMA_GTEST_FILTER='$RULOMA_GTEST_FILTER' selects no test of $(basename "$exe")"
        record none
        exit 77
    fi
    echo "FAIL: $(basename "$exe") ran no test"
    exit 1
fi
[ "${ran:-0}" -eq 0 ] && echo "FAIL: $(basename "$exe") exited with status $status before any test ran"
record ran
exit $status
