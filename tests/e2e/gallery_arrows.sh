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
wait_arrow_picture() {
    local want=$1 same=$2 start
    start=$(now_ms)
    while :; do
        local now
        now=$(crop 120 214 19 19)
        if [ "$same" = yes ] && [ "$now" = "$want" ]; then return 0; fi
        if [ "$same" = no ] && [ "$now" != "$want" ]; then return 0; fi
        [ $(( $(now_ms) - start )) -ge 10000 ] && fail "the up arrow's picture did not change ($same)"
        sleep 0.05
    done
}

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
    [ "$(presses)" -eq "$count" ] || fail "presses went on after $1: $count then $(presses)"
}

arrow_up=$(crop 120 214 19 19)

# Held still for 1.6 s.
c0=$(presses)
press $UP_X $UP_Y
gallery_wait "gallery: arrow " $(( c0 + 1 )) 10
wait_arrow_picture "$arrow_up" no
sleep 0.3
[ "$(presses)" -eq $(( c0 + 1 )) ] || fail "a repeat came within 300 ms of the first press"
sleep 1.3
release_and_wait
held=$(( $(presses) - c0 ))
[ "$held" -ge 10 ] && [ "$held" -le 30 ] || fail "$held presses in 1.6 s, wanted 10 to 30"
others=$(grep -F "gallery: arrow " "$GALLERY_TRACE" | tail -n "$held" | grep -cv "gallery: arrow up")
[ "$others" -eq 0 ] || fail "$others presses of the held arrow came out as another arrow"
wait_arrow_picture "$arrow_up" yes
expect_quiet "the release"

# Sliding off stops the repeat; sliding back presses again and it resumes.
c0=$(presses)
press $UP_X $UP_Y
gallery_wait "gallery: arrow " $(( c0 + 1 )) 10
at $OFF_X $OFF_Y
wait_arrow_picture "$arrow_up" yes
sleep 1
[ "$(presses)" -eq $(( c0 + 1 )) ] || fail "presses came while the pointer was off the arrow"
at $UP_X $(( UP_Y - 2 ))
gallery_wait "gallery: arrow " $(( c0 + 4 )) 10
# Sliding on to the other arrow moves the repeat to it.
d0=$(gallery_count "gallery: arrow down")
at $DOWN_X $DOWN_Y
gallery_wait "gallery: arrow down" $(( d0 + 3 )) 10
release_and_wait
expect_quiet "the release after sliding"

# Leaving the window with the button held: the next tick lets go of the arrow.
c0=$(presses)
press $UP_X $UP_Y
gallery_wait "gallery: arrow " $(( c0 + 3 )) 10
at -150 $UP_Y
sleep 0.3
expect_quiet "the pointer left the window"
release
at $OFF_X $OFF_Y
wait_arrow_picture "$arrow_up" yes

# The value shown is the sum of all steps.
ups=$(gallery_count "gallery: arrow up")
downs=$(gallery_count "gallery: arrow down")
last=$(gallery_last "gallery: arrow " | awk '{print $4}')
[ "$last" -eq $(( ups - downs )) ] || fail "value $last after $ups up and $downs down"

gallery_close
echo "arrows repeat while held and stop when let go"
