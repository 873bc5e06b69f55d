#!/bin/bash
# Drives gallery.exe with the real X pointer and reads what it did from the
# trace viewer's file. Sourced by the other gallery_*.sh scripts for its
# helpers; run as a test itself it checks that the gallery opens, traces where
# it is, and closes cleanly on Alt+F4.
#   bash gallery_common.sh BUILD_DIR      (inside the Wine bed: DISPLAY, WINEPREFIX set)
# GALLERY_KEEP_TRACE=FILE keeps a copy of the run's trace texts.
set -o pipefail
. "$(dirname "${BASH_SOURCE[0]}")/lib/bed.sh"

GALLERY_BUILD=""
GALLERY_TMP=""
GALLERY_TRACE=""
GALLERY_PID=""
VIEWER_PID=""
GX=0 GY=0          # the gallery's client origin on the screen
GALLERY_HWND=""    # its window handle as the toolkit traces it

# Every failure of a gallery script ends it (die), the last trace texts shown.
BED_ON_DIE=gallery_dump

gallery_dump() {
    [ -n "$GALLERY_TRACE" ] && [ -f "$GALLERY_TRACE" ] || return 0
    echo "---- last trace texts"
    tail -n 40 "$GALLERY_TRACE"
}

gallery_cleanup() {
    local pid
    for pid in $GALLERY_PID $VIEWER_PID; do
        kill "$pid" >/dev/null 2>&1 && wait "$pid" 2>/dev/null
    done
    GALLERY_PID="" VIEWER_PID=""
    [ -n "${GALLERY_KEEP_TRACE:-}" ] && [ -f "$GALLERY_TRACE" ] && cp "$GALLERY_TRACE" "$GALLERY_KEEP_TRACE"
    [ -n "$GALLERY_TMP" ] && rm -rf "$GALLERY_TMP"
    GALLERY_TMP=""
    bed_summary
}

# Trace texts containing a fixed string so far.
gallery_count() {
    [ -f "$GALLERY_TRACE" ] || { echo 0; return; }
    grep -cF -- "$1" "$GALLERY_TRACE"
}

gallery_last() { grep -F -- "$1" "$GALLERY_TRACE" | tail -n 1; }

gallery_has() { [ "$(gallery_count "$1")" -ge "$2" ]; }

# Waits until at least WANT texts contain the string; the bed hangs after LIMIT seconds.
gallery_wait() { wait_until "${3:-20}" "$2 texts with '$1'" gallery_has "$1" "$2"; }

# Pointer actions in client coordinates of a window whose origin is (OX, OY).
# A press comes with motion onto its point, so it carries a fresh time.
at() { xdotool mousemove --sync $(( ${OX:-$GX} + $1 )) $(( ${OY:-$GY} + $2 )); }
press() { pointer_onto $(( ${OX:-$GX} + $1 )) $(( ${OY:-$GY} + $2 )) && xdotool mousedown 1; }
release() { xdotool mouseup 1; }
# A move the gallery takes on its own: Win32 merges a mouse move into the next
# one while the program has not taken it yet, so a slow gallery would never see
# a point passed on the way. A wheel notch between the two keeps them apart
# (the gallery ignores the wheel).
at_kept() { at "$1" "$2" && xdotool click 4; }
# Press and release at x y, then wait until the gallery has traced TRACE once more.
click_traced() {
    local before
    before=$(gallery_count "$1")
    press "$2" "$3"
    release
    gallery_wait "$1" $(( before + 1 )) 10
}
# A click: one button trace from the window, then the release.
click() { click_traced " button" "$1" "$2"; }
# A click that returns once the toolkit has traced its release. The gallery
# handles the release after that trace: wait for what the click changed.
tap() { click_traced "BU.." "$1" "$2"; }

# A picture of a client rectangle (x y width height) as text, for comparisons.
# It runs in a command substitution, where die cannot end the test: a screen
# that could not be read is noted, and gallery_close fails on it.
crop() {
    xwd -root -display "$DISPLAY" | convert xwd:- -crop "$3x$4+$(( GX + $1 ))+$(( GY + $2 ))" txt:- |
        tail -n +2 | md5sum && return 0
    echo "the screen could not be read at $*" >>"$GALLERY_TMP/unread"
    echo "unread $RANDOM"
}

# The viewer is up, or it ended (then the wait is over too).
viewer_up() {
    xdotool search --onlyvisible --name "Ruloma trace viewer" >/dev/null 2>&1 ||
        ! kill -0 "$VIEWER_PID" 2>/dev/null
}

gallery_start() {
    GALLERY_BUILD=$(realpath "${1:?build dir}")
    BUILD=$GALLERY_BUILD
    [ -f "$GALLERY_BUILD/gallery.exe" ] || die "no gallery.exe in $GALLERY_BUILD"
    [ -f "$GALLERY_BUILD/tests/probes.exe" ] || die "no probe tests/probes.exe in $GALLERY_BUILD"
    [ -f "$GALLERY_BUILD/trace-viewer.exe" ] || die "no trace-viewer.exe in $GALLERY_BUILD"
    GALLERY_TMP=$(mktemp -d /tmp/gallery-e2e.XXXXXX)
    GALLERY_TRACE="$GALLERY_TMP/trace.txt"
    trap gallery_cleanup EXIT
    # The toolkit would post to whichever viewer it finds first.
    xdotool search --name "Ruloma trace viewer" >/dev/null 2>&1 &&
        die "a trace viewer is already running on this desktop"
    # Wine's own errors go to a file, shown when the viewer does not come up.
    WINEDEBUG=err+all timeout -k 5 "$BED_PROGRAM_S" wine "$GALLERY_BUILD/trace-viewer.exe" \
        "Z:${GALLERY_TRACE//\//\\}" </dev/null >/dev/null 2>"$GALLERY_TMP/viewer-wine.txt" &
    VIEWER_PID=$!
    # The toolkit looks for the viewer once, at start-up: it must be there first.
    bed_poll 30 viewer_up || {
        kill -0 "$VIEWER_PID" 2>/dev/null || { wait "$VIEWER_PID"
            die "the trace viewer ended ($?) before it showed; Wine said: $(tail -n 5 "$GALLERY_TMP/viewer-wine.txt")"; }
        echo "X windows: $(xwininfo -root -tree | grep -c '"') named," \
            "viewer's: $(xwininfo -root -tree | grep -i 'viewer' || echo none)"
        bed_hung 30 "the trace viewer to open"
    }
    viewer_park || die "the trace viewer stays in the gallery's way"
    timeout -k 5 "$BED_PROGRAM_S" wine "$GALLERY_BUILD/gallery.exe" </dev/null >/dev/null 2>&1 &
    GALLERY_PID=$!
    gallery_wait "gallery: origin" 1 30
    read -r GX GY < <(gallery_last "gallery: origin" | awk '{print $3, $4}')
    GALLERY_HWND=$(grep -m1 " create" "$GALLERY_TRACE" | awk '{print $1}')
    [ -n "$GALLERY_HWND" ] || die "no create trace"
    gallery_activate
}

# A click into an inactive frame window activates it (and may be eaten; its
# release is traced either way). Win32 must then have the gallery in the
# foreground, and X must give it the keys.
gallery_activate() {
    local before
    before=$(gallery_count "BU..")
    press 330 312
    release
    gallery_wait "BU.." $(( before + 1 )) 10
    gallery_keys
}

# Fails unless the next keys go to the gallery window (see keys_go_to).
gallery_keys() { keys_go_to Ruloma_Gallery "Ruloma gallery" || die "the gallery does not get the keys"; }

# Alt+F4 closes the focus window; the gallery then ends with exit code 0.
gallery_close() {
    [ -f "$GALLERY_TMP/unread" ] && die "$(cat "$GALLERY_TMP/unread")"
    gallery_keys
    xdotool key alt+F4
    gallery_wait "gallery: end 0" 1 20
    wait_until 20 "gallery.exe to end after its last trace" pid_ended "$GALLERY_PID"
    wait "$GALLERY_PID"
    local code=$?
    GALLERY_PID=""
    [ "$code" -eq 0 ] || die "gallery.exe exited with $code"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    set -uo pipefail
    gallery_start "$1"
    grep -qx "gallery: start" "$GALLERY_TRACE" || die "no start trace"
    # The window is centred on the 1024 x 768 desktop: its client area lies near the middle.
    [ "$GX" -gt 200 ] && [ "$GX" -lt 400 ] && [ "$GY" -gt 150 ] && [ "$GY" -lt 350 ] ||
        die "client origin $GX,$GY is not where a centred 480 x 360 window puts it"
    gallery_close
    grep -q "^$GALLERY_HWND destroy" "$GALLERY_TRACE" || die "no destroy trace"
    echo "gallery opens and closes"
fi
