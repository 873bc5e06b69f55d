#!/bin/bash
# Packs the release zip; run by the `dist` target (cmake/dist.cmake).
#   cmake/steps/dist.sh BUILD_DIR VERSION README PROGRAM...
# Writes BUILD_DIR/dist/ruloma-VERSION-win64.zip.
# Refuses to pack when a program is missing or imports more than system DLLs.
set -uo pipefail
BUILD=${1:?build dir}
VERSION=${2:?version}
README=${3:?readme}
shift 3
HERE=$(cd "$(dirname "$0")" && pwd)
ZIP=$(realpath -m "$BUILD/dist/ruloma-$VERSION-win64.zip")

status=0
for program in "$@"; do
    if [ ! -f "$BUILD/$program.exe" ]; then
        echo "dist: $program.exe is missing from $BUILD (no sources under programs/$program?)"
        status=1
    fi
done
[ -f "$README" ] || { echo "dist: $README is missing"; status=1; }
[ $status -eq 0 ] || { echo "dist: not packed"; exit 1; }
bash "$HERE/check-imports.sh" "$BUILD" >/dev/null || {
    bash "$HERE/check-imports.sh" "$BUILD"; echo "dist: not packed"; exit 1; }

# The zip unpacks into one folder named like itself.
name=$(basename "$ZIP" .zip)
stage=$(dirname "$ZIP")/stage
rm -rf "$stage" "$ZIP"
mkdir -p "$stage/$name"
# Shipped without symbols; the link time stamp stays the build's, so the same
# build packs the same bytes.
for program in "$@"; do
    out="$stage/$name/$program.exe"
    x86_64-w64-mingw32-strip --strip-all -o "$out" "$BUILD/$program.exe" \
        || { echo "dist: cannot strip $program.exe"; exit 1; }
    python3 - "$BUILD/$program.exe" "$out" <<'PY' || { echo "dist: cannot stamp $program.exe"; exit 1; }
import struct, sys
src, dst = open(sys.argv[1], 'rb').read(), bytearray(open(sys.argv[2], 'rb').read())
pe = struct.unpack_from('<I', src, 0x3C)[0]
if src[pe:pe + 4] != b'PE\0\0' or dst[0x3C:0x40] != src[0x3C:0x40]:
    sys.exit('not a PE image')
dst[pe + 8:pe + 12] = src[pe + 8:pe + 12]  # COFF header TimeDateStamp
# The optional header's CheckSum covers the stamp: recompute it (PE format).
at = pe + 24 + 64
dst[at:at + 4] = b'\0\0\0\0'
total = 0
for (word,) in struct.iter_unpack('<H', bytes(dst) + b'\0' * (len(dst) % 2)):
    total += word
    total = (total & 0xFFFF) + (total >> 16)
struct.pack_into('<I', dst, at, (total + len(dst)) & 0xFFFFFFFF)
open(sys.argv[2], 'wb').write(dst)
PY
done
# Windows users open text files in Notepad: CR LF line ends.
sed -e "s/@VERSION@/$VERSION/g" -e 's/\r*$/\r/' "$README" >"$stage/$name/README.txt"
# Every entry carries the build's time (the converter's link), and no extra
# attributes: the same build packs the same bytes.
built=$(date -u -r "$BUILD/ruloma.exe" '+%Y-%m-%d %H:%M:%S UTC')
find "$stage" -exec touch -h -d "$built" {} +
(cd "$stage" && find "$name" -type f | LC_ALL=C sort | TZ=UTC zip -X -q "$ZIP" -@) || { echo "dist: zip failed"; exit 1; }
rm -rf "$stage"
echo "dist: $ZIP ($(stat -c %s "$ZIP") bytes)"
