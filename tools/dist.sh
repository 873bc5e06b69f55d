#!/bin/bash
# Packs the release zip; run by the `dist` target (cmake/dist.cmake).
#   tools/dist.sh BUILD_DIR VERSION README PROGRAM...
# Writes BUILD_DIR/dist/ruloma-VERSION-win64.zip.
# Refuses to pack when a program is missing or imports more than system DLLs.
set -uo pipefail
BUILD=${1:?build dir}
VERSION=${2:?version}
README=${3:?readme}
shift 3
ROOT=$(cd "$(dirname "$0")/.." && pwd)
ZIP=$(realpath -m "$BUILD/dist/ruloma-$VERSION-win64.zip")

status=0
for program in "$@"; do
    if [ ! -f "$BUILD/$program.exe" ]; then
        echo "dist: $program.exe is missing from $BUILD (no sources under tools/$program?)"
        status=1
    fi
done
[ -f "$README" ] || { echo "dist: $README is missing"; status=1; }
[ $status -eq 0 ] || { echo "dist: not packed"; exit 1; }
bash "$ROOT/tools/check-imports.sh" "$BUILD" >/dev/null || {
    bash "$ROOT/tools/check-imports.sh" "$BUILD"; echo "dist: not packed"; exit 1; }

# The zip unpacks into one folder named like itself.
name=$(basename "$ZIP" .zip)
stage=$(dirname "$ZIP")/stage
rm -rf "$stage" "$ZIP"
mkdir -p "$stage/$name"
for program in "$@"; do
    cp "$BUILD/$program.exe" "$stage/$name/"
done
# Windows users open text files in Notepad: CR LF line ends.
sed -e "s/@VERSION@/$VERSION/g" -e 's/\r*$/\r/' "$README" >"$stage/$name/README.txt"
# Fixed times and no extra attributes: the same build packs the same bytes.
find "$stage" -exec touch -h -d '2000-01-01 00:00:00 UTC' {} +
(cd "$stage" && find "$name" -type f | LC_ALL=C sort | TZ=UTC zip -X -q "$ZIP" -@) || { echo "dist: zip failed"; exit 1; }
rm -rf "$stage"
echo "dist: $ZIP ($(stat -c %s "$ZIP") bytes)"
