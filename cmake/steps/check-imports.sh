#!/bin/bash
# Fails when a shipped program imports anything but system DLLs.
set -u
BUILD=${1:?build dir}
ALLOWED='^(KERNEL32|USER32|GDI32|msvcrt)\.dll$'
status=0
for exe in ruloma trace-viewer gallery; do
    file="$BUILD/$exe.exe"
    [ -f "$file" ] || { [ "$exe" = ruloma ] && { echo "missing $file"; status=1; }; continue; }
    while read -r dll; do
        if ! echo "$dll" | grep -Eiq "$ALLOWED"; then
            echo "$exe.exe imports $dll"; status=1
        fi
    done < <(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/.*DLL Name: //p')
done
[ $status -eq 0 ] && echo "imports: system DLLs only"
exit $status
