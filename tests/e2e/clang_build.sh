#!/bin/bash
# The product builds warning-free with the second compiler (clang + lld) too.
#   bash clang_build.sh BUILD_DIR     (the clang tree goes to BUILD_DIR/clang-check)
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(realpath -m "${1:?build dir}")
exec bash "$ROOT/tools/clang-check.sh" "$BUILD/clang-check"
