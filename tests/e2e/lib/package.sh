# Sourced by the package_* scripts, which install the toolkit from the build tree
# and build examples/hello against the install as an outside project would: the
# install with its check, and the run of the "Count" window under Wine.
# Needs ROOT and BUILD set and bed.sh sourced (the probe is tests/hello_probe.exe).

PACKAGE_HELLO_PID=""             # hello.exe while it runs, for package_cleanup

# package_cleanup: the EXIT trap of a package script.
package_cleanup() {
    [ -n "$PACKAGE_HELLO_PID" ] && kill "$PACKAGE_HELLO_PID" 2>/dev/null
    bed_summary
}

# package_install PREFIX LOG: cmake --install of BUILD into PREFIX, which then
# holds the library, the CMake and pkg-config package files and one header.
package_install() {
    local prefix=$1 log=$2 headers file
    cmake --install "$BUILD" --prefix "$prefix" >"$log" 2>&1 ||
        { cat "$log"; die "cmake --install failed"; }
    # An application gets one header: the toolkit's own headers stay inside it.
    headers=$(cd "$prefix" && find . -name '*.h' | sed 's|^\./||')
    [ "$headers" = "include/ruloma/toolkit.h" ] || die "installed headers: [$(echo $headers)]"
    for file in lib/libruloma_toolkit.a lib/cmake/RulomaToolkit/RulomaToolkitConfig.cmake \
        lib/cmake/RulomaToolkit/RulomaToolkitConfigVersion.cmake \
        lib/cmake/RulomaToolkit/RulomaToolkitTargets.cmake lib/pkgconfig/ruloma-toolkit.pc; do
        [ -f "$prefix/$file" ] || die "the install has no $file"
    done
}

# hello_probe WORK NAME [VAR=value ...]: one probe of hello_probe.exe (HelloProbe.NAME),
# bounded as every probe run is; its output in WORK/probe.txt.
hello_probe() {
    local work=$1 name=$2 status
    shift 2
    bed_call "$BED_PROBE_S" "hello_probe $name" env "$@" wine "$BUILD/tests/hello_probe.exe" \
        --gtest_filter="HelloProbe.$name" </dev/null >"$work/probe.txt" 2>&1
    status=$?
    [ $status -eq 0 ] && grep -q "^\[       OK \] HelloProbe.$name" "$work/probe.txt" && return 0
    tr -d '\r' <"$work/probe.txt" | sed -n '/^\[ RUN/,/^\[  FAILED/p'
    echo "probe $name ended with $status"
    return 1
}

# hello_counts_clicks EXE WORK: under Wine the window of EXE shows 0, and after
# each of two real clicks on "Count" the count; Alt+F4 ends it with exit code 0.
hello_counts_clicks() {
    local exe=$1 work=$2 count_x count_y clicks code
    timeout -k 5 "$BED_PROGRAM_S" wine "$exe" </dev/null >"$work/hello-wine.log" 2>&1 &
    PACKAGE_HELLO_PID=$!
    hello_probe "$work" Where || die "the Count window did not show"
    read -r _ count_x count_y < <(tr -d '\r' <"$work/probe.txt" | grep '^count ')
    [ -n "${count_y:-}" ] || die "the probe gave no point for \"Count\""
    # A click into a window that is not active only activates it: it must be in front.
    bed_foreground HelloFrame || die "the Count window is not the foreground window"
    hello_probe "$work" Shows RULOMA_EXPECT_LABEL=0 || die "the window does not show the label 0 at start"
    for clicks in 1 2; do
        pointer_onto "$count_x" "$count_y" && xdotool click 1 || die "xdotool could not click"
        hello_probe "$work" Shows RULOMA_EXPECT_LABEL=$clicks ||
            die "after $clicks clicks the label does not show $clicks"
    done
    keys_go_to HelloFrame Hello || die "the Count window does not get the keys"
    xdotool key alt+F4
    bed_poll 20 pid_ended "$PACKAGE_HELLO_PID" || die "$(basename "$exe") did not end on Alt+F4"
    wait "$PACKAGE_HELLO_PID"
    code=$?
    PACKAGE_HELLO_PID=""
    [ $code -eq 0 ] || die "$(basename "$exe") ended with $code"
}
