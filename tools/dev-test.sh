#!/bin/bash
# For development: builds one private build tree and runs some of its tests in
# a private Xvfb and Wine prefix, so several developers can work side by side.
#   tools/dev-test.sh BUILD_DIR [ctest arguments, e.g. -R draw_tests]
# Extra arguments to a test program: RULOMA_GTEST_FILTER=Suite.* in the environment.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(realpath -m "${1:?build dir}")
shift
"$ROOT/tools/install-deps.sh" || exit 1
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
    cmake -S "$ROOT" -B "$BUILD" --toolchain "$ROOT/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null || exit 1
fi
cmake --build "$BUILD" -j 4 2>&1 | grep -Ev '^\[|^Consolidate|Built target' || true
[ "${PIPESTATUS[0]}" -eq 0 ] || { echo "build failed"; exit 1; }
. "$ROOT/tools/winebed.sh"
trap 'winebed_stop' EXIT
winebed_start "$BUILD/wineprefix"
cd "$BUILD" && ctest --output-on-failure "$@"
