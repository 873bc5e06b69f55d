#!/bin/bash
# Runs one GoogleTest program under Wine (inside the bed that tools/winebed.sh set up).
# RULOMA_GTEST_FILTER narrows it to some tests during development.
exe=${1:?test program}
shift
filter=()
[ -n "${RULOMA_GTEST_FILTER:-}" ] && filter=("--gtest_filter=$RULOMA_GTEST_FILTER")
exec wine "$exe" --gtest_color=no "${filter[@]}" "$@"
