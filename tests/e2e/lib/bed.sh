# Sourced by every end-to-end script that clicks or types: the pointer and
# keyboard steps that hold on a loaded machine, and the repair of the one step
# the bed itself drops.
#
# Wine's registry virtual desktop manages no window: Wine moves the X input
# focus itself, stamped with the time of the last X event its thread took. A
# click with no pointer motion carries an old time, and X ignores the request
# when another program has moved the focus since. Win32 then calls the clicked
# window the foreground window while X keys go elsewhere. Each Win32 top-level
# window has an X window of its own, a child of the desktop's X window, named
# by its caption: that is the one X must give the keys to.
# Needs BUILD set when a function runs (the probes are in BUILD/tests).
. "$(dirname "${BASH_SOURCE[0]}")/../../../testbed/winebed.sh"

BED_FOCUS_S=3                    # seconds before X is taken to have dropped a focus request

# pointer_onto X Y: brings the pointer onto the screen point with motion (from a
# nearby point), so the next press is stamped with a fresh time.
pointer_onto() {
    xdotool mousemove --sync $(($1 - 3)) $(($2 - 3)) &&
        xdotool mousemove --sync "$1" "$2"
}

# bed_foreground CLASS: true once Win32's foreground window is of that class
# (the probe waits for it, 10 s at most); prints the probe's failure otherwise.
bed_foreground() { probe foreground RULOMA_EXPECT_CLASS="$1"; }

# x_window_of CAPTION: the X window Wine made for the top-level window captioned so.
x_window_of() {
    local found
    found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null) || return 1
    [ "$(wc -l <<<"$found")" -eq 1 ] || { echo "X windows named '$1': $found" >&2; return 1; }
    echo "$found"
}

x_focus_is() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
x_focus_name() { xdotool getwindowfocus getwindowname 2>/dev/null || echo "(none)"; }

# keys_go_to CLASS CAPTION: the window that gets the next keys is Win32's
# foreground window (of CLASS) and holds the X focus. Only Win32 decides whether
# the product did its part: when it names another window this fails, and nothing
# is repaired. When Win32 is right and X has dropped the focus request, the bed
# is repaired (counted and printed) and both are checked again.
keys_go_to() {
    local class=$1 caption=$2 window
    bed_foreground "$class" || { echo "Win32 foreground is not of class $class"; return 1; }
    window=$(x_window_of "$caption") || { echo "no X window '$caption'"; return 1; }
    bed_poll "$BED_FOCUS_S" x_focus_is "$window" && return 0
    bed_repair "Win32 has '$caption' ($class) in the foreground, X focus is on" \
        "'$(x_focus_name)'; xdotool windowfocus --sync $window"
    timeout 10 xdotool windowfocus --sync "$window" || { echo "the repair failed"; return 1; }
    bed_foreground "$class" || { echo "Win32 foreground moved during the repair"; return 1; }
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ] ||
        { echo "X focus is on '$(x_focus_name)' after the repair"; return 1; }
}

# x_window_at CAPTION LEFT TOP: the X window of that caption has its corner there.
x_window_at() {
    local window
    window=$(x_window_of "$1") || return 1
    xwininfo -id "$window" 2>/dev/null |
        awk -v x="$2" -v y="$3" '/Absolute upper-left X/ {ax = $NF} /Absolute upper-left Y/ {ay = $NF}
            END {exit !(ax == x && ay == y)}'
}

# viewer_park: the trace viewer's window goes to the screen's bottom-right
# corner (probe park), where it covers no window under test, and this returns
# once X has it there too. Wine's X requests from the viewer's process can
# reach X after those of a program started later, so X may stack the viewer
# above that program's window while Win32 has it below: clicks and screen reads
# there would reach the viewer.
viewer_park() {
    local left top
    probe park || { echo "the trace viewer could not be moved"; return 1; }
    read -r left top < <(tr -d '\r' <"$PROBE_OUT" | awk '$1 == "viewer" {print $2, $3}')
    [ -n "$top" ] || { echo "probe park did not say where the viewer went"; return 1; }
    wait_until 10 "the trace viewer's X window at $left,$top" x_window_at "Ruloma trace viewer" "$left" "$top"
}
