#!/bin/bash
# The one test command: installs what is missing, builds every configuration,
# starts a private Xvfb and Wine prefix, runs every test, always tears down.
#   tools/test.sh [preset ...]      presets: default ubsan (both when none given)
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"
PRESETS=("$@")
[ ${#PRESETS[@]} -eq 0 ] && PRESETS=(default ubsan)

"$ROOT/tools/install-deps.sh" || { echo "RULOMA TESTS: FAILED (installing packages)"; exit 1; }

. "$ROOT/tools/winebed.sh"
trap 'winebed_stop' EXIT
trap 'echo "RULOMA TESTS: INTERRUPTED"; exit 130' INT TERM

for preset in "${PRESETS[@]}"; do
    cmake --preset "$preset" >/dev/null || { echo "RULOMA TESTS: FAILED (configure $preset)"; exit 1; }
    cmake --build --preset "$preset" -j "$(nproc)" || { echo "RULOMA TESTS: FAILED (build $preset)"; exit 1; }
done

winebed_start "$ROOT/build/wineprefix"

status=0
for preset in "${PRESETS[@]}"; do
    echo "== tests: $preset"
    ctest --preset "$preset" || status=1
done

if [ $status -eq 0 ]; then
    echo "RULOMA TESTS: PASSED (${PRESETS[*]})"
else
    echo "RULOMA TESTS: FAILED"
fi
exit $status
