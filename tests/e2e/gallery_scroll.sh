#!/bin/bash
# The gallery's scroll bars under the real pointer: arrows step a line (or a
# column), the track a page, a held track pages up to the pointer, the thumb
# drags the view; the horizontal bar does the same along x.
#   bash gallery_scroll.sh BUILD_DIR
set -uo pipefail
. "$(dirname "$0")/gallery_common.sh"
gallery_start "$1"

# Vertical bar at (442, 4), 200 long: 40 lines, 12 in view, thumb travel 142 rows.
VX=451
# Horizontal bar at (236, 204), 206 long: 64 columns, 25 in view, travel 148 columns.
HY=213

view_picture() { crop 238 6 202 196; }
last_view() { gallery_last "gallery: $1 " | awk '{print $3}'; }

# Polls until the bar's latest view start lies in lo to hi.
expect_view() {
    bed_poll 10 view_within "$1" "$2" "$3" && return 0
    echo "$1 view is '$(last_view "$1")' after $4, wanted $2 to $3"
    bed_hung 10 "the $1 view after $4"
}
view_within() {
    local got
    got=$(last_view "$1")
    [ -n "$got" ] && [ "$got" -ge "$2" ] && [ "$got" -le "$3" ]
}

top_picture=$(view_picture)

# Lines: second arrow down one, first arrow back up.
tap $VX 194
expect_view vscroll 1 1 "the second arrow"
tap $VX 12
expect_view vscroll 0 0 "the first arrow"

# Pages: the track after the thumb (rows 84 to 184 now).
tap $VX 150
expect_view vscroll 12 12 "the track after the thumb"
# Held low on the track, the view pages on until the thumb reaches the pointer.
press $VX 180
gallery_wait "gallery: vscroll 28" 1 10
release
tap $VX 60
expect_view vscroll 16 16 "the track before the thumb"
[ "$(view_picture)" != "$top_picture" ] || die "the text view was not repainted"

# The thumb (rows 79 to 140 at view 16) follows the pointer while held.
press $VX 110
at $VX 125
at $VX 140
expect_view vscroll 22 26 "dragging the thumb 30 rows down"
at $VX 180
expect_view vscroll 28 28 "dragging the thumb to the bottom"
at $VX 90
at $VX 60
release
expect_view vscroll 1 3 "dragging the thumb back up"

# Off the bar with the button held lets go of the thumb: moving back moves nothing.
views=$(gallery_count "gallery: vscroll ")
before=$(gallery_count "BU..")
press $VX 40
at_kept 420 40
at $VX 120
release
gallery_wait "BU.." $(( before + 1 )) 10
[ "$(gallery_count "gallery: vscroll ")" -eq "$views" ] || die "the thumb moved after the pointer left the bar"

# The horizontal bar: arrows, track, thumb, and a held arrow repeating.
side_picture=$(view_picture)
tap 432 $HY
expect_view hscroll 1 1 "the right arrow"
tap 245 $HY
expect_view hscroll 0 0 "the left arrow"
tap 380 $HY
expect_view hscroll 25 25 "the track right of the thumb"
press 350 $HY
at 330 $HY
at 300 $HY
release
expect_view hscroll 2 4 "dragging the thumb left"
[ "$(view_picture)" != "$side_picture" ] || die "the text view did not scroll sideways"
steps=$(gallery_count "gallery: hscroll ")
press 432 $HY
gallery_wait "gallery: hscroll " $(( steps + 6 )) 10
release
expect_view hscroll 9 39 "holding the right arrow"

gallery_close
echo "scroll bars step, page and drag the text view"
