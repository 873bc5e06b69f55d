# Sourced by the converter's end-to-end scripts: the one library (fail, probe,
# converter_start, wait_until: testbed/winebed.sh), the pointer and keyboard
# steps (bed.sh), and clean-up of what a script starts.
# Needs BUILD set; sets RULOMA, LOG, PIDS.
. "$(dirname "${BASH_SOURCE[0]}")/bed.sh"
RULOMA="$BUILD/ruloma.exe"
LOG=$(mktemp -d)
PROBE_OUT="$LOG/probe.txt"
PIDS=()
cleanup() {
    for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null; done
    rm -rf "$LOG"
}
trap cleanup EXIT
for f in "$RULOMA" "$BUILD/tests/probes.exe"; do [ -f "$f" ] || { echo "missing $f"; exit 1; }; done

# click_window NAME: clicks the lower middle of the client area of the window the
# probe reports as NAME (converter or other), the pointer brought there with motion.
click_window() {
    probe where || return 1
    read -r _ left top right bottom _ < <(grep "^$1 " "$PROBE_OUT" | tr -d '\r')
    pointer_onto $(((left + right) / 2)) $((bottom - 5)) && xdotool click 1
}

# other_start: the probe's "other program" window in the background, the
# foreground window once this returns true.
other_start() {
    bed_spawn "the other window" wine "$BUILD/tests/probes.exe" other </dev/null >/dev/null 2>&1
    probe foreground RULOMA_EXPECT_CLASS=RulomaProbeOther
}

# The converter's caption and class, for keys_go_to.
CONVERTER_KEYS=(Vexo_Tellbord Ruloma)
