#!/bin/bash
# The gallery read by a screen reader in another process while the real X pointer
# and keyboard drive it: the whole tree (every kind, the disabled ones, the nested
# frame) against the gallery's layout, the events a WinEvent hook sees for Tab,
# clicks and scrolling, resolved by AccessibleObjectFromEvent, and a default action
# that clicks as the pointer does.
#   bash access_gallery.sh BUILD_DIR      (inside the Wine bed: DISPLAY, WINEPREFIX set)
set -uo pipefail
. "$(dirname "$0")/gallery_common.sh"
BUILD=$(realpath "${1:?build dir}")
ACCESS_TMP=$(mktemp -d /tmp/access-e2e.XXXXXX)
. "$(dirname "$0")/lib/access_probe.sh"
[ -f "$ACCESS_PROBE" ] || { echo "missing $ACCESS_PROBE"; exit 1; }
PROBE_OUT="$ACCESS_TMP/probe.txt"
trap 'listener_stop; gallery_cleanup; rm -rf "$ACCESS_TMP"' EXIT

listener_start Ruloma_Gallery
gallery_start "$1"
access_probe gallery || die "the gallery's tree as it starts"

# Tab puts the focus mark on the first button: one FOCUS event for it.
gallery_keys
xdotool key Tab
gallery_wait "gallery: focus Click me" 1
events_wait "FOCUS 1 Click me" 1

# A push click is two state changes (pressed, released); the label's text a name change.
click_traced "gallery: clicks 1" 62 24
events_wait "STATECHANGE 1 Click me" 2
events_wait "NAMECHANGE 5 Clicks: 1" 1
[ "$(events_count "STATECHANGE 1 Click me")" -eq 2 ] || die "more than two state changes for one click"
click_traced "gallery: check Bold 1" 62 122
events_wait "STATECHANGE 7 Bold" 1

# The default action presses as a click does: the same traces, the same count.
downs=$(gallery_count "BD..1") ups=$(gallery_count "BU..1")
access_probe action RULOMA_ACCESS_NAME="Click me" || die "accDoDefaultAction on Click me"
gallery_wait "gallery: clicks 2" 1
[ "$(gallery_count "BD..1")" -eq $((downs + 1)) ] && [ "$(gallery_count "BU..1")" -eq $((ups + 1)) ] ||
    die "the default action did not trace one button-down and one button-up on Click me"
events_wait "NAMECHANGE 5 Clicks: 2" 1

# The scroll bar's value follows the view: one line of 28 is 4 %.
click_traced "gallery: vscroll 1" 451 194
events_wait "VALUECHANGE 24 Vertical=4" 1

# Back to the start, then the tree again, with the focus mark on Click me.
click_traced "gallery: check Bold 0" 62 122
click_traced "gallery: clicks 0" 170 24
click_traced "gallery: vscroll 0" 451 13
access_probe gallery RULOMA_EXPECT_FOCUS="Click me" || die "the gallery's tree after the clicks"

# The nested frame is a tree of its own.
click_traced "gallery: nested origin" 170 274
access_probe nested || die "the nested frame's tree"
# A reader that keeps the nested frame's object past its close gets CO_E_OBJNOTCONNECTED.
(PROBE_OUT="$ACCESS_TMP/hold.txt" access_probe hold RULOMA_ACCESS_LOG="$(winpath "$ACCESS_TMP/held.txt")") &
HOLD_PID=$!
wait_until 10 "the holding probe to take the nested frame's object" test -s "$ACCESS_TMP/held.txt"
keys_go_to Ruloma_GalleryNested "Nested frame" || die "the nested frame does not get the keys"
xdotool key Escape
gallery_wait "gallery: nested closed" 1
wait "$HOLD_PID" || die "an object held past its window's close"

listener_stop
gallery_close
echo "access_gallery: passed"
