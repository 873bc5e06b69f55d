#!/bin/bash
# The project builds inside another one: tests/package/outer adds this source
# tree with add_subdirectory and RULOMA_TESTS off and links Ruloma::toolkit.
# Configured and built with nothing of the bed (no DISPLAY, no WINEPREFIX) and
# with Wine's programs and Xvfb gone from PATH, so neither is needed: the outer
# program, and the converter with its icon, manifest and version resource taken
# from this tree, not the outer one. This tree alone with the tests off
# configures without them too.
#   bash package_subdirectory.sh BUILD_DIR
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(realpath -m "${1:?build dir}")
WORK="$BUILD/package-subdirectory"
OUTER="$WORK/outer"
TOOLCHAIN="$ROOT/cmake/mingw-w64-x86_64.cmake"
# Programs the configure and build must do without.
HIDDEN='^(wine.*|Xvfb|xvfb-run)$'

. "$ROOT/testbed/winebed.sh"

rm -rf "$WORK"
mkdir -p "$WORK/bin"
# Every program on PATH but the hidden ones, the first of each name, as PATH finds them.
declare -A taken=()
links=()
IFS=: read -ra path_dirs <<<"$PATH"
for dir in "${path_dirs[@]}"; do
    for program in "$dir"/*; do
        name=${program##*/}
        [[ $name =~ $HIDDEN || -n ${taken[$name]:-} ]] && continue
        [ -f "$program" ] && [ -x "$program" ] || continue
        taken[$name]=1
        links+=("$program")
    done
done
ln -s -t "$WORK/bin" "${links[@]}" || die "cannot make the short PATH in $WORK/bin"
# without_bed CMD...: runs CMD with no variable of the bed and the short PATH.
without_bed() { env -i HOME="$HOME" LANG=C.UTF-8 PATH="$WORK/bin" "$@"; }
found=$(without_bed bash -c 'compgen -c' | grep -E "$HIDDEN")
[ -z "$found" ] || die "still on PATH: $(echo $found)"

without_bed cmake -S "$ROOT/tests/package/outer" -B "$OUTER" --toolchain "$TOOLCHAIN" \
    -DCMAKE_BUILD_TYPE=MinSizeRel >"$WORK/configure.log" 2>&1 ||
    { cat "$WORK/configure.log"; die "the outer project does not configure"; }
[ -e "$OUTER/ruloma/tests" ] && die "RULOMA_TESTS off still configured the tests"
without_bed cmake --build "$OUTER" --target outer ruloma -j 4 >"$WORK/build.log" 2>&1 ||
    { tail -30 "$WORK/build.log"; die "the outer project does not build outer and ruloma"; }
bash "$ROOT/cmake/steps/check-imports.sh" "$OUTER" outer || die "outer.exe imports more than system DLLs"
bash "$ROOT/cmake/steps/check-imports.sh" "$OUTER/ruloma" ruloma || die "ruloma.exe imports more than system DLLs"
# Read whole first: under pipefail a grep -q that stops early fails the pipe.
resources=$(x86_64-w64-mingw32-windres -i "$OUTER/ruloma/ruloma.exe" -O rc 2>/dev/null)
grep -q '^"ICON_MAIN" 14 /\* RT_GROUP_ICON \*/' <<<"$resources" ||
    die "the outer tree's ruloma.exe has no ICON_MAIN"

without_bed cmake -S "$ROOT" -B "$WORK/alone" --toolchain "$TOOLCHAIN" -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DRULOMA_TESTS=OFF >"$WORK/alone.log" 2>&1 ||
    { cat "$WORK/alone.log"; die "this tree with RULOMA_TESTS=OFF does not configure"; }
echo "add_subdirectory: the outer project builds outer.exe and ruloma.exe; no Wine, no Xvfb needed"
