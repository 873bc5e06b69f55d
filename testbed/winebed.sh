# The one shell library of the beds, the tools and the end-to-end scripts:
# private Xvfb displays and Wine prefixes (never the user's own ~/.wine), every
# wine call and every wait with a time bound, one way to fail.
#
#   Failing        fail TEXT (counted, the script goes on; BED_FAILURES), die TEXT
#                  (counted and the script ends; BED_ON_DIE names a function that
#                  prints what the script knows first)
#   Bounds         bed_call SECONDS WHAT CMD.. (CMD ended after SECONDS: the bed hangs),
#                  bed_spawn WHAT CMD.. (a program in the background, ended after
#                  BED_PROGRAM_S), wait_until SECONDS WHAT CMD.. (polls CMD), and
#                  bed_hung SECONDS WHAT: prints "timed out after Ns waiting for WHAT",
#                  the threads of the bed's programs (winedbg "bt all"), ends them
#                  and the script: one hang costs its own bound and no more
#   Probes         probe MODE [VAR=value ..], access_probe MODE [VAR=value ..]
#                  (tests/probes/probe.h; output in PROBE_OUT)
#   Programs       converter_start, ensure_built BUILD [TARGET ..]
#   Locale         every bed runs Wine with LANG=en_US.UTF-8 (no LC_*) and the X layout us;
#                  bed_locale LOCALE LAYOUT switches the wine calls that follow
#                  (and the display's layout) to another, e.g. bed_locale de_DE.UTF-8 de
#   Beds           winebed_start PREFIX [use-own-display], winebed_stop,
#                  winebed_warm (server and warm-up),
#                  winebed_serve BUILD READY (server, warm-up, desktop keeper)
#   Bed repairs    bed_repair TEXT: a failure of the bed, not of the product, that the
#                  script repaired; counted (BED_REPAIRS) and printed as "bed repair: .."

BED_FAILURES=0       # fail and die calls so far
BED_REPAIRS=0        # bed repairs so far, printed by bed_summary
BED_ON_DIE=""        # function die runs before it ends the script
BED_PROGRAM_S=300    # seconds a program started in the background may live
BED_CALL_S=60        # seconds of one wine call that is neither a probe nor a program
BED_PREFIX_S=180     # seconds of the one-time set-up of a prefix (wineboot -i)
BED_PROBE_S=90       # seconds of one probe run: a backstop behind its own step bounds (30 s, 70 s at most)
BED_BACKTRACE_S=30   # seconds winedbg may take to print the threads
PROBE_HUNG_EXIT=71   # a probe whose own watchdog ended a step (tests/probes/probe.h)
BED_LOCALE=en_US.UTF-8  # the locale of every bed unless bed_locale says otherwise
BED_LAYOUT=us           # the X keyboard layout of every bed's display

fail() { echo "FAIL: $*"; BED_FAILURES=$((BED_FAILURES + 1)); }
die() {
    fail "$@"
    [ -n "$BED_ON_DIE" ] && "$BED_ON_DIE"
    exit 1
}
bed_repair() { BED_REPAIRS=$((BED_REPAIRS + 1)); echo "bed repair: $*"; }
bed_summary() { echo "bed repairs: $BED_REPAIRS"; }
# bed_result NAME: the script's last line and exit status.
bed_result() {
    bed_summary
    if [ "$BED_FAILURES" -eq 0 ]; then echo "$1: passed"; exit 0; fi
    echo "$1: $BED_FAILURES failure(s)"
    exit 1
}

# ---- bounds ----------------------------------------------------------------------------

# The threads of every program of the bed's server, as winedbg prints them.
bed_backtraces() {
    [ -n "${WINEPREFIX:-}" ] || return 0
    echo "---- threads of the bed's programs (winedbg bt all)"
    timeout -k 5 "$BED_BACKTRACE_S" winedbg --command "bt all" </dev/null 2>&1 | tr -d '\r' |
        grep -v '^fixme:' | head -n 400
    echo "----"
}

# Every program of the bed ends (its server with them). A bed that serves one
# script alone (testbed.sh run --fresh, the tools' own prefixes) starts again
# with the next wine call.
bed_end_programs() {
    [ -n "${WINEPREFIX:-}" ] || return 0
    timeout -k 5 20 wineserver -k >/dev/null 2>&1
}

bed_hung() {
    echo "FAIL: timed out after $1s waiting for $2"
    BED_FAILURES=$((BED_FAILURES + 1))
    bed_backtraces
    bed_end_programs
    [ -n "$BED_ON_DIE" ] && "$BED_ON_DIE"
    exit 1
}

# bed_poll SECONDS CMD..: true once CMD is (polled every 50 ms), false after SECONDS.
bed_poll() {
    local deadline=$(($(date +%s%N) + $1 * 1000000000))
    shift
    until "$@"; do
        (($(date +%s%N) < deadline)) || return 1
        sleep 0.05
    done
}

wait_until() {
    local limit=$1 what=$2
    shift 2
    bed_poll "$limit" "$@" || bed_hung "$limit" "$what"
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }
pid_ended() { ! kill -0 "$1" 2>/dev/null; }

# The status of CMD, which may take SECONDS; beyond them the bed hangs.
bed_call() {
    local limit=$1 what=$2 status
    shift 2
    timeout -k 5 "$limit" "$@"
    status=$?
    [ $status -eq 124 ] || [ $status -eq 137 ] && bed_hung "$limit" "$what"
    return $status
}

# bed_spawn WHAT CMD..: CMD in the background (its pid in BED_SPAWNED and PIDS),
# ended when it outlives BED_PROGRAM_S.
bed_spawn() {
    shift
    timeout -k 5 "$BED_PROGRAM_S" "$@" &
    BED_SPAWNED=$!
    PIDS+=("$BED_SPAWNED")
}

# ---- probes ----------------------------------------------------------------------------

PROBE_OUT=""   # the output of the last probe run

# probe_run EXE MODE [VAR=value ..]: one mode of a probe program; true when it
# passed, else its failure is printed. A probe that ended before its first line
# never ran: the bed's failure, repaired by a second run. One whose step outlived
# its bound (or that outlived the script's bound) hangs the bed.
probe_run() {
    local exe=$1 mode=$2 status attempt
    shift 2
    PROBE_OUT=${PROBE_OUT:-$(mktemp /tmp/ruloma-probe.XXXXXX)}
    for attempt in 1 2; do
        # Wine's own errors too: a probe that dies says why.
        env WINEDEBUG=err+all "$@" timeout -k 5 "$BED_PROBE_S" wine "$exe" "$mode" </dev/null >"$PROBE_OUT" 2>&1
        status=$?
        [ $status -eq 0 ] && return 0
        case $status in
            124 | 137) bed_hung "$BED_PROBE_S" "probe $mode (its own bound did not end it)" ;;
            "$PROBE_HUNG_EXIT") probe_hung "$PROBE_OUT" "$mode" "probe $mode" ;;
        esac
        grep -aq "^probe $mode: start" "$PROBE_OUT" && break
        [ $attempt -eq 1 ] && bed_repair "probe $mode ended with $status before it started" \
            "(it said: $(tr -d '\r' <"$PROBE_OUT" | tail -n 3 | tr '\n' ' ')); running it again"
    done
    if ! grep -aq "^probe $mode: start" "$PROBE_OUT"; then
        echo "probe $mode ended with $status before it started, twice: $(tail -n 3 "$PROBE_OUT")"
    elif grep -aq Failure "$PROBE_OUT"; then
        sed -n '/Failure/,/^\[  FAILED/p' "$PROBE_OUT"
    else
        echo "probe $mode ended with $status: $(tail -n 3 "$PROBE_OUT")"
    fi
    return 1
}

# The probes' step bound in seconds, and the step a hung probe named in FILE.
probe_step_s() { echo $(((${RULOMA_PROBE_STEP_MS:-30000} + 999) / 1000)); }
probe_hung_step() { tr -d '\r' <"$1" | sed -n "s/^probe $2: hung: \(.*\) did not finish in .*/\1/p"; }

# probe_hung FILE MODE WHAT: a probe's own watchdog ended a step (it exited with
# PROBE_HUNG_EXIT, its output in FILE): its line is shown, and the bed hangs,
# naming WHAT and the step.
probe_hung() {
    tr -d '\r' <"$1" | grep -a "^probe $2: hung"
    bed_hung "$(probe_step_s)" "$3: $(probe_hung_step "$1" "$2")"
}

probe() { probe_run "$BUILD/tests/probes.exe" "$@"; }
access_probe() { probe_run "$BUILD/tests/access_probes.exe" "$@"; }

# ---- programs --------------------------------------------------------------------------

# converter_start [VAR=value ..]: ruloma.exe of BUILD in the background
# (BED_SPAWNED); true once its window is there, as the window probe checks it.
converter_start() {
    bed_spawn "the converter" wine "$BUILD/ruloma.exe" </dev/null >/dev/null 2>&1
    probe window "$@"
}

# ensure_built BUILD [TARGET ..]: packages installed, BUILD configured (a preset's
# tree with its preset, any other with the toolchain file and RULOMA_CONFIGURE_ARGS)
# and the targets built (everything when none is named; RULOMA_BUILD_JOBS at once).
ensure_built() {
    local root build=$1 preset
    shift
    root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    "$root/tools/install-deps.sh" || { echo "installing packages failed"; return 1; }
    preset=$(basename "$build")
    if [ ! -f "$build/CMakeCache.txt" ]; then
        if [ "$(dirname "$build")" = "$root/build" ] && grep -q "\"name\": \"$preset\"" "$root/CMakePresets.json"; then
            (cd "$root" && cmake --preset "$preset" >/dev/null)
        else
            cmake -S "$root" -B "$build" --toolchain "$root/cmake/mingw-w64-x86_64.cmake" \
                -DCMAKE_BUILD_TYPE=MinSizeRel -DRULOMA_TEST_WINEPREFIX="$root/build/wineprefix" \
                ${RULOMA_CONFIGURE_ARGS:-} >/dev/null
        fi || { echo "configuring $build failed"; return 1; }
    fi
    cmake --build "$build" -j "${RULOMA_BUILD_JOBS:-$(nproc)}" ${1:+--target "$@"} 2>&1 |
        grep -Ev '^\[|^Consolidate|Built target'
    [ "${PIPESTATUS[0]}" -eq 0 ] || { echo "building $build failed"; return 1; }
}

# ---- the bed ----------------------------------------------------------------------------

winebed_env() {
    export WINEPREFIX="$1"
    export WINEARCH=win64
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree=;mshtml="
    bed_lang "$BED_LOCALE"
}

# LANG decides Wine's locale alone: no LC_* or LANGUAGE of the caller's overrides
# it. (No Linux locale needs to be installed for Wine; LC_ALL set to a missing
# one would make every shell warn.)
bed_lang() {
    local name
    for name in $(compgen -e | grep -E '^LC_|^LANGUAGE$'); do unset "$name"; done
    export LANG=$1
}

# bed_locale LOCALE LAYOUT: the wine calls that follow run in that locale (the
# user locale, LOCALE_SDECIMAL and Wine's keyboard layout follow LANG), and the
# display's X keyboard layout is LAYOUT; takes effect for programs started after it.
# Wine takes LANG only where the Linux locale is installed, LC_ALL always (a bed
# has none but C), so a locale a test asks for is set in both; bash itself has
# no such locale and would say so once, hence the quiet export.
bed_locale() {
    BED_LOCALE=$1 BED_LAYOUT=$2
    bed_lang "$1"
    { export LC_ALL="$1"; } 2>/dev/null
    bed_layout "$DISPLAY"
}

# bed_layout DISPLAY: that display's keyboard layout is BED_LAYOUT.
bed_layout() {
    timeout 10 setxkbmap -display "$1" "$BED_LAYOUT" ||
        { echo "winebed: cannot set the keyboard layout $BED_LAYOUT on $1"; return 1; }
}

# A private prefix made from a prepared one in a moment: hard links, except
# for the registry files, which wineserver rewrites in place.
#   winebed_clone_prefix TEMPLATE_DIR DEST_DIR
winebed_clone_prefix() {
    local reg
    rm -rf "$2"
    cp -al "$1" "$2" || return 1
    for reg in "$2"/*.reg; do
        rm -f "$reg" && cp -p "$1/$(basename "$reg")" "$reg" || return 1
    done
}

# Wine draws the caption buttons with the Marlett font, as Windows does, and
# falls back to the letters "0 1 r" without it. Debian's fonts-wine ships it,
# but this Wine never looks in its own font folder (/usr/share/wine/fonts):
# only fontconfig's folders, the prefix's C:\windows\Fonts and the paths the
# registry lists. The font goes where Windows keeps it; written under a new name
# and renamed, so a clone taken meanwhile sees the whole file or none.
WINEBED_MARLETT=/usr/share/wine/fonts/marlett.ttf
#   winebed_install_fonts PREFIX_DIR
winebed_install_fonts() {
    local fonts="$1/drive_c/windows/Fonts"
    [ -f "$WINEBED_MARLETT" ] || { echo "winebed: $WINEBED_MARLETT is missing (fonts-wine)" >&2; return 0; }
    [ -d "$fonts" ] || return 0
    cmp -s "$WINEBED_MARLETT" "$fonts/marlett.ttf" && return 0
    cp "$WINEBED_MARLETT" "$fonts/marlett.ttf.new" && mv -f "$fonts/marlett.ttf.new" "$fonts/marlett.ttf"
}

# winebed_set KEY VALUE DATA: one registry value of the prefix, bounded and checked.
winebed_set() {
    timeout -k 5 "$BED_CALL_S" wine reg add "$1" /v "$2" /d "$3" /f </dev/null >/dev/null 2>&1 ||
        { echo "winebed: cannot set $1\\$2 in $WINEPREFIX" >&2; return 1; }
}

# One-time prefix set-up: virtual desktop (fast window teardown, captions), no
# crash debugger (a crash fails at once instead of hanging in a dialog), the
# caption buttons' font (also into a prefix made before it was added). The
# sentinel is written only when every step succeeded; a prefix that failed
# half-way is made again from nothing by the next set-up.
winebed_prepare_prefix() {
    winebed_install_fonts "$WINEPREFIX"
    [ -f "$WINEPREFIX/.ruloma-ready" ] && return 0
    # What a failed set-up left goes (files of the caller's own, such as the
    # modern profile's fontconfig file, stay).
    rm -rf "$WINEPREFIX"/drive_c "$WINEPREFIX"/dosdevices "$WINEPREFIX"/*.reg
    mkdir -p "$WINEPREFIX"
    timeout -k 5 "$BED_PREFIX_S" wineboot -i </dev/null >/dev/null 2>&1 ||
        { echo "winebed: wineboot -i failed in $WINEPREFIX" >&2; return 1; }
    winebed_set 'HKCU\Software\Wine\Explorer' Desktop Default &&
        winebed_set 'HKCU\Software\Wine\Explorer\Desktops' Default 1024x768 &&
        winebed_set 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' Debugger '' &&
        winebed_set 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' Auto 1 || return 1
    timeout -k 5 "$BED_CALL_S" wineserver -w ||
        { echo "winebed: the server of $WINEPREFIX did not end" >&2; return 1; }
    [ -f "$WINEPREFIX/system.reg" ] || { echo "winebed: $WINEPREFIX has no registry" >&2; return 1; }
    winebed_install_fonts "$WINEPREFIX"
    touch "$WINEPREFIX/.ruloma-ready"
}

# The "modern" profile, a second prefix: Windows-10-sized frames (8-pixel sides,
# 31-pixel top, in the Windows units of negative twips) and, as on an English
# Windows without East Asian fonts, no IPAGothic. Wine takes fontconfig's font
# directories and reads them itself (rejectfont rules do not reach it), so this
# prefix's processes get a fontconfig file of their own that names only the
# directories whose whole tree holds no IPA font. Sets WINEPREFIX and FONTCONFIG_FILE.
#   winebed_prepare_modern PREFIX_DIR
winebed_prepare_modern() {
    winebed_env "$1"
    mkdir -p "$1"
    export FONTCONFIG_FILE="$1/fonts-without-ipa.conf"
    winebed_install_fonts "$1"
    # Made once: other beds' processes may be reading it.
    [ -f "$1/.ruloma-modern-ready" ] && [ -f "$FONTCONFIG_FILE" ] && return 0
    local ipa dir
    ipa=$(env -u FONTCONFIG_FILE fc-list ':' file family | grep -E ': *IPAP?Gothic' | cut -d: -f1)
    {
        echo '<?xml version="1.0"?>'
        echo '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">'
        echo '<fontconfig>'
        find /usr/share/fonts /usr/local/share/fonts -type d 2>/dev/null | while read -r dir; do
            grep -qF "$dir/" <<<"$ipa" || echo "  <dir>$dir</dir>"
        done
        echo '  <include ignore_missing="yes">/etc/fonts/conf.d</include>'
        echo '  <cachedir>/var/cache/fontconfig</cachedir>'
        echo '</fontconfig>'
    } >"$FONTCONFIG_FILE"
    [ -f "$1/.ruloma-modern-ready" ] && return 0
    local metrics='HKCU\Control Panel\Desktop\WindowMetrics'
    winebed_prepare_prefix &&
        winebed_set "$metrics" PaddedBorderWidth -60 &&
        winebed_set "$metrics" CaptionHeight -330 &&
        timeout -k 5 "$BED_CALL_S" wineserver -w || return 1
    touch "$1/.ruloma-modern-ready"
}

# Runs the rest of the caller in the modern profile on the current display: a
# clone of the profile's prepared prefix (made once under a lock, since two beds
# may ask for it at once; nothing of its servers may hold the caller's pipes)
# with a wineserver of its own. The caller ends that server and removes the
# clone (winebed_leave_modern, on its trap).
#   winebed_enter_modern TEMPLATE_DIR CLONE_DIR
winebed_enter_modern() {
    mkdir -p "$(dirname "$1")"
    (
        flock 9
        winebed_prepare_modern "$1" </dev/null >/dev/null 2>&1 9>&-
    ) 9>"$1.lock"
    [ -f "$1/.ruloma-modern-ready" ] || { echo "cannot prepare $1"; return 1; }
    export FONTCONFIG_FILE="$1/fonts-without-ipa.conf"
    winebed_clone_prefix "$1" "$2" || { echo "cannot clone $1"; return 1; }
    winebed_env "$2"
    winebed_warm || { echo "cannot start the server of $2"; return 1; }
}

#   winebed_leave_modern CLONE_DIR
winebed_leave_modern() {
    WINEPREFIX="$1" timeout -k 5 20 wineserver -k >/dev/null 2>&1
    rm -rf "$1"
}

# Wine ends the virtual desktop (its explorer.exe) a second or so after the last
# program on it ends, and the next program starts a new one; on a loaded machine
# that start has failed for a minute and more ("The explorer process failed to
# start"). And the program that starts it hands it its own output: a test whose
# program did so keeps its output pipe open after it ends, and the runner waits
# for ever. A user's desktop lives as long as the session: one idle process on
# the desktop that opens no window (the probe's "desktop" mode) keeps it until
# the prefix's server ends, and this returns only once it is there (the probe
# creates READY_FILE), so no test is ever the one that starts the desktop.
#   winebed_keep_desktop BUILD_DIR [READY_FILE]     (in the prefix's environment)
winebed_keep_desktop() {
    local probe="$1/tests/probes.exe" ready=${2:-$1/.winebed-desktop.$$}
    [ -f "$probe" ] || { echo "winebed: no $probe to keep the desktop" >&2; return 1; }
    rm -f "$ready"
    RULOMA_PROBE_READY="Z:$ready" setsid wine "$probe" desktop </dev/null >/dev/null 2>&1 9>&- &
    # Bounded: a bed whose desktop never comes is refused, never waited on for ever.
    bed_poll 120 test -f "$ready" || { echo "winebed: the desktop did not come up in 120 s" >&2; return 1; }
    [ -n "${2:-}" ] || rm -f "$ready"
}

# winebed_warm: the prefix's persistent server, and a wineboot that starts its
# services outside any test, so no test inherits their pipes; each step bounded,
# neither holding the caller's session or pipes.
winebed_warm() {
    setsid -w timeout -k 5 "$BED_CALL_S" wineserver -p </dev/null >/dev/null 2>&1 9>&- ||
        { echo "winebed: wineserver -p failed in $WINEPREFIX" >&2; return 1; }
    setsid -w timeout -k 5 "$BED_CALL_S" wine wineboot </dev/null >/dev/null 2>&1 9>&- ||
        { echo "winebed: the warm-up wineboot failed in $WINEPREFIX" >&2; return 1; }
}

# winebed_serve BUILD_DIR [READY_FILE]: the prefix's persistent server, warmed up
# and its desktop kept, none of them holding the caller's pipes.
winebed_serve() { winebed_warm && winebed_keep_desktop "$@"; }

# bed_xvfb PID_FILE: Xvfb on a free display, detached (its own session, no
# pipes), its keyboard layout BED_LAYOUT; prints the display.
bed_xvfb() {
    local fifo num=""
    fifo=$(mktemp -u /tmp/ruloma-displayfd.XXXXXX)
    mkfifo "$fifo" || return 1
    setsid Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp \
        3>"$fifo" </dev/null >/dev/null 2>&1 9>&- &
    echo $! >"$1"
    read -r -t 30 num <>"$fifo"
    rm -f "$fifo"
    [ -n "$num" ] || { echo "winebed: Xvfb did not start" >&2; return 1; }
    bed_layout ":$num" >&2 || return 1
    echo ":$num"
}

WINEBED_XVFB_PID=""
winebed_start_xvfb() {
    local pidfile display
    pidfile=$(mktemp /tmp/ruloma-xvfb.XXXXXX)
    display=$(bed_xvfb "$pidfile")
    WINEBED_XVFB_PID=$(cat "$pidfile")
    rm -f "$pidfile"
    [ -n "$display" ] || return 1
    export DISPLAY=$display
}

# winebed_start PREFIX_DIR [use-own-display]: false, with the reason printed,
# when any step failed; every caller checks it.
winebed_start() {
    winebed_env "$1"
    if [ "${2:-}" != "use-own-display" ] || [ -z "${DISPLAY:-}" ]; then
        winebed_start_xvfb || return 1
    fi
    # The server keeps the display it started with: end any older one first.
    timeout -k 5 20 wineserver -k >/dev/null 2>&1
    winebed_prepare_prefix && winebed_warm
}

winebed_stop() {
    if [ -n "${WINEPREFIX:-}" ]; then
        timeout -k 5 20 wineserver -k >/dev/null 2>&1 || true
    fi
    if [ -n "$WINEBED_XVFB_PID" ]; then
        kill "$WINEBED_XVFB_PID" >/dev/null 2>&1 || true
        WINEBED_XVFB_PID=""
    fi
}
