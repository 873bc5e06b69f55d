#!/bin/bash
# The README's pictures, made from the real programs: the converter with a
# sample length typed in, under classic frames and under the Windows-10-like
# "modern" profile, and the gallery. Builds what is missing (build/default),
# takes each picture in a fresh private bed of its own (testbed/testbed.sh run:
# Xvfb, Wine prefix, wineserver) and crops it to the window, frame included.
#   tools/pictures.sh [OUT_DIR]          (default docs/; writes converter-classic.png,
#                                         converter-modern.png, gallery.png)
# Inside a bed the script runs itself as:  pictures.sh shoot NAME PNG BUILD_DIR
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
# Length typed into the converter, and what the probe then waits to see.
SAMPLE="25.4" SAMPLE_MM="645.16" SAMPLE_INCH="1"
PICTURES=(converter-classic converter-modern gallery)
# Captures of a window before its picture is taken as settled (0.15 s apart,
# longer than two of the caret's 500 ms blinks).
SETTLE_SHOTS=12

# crop CAPTION PNG: the top-level window captioned so, frame included. Wine
# gives each top-level window an X window of its own, of the window's outer
# size, a child of the desktop's; xdotool counts such a child's offset twice
# (a window centred at 272,204 is said to be at 544,408), xwininfo does not.
crop() {
    local window geometry
    window=$(x_window_of "$1") || return 1
    geometry=$(xwininfo -id "$window" | awk '
        /Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
        /^  Width:/ { w = $NF } /^  Height:/ { h = $NF }
        END { printf "%sx%s+%s+%s", w, h, x, y }')
    xwd -root -display "$DISPLAY" | convert xwd:- -crop "$geometry" +repage "$2"
}

# settle CAPTION PNG: the window once it is painted (two captures in a row
# alike), and of the pictures it then shows (the caret blinks), the darkest:
# the caret drawn, so that each run of an unchanged program writes the same file.
settle() {
    local dir=$LOG/settle shot previous="" best="" best_mean="" mean i
    mkdir -p "$dir"
    for i in $(seq 100); do
        crop "$1" "$dir/now.png" || return 1
        shot=$(identify -format '%#' "$dir/now.png")
        [ "$shot" = "$previous" ] && break
        previous=$shot
        sleep 0.1
    done
    for i in $(seq "$SETTLE_SHOTS"); do
        crop "$1" "$dir/$i.png" || return 1
        mean=$(convert "$dir/$i.png" -colorspace Gray -format '%[fx:mean]' info:)
        if [ -z "$best" ] || awk -v a="$mean" -v b="$best_mean" 'BEGIN { exit !(a < b) }'; then
            best=$dir/$i.png best_mean=$mean
        fi
        sleep 0.15
    done
    # No time stamps in the file: the same pixels give the same bytes.
    convert "$best" -strip -define png:exclude-chunk=date,time "$2"
}

shoot_converter() {
    converter_start || { echo "pictures: the converter's window is not right"; return 1; }
    click_window converter || return 1
    keys_go_to "${CONVERTER_KEYS[@]}" || return 1
    xdotool type --delay 40 "$SAMPLE"
    probe screen RULOMA_EXPECT_TEXT="$SAMPLE" RULOMA_EXPECT_MM="$SAMPLE_MM" \
        RULOMA_EXPECT_INCH="$SAMPLE_INCH" RULOMA_EXPECT_CARET=${#SAMPLE} RULOMA_EXPECT_MODE=1 \
        RULOMA_EXPECT_MOVED=1 || { echo "pictures: the converter does not show $SAMPLE"; return 1; }
    settle Ruloma "$1"
}

shoot_gallery() {
    bed_spawn "the gallery" wine "$BUILD/gallery.exe" </dev/null >/dev/null 2>&1
    wait_until 10 "the gallery's window" x_window_of "Ruloma gallery" >/dev/null 2>&1
    settle "Ruloma gallery" "$1"
}

# In a bed: one picture. The modern profile's clone (its server and files) goes
# when the script ends.
shoot() {
    local name=$1 out=$2
    BUILD=$(realpath "$3")
    . "$ROOT/tests/e2e/lib/app_probe.sh"
    if [ "$name" = converter-modern ]; then
        MODERN="$(dirname "$WINEPREFIX")/wineprefix-modern.$$"
        trap 'cleanup; winebed_leave_modern "$MODERN"' EXIT
        winebed_enter_modern "$RULOMA_TEST_WINEPREFIX-modern" "$MODERN" || exit 1
    fi
    case $name in
        converter-*) shoot_converter "$out" ;;
        gallery) shoot_gallery "$out" ;;
        *) echo "pictures: no picture $name"; exit 2 ;;
    esac
}

if [ "${1:-}" = shoot ]; then
    shoot "${2:?name}" "${3:?png}" "${4:?build dir}"
    exit
fi

OUT=$(realpath -m "${1:-$ROOT/docs}")
BUILD="$ROOT/build/default"
. "$ROOT/testbed/winebed.sh"
# The probes read the converter's pixels and keep each bed's desktop.
ensure_built "$BUILD" ruloma gallery probes || { echo "pictures: build failed"; exit 1; }
template=$(sed -n 's/^RULOMA_TEST_WINEPREFIX:PATH=//p' "$BUILD/CMakeCache.txt")
export RULOMA_TEST_WINEPREFIX=${template:-$BUILD/wineprefix}
bash "$ROOT/testbed/testbed.sh" template "$BUILD" || exit 1
mkdir -p "$OUT"
status=0
for name in "${PICTURES[@]}"; do
    if bash "$ROOT/testbed/testbed.sh" run "$BUILD" "pictures-$name" --fresh \
        bash "$ROOT/tools/pictures.sh" shoot "$name" "$OUT/$name.png" "$BUILD" >"$BUILD/pictures-$name.log" 2>&1; then
        echo "pictures: $OUT/$name.png ($(identify -format '%w x %h' "$OUT/$name.png"))"
    else
        cat "$BUILD/pictures-$name.log"
        echo "pictures: $name failed"
        status=1
    fi
done
exit $status
