#!/bin/bash
# For development: builds one private build tree and runs some of its tests,
# each in a private Xvfb and Wine bed (testbed/testbed.sh), so several developers
# and several tests can run side by side.
#   tools/dev-test.sh BUILD_DIR [ctest arguments, e.g. -R kinds_tests]
# One program's tests: RULOMA_GTEST_FILTER=Suite.* (or Suite.Name) in the environment.
# A -R or a filter that selects no test fails.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(realpath -m "${1:?build dir}")
shift
"$ROOT/tools/install-deps.sh" || exit 1
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
    # The template prefix is shared with the presets' trees (build/wineprefix).
    cmake -S "$ROOT" -B "$BUILD" --toolchain "$ROOT/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=MinSizeRel -DRULOMA_TEST_WINEPREFIX="$ROOT/build/wineprefix" \
        >/dev/null || exit 1
fi
cmake --build "$BUILD" -j 4 2>&1 | grep -Ev '^\[|^Consolidate|Built target'
[ "${PIPESTATUS[0]}" -eq 0 ] || { echo "build failed"; exit 1; }
trap 'bash "$ROOT/testbed/testbed.sh" stop "$BUILD" >/dev/null 2>&1' EXIT
ctest --test-dir "$BUILD" --output-on-failure --no-tests=error -j 4 "$@"
