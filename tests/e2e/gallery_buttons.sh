#!/bin/bash
# Push buttons in the gallery count a click only when the left button is
# released over the button it went down on; a nested frame keeps the gallery
# from taking clicks while it runs.
#   bash gallery_buttons.sh BUILD_DIR
set -uo pipefail
. "$(dirname "$0")/gallery_common.sh"
gallery_start "$1"

CLICK_X=62 CLICK_Y=24      # "Click me"
NESTED_X=170 NESTED_Y=274  # "Nested..."
EMPTY_X=330 EMPTY_Y=312    # no element there

# The next count the gallery traces must be exactly this one; a click that should
# not have counted would have been traced before it.
expect_next_count() {
    local texts
    gallery_wait "gallery: clicks" "$1" 10
    texts=$(grep -F "gallery: clicks" "$GALLERY_TRACE" | sed -n "${1}p")
    [ "$texts" = "gallery: clicks $2" ] || die "count text $1 is '$texts', wanted 'gallery: clicks $2' ($3)"
}

# A plain click counts, and the label's pixels change with it.
label_before=$(crop 12 70 100 20)
click $(( CLICK_X - 20 )) $CLICK_Y
expect_next_count 1 1 "plain click"
[ "$(crop 12 70 100 20)" != "$label_before" ] || die "the clicks label was not repainted"

# Press, slide off onto an empty spot, release there: no click.
press $CLICK_X $CLICK_Y
at $EMPTY_X $EMPTY_Y
release
click $(( CLICK_X + 20 )) $CLICK_Y
expect_next_count 2 2 "slide off and release elsewhere"

# Press, slide off and back, release over the button: a click.
press $(( CLICK_X - 30 )) $CLICK_Y
at_kept $EMPTY_X $EMPTY_Y
at $(( CLICK_X - 10 )) $CLICK_Y
release
expect_next_count 3 3 "slide off and back"

# Press, leave the window with the button held and release outside it: the
# gallery never sees the release, and the next move without the button ends the press.
press $(( CLICK_X + 30 )) $CLICK_Y
at -150 200
release
at_kept $EMPTY_X $EMPTY_Y
at_kept $(( CLICK_X + 5 )) $(( CLICK_Y + 2 ))
at $EMPTY_X $EMPTY_Y
click $(( CLICK_X + 15 )) $CLICK_Y
expect_next_count 4 4 "release outside the window"

# The nested frame: clicks on the gallery neither reach it nor count.
click $NESTED_X $NESTED_Y
gallery_wait "gallery: nested origin" 1 20
read -r NX NY < <(gallery_last "gallery: nested origin" | awk '{print $4, $5}')
outer_presses=$(gallery_count "$GALLERY_HWND button")
press $(( CLICK_X - 25 )) $(( CLICK_Y - 5 ))
release
press $(( CLICK_X + 25 )) $(( CLICK_Y + 5 ))
release
# A click inside the nested frame does count there, and comes after the two above.
OX=$NX OY=$NY click 58 74
gallery_wait "gallery: nested clicks 1" 1 10
[ "$(gallery_count "$GALLERY_HWND button")" -eq "$outer_presses" ] ||
    die "a press on the gallery got through while the nested frame ran"
[ "$(gallery_count "gallery: clicks")" -eq 4 ] || die "a click counted while the nested frame ran"
OX=$NX OY=$NY click 200 74
gallery_wait "gallery: nested closed 0" 1 10

# Once the nested frame is gone, the gallery takes clicks again.
click $(( CLICK_X - 35 )) $(( CLICK_Y - 3 ))
expect_next_count 5 5 "after the nested frame closed"

gallery_close
echo "push buttons count only clicks released over them"
