#!/bin/bash
# Copy and paste in the real ruloma.exe under Wine, through the real X pointer
# and keyboard, against the real clipboard read and written by a probe in
# another process: Ctrl+C, Ctrl+Shift+C, Ctrl+V, Shift+Insert, the popup menu
# from a right click, Shift+F10 and the Menu key; refused pastes beep once each
# and nothing else beeps (X bells counted); while another process holds the
# clipboard open, a brief hold is waited out and a lasting one refuses the copy
# or paste with one beep; after the menu the caret is where it was, Escape still
# hands the activation back, the window stays topmost.
#   app_clipboard.sh BUILD_DIR      (inside the Wine bed: DISPLAY and WINEPREFIX set)
set -uo pipefail
BUILD=$(realpath "${1:?build dir}")
. "$(dirname "$0")/lib/app_probe.sh"
BELLS="$LOG/bells.txt"

# Counts the X keyboard bells (XkbBellNotify), which is what MessageBeep rings
# under Wine; writes the count to the file named by argv[1] after each one.
cat >"$LOG/bells.py" <<'PY'
import ctypes, ctypes.util, sys
x = ctypes.CDLL(ctypes.util.find_library("X11"))
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XkbQueryExtension.argtypes = [ctypes.c_void_p] + [ctypes.POINTER(ctypes.c_int)] * 5
x.XkbSelectEvents.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
display = x.XOpenDisplay(None)
ints = [ctypes.c_int(v) for v in (0, 0, 0, 1, 0)]
if not display or not x.XkbQueryExtension(display, *[ctypes.byref(i) for i in ints]):
    sys.exit("no display with XKB")
XKB_USE_CORE_KBD, XKB_BELL_NOTIFY, XKB_BELL_NOTIFY_MASK = 0x100, 8, 1 << 8
x.XkbSelectEvents(display, XKB_USE_CORE_KBD, XKB_BELL_NOTIFY_MASK, XKB_BELL_NOTIFY_MASK)
event = (ctypes.c_long * 24)()
count = 0
open(sys.argv[1], "w").write("0\n")
while True:
    x.XNextEvent(display, event)
    kind = ctypes.c_int.from_buffer(event, 0).value
    xkb_kind = ctypes.c_int.from_buffer(event, 40).value  # XkbAnyEvent.xkb_type
    if kind == ints[1].value and xkb_kind == XKB_BELL_NOTIFY:
        count += 1
        open(sys.argv[1], "w").write("%d\n" % count)
PY

# bells_are N: the bell count becomes N (waits up to 5 s) and stays N for 0.5 s.
bells_are() {
    bed_poll 5 bells_now "$1"
    sleep 0.5  # a late extra bell would show here
    local seen
    seen=$(cat "$BELLS" 2>/dev/null)
    [ "$seen" = "$1" ] || { fail "after $STEP: $seen beeps, wanted $1"; return 1; }
}

bells_now() { [ "$(cat "$BELLS" 2>/dev/null)" = "$1" ]; }

# screen TEXT MM INCH CARET MODE MOVED: the client area shows this, caret included.
screen() {
    probe screen RULOMA_EXPECT_TEXT="$1" RULOMA_EXPECT_MM="$2" RULOMA_EXPECT_INCH="$3" \
        RULOMA_EXPECT_CARET="$4" RULOMA_EXPECT_MODE="$5" RULOMA_EXPECT_MOVED="$6" ||
        fail "after $STEP: wanted \"$1\" -> $2 mm, $3 inch, caret $4 mode $5"
}
clipboard() { probe clipboard RULOMA_EXPECT_CLIP="$1" || fail "after $STEP: clipboard not \"$1\""; }
setclip() { probe setclip RULOMA_CLIP_TEXT="$1" RULOMA_CLIP_FORMAT="${2:-unicode}" ||
    fail "cannot set the clipboard to \"$1\""; }
# menu_then KEYS...: a popup menu is open; the keys go to it; it closes.
menu_then() {
    probe menu RULOMA_EXPECT_MENU=1 || { fail "after $STEP: no popup menu"; return 1; }
    xdotool key "$@"
    probe menu RULOMA_EXPECT_MENU=0 || fail "after $STEP: the menu stays open"
}
# Right click into the converter's client area, the pointer moved there first.
right_click_converter() {
    probe where || return 1
    read -r _ left top right bottom _ < <(grep "^converter " "$PROBE_OUT" | tr -d '\r')
    xdotool mousemove --sync $(((left + right) / 2)) $((bottom - 20)) click 3
}

# Before keys are sent: the converter is Win32's foreground window (else the
# product failed) and holds the X focus (else the bed is repaired; keys_go_to).
keys_to_converter() {
    keys_go_to "${CONVERTER_KEYS[@]}" || { fail "before $STEP: the converter does not get the keys"; return 1; }
}

# hold_clipboard [VAR=value ...]: a probe in another process opens the clipboard
# (Probe.Hold) and keeps it; returns once it holds it.
hold_clipboard() {
    local attempt status
    for attempt in 1 2; do
        # Emptied here, not by the background job's redirection, which may come too
        # late: the last holder's "held" would then be taken for this one's.
        : >"$LOG/hold.txt"
        env WINEDEBUG=err+all RULOMA_PROBE_WAIT_MS=60000 "$@" timeout -k 5 "$BED_PROGRAM_S" \
            wine "$BUILD/tests/probes.exe" hold </dev/null >"$LOG/hold.txt" 2>&1 &
        HOLD=$!
        PIDS+=($HOLD)
        hold_says held 30 quiet && return 0
        # A holder that ended before its first line never ran: the bed's failure.
        pid_ended "$HOLD" && ! grep -aq '^probe hold: start' "$LOG/hold.txt" || break
        wait "$HOLD"
        status=$?
        [ $attempt -eq 1 ] && bed_repair "the clipboard holder ended with $status before it started" \
            "(it said: $(tr -d '\r' <"$LOG/hold.txt" | tail -n 3 | tr '\n' ' ')); starting it again"
    done
    hold_says held 0
}
# hold_says LINE [SECONDS] [quiet]: the holder has printed LINE (waits up to
# SECONDS, 10 by default, or until it ends); else fails, unless quiet.
hold_said() { grep -aq "^$1" "$LOG/hold.txt" || pid_ended "$HOLD"; }
hold_says() {
    bed_poll "${2:-10}" hold_said "$1" && grep -aq "^$1" "$LOG/hold.txt" && return 0
    [ -n "${3:-}" ] && return 1
    local state="still running"
    pid_ended "$HOLD" && state="ended"
    fail "during $STEP: the clipboard holder ($state) did not say \"$1\": $(tail -n 3 "$LOG/hold.txt")"
    return 1
}
# hold_ends: the holder let the clipboard go, and its checks passed.
hold_ends() {
    wait "$HOLD"
    local status=$?
    if [ $status -ne 0 ] || ! grep -aq '^probe hold: passed' "$LOG/hold.txt"; then
        fail "after $STEP: the clipboard holder ended with $status: $(tail -n 5 "$LOG/hold.txt")"
        return 1
    fi
    echo "$STEP: $(grep '^held the clipboard' "$LOG/hold.txt" | tr -d '\r')"
}
# key_while_held KEY HOLD_MS: presses Ctrl+KEY while another process holds the
# clipboard, which it lets go HOLD_MS after it saw the key down.
key_while_held() {
    hold_clipboard RULOMA_HOLD_KEY="$(printf %d "'${1^^}")" RULOMA_HOLD_MS="$2" || return 1
    xdotool keydown ctrl "$1"
    hold_says "key down"
    xdotool keyup "$1" ctrl
    hold_ends
}
# key_until_released KEY: presses Ctrl+KEY while another process holds the
# clipboard; it keeps holding it until the script releases it.
key_until_released() {
    hold_clipboard || return 1
    xdotool key "ctrl+$1"
}
release_clipboard() { probe release || fail "cannot release the clipboard"; hold_ends; }

bed_spawn "the bell counter" python3 "$LOG/bells.py" "$BELLS"
# The other program's window is there before the converter, so the converter
# knows where Escape hands the activation back from its start (Wine sends no
# EVENT_SYSTEM_FOREGROUND; see app_focus.sh), then a click gives it the activation.
other_start || fail "the other window is not foreground"
keys_go_to RulomaProbeOther "probe other" || fail "the other window does not hold the focus"
converter_start || fail "no converter window"
click_window other || fail "cannot find the other window to click"
keys_go_to RulomaProbeOther "probe other" || fail "the click did not give the other window the keys"
click_window converter || fail "cannot find the converter to click"
STEP="the activating click"; keys_to_converter

STEP="typing 25.4";        xdotool type --delay 40 "25.4"
                           screen "25.4" 645.16 1 4 1 1
STEP="Ctrl+C";             xdotool key ctrl+c;        clipboard "645.16"
STEP="Ctrl+Shift+C";       xdotool key ctrl+shift+c;  clipboard "1"
STEP="right click, Copy";  setclip "x"; right_click_converter; menu_then c; clipboard "645.16"
STEP="Shift+F10, inch";    setclip "x"; xdotool key shift+F10; menu_then i; clipboard "1"
STEP="after the menus";    screen "25.4" 645.16 1 4 1 1
STEP="no beep so far";     bells_are 0

STEP="Ctrl+V of blanks around -12.5"; keys_to_converter; xdotool key Home; setclip "  -12.5 "; xdotool key ctrl+v
                           screen "-12.5" -317.5 -0.492126 5 1 1
STEP="Shift+Insert of ANSI 3"; xdotool key Left Left; setclip "3" ansi; xdotool key shift+Insert
                           screen "-123.5" -3136.9 -4.8622 4 1 1
STEP="Menu key, Paste 7";  setclip "7"; xdotool key Menu; menu_then p
                           screen "-1237.5" -31432.5 -48.7205 5 1 1
STEP="accepted pastes";    bells_are 0

STEP="paste 1,5";          keys_to_converter; setclip "1,5"; xdotool key ctrl+v; bells_are 1
STEP="paste 25.4 mm";      setclip "25.4 mm"; xdotool key ctrl+v; bells_are 2
STEP="paste no text";      setclip "x" none; xdotool key shift+Insert; bells_are 3
STEP="refused pastes";     screen "-1237.5" -31432.5 -48.7205 5 1 1

# Another program holds the clipboard: a brief hold (300 ms from the key) is waited
# out without a sign; one that outlasts the converter's patience beeps once, and
# the clipboard and the line stay as they were.
STEP="Ctrl+C, clipboard held 300 ms"; keys_to_converter; setclip "x"; key_while_held c 300
                           clipboard "-31432.5"
STEP="Ctrl+V, clipboard held 300 ms"; xdotool key Home; setclip "2"; key_while_held v 300
                           screen "2" 50.8 0.0787402 1 1 1
STEP="brief holds";        bells_are 3
STEP="Ctrl+C, clipboard held on"; setclip "x"; key_until_released c; bells_are 4
                           screen "2" 50.8 0.0787402 1 1 1; release_clipboard; clipboard "x"
STEP="Ctrl+V, clipboard held on"; setclip "3"; key_until_released v; bells_are 5
                           release_clipboard; screen "2" 50.8 0.0787402 1 1 1; clipboard "3"

STEP="Shift+F10, Escape, Escape"; xdotool key shift+F10; menu_then Escape
                           screen "2" 50.8 0.0787402 1 1 1
                           keys_to_converter; xdotool key Escape
probe foreground RULOMA_EXPECT_CLASS=RulomaProbeOther || fail "Escape after the menu kept the activation"
probe window || fail "the converter is not topmost (or not alone) after the menus"
STEP="the whole run";      bells_are 5
echo "beeps: $(cat "$BELLS") (the three refused pastes, the copy and the paste the held clipboard refused)"

probe close || fail "cannot close the converter"
# The pointer leaves the converter's spot, so the next script's first click moves it.
xdotool mousemove 900 700
bed_result app_clipboard
