#!/bin/bash
# Benchmarks (not tests): builds the bench programs, runs them in a private Xvfb
# and Wine prefix, and prints each figure with its target, met or not.
#   tools/bench.sh [BUILD_DIR] [RUNS] [KEY_ROUNDS] [WALK_ROUNDS]
#   (default build/bench, 21 start-ups of each program, 101 keystroke rounds,
#   21 rounds of a screen reader's walk of the gallery)
# The converter is compared with a plain Win32 peer that shows the same picture
# (bench/bare/): start-ups take turns, keystrokes run in interleaved rounds, and
# each ratio is the median of per-pair or per-round ratios, with its spread.
# Each bench refuses to time when the two pictures differ. The raw output of
# each bench program stays in BUILD_DIR/bench/.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(realpath -m "${1:-$ROOT/build/bench}")
RUNS=${2:-21}
KEY_ROUNDS=${3:-101}
WALK_ROUNDS=${4:-21}

. "$ROOT/testbed/winebed.sh"
RULOMA_CONFIGURE_ARGS=-DRULOMA_TESTS=OFF ensure_built "$BUILD" bench || { echo "bench: build failed"; exit 1; }
trap 'winebed_stop' EXIT
winebed_start "$ROOT/build/wineprefix-bench" || { echo "bench: no Wine bed"; exit 1; }
# A bench program that hangs ends after this many seconds, its threads printed.
BENCH_S=900

OUT="$BUILD/bench"
echo "bench: machine: $(nproc) cores, $(sed -n 's/^model name[^:]*: //p' /proc/cpuinfo | head -1);" \
    "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "bench: $RUNS start-ups of each program, taking turns ..."
bed_call "$BENCH_S" "bench_startup" wine "$OUT/bench_startup.exe" "$RUNS" \
    "$(winepath -w "$BUILD/ruloma.exe")" Vexo_Tellbord \
    "$(winepath -w "$OUT/bench_bare.exe")" Ruloma_BareBench >"$OUT/startup.txt" 2>&1
startup_status=$?
echo "bench: $KEY_ROUNDS keystroke rounds ..."
bed_call "$BENCH_S" "bench_keys" wine "$OUT/bench_keys.exe" "$KEY_ROUNDS" >"$OUT/keys.txt" 2>&1
keys_status=$?
echo "bench: repaints (one label of a long list, the whole window, a scroll bar) ..."
bed_call "$BENCH_S" "bench_paint" wine "$OUT/bench_paint.exe" >"$OUT/paint.txt" 2>&1 \
    || echo "bench: the paint bench failed (see $OUT/paint.txt)"
grep -v '^figure' "$OUT/paint.txt" | tr -d '\r'
echo "bench: $WALK_ROUNDS rounds of a screen reader's walk of the gallery from another process ..."
bed_call "$BENCH_S" "bench_walk" wine "$OUT/bench_walk.exe" "$WALK_ROUNDS" "$(winepath -w "$BUILD/gallery.exe")" \
    "$(winepath -w "$OUT/bench_walk_bare.exe")" >"$OUT/walk.txt" 2>&1 \
    || echo "bench: the walk bench failed (see $OUT/walk.txt)"
grep -v '^figure' "$OUT/walk.txt" | tr -d '\r'
grep -h '^error\|^note' "$OUT/startup.txt" "$OUT/keys.txt" | tr -d '\r'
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
python3 - "$OUT/figures.txt" "$imports" "$foreign" "$OUT/startup.txt" <<'PY'
import sys
figures = {}
for line in open(sys.argv[1]):
    name, value = line.split()
    figures[name] = float(value)
imports, foreign = sys.argv[2].split(), sys.argv[3].split()
# Start-ups were taken in turns: the i-th of each program make one pair.
runs = {}
for line in open(sys.argv[4]):
    words = line.split()
    if len(words) == 5 and words[0] == 'run':
        runs.setdefault(words[1], []).append(float(words[4]))

def get(name):
    return figures.get(name)

def fmt(v, unit=''):
    if v is None:
        return 'n/a'
    text = ('%.0f' if abs(v) >= 100 else '%.2f' if abs(v) >= 1 or v == 0 else '%.4f') % v
    return text + unit

def fmt_ratio(v):
    return 'n/a' if v is None else '%.2f' % v

def quantile(values, q):
    s = sorted(values)
    return s[int(q * (len(s) - 1) + 0.5)]

def spread(low, q1, q3, high):
    if None in (low, q1, q3, high):
        return ''
    return '%.2f..%.2f (quartiles %.2f..%.2f)' % (low, high, q1, q3)

rows = []
def row(what, value, peer, ratio, spread_text, target, met):
    verdict = '' if met is None else ('met' if met else 'NOT MET')
    rows.append((what, value, peer, ratio, spread_text, target, verdict))

pairs = [a / b for a, b in zip(runs.get('ruloma', []), runs.get('bench_bare', [])) if b]
r = quantile(pairs, 0.5) if pairs else None
row('start to the final picture (median)', fmt(get('startup_ms.ruloma'), ' ms'),
    fmt(get('startup_ms.bench_bare'), ' ms'), fmt_ratio(r),
    spread(*[quantile(pairs, q) for q in (0, 0.25, 0.75, 1)]) if pairs else '',
    '<= 1.10', None if r is None else r <= 1.10)
row('WM_CLOSE to exit (median)', fmt(get('exit_ms.ruloma'), ' ms'),
    fmt(get('exit_ms.bench_bare'), ' ms'), '', '', '', None)
for task, what, target in (('keystroke', 'one keystroke with its paint', 1.10),
                           ('ignored_key', '  its three messages (a key it ignores)', None),
                           ('full_repaint', 'whole-window repaint', None),
                           ('edit_repaint', '  repaint of what an edit invalidates', None),
                           ('caret_pair', '  one caret hide/show pair', None)):
    ratio = get(task + '_ratio')
    row(what, fmt(get(task + '_us'), ' us'), fmt(get('peer_%s_us' % task), ' us'),
        fmt_ratio(ratio), spread(*[get('%s_ratio_%s' % (task, k)) for k in ('min', 'q1', 'q3', 'max')]),
        '' if target is None else '<= %.2f' % target,
        None if target is None or ratio is None else ratio <= target)
for name, what in (('gdi_cache_objects_per_key', 'GDI objects per key (caches)'),
                   ('gdi_create_calls_per_key', 'GDI create calls per key'),
                   ('allocation_calls_per_key', 'heap allocation calls per key')):
    v = get(name)
    row(what, fmt(v), '', '', '', '0', None if v is None else v == 0)
v = get('heap_blocks_growth')
row('process heap growth, blocks', fmt(v) if v is None else '%d (%d bytes)' % (v, get('heap_bytes_growth')),
    '', '', '', '0', None if v is None else v == 0)
size, bare_size = get('exe_bytes'), get('bare_exe_bytes')
row('ruloma.exe size', '%.1f KiB' % (size / 1024), '%.1f KiB' % (bare_size / 1024),
    '%.2f' % (size / bare_size), '', '<= 80 KiB', size <= 80 * 1024)
row('imported DLLs', ' '.join(d.rsplit('.', 1)[0] for d in imports), '', '', '', 'system only',
    not foreign)
for key, what in (('working_set_kib', 'working set after start'),
                  ('private_kib', 'private bytes after start')):
    a, b = get(key + '.ruloma'), get(key + '.bench_bare')
    row(what, fmt(a, ' KiB'), fmt(b, ' KiB'), fmt_ratio(a / b if a and b else None), '', '', None)

head = ('figure', 'ruloma', 'peer', 'ratio', 'spread of the ratio', 'target', 'verdict')
widths = [max(len(r[i]) for r in rows + [head]) for i in range(len(head))]
def line(r):
    print('  '.join(c.ljust(w) for c, w in zip(r, widths)).rstrip())
line(head)
line(tuple('-' * w for w in widths))
for r in rows:
    line(r)
print('runs: %d start-ups of each in turns (after one warm-up each), ratio per pair; '
      '%d keystroke rounds (ratio per round, each side warmed up in each); '
      '%d keystrokes counted' % (get('startup_runs.ruloma') or 0, get('key_rounds') or 0,
                                 get('keystrokes_counted') or 0))
print('load after: %s' % ' '.join(open('/proc/loadavg').read().split()[:3]))
PY
[ $startup_status -eq 0 ] && [ $keys_status -eq 0 ]
