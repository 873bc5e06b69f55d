#!/bin/bash
# The product builds warning-free with the second compiler (clang + lld) too,
# and the converter it makes starts, paints its window and closes on WM_CLOSE.
#   bash clang_build.sh BUILD_DIR     (the clang tree goes to BUILD_DIR/clang-check)
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(realpath -m "${1:?build dir}")
CLANG_BUILD="$BUILD/clang-check"
. "$ROOT/testbed/winebed.sh"

bash "$ROOT/tools/clang-check.sh" "$CLANG_BUILD" || exit 1

# The start-up driver starts a program and waits for its painted window.
cmake --build "$BUILD" --target bench_startup >"$CLANG_BUILD/driver-build.log" 2>&1 \
    || { tail -20 "$CLANG_BUILD/driver-build.log"; echo "FAIL: cannot build bench_startup"; exit 1; }
program="Z:${CLANG_BUILD//\//\\}\\ruloma.exe"
out=$(bed_call 120 "the start-up driver" wine "$BUILD/bench/bench_startup.exe" 1 "$program" \
      Vexo_Tellbord </dev/null 2>&1)
if ! grep -q '^figure startup_runs.ruloma 1' <<<"$out"; then
    echo "$out"
    echo "FAIL: the clang-built ruloma.exe did not start, paint and close"
    exit 1
fi
echo "clang-built ruloma.exe starts, paints and closes"
