#!/bin/bash
# The real ruloma.exe under Wine in a decimal-comma format with a German X
# layout, through real X keys: the numeric keypad's decimal key (first measured:
# what it brings to a plain Win32 window), the comma key, the point key, a second
# separator refused, a copy read by another process, pastes, the screen reader's
# texts; then a point format on the same layout (the keypad key types '.') and a
# point format whose Control Panel sDecimal is ",".
#   app_locale.sh BUILD_DIR      (inside the Wine bed: DISPLAY and WINEPREFIX set)
set -uo pipefail
BUILD=$(realpath "${1:?build dir}")
. "$(dirname "$0")/lib/app_probe.sh"
ACCESS_TMP=$LOG
. "$(dirname "$0")/lib/access_probe.sh"

COMMA_FORMAT=de_DE.UTF-8
POINT_FORMAT=en_US.UTF-8
# The bed is left as the script found it, for a bed that runs more scripts
# (tools/flake-check.sh): the bed's own format and layout, no sDecimal override.
restore_bed() {
    bed_locale "$POINT_FORMAT" us
    winebed_set 'HKCU\Control Panel\International' sDecimal . || echo "could not put sDecimal back to ."
    cleanup
}
trap restore_bed EXIT
# use_format FORMAT: every Wine process from here on (the probes too) runs in that
# regional format, on the German layout. A process whose format differs from the
# one the prefix's registry was written for rewrites HKCU\Control Panel\International
# with its own values, which every later process reads as the user's overrides: a
# probe in another format would change the converter's.
use_format() { bed_locale "$1" de || die "cannot switch the bed to $1 on the de layout"; }

# The keypad's decimal key on the de layout (NumLock on: ',' in X).
KEYPAD_KEY=KP_Separator

# screen TEXT MM INCH CARET: the client area shows this, the caret a moved bar.
screen() {
    probe screen RULOMA_EXPECT_TEXT="$1" RULOMA_EXPECT_MM="$2" RULOMA_EXPECT_INCH="$3" \
        RULOMA_EXPECT_CARET="$4" RULOMA_EXPECT_MODE=1 RULOMA_EXPECT_MOVED=1 ||
        fail "after $STEP: wanted \"$1\" -> $2 mm, $3 inch, caret $4"
}
clipboard() { probe clipboard RULOMA_EXPECT_CLIP="$1" || fail "after $STEP: clipboard not \"$1\""; }
setclip() { probe setclip RULOMA_CLIP_TEXT="$1" || fail "cannot set the clipboard to \"$1\""; }

# measure_keypad: the keypad key pressed into the probe's plain window in the
# present format; the converter relies on its WM_KEYDOWN VK_DECIMAL, which the
# de layout follows with ',' when NumLock is on. xdotool presses NumLock around
# a keypad key itself, and Wine's copy of the lock state can trail those
# presses, so the lock state the key came with decides whether a ',' must follow.
measure_keypad() {
    local keys="$LOG/keys.txt"
    : >"$keys"
    bed_spawn "the keys window" env RULOMA_PROBE_LOG="$(winpath "$keys")" \
        wine "$BUILD/tests/probes.exe" keys </dev/null >"$LOG/keys_probe.txt" 2>&1
    local pid=$BED_SPAWNED
    wait_until 30 "the keys window to say ready" grep -q '^ready' "$keys"
    pointer_onto 500 380 && xdotool click 1
    keys_go_to RulomaProbeKeys "probe keys" || { fail "the keys window does not get the keys"; return 1; }
    xdotool key "$KEYPAD_KEY" Escape
    wait_until 30 "the keys window to end at Escape" pid_ended "$pid"
    wait "$pid" || fail "the keys probe ended with $?: $(tail -n 3 "$LOG/keys_probe.txt")"
    local seen
    seen=$(tr -d '\r' <"$keys")
    echo "$LC_ALL, xdotool key $KEYPAD_KEY:" $seen
    grep -qx 'keydown 6E 053 numlock [01]' <<<"$seen" ||
        fail "$LC_ALL: the keypad key did not bring VK_DECIMAL"
    grep -qx 'keydown 6E 053 numlock 1' <<<"$seen" && ! grep -qx 'char 2C' <<<"$seen" &&
        fail "$LC_ALL: the keypad key with NumLock on brought no ','"
}

# start_converter: a converter in the present format, with the keys.
start_converter() {
    converter_start || { fail "no converter window in $LC_ALL"; return 1; }
    click_window converter || { fail "cannot find the converter to click"; return 1; }
    keys_go_to "${CONVERTER_KEYS[@]}" || { fail "the converter does not get the keys"; return 1; }
}
close_converter() { probe close || fail "cannot close the converter"; }

use_format "$COMMA_FORMAT"
measure_keypad
start_converter || die "no converter to type into"
STEP="25, keypad key, 4";   xdotool type --delay 40 25; xdotool key "$KEYPAD_KEY"; xdotool type 4
                            screen "25,4" "645,16" 1 4
STEP="a second separator";  xdotool key comma period "$KEYPAD_KEY"
                            screen "25,4" "645,16" 1 4
STEP="Ctrl+C";              xdotool key ctrl+c; clipboard "645,16"
STEP="the screen reader";   access_probe converter RULOMA_EXPECT_VALUE="25,4" \
                                RULOMA_EXPECT_MM="645,16 mm" RULOMA_EXPECT_INCH="1 inch" ||
                                fail "after $STEP"
STEP="the comma key";       xdotool key Home; xdotool type 1; xdotool key comma; xdotool type 5
                            screen "1,5" "38,1" "0,0590551" 3
STEP="the point key";       xdotool key Home; xdotool type 2; xdotool key period; xdotool type 5
                            screen "2,5" "63,5" "0,0984252" 3
STEP="Ctrl+Shift+C";        xdotool key ctrl+shift+c; clipboard "0,0984252"
STEP="paste 12.7";          xdotool key Home; setclip "12.7"; xdotool key ctrl+v
                            screen "12,7" "322,58" "0,5" 4
STEP="paste 1.234,5";       setclip "1.234,5"; xdotool key Home ctrl+v
                            screen "" 0 0 0
STEP="paste -0,5";          setclip "-0,5"; xdotool key ctrl+v
                            screen "-0,5" "-12,7" "-0,019685" 4
close_converter

# A point format typed on the same German keyboard.
use_format "$POINT_FORMAT"
start_converter || die "no converter to type into"
STEP="point format: 25, keypad key, 4"; xdotool type --delay 40 25; xdotool key "$KEYPAD_KEY"; xdotool type 4
                            screen "25.4" "645.16" 1 4
STEP="point format: the comma key"; xdotool key End comma
                            screen "25.4" "645.16" 1 4
close_converter

# The Control Panel's override, in the prefix before the program starts.
# set_decimal_override: Wine's reg.exe sets sDecimal ","; a run of it that fails is
# the bed's (it is Wine's tool, not the product), repaired by a second run.
set_decimal_override() {
    local attempt status
    for attempt in 1 2; do
        bed_call "$BED_CALL_S" "wine reg add sDecimal" wine reg add \
            'HKCU\Control Panel\International' /v sDecimal /t REG_SZ /d , /f >"$LOG/reg.txt" 2>&1
        status=$?
        [ $status -eq 0 ] && return 0
        [ $attempt -eq 1 ] && bed_repair "wine reg add sDecimal ended with $status" \
            "($(tr -d '\r' <"$LOG/reg.txt" | tail -n 3 | tr '\n' ' ')); running it again"
    done
    fail "cannot set sDecimal (reg ended with $status: $(tr -d '\r' <"$LOG/reg.txt" | tail -n 3 | tr '\n' ' '))"
}
set_decimal_override
start_converter || die "no converter to type into"
STEP="sDecimal ,: 25, keypad key, 4"; xdotool type --delay 40 25; xdotool key "$KEYPAD_KEY"; xdotool type 4
                            screen "25,4" "645,16" 1 4
close_converter

xdotool mousemove 900 700
bed_result app_locale
