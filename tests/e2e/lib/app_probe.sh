# Sourced by the converter's end-to-end scripts: clean-up of what they start, a
# failure counter, and the probe (Probe.* tests of app_tests.exe, which read the
# converter's window from another process).
# Needs BUILD set; sets RULOMA, PROBE, LOG, PIDS, failures.
. "$(dirname "${BASH_SOURCE[0]}")/bed.sh"
RULOMA="$BUILD/ruloma.exe"
PROBE="$BUILD/tests/app_tests.exe"
LOG=$(mktemp -d)
PIDS=()
cleanup() {
    for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null; done
    rm -rf "$LOG"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# probe MODE [VAR=value ...]: runs one probe of app_tests.exe; true when it passed.
probe() { run_probe "$PROBE" RULOMA_PROBE Probe "$LOG/probe.txt" "$@"; }

# click_window NAME: clicks the lower middle of the client area of the window the
# probe reports as NAME (converter or other), the pointer brought there with motion.
click_window() {
    probe where || return 1
    read -r _ left top right bottom _ < <(grep "^$1 " "$LOG/probe.txt" | tr -d '\r')
    pointer_onto $(((left + right) / 2)) $((bottom - 5)) && xdotool click 1
}

# The converter's caption and class, for keys_go_to.
CONVERTER_KEYS=(Vexo_Tellbord Ruloma)
