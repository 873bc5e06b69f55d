#!/bin/bash
# The gallery's toggle, check boxes and radio group (which the gallery switches
# itself), its disabled copies, and the focus mark moved with Tab.
#   bash gallery_switches.sh BUILD_DIR
set -uo pipefail
. "$(dirname "$0")/gallery_common.sh"
gallery_start "$1"

# Polls until the latest text with the string is the one wanted. The toolkit
# traces a release before the gallery handles it, so what the click changed
# may reach the trace file a moment after the "BU.." a tap waits for.
expect_last() {
    bed_poll 10 last_is "$1" "$2" && return 0
    echo "last '$1' text is '$(gallery_last "$1")', wanted '$2'"
    bed_hung 10 "the last '$1' text to be '$2'"
}
last_is() { [ "$(gallery_last "$1")" = "$2" ]; }
picture_is() { [ "$(crop "${@:3}")" "$1" "$2" ]; }

# Polls until a client rectangle's picture differs from the one given.
wait_changed() { wait_until 10 "a change in the picture at ${*:2}" picture_is != "$@"; }

# The toggle latches at each click.
tap 50 52
expect_last "gallery: toggle" "gallery: toggle 1"
tap 70 52
expect_last "gallery: toggle" "gallery: toggle 0"

# Check boxes flip; the picture shows it.
bold=$(crop 12 112 100 20)
tap 30 122
expect_last "gallery: check" "gallery: check Bold 1"
wait_changed "$bold" 12 112 100 20
tap 40 142
expect_last "gallery: check" "gallery: check Italic 0"

# Radio buttons: one of the group at a time; the swatch follows.
swatch=$(crop 12 262 100 40)
tap 150 142
expect_last "gallery: radio" "gallery: radio Shadow"
wait_changed "$swatch" 12 262 100 40
tap 140 162
expect_last "gallery: radio" "gallery: radio Dark"

# Disabled copies are never hit: the press reports no element at all.
for spot in "30 162" "170 80" "170 52" "150 182" "189 223"; do
    before=$(gallery_count "BD..-1")
    tap $spot
    [ "$(gallery_count "BD..-1")" -eq $(( before + 1 )) ] || die "a disabled element at $spot was hit"
done
[ "$(gallery_count "gallery: check Disabled")" -eq 0 ] || die "the disabled check box switched"
[ "$(gallery_count "gallery: radio Disabled")" -eq 0 ] || die "the disabled radio button switched"

# Polls until a client rectangle's picture is the one given again.
wait_restored() { wait_until 10 "the picture at ${*:2} to come back" picture_is = "$@"; }

# Tab walks the focusable elements in list order and wraps; Shift+Tab goes back.
click_me=$(crop 12 12 100 24)
# A check box's focus mark reaches above it: take the rows around it too.
bold_unfocused=$(crop 12 108 100 26)
expected=("Click me" "Reset" "Toggle" "Bold" "Italic" "Nested..." "Text view" "Click me")
gallery_keys
for name in "${expected[@]}"; do
    before=$(gallery_count "gallery: focus")
    xdotool key Tab
    gallery_wait "gallery: focus" $(( before + 1 )) 10
    expect_last "gallery: focus" "gallery: focus $name"
done
wait_changed "$click_me" 12 12 100 24
# The focus has passed the check box: no trace of its mark is left.
wait_restored "$bold_unfocused" 12 108 100 26
before=$(gallery_count "gallery: focus")
xdotool key shift+Tab
gallery_wait "gallery: focus" $(( before + 1 )) 10
expect_last "gallery: focus" "gallery: focus Text view"

# Space clicks the focus element.
for step in 1 2 3; do
    before=$(gallery_count "gallery: focus")
    xdotool key Tab
    gallery_wait "gallery: focus" $(( before + 1 )) 10
done
expect_last "gallery: focus" "gallery: focus Toggle"
xdotool key space
gallery_wait "gallery: toggle" 3 10
expect_last "gallery: toggle" "gallery: toggle 1"

gallery_close
echo "toggle, check boxes, radio group and focus behave"
