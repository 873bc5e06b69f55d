#!/bin/bash
# Second compiler: builds the product (toolkit, converter, tools) with clang and
# lld for x86_64-w64-mingw32, warnings as errors, in its own build tree.
#   tools/clang-check.sh [BUILD_DIR] [--tests]     (default build/clang)
# --tests builds the test programs too (they are not run here).
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(realpath -m "${1:-$ROOT/build/clang}")
TESTS=OFF
[ "${2:-}" = "--tests" ] && TESTS=ON

for tool in clang clang++ ld.lld x86_64-w64-mingw32-windres; do
    command -v "$tool" >/dev/null || { echo "clang-check: $tool not found (tools/install-deps.sh)"; exit 1; }
done

# A tree configured with the other compiler cannot be switched over.
if [ -f "$BUILD/CMakeCache.txt" ] && ! grep -q 'clang-mingw-w64' "$BUILD/CMakeCache.txt"; then
    echo "clang-check: $BUILD was configured with another toolchain; remove it first"; exit 1
fi
mkdir -p "$BUILD"
cmake -S "$ROOT" -B "$BUILD" --toolchain "$ROOT/cmake/clang-mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DRULOMA_TESTS=$TESTS >"$BUILD/clang-check-configure.log" 2>&1 \
    || { cat "$BUILD/clang-check-configure.log"; echo "clang-check: configure failed"; exit 1; }
if ! cmake --build "$BUILD" -j "$(nproc)" >"$BUILD/clang-check-build.log" 2>&1; then
    grep -E 'error|warning|Error' "$BUILD/clang-check-build.log" | head -60
    echo "clang-check: build failed (full log: $BUILD/clang-check-build.log)"; exit 1
fi
built=""
for exe in ruloma trace-viewer gallery; do
    [ -f "$BUILD/$exe.exe" ] && built="$built $exe.exe"
done
[ -f "$BUILD/ruloma.exe" ] || { echo "clang-check: ruloma.exe was not built"; exit 1; }
echo "clang-check: built with $(clang --version | head -1):$built"
