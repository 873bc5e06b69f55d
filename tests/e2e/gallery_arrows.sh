#!/bin/bash
# Arrow buttons in the gallery under the real pointer: a held arrow steps the
# value at once, again after about 600 ms and then about every 50 ms; release,
# sliding off, and leaving the window stop it.
#   bash gallery_arrows.sh BUILD_DIR
set -uo pipefail
. "$(dirname "$0")/gallery_common.sh"
gallery_start "$1"

UP_X=129 UP_Y=223
DOWN_X=151 DOWN_Y=223
OFF_X=170 OFF_Y=223   # between the arrows: no element there

presses() { gallery_count "gallery: arrow "; }

# Polls until the arrow's picture is (or is no longer) the one given.
arrow_picture_is() {
    local now
    now=$(crop 120 214 19 19)
    if [ "$2" = yes ]; then [ "$now" = "$1" ]; else [ "$now" != "$1" ]; fi
}
wait_arrow_picture() { wait_until 10 "the up arrow's picture (the same one: $2)" arrow_picture_is "$1" "$2"; }

release_and_wait() {
    local before
    before=$(gallery_count "BU..")
    release
    gallery_wait "BU.." $(( before + 1 )) 10
}

# Nothing more arrives during a quiet half second.
expect_quiet() {
    local count
    count=$(presses)
    sleep 0.5
    [ "$(presses)" -eq "$count" ] || die "presses went on after $1: $count then $(presses)"
}

arrow_up=$(crop 120 214 19 19)

# Held still: the first press at once, no repeat before 600 ms, then about one
# every 50 ms. Only the start of the press command bounds how long ago the
# gallery took the press, so the early look counts only when it came within
# 500 ms of that (else it is taken again); the press count is bounded by the
# longest the hold can have lasted.
hold_arrow_up() {
    local seen looked
    c0=$(presses)
    sent=$(now_ms)
    press $UP_X $UP_Y
    gallery_wait "gallery: arrow " $(( c0 + 1 )) 10
    seen=$(now_ms)
    [ $(( seen - sent )) -lt 300 ] && sleep "0.$(printf '%03d' $(( 300 - (seen - sent) )))"
    early=$(presses)
    looked=$(now_ms)
    [ $(( looked - sent )) -lt 500 ]
}
early_looks=0
until hold_arrow_up; do
    early_looks=$(( early_looks + 1 ))
    [ "$early_looks" -lt 5 ] || die "5 looks at the held arrow came later than 500 ms after the press"
    echo "late look at the held arrow ($early_looks), pressing again"
    release_and_wait
    expect_quiet "a late look's release"
done
[ "$early" -eq $(( c0 + 1 )) ] || die "a repeat came within 500 ms of the first press ($(( early - c0 )) presses)"
wait_arrow_picture "$arrow_up" no
sleep 1.3
release_and_wait
longest=$(( $(now_ms) - sent ))
held=$(( $(presses) - c0 ))
most=$(( 2 + (longest - 600) / 40 ))   # ticks at 47 ms or more, some slack
[ "$held" -ge 10 ] && [ "$held" -le "$most" ] ||
    die "$held presses in a hold of 1.6 s to $longest ms, wanted 10 to $most"
others=$(grep -F "gallery: arrow " "$GALLERY_TRACE" | tail -n "$held" | grep -cv "gallery: arrow up")
[ "$others" -eq 0 ] || die "$others presses of the held arrow came out as another arrow"
wait_arrow_picture "$arrow_up" yes
expect_quiet "the release"

# Sliding off stops the repeat once the arrow has let go (its picture is up
# again); sliding back presses again and it resumes.
c0=$(presses)
press $UP_X $UP_Y
gallery_wait "gallery: arrow " $(( c0 + 1 )) 10
at $OFF_X $OFF_Y
wait_arrow_picture "$arrow_up" yes
off=$(presses)
sleep 1
[ "$(presses)" -eq "$off" ] || die "presses came while the pointer was off the arrow"
at $UP_X $(( UP_Y - 2 ))
gallery_wait "gallery: arrow " $(( off + 3 )) 10
# Sliding on to the other arrow moves the repeat to it.
d0=$(gallery_count "gallery: arrow down")
at $DOWN_X $DOWN_Y
gallery_wait "gallery: arrow down" $(( d0 + 3 )) 10
release_and_wait
expect_quiet "the release after sliding"

# Leaving the window with the button held: the next tick lets go of the arrow,
# and its picture is up again while the button is still down.
c0=$(presses)
press $UP_X $UP_Y
gallery_wait "gallery: arrow " $(( c0 + 3 )) 10
at -150 $UP_Y
wait_arrow_picture "$arrow_up" yes
expect_quiet "the pointer left the window"
release
at $OFF_X $OFF_Y

# The value shown is the sum of all steps.
ups=$(gallery_count "gallery: arrow up")
downs=$(gallery_count "gallery: arrow down")
last=$(gallery_last "gallery: arrow " | awk '{print $4}')
[ "$last" -eq $(( ups - downs )) ] || die "value $last after $ups up and $downs down"

gallery_close
echo "arrows repeat while held and stop when let go"
