#!/bin/bash
# Fails when a program imports anything but system DLLs.
#   check-imports.sh BUILD_DIR              the shipped programs there (ruloma.exe must be)
#   check-imports.sh BUILD_DIR PROGRAM ...  those programs (BUILD_DIR/PROGRAM.exe), each must be
set -u
BUILD=${1:?build dir}
shift
PROGRAMS=(ruloma trace-viewer gallery)
REQUIRED=(ruloma)
[ $# -gt 0 ] && PROGRAMS=("$@") REQUIRED=("$@")
ALLOWED='^(KERNEL32|USER32|GDI32|msvcrt)\.dll$'
status=0
for exe in "${PROGRAMS[@]}"; do
    file="$BUILD/$exe.exe"
    if [ ! -f "$file" ]; then
        [[ " ${REQUIRED[*]} " == *" $exe "* ]] && { echo "missing $file"; status=1; }
        continue
    fi
    dlls=$(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/.*DLL Name: //p')
    [ -n "$dlls" ] || { echo "$exe.exe imports nothing (not a PE image?)"; status=1; }
    for dll in $dlls; do
        if ! echo "$dll" | grep -Eiq "$ALLOWED"; then
            echo "$exe.exe imports $dll"; status=1
        fi
    done
done
[ $status -eq 0 ] && echo "imports: system DLLs only (${PROGRAMS[*]})"
exit $status
