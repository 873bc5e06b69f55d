# Sourced by the test and run scripts: a private Xvfb display and a private Wine
# prefix with a persistent wineserver. Never touches the user's own ~/.wine.
#   winebed_start PREFIX_DIR [use-own-display]   then   winebed_stop (also on trap)

winebed_env() {
    export WINEPREFIX="$1"
    export WINEARCH=win64
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree=;mshtml="
}

# A prefix of its own made from a prepared one in a moment: hard links, except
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

# One-time prefix set-up: virtual desktop (fast window teardown, captions), no
# crash debugger (a crash fails at once instead of hanging in a dialog), the
# caption buttons' font (also into a prefix made before it was added).
winebed_prepare_prefix() {
    winebed_install_fonts "$WINEPREFIX"
    [ -f "$WINEPREFIX/.ruloma-ready" ] && return 0
    mkdir -p "$WINEPREFIX"
    wineboot -i </dev/null >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null 2>&1
    wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /d '' /f >/dev/null 2>&1
    wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Auto /d 1 /f >/dev/null 2>&1
    wineserver -w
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
    winebed_prepare_prefix
    local metrics='HKCU\Control Panel\Desktop\WindowMetrics'
    wine reg add "$metrics" /v PaddedBorderWidth /d -60 /f >/dev/null 2>&1
    wine reg add "$metrics" /v CaptionHeight /d -330 /f >/dev/null 2>&1
    wineserver -w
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
    wineserver -p </dev/null >/dev/null 2>&1
    wine wineboot </dev/null >/dev/null 2>&1
}

#   winebed_leave_modern CLONE_DIR
winebed_leave_modern() {
    WINEPREFIX="$1" wineserver -k >/dev/null 2>&1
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
    local probe="$1/tests/app_tests.exe" ready=${2:-$1/.winebed-desktop.$$} i
    [ -f "$probe" ] || return 0
    rm -f "$ready"
    RULOMA_PROBE=desktop RULOMA_PROBE_READY="Z:$ready" setsid wine "$probe" \
        --gtest_filter=Probe.Desktop </dev/null >/dev/null 2>&1 9>&- &
    # Bounded: a bed whose desktop never comes is refused, never waited on for ever.
    for ((i = 0; i < 1200; i++)); do
        [ -f "$ready" ] && { [ -n "${2:-}" ] || rm -f "$ready"; return 0; }
        sleep 0.1
    done
    echo "winebed: the desktop did not come up in 120 s" >&2
    return 1
}

WINEBED_XVFB_PID=""
winebed_start_xvfb() {
    local fifo
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    WINEBED_XVFB_PID=$!
    local num
    read -r num <"$fifo"
    rm -f "$fifo"
    export DISPLAY=":$num"
}

winebed_start() {
    winebed_env "$1"
    if [ "${2:-}" != "use-own-display" ] || [ -z "${DISPLAY:-}" ]; then
        winebed_start_xvfb
    fi
    # The server keeps the display it started with: kill any older one first.
    wineserver -k >/dev/null 2>&1 || true
    winebed_prepare_prefix
    wineserver -p
    # Warm up outside the test runner, so no test inherits the services' pipes.
    wine wineboot </dev/null >/dev/null 2>&1
}

winebed_stop() {
    if [ -n "${WINEPREFIX:-}" ]; then
        wineserver -k >/dev/null 2>&1 || true
    fi
    if [ -n "$WINEBED_XVFB_PID" ]; then
        kill "$WINEBED_XVFB_PID" >/dev/null 2>&1 || true
        wait "$WINEBED_XVFB_PID" 2>/dev/null || true
        WINEBED_XVFB_PID=""
    fi
}
