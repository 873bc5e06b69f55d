#!/bin/bash
# Benchmarks (not tests): builds the bench programs, runs them in a private Xvfb
# and Wine prefix, and prints each figure with its target, met or not.
#   tools/bench.sh [BUILD_DIR] [RUNS]      (default build/bench, 21 start-ups each)
# Start-up runs of the converter and of a bare Win32 peer take turns; times
# are medians. The raw output of each bench program stays in BUILD_DIR/bench/.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(realpath -m "${1:-$ROOT/build/bench}")
RUNS=${2:-21}

"$ROOT/tools/install-deps.sh" || exit 1
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
    cmake -S "$ROOT" -B "$BUILD" --toolchain "$ROOT/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=MinSizeRel -DRULOMA_TESTS=OFF >/dev/null || exit 1
fi
cmake --build "$BUILD" -j "$(nproc)" --target bench >"$BUILD/bench-build.log" 2>&1 \
    || { tail -30 "$BUILD/bench-build.log"; echo "bench: build failed"; exit 1; }

. "$ROOT/tools/winebed.sh"
trap 'winebed_stop' EXIT
winebed_start "$ROOT/build/wineprefix-bench"

OUT="$BUILD/bench"
echo "bench: $RUNS start-ups of each program, taking turns ..."
wine "$OUT/bench_startup.exe" "$RUNS" \
    "$(winepath -w "$BUILD/ruloma.exe")" Vexo_Tellbord \
    "$(winepath -w "$OUT/bench_bare.exe")" Ruloma_BareBench >"$OUT/startup.txt" 2>&1
startup_status=$?
echo "bench: keystrokes ..."
wine "$OUT/bench_keys.exe" >"$OUT/keys.txt" 2>&1
keys_status=$?
echo "bench: repaints (one label of a long list, the whole window, a scroll bar) ..."
wine "$OUT/bench_paint.exe" >"$OUT/paint.txt" 2>&1 \
    || echo "bench: the paint bench failed (see $OUT/paint.txt)"
grep -v '^figure' "$OUT/paint.txt"
grep -h '^error' "$OUT/startup.txt" "$OUT/keys.txt"
[ $startup_status -eq 0 ] || echo "bench: the start-up bench failed (see $OUT/startup.txt)"
[ $keys_status -eq 0 ] || echo "bench: the keystroke bench failed (see $OUT/keys.txt)"

# ---- footprint, read from the files themselves
exe_bytes=$(stat -c %s "$BUILD/ruloma.exe")
bare_bytes=$(stat -c %s "$OUT/bench_bare.exe")
imports=$(x86_64-w64-mingw32-objdump -p "$BUILD/ruloma.exe" | sed -n 's/.*DLL Name: //p' | tr '\n' ' ')
foreign=$(for d in $imports; do echo "$d"; done | grep -Eiv '^(KERNEL32|USER32|GDI32|msvcrt)\.dll$' | tr '\n' ' ')

# ---- the table
cat "$OUT/startup.txt" "$OUT/keys.txt" | sed -n 's/^figure //p' >"$OUT/figures.txt"
{
    echo "exe_bytes $exe_bytes"
    echo "bare_exe_bytes $bare_bytes"
} >>"$OUT/figures.txt"
python3 - "$OUT/figures.txt" "$imports" "$foreign" <<'PY'
import sys
figures = {}
for line in open(sys.argv[1]):
    name, value = line.split()
    figures[name] = float(value)
imports, foreign = sys.argv[2].split(), sys.argv[3].split()

def get(name):
    return figures.get(name)

def fmt(v, unit=''):
    if v is None:
        return 'n/a'
    text = ('%.0f' if abs(v) >= 100 else '%.2f' if abs(v) >= 1 or v == 0 else '%.4f') % v
    return text + unit

def ratio(a, b):
    return a / b if a is not None and b else None

def fmt_ratio(v):
    return 'n/a' if v is None else '%.2f' % v

rows = []
def row(what, value, peer, target, met):
    verdict = '' if met is None else ('met' if met else 'NOT MET')
    rows.append((what, value, peer, target, verdict))

conv, bare = get('startup_ms.ruloma'), get('startup_ms.bench_bare')
r = ratio(conv, bare)
row('start to first paint (median)', fmt(conv, ' ms'), fmt(bare, ' ms'), '', None)
row('  ratio converter / bare', fmt_ratio(r), '', '<= 1.10', None if r is None else r <= 1.10)
row('  fastest start', fmt(get('startup_min_ms.ruloma'), ' ms'),
    fmt(get('startup_min_ms.bench_bare'), ' ms'), '', None)
row('WM_CLOSE to exit (median)', fmt(get('exit_ms.ruloma'), ' ms'),
    fmt(get('exit_ms.bench_bare'), ' ms'), '', None)
key, peer_key = get('keystroke_us'), get('peer_keystroke_us')
row('one keystroke + its paint', fmt(key, ' us'), fmt(peer_key, ' us'), '', None)
row('  ratio converter / bare', fmt_ratio(ratio(key, peer_key)), '', '', None)
row('  key the entry ignores', fmt(get('ignored_key_us'), ' us'),
    fmt(get('peer_ignored_key_us'), ' us'), '', None)
row('  whole-window repaint', fmt(get('full_repaint_us'), ' us'),
    fmt(get('peer_full_repaint_us'), ' us'), '', None)
for name, what in (('gdi_cache_objects_per_key', 'GDI objects per key (caches)'),
                   ('gdi_create_calls_per_key', 'GDI create calls per key'),
                   ('allocation_calls_per_key', 'heap allocation calls per key')):
    v = get(name)
    row(what, fmt(v), '', '0', None if v is None else v == 0)
v = get('heap_blocks_growth')
row('process heap growth, blocks', fmt(v) if v is None else '%d (%d bytes)' % (v, get('heap_bytes_growth')),
    '', '0', None if v is None else v == 0)
size = get('exe_bytes')
row('ruloma.exe size', '%.1f KiB' % (size / 1024), '%.1f KiB' % (get('bare_exe_bytes') / 1024),
    '<= 64 KiB', size <= 65536)
row('imported DLLs', ' '.join(d.rsplit('.', 1)[0] for d in imports), '', 'system only',
    not foreign)
ws, ws_bare = get('working_set_kib.ruloma'), get('working_set_kib.bench_bare')
pv, pv_bare = get('private_kib.ruloma'), get('private_kib.bench_bare')
row('working set after start', fmt(ws, ' KiB'), fmt(ws_bare, ' KiB'), '', None)
row('  ratio converter / bare', fmt_ratio(ratio(ws, ws_bare)), '', '', None)
row('private bytes after start', fmt(pv, ' KiB'), fmt(pv_bare, ' KiB'), '', None)
row('  ratio converter / bare', fmt_ratio(ratio(pv, pv_bare)), '', '', None)

widths = [max(len(r[i]) for r in rows + [('figure', 'ruloma', 'bare peer', 'target', 'verdict')])
          for i in range(5)]
def line(r):
    print('  '.join(c.ljust(w) for c, w in zip(r, widths)).rstrip())
line(('figure', 'ruloma', 'bare peer', 'target', 'verdict'))
line(tuple('-' * w for w in widths))
for r in rows:
    line(r)
print('runs: %d start-ups of each (after one warm-up each); %d keystrokes counted'
      % (get('startup_runs.ruloma') or 0, get('keystrokes_counted') or 0))
PY
[ $startup_status -eq 0 ] && [ $keys_status -eq 0 ]
