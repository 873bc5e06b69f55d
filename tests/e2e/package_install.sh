#!/bin/bash
# The toolkit installs as the CMake package RulomaToolkit, and examples/hello
# builds against the installed package as an outside project would: its code
# includes only <ruloma/toolkit.h>, it finds nothing of the source tree, links
# Ruloma::toolkit and imports only system DLLs. Under Wine, two real clicks on
# its "Count" button make its label show 2 on the screen. (That the example the
# docs show is this file, to the character, is the test docs_code.)
#   bash package_install.sh BUILD_DIR     (inside the Wine bed: DISPLAY, WINEPREFIX set)
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(realpath -m "${1:?build dir}")
. "$ROOT/tests/e2e/lib/bed.sh"
. "$ROOT/tests/e2e/lib/package.sh"
EXAMPLE="$ROOT/examples/hello"
WORK="$BUILD/package-install"
PREFIX="$WORK/prefix"
HELLO="$WORK/hello"
trap package_cleanup EXIT

[ "$(grep '^#include' "$EXAMPLE/main.cpp")" = "#include <ruloma/toolkit.h>" ] ||
    die "the example includes more than <ruloma/toolkit.h>"

rm -rf "$WORK"
mkdir -p "$WORK"
package_install "$PREFIX" "$WORK/install.log"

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

hello_counts_clicks "$HELLO/hello.exe" "$WORK"
echo "installed toolkit: examples/hello builds against it, imports system DLLs only, counts 2 clicks"
