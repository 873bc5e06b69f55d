#!/bin/bash
# The toolkit installs as the CMake package RulomaToolkit, and examples/hello
# builds against the installed package as an outside project would: its code
# includes only <ruloma/toolkit.h>, it finds nothing of the source tree, links
# Ruloma::toolkit and imports only system DLLs. Under Wine, two real clicks on
# its "Count" button make its label show 2 on the screen. The README's example
# is the file built here, to the character.
#   bash package_install.sh BUILD_DIR     (inside the Wine bed: DISPLAY, WINEPREFIX set)
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(realpath -m "${1:?build dir}")
. "$ROOT/tests/e2e/lib/bed.sh"
EXAMPLE="$ROOT/examples/hello"
WORK="$BUILD/package-install"
PREFIX="$WORK/prefix"
HELLO="$WORK/hello"
PROBE="$BUILD/tests/hello_probe.exe"
HELLO_PID=""

cleanup() {
    [ -n "$HELLO_PID" ] && kill "$HELLO_PID" 2>/dev/null
    bed_summary
}
trap cleanup EXIT

# The README shows the example's code: its first C++ block under "Using the toolkit".
readme_code=$(awk '/^## /{inside = ($0 == "## Using the toolkit")} inside && /^```cpp$/{block = 1; next}
                   block && /^```$/{exit} block' "$ROOT/README.md")
if [ "$readme_code" != "$(cat "$EXAMPLE/main.cpp")" ]; then
    diff <(echo "$readme_code") "$EXAMPLE/main.cpp"
    die "the README's example code is not examples/hello/main.cpp"
fi
[ "$(grep '^#include' "$EXAMPLE/main.cpp")" = "#include <ruloma/toolkit.h>" ] ||
    die "the example includes more than <ruloma/toolkit.h>"

rm -rf "$WORK"
mkdir -p "$WORK"
cmake --install "$BUILD" --prefix "$PREFIX" >"$WORK/install.log" 2>&1 ||
    { cat "$WORK/install.log"; die "cmake --install failed"; }
# An application gets one header: the toolkit's own headers stay inside it.
headers=$(cd "$PREFIX" && find . -name '*.h' | sed 's|^\./||')
[ "$headers" = "include/ruloma/toolkit.h" ] || die "installed headers: [$(echo $headers)]"
for file in lib/libruloma_toolkit.a lib/cmake/RulomaToolkit/RulomaToolkitConfig.cmake \
    lib/cmake/RulomaToolkit/RulomaToolkitConfigVersion.cmake \
    lib/cmake/RulomaToolkit/RulomaToolkitTargets.cmake; do
    [ -f "$PREFIX/$file" ] || die "the install has no $file"
done

build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$BUILD/CMakeCache.txt")
cmake -S "$EXAMPLE" -B "$HELLO" --toolchain "$ROOT/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE="$build_type" -DCMAKE_PREFIX_PATH="$PREFIX" >"$WORK/configure.log" 2>&1 ||
    { cat "$WORK/configure.log"; die "examples/hello does not configure against the install"; }
found=$(sed -n 's/^RulomaToolkit_DIR:[A-Z]*=//p' "$HELLO/CMakeCache.txt")
[ "$found" = "$PREFIX/lib/cmake/RulomaToolkit" ] || die "find_package took the package from '$found'"
cmake --build "$HELLO" >"$WORK/build.log" 2>&1 ||
    { cat "$WORK/build.log"; die "examples/hello does not build against the install"; }
# Compiled and linked from the install alone: no path of the source or build tree.
grep -rlF -e "$ROOT/toolkit" -e "$BUILD/toolkit" "$HELLO/CMakeFiles/hello.dir" &&
    die "the example's build reaches into the toolkit's tree (files above)"
bash "$ROOT/cmake/steps/check-imports.sh" "$HELLO" hello || die "hello.exe imports more than system DLLs"

# hello_probe NAME [VAR=value ...]: one probe of hello_probe.exe; its output in $WORK/probe.txt.
hello_probe() {
    local name=$1
    shift
    env "$@" timeout -k 5 "$BED_PROBE_S" wine "$PROBE" --gtest_filter="HelloProbe.$name" \
        </dev/null >"$WORK/probe.txt" 2>&1
    local status=$?
    [ $status -eq 124 ] || [ $status -eq 137 ] && bed_hung "$BED_PROBE_S" "hello_probe $name"
    [ $status -eq 0 ] && grep -q "^\[       OK \] HelloProbe.$name" "$WORK/probe.txt" && return 0
    tr -d '\r' <"$WORK/probe.txt" | sed -n '/^\[ RUN/,/^\[  FAILED/p'
    echo "probe $name ended with $status"
    return 1
}

timeout -k 5 "$BED_PROGRAM_S" wine "$HELLO/hello.exe" </dev/null >"$WORK/hello-wine.log" 2>&1 &
HELLO_PID=$!
hello_probe Where || die "the Count window did not show"
read -r _ count_x count_y < <(tr -d '\r' <"$WORK/probe.txt" | grep '^count ')
[ -n "${count_y:-}" ] || die "the probe gave no point for \"Count\""
# A click into a window that is not active only activates it: it must be in front.
bed_foreground HelloFrame || die "the Count window is not the foreground window"
hello_probe Shows RULOMA_EXPECT_LABEL=0 || die "the window does not show the label 0 at start"
for clicks in 1 2; do
    pointer_onto "$count_x" "$count_y" && xdotool click 1 || die "xdotool could not click"
    hello_probe Shows RULOMA_EXPECT_LABEL=$clicks || die "after $clicks clicks the label does not show $clicks"
done

keys_go_to HelloFrame Hello || die "the Count window does not get the keys"
xdotool key alt+F4
bed_poll 20 pid_ended "$HELLO_PID" || die "hello.exe did not end on Alt+F4"
wait "$HELLO_PID"
code=$?
HELLO_PID=""
[ $code -eq 0 ] || die "hello.exe ended with $code"
echo "installed toolkit: examples/hello builds against it, imports system DLLs only, counts 2 clicks"
