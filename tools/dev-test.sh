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
# The template prefix is shared with the presets' trees (build/wineprefix).
. "$ROOT/testbed/winebed.sh"
RULOMA_BUILD_JOBS=4 ensure_built "$BUILD" || exit 1
trap 'bash "$ROOT/testbed/testbed.sh" stop "$BUILD" >/dev/null 2>&1' EXIT
ctest --test-dir "$BUILD" --output-on-failure --no-tests=error -j 4 "$@"
