#!/bin/bash
# The release zip: built by the `dist` target, it unpacks into one folder with
# the three programs and the readme; each program imports only system DLLs and
# carries its icon group, a version resource of this version and a manifest.
#   bash dist_package.sh BUILD_DIR
set -uo pipefail
BUILD=$(realpath -m "${1:?build dir}")
OBJDUMP=x86_64-w64-mingw32-objdump
WINDRES=x86_64-w64-mingw32-windres
PROGRAMS=(ruloma gallery trace-viewer)

. "$(dirname "$0")/../../testbed/winebed.sh"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$BUILD/CMakeCache.txt")
[ -n "$version" ] || { echo "FAIL: no project version in $BUILD/CMakeCache.txt"; exit 1; }
cmake --build "$BUILD" --target dist >"$BUILD/dist-test.log" 2>&1 \
    || { cat "$BUILD/dist-test.log"; echo "FAIL: the dist target failed"; exit 1; }
zip="$BUILD/dist/ruloma-$version-win64.zip"
[ -f "$zip" ] || { echo "FAIL: $zip was not written"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unzip -q "$zip" -d "$work" || { echo "FAIL: $zip does not unpack"; exit 1; }
top="$work/ruloma-$version-win64"
expected=$(printf '%s\n' README.txt "${PROGRAMS[@]/%/.exe}" | LC_ALL=C sort)
actual=$(cd "$top" 2>/dev/null && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ "$actual" = "$expected" ] || fail "zip holds [$(echo $actual)], expected [$(echo $expected)]"

# The zip ships the built program without its symbols: same code, no symbol table.
check_same_program() {
    local a="$work/a.text" b="$work/b.text"
    x86_64-w64-mingw32-objcopy -O binary -j .text "$1" "$a" && \
        x86_64-w64-mingw32-objcopy -O binary -j .text "$2" "$b" && cmp -s "$a" "$b" \
        || fail "$3's code differs from the one built"
    # Read whole first: under pipefail a grep -q that stops early would fail the pipe
    # and hide exactly the symbol table it found.
    local symbols
    symbols=$($OBJDUMP -t "$1")
    grep -q '^\[' <<<"$symbols" && fail "$3 still carries a symbol table"
    python3 - "$1" <<'PY' || fail "$3's PE checksum does not match its bytes"
import struct, sys
data = bytearray(open(sys.argv[1], 'rb').read())
at = struct.unpack_from('<I', data, 0x3C)[0] + 24 + 64
stored = struct.unpack_from('<I', data, at)[0]
data[at:at + 4] = b'\0\0\0\0'
total = 0
for (word,) in struct.iter_unpack('<H', bytes(data) + b'\0' * (len(data) % 2)):
    total = (total + word) & 0xFFFF if total + word <= 0xFFFF else (total + word - 0xFFFF)
sys.exit(0 if stored == (total + len(data)) & 0xFFFFFFFF else 1)
PY
}

check_imports() {
    local dlls
    dlls=$($OBJDUMP -p "$1" | sed -n 's/.*DLL Name: //p')
    [ -n "$dlls" ] || fail "$2 imports nothing (not a PE image?)"
    for dll in $dlls; do
        echo "$dll" | grep -Eiq '^(KERNEL32|USER32|GDI32|msvcrt)\.dll$' || fail "$2 imports $dll"
    done
}

check_resources() {
    local rc
    rc=$($WINDRES -i "$1" -O rc 2>&1)
    grep -q '^"ICON_MAIN" 14 /\* RT_GROUP_ICON \*/' <<<"$rc" || fail "$2 has no ICON_MAIN icon group"
    grep -q '/\* RT_ICON \*/' <<<"$rc" || fail "$2 has no icon image"
    grep -q '^1 VERSIONINFO' <<<"$rc" || fail "$2 has no version resource"
    local fv=${version//./, }
    grep -q "FILEVERSION $fv, 0" <<<"$rc" || fail "$2's FILEVERSION is not $version"
    grep -q "VALUE \"OriginalFilename\", \"$2\"" <<<"$rc" || fail "$2's OriginalFilename is wrong"
    grep -q '^1 24 /\* RT_MANIFEST \*/' <<<"$rc" || fail "$2 has no application manifest (ID 1)"
    grep -q 'VALUE "LegalCopyright", "Copyright (C) [0-9]\{4\} Ruloma developers"' <<<"$rc" ||
        fail "$2 has no LegalCopyright"
}

# The manifest must be well-formed and ask for nothing but the user's rights.
check_manifest() {
    python3 - "$1" "$2" <<'PY' || fail "$2's manifest is not sound"
import sys, xml.etree.ElementTree as ET
data = open(sys.argv[1], 'rb').read()
start, end = data.find(b'<?xml'), data.find(b'</assembly>')
if start < 0 or end < 0:
    sys.exit(print(sys.argv[2] + ': no manifest text found'))
root = ET.fromstring(data[start:end + len(b'</assembly>')])
ns = {'v1': 'urn:schemas-microsoft-com:asm.v1', 'v3': 'urn:schemas-microsoft-com:asm.v3'}
ident = root.find('v1:assemblyIdentity', ns)
level = root.find('.//v3:requestedExecutionLevel', ns)
if ident is None or ident.get('processorArchitecture') != 'amd64':
    sys.exit(print(sys.argv[2] + ': assemblyIdentity is not for amd64'))
if level is None or level.get('level') != 'asInvoker':
    sys.exit(print(sys.argv[2] + ': execution level is not asInvoker'))
oses = root.findall('.//{urn:schemas-microsoft-com:compatibility.v1}supportedOS')
if len(oses) != 4:
    sys.exit(print(sys.argv[2] + ': %d supportedOS entries, wanted 4' % len(oses)))
settings = {'dpiAware': ('http://schemas.microsoft.com/SMI/2005/WindowsSettings', 'false'),
            'gdiScaling': ('http://schemas.microsoft.com/SMI/2017/WindowsSettings', 'true')}
for name, (space, value) in settings.items():
    found = root.findall('v3:application/v3:windowsSettings/{%s}%s' % (space, name), ns)
    if len(found) != 1 or found[0].text.strip() != value:
        sys.exit(print(sys.argv[2] + ': windowsSettings %s is not %s' % (name, value)))
PY
}

for program in "${PROGRAMS[@]}"; do
    exe="$top/$program.exe"
    [ -f "$exe" ] || continue
    check_same_program "$exe" "$BUILD/$program.exe" "$program.exe"
    check_imports "$exe" "$program.exe"
    check_resources "$exe" "$program.exe"
    check_manifest "$exe" "$program.exe"
done

# Every entry carries the build's date (the programs' link), not a fixed old one.
built=$(TZ=UTC date -r "$BUILD/ruloma.exe" +%Y%m%d)
dates=$(TZ=UTC zipinfo -T "$zip" | awk 'NF >= 8 && $1 ~ /^[-d]/ {print substr($(NF-1), 1, 8)}' | sort -u)
[ "$dates" = "$built" ] || fail "zip entries dated [$(echo $dates)], the build's date is $built"

readme="$top/README.txt"
if [ -f "$readme" ]; then
    head -1 "$readme" | grep -q "Ruloma $version for 64-bit Windows" || fail "README.txt does not name version $version"
    grep -q '@VERSION@' "$readme" && fail "README.txt still holds @VERSION@"
    [ "$(grep -c $'\r$' "$readme")" -eq "$(wc -l <"$readme")" ] || fail "README.txt has lines without CR LF"
fi

if [ "$BED_FAILURES" -eq 0 ]; then
    echo "dist: $(basename "$zip") holds ${PROGRAMS[*]} and README.txt, all sound"
    exit 0
fi
echo "dist: $BED_FAILURES check(s) failed"
exit 1
