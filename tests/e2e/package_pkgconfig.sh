#!/bin/bash
# The installed toolkit serves a build without CMake: pkg-config names its header
# folder and libraries from the install alone, examples/hello compiles and links
# with those flags in one compiler call, imports only system DLLs, and under Wine
# counts two real clicks on its "Count" button.
#   bash package_pkgconfig.sh BUILD_DIR   (inside the Wine bed: DISPLAY, WINEPREFIX set)
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(realpath -m "${1:?build dir}")
. "$ROOT/tests/e2e/lib/bed.sh"
. "$ROOT/tests/e2e/lib/package.sh"
WORK="$BUILD/package-pkgconfig"
PREFIX="$WORK/prefix"
HELLO="$WORK/hello"
trap package_cleanup EXIT

command -v x86_64-w64-mingw32-pkg-config >/dev/null ||
    die "no x86_64-w64-mingw32-pkg-config (tools/install-deps.sh installs mingw-w64-tools)"
rm -rf "$WORK"
mkdir -p "$HELLO"
package_install "$PREFIX" "$WORK/install.log"
# Only the copy of the example's source is at hand, beside where it is built.
cp "$ROOT/examples/hello/main.cpp" "$HELLO/"

export PKG_CONFIG_PATH="$PREFIX/lib/pkgconfig"
flags=$(x86_64-w64-mingw32-pkg-config --cflags --libs ruloma-toolkit) ||
    die "pkg-config does not find ruloma-toolkit in the install"
flags=${flags% }                 # pkgconf ends its line with a blank
[ "$flags" = "-I$PREFIX/include -L$PREFIX/lib -lruloma_toolkit -lgdi32 -luser32 -lkernel32" ] ||
    die "pkg-config gives '$flags'"
version=$(x86_64-w64-mingw32-pkg-config --modversion ruloma-toolkit)
project_version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$BUILD/CMakeCache.txt")
[ "$version" = "$project_version" ] || die "pkg-config says version '$version', the tree $project_version"

# The one compiler call the docs show (docs/toolkit.md), run as it stands there.
(
cd "$HELLO" &&
x86_64-w64-mingw32-g++-posix -std=c++17 -Wall -Wextra -Werror main.cpp -o hello.exe \
    -mwindows -static $(x86_64-w64-mingw32-pkg-config --cflags --libs ruloma-toolkit)
) >"$WORK/build.log" 2>&1 || { cat "$WORK/build.log"; die "examples/hello does not build with pkg-config"; }
bash "$ROOT/cmake/steps/check-imports.sh" "$HELLO" hello || die "hello.exe imports more than system DLLs"

hello_counts_clicks "$HELLO/hello.exe" "$WORK"
echo "pkg-config: examples/hello builds from the install with one compiler call, imports system DLLs only, counts 2 clicks"
