// Keystroke benchmark: runs the converter window in this process (the same
// RunFrame call as the program, with its own element list and window
// procedure) and, once its message loop idles, feeds it keystrokes straight
// into ConverterWndProc, each followed by the paint it causes. It reports the
// time per keystroke and, counted for real, what each keystroke costs:
//   - calls to the C runtime's and kernel32's allocators and to GDI's object
//     creators made from this program's code (its import table is patched so
//     every such call is counted, whoever in the product makes it);
//   - growth of the process heaps (HeapWalk), which also catches allocations
//     that system DLLs make on the product's behalf;
//   - GDI objects the toolkit's caches created (GdiObjectsCreated).
// The same keystrokes also go, turn about, to a peer window in this process
// that paints the same picture with bare GDI calls (bench/bare/paint.h) and
// repaints the same areas per key, so the times come with a ratio.
// Prints "figure NAME VALUE" lines for tools/bench.sh.
//
// [SECTION] counting imports
// [SECTION] heap walk
// [SECTION] instruments check
// [SECTION] keystrokes and the peer window
// [SECTION] measuring
// [SECTION] main
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "app/converter.h"
#include "app/entry.h"
#include "bench/bare/paint.h"
#include "toolkit/draw/draw.h"

// Measured rounds, and digit-plus-backspace pairs per round (two keystrokes each).
constexpr int ROUNDS = 9;
constexpr int PAIRS_PER_ROUND = 100;
constexpr int KEYSTROKES = ROUNDS * PAIRS_PER_ROUND * 2;
// Heaps the walk looks at; a Win32 process has a handful.
constexpr int MAX_HEAPS = 64;

// ---- [SECTION] counting imports ---------------------------------------------------------

enum CountKind { COUNT_ALLOCATIONS, COUNT_GDI_OBJECTS, COUNT_KINDS };
static long g_counts[COUNT_KINDS];

// One counting stand-in per imported function: counts, then calls the real one.
template <int Id, typename R, typename... A>
struct Counted {
    static R (*real)(A...);
    static CountKind kind;
    static R Call(A... args) {
        g_counts[kind]++;
        return real(args...);
    }
};
template <int Id, typename R, typename... A> R (*Counted<Id, R, A...>::real)(A...);
template <int Id, typename R, typename... A> CountKind Counted<Id, R, A...>::kind;

struct ImportHook {
    const char* name;
    void* replacement;
    void** real;
    int patched;
};

// The function's declaration only gives the stand-in its signature.
template <int Id, typename R, typename... A>
static ImportHook Hook(const char* name, CountKind kind, R (*)(A...)) {
    Counted<Id, R, A...>::kind = kind;
    return {name, (void*)&Counted<Id, R, A...>::Call, (void**)&Counted<Id, R, A...>::real, 0};
}

static ImportHook g_hooks[] = {
    Hook<0>("malloc", COUNT_ALLOCATIONS, &malloc),
    Hook<1>("calloc", COUNT_ALLOCATIONS, &calloc),
    Hook<2>("realloc", COUNT_ALLOCATIONS, &realloc),
    Hook<3>("_strdup", COUNT_ALLOCATIONS, &_strdup),
    Hook<4>("HeapAlloc", COUNT_ALLOCATIONS, &HeapAlloc),
    Hook<5>("HeapReAlloc", COUNT_ALLOCATIONS, &HeapReAlloc),
    Hook<6>("LocalAlloc", COUNT_ALLOCATIONS, &LocalAlloc),
    Hook<7>("GlobalAlloc", COUNT_ALLOCATIONS, &GlobalAlloc),
    Hook<8>("VirtualAlloc", COUNT_ALLOCATIONS, &VirtualAlloc),
    Hook<20>("CreatePen", COUNT_GDI_OBJECTS, &CreatePen),
    Hook<21>("CreatePenIndirect", COUNT_GDI_OBJECTS, &CreatePenIndirect),
    Hook<22>("ExtCreatePen", COUNT_GDI_OBJECTS, &ExtCreatePen),
    Hook<23>("CreateSolidBrush", COUNT_GDI_OBJECTS, &CreateSolidBrush),
    Hook<24>("CreateBrushIndirect", COUNT_GDI_OBJECTS, &CreateBrushIndirect),
    Hook<25>("CreatePatternBrush", COUNT_GDI_OBJECTS, &CreatePatternBrush),
    Hook<26>("CreateDIBPatternBrushPt", COUNT_GDI_OBJECTS, &CreateDIBPatternBrushPt),
    Hook<27>("CreateHatchBrush", COUNT_GDI_OBJECTS, &CreateHatchBrush),
    Hook<28>("CreateFontA", COUNT_GDI_OBJECTS, &CreateFontA),
    Hook<29>("CreateFontIndirectA", COUNT_GDI_OBJECTS, &CreateFontIndirectA),
    Hook<30>("CreateCompatibleDC", COUNT_GDI_OBJECTS, &CreateCompatibleDC),
    Hook<31>("CreateCompatibleBitmap", COUNT_GDI_OBJECTS, &CreateCompatibleBitmap),
    Hook<32>("CreateBitmap", COUNT_GDI_OBJECTS, &CreateBitmap),
    Hook<33>("CreateDIBSection", COUNT_GDI_OBJECTS, &CreateDIBSection),
    Hook<34>("CreateDIBitmap", COUNT_GDI_OBJECTS, &CreateDIBitmap),
    Hook<35>("CreateRectRgn", COUNT_GDI_OBJECTS, &CreateRectRgn),
    Hook<36>("CreateRectRgnIndirect", COUNT_GDI_OBJECTS, &CreateRectRgnIndirect),
};

static void PatchSlot(ULONG_PTR* slot, ImportHook* hook) {
    DWORD old;
    if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &old)) return;
    *hook->real = (void*)*slot;
    *slot = (ULONG_PTR)hook->replacement;
    VirtualProtect(slot, sizeof *slot, old, &old);
    hook->patched++;
}

static void PatchDescriptor(BYTE* base, const IMAGE_IMPORT_DESCRIPTOR* d) {
    DWORD names_rva = d->OriginalFirstThunk ? d->OriginalFirstThunk : d->FirstThunk;
    auto* names = (IMAGE_THUNK_DATA*)(base + names_rva);
    auto* slots = (IMAGE_THUNK_DATA*)(base + d->FirstThunk);
    for (; names->u1.AddressOfData; names++, slots++) {
        if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
        auto* by_name = (IMAGE_IMPORT_BY_NAME*)(base + names->u1.AddressOfData);
        for (ImportHook& hook : g_hooks)
            if (!hook.patched && strcmp((const char*)by_name->Name, hook.name) == 0)
                PatchSlot(&slots->u1.Function, &hook);
    }
}

// Points this program's import slots of the counted functions at their stand-ins.
static void PatchImports() {
    auto* base = (BYTE*)GetModuleHandleA(nullptr);
    auto* nt = (IMAGE_NT_HEADERS*)(base + ((IMAGE_DOS_HEADER*)base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto* d = (IMAGE_IMPORT_DESCRIPTOR*)(base + dir.VirtualAddress); d->Name; d++)
        PatchDescriptor(base, d);
}

// ---- [SECTION] heap walk ----------------------------------------------------------------

struct HeapTotals {
    long blocks;
    long long bytes;
};

static HeapTotals WalkHeaps() {
    HANDLE heaps[MAX_HEAPS];
    DWORD count = GetProcessHeaps(MAX_HEAPS, heaps);
    if (count > (DWORD)MAX_HEAPS) count = MAX_HEAPS;
    HeapTotals totals = {0, 0};
    for (DWORD i = 0; i < count; i++) {
        if (!HeapLock(heaps[i])) continue;
        PROCESS_HEAP_ENTRY entry = {};
        while (HeapWalk(heaps[i], &entry))
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) {
                totals.blocks++;
                totals.bytes += entry.cbData;
            }
        HeapUnlock(heaps[i]);
    }
    return totals;
}

// ---- [SECTION] instruments check ----------------------------------------------------------

// Written so the compiler cannot drop the allocations the check makes.
static void* volatile g_probe;

// Zero counts prove nothing unless the counters can count: one allocation and
// one brush made here must show up in the counters and in the heap walk.
static bool InstrumentsCount() {
    long allocations = g_counts[COUNT_ALLOCATIONS], gdi = g_counts[COUNT_GDI_OBJECTS];
    HeapTotals before = WalkHeaps();
    g_probe = malloc(64);
    HeapTotals during = WalkHeaps();
    free(g_probe);
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    DeleteObject(brush);
    bool ok = g_counts[COUNT_ALLOCATIONS] - allocations == 1 &&
              g_counts[COUNT_GDI_OBJECTS] - gdi == 1 && during.blocks == before.blocks + 1;
    if (!ok)
        printf("error the counters miss a known allocation or brush (%ld, %ld, %ld)\n",
               g_counts[COUNT_ALLOCATIONS] - allocations, g_counts[COUNT_GDI_OBJECTS] - gdi,
               during.blocks - before.blocks);
    return ok;
}

// ---- [SECTION] keystrokes and the peer window ------------------------------------------------

// The peer's class name and where its window stands (beside the converter's).
#define PEER_CLASS_NAME "Ruloma_BarePeer"
constexpr int PEER_LEFT = 160;

// One key as a keyboard delivers it, each message followed by the paint it
// causes; character 0 for a key that makes no WM_CHAR.
static void Keystroke(HWND window, WPARAM key, WPARAM character) {
    LPARAM down = 1 | ((LPARAM)MapVirtualKeyA((UINT)key, MAPVK_VK_TO_VSC) << 16);
    LPARAM up = down | (1LL << 30) | (1LL << 31);
    SendMessageA(window, WM_KEYDOWN, key, down);
    UpdateWindow(window);
    if (character) {
        SendMessageA(window, WM_CHAR, character, down);
        UpdateWindow(window);
    }
    SendMessageA(window, WM_KEYUP, key, up);
    UpdateWindow(window);
}

// A digit and the Backspace that takes it away again: the line never fills up.
static void TypeAndErase(HWND window, int i) {
    Keystroke(window, '0' + i % 10, '0' + i % 10);
    Keystroke(window, VK_BACK, 8);
}

// What the converter repaints when its text changes: the entry panel and the
// two result labels, each one column and row larger.
static void PeerInvalidate(HWND window) {
    static const RECT areas[] = {{0, 5, 141, 31}, {5, 30, 106, 56}, {5, 55, 106, 81}};
    for (const RECT& area : areas) InvalidateRect(window, &area, FALSE);
}

static LRESULT CALLBACK PeerWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_PAINT: BarePaint(window); return 0;
    case WM_CHAR:
        if (wparam != 8) PeerInvalidate(window);
        return 0;
    case WM_KEYDOWN:
        if (wparam == VK_BACK) PeerInvalidate(window);
        return 0;
    case WM_KEYUP: return 0;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

static HWND OpenPeer(HINSTANCE instance) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = PeerWndProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(nullptr, (LPCSTR)IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    wc.lpszClassName = PEER_CLASS_NAME;
    RegisterClassA(&wc);
    const Element& frame = g_converter_elements[CONVERTER_FRAME];
    HWND window = CreateWindowExA(0, PEER_CLASS_NAME, "Peer", WS_OVERLAPPEDWINDOW, PEER_LEFT, 0,
                                  frame.width, frame.height, nullptr, nullptr, instance, nullptr);
    if (window) {
        ShowWindow(window, SW_SHOWNOACTIVATE);
        UpdateWindow(window);
    }
    return window;
}

// The converter must really convert, or the figures would time a stand-in.
static bool ConverterAnswers(HWND window) {
    Keystroke(window, '7', '7');
    bool ok = strcmp(g_converter_elements[CONVERTER_MM_RESULT].text, "177.8") == 0;
    if (!ok)
        printf("error typing 7 shows \"%s\" in the mm result, not \"177.8\"\n",
               g_converter_elements[CONVERTER_MM_RESULT].text);
    Keystroke(window, VK_BACK, 8);
    return ok;
}

// ---- [SECTION] measuring ------------------------------------------------------------------

// What is timed, each for the converter (0) and the peer (1), per round.
enum Task { TASK_TYPING, TASK_IGNORED_KEY, TASK_REPAINT, TASK_COUNT };
static const char* const TASK_FIGURES[TASK_COUNT] = {"keystroke_us", "ignored_key_us",
                                                     "full_repaint_us"};
// Operations per round and task: keystrokes, keystrokes, whole-window paints.
static const int TASK_OPERATIONS[TASK_COUNT] = {PAIRS_PER_ROUND * 2, PAIRS_PER_ROUND,
                                                PAIRS_PER_ROUND};

struct Results {
    double us[TASK_COUNT][2][ROUNDS];  // per operation
    long allocations, gdi_created_calls;
    int32_t gdi_cache_created;
    HeapTotals heap_before, heap_after;
    int ok;
};
static Results g_results;

static double Microseconds() {
    static LARGE_INTEGER frequency;
    if (!frequency.QuadPart) QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return (double)t.QuadPart * 1e6 / (double)frequency.QuadPart;
}

static void RunTask(Task task, HWND window) {
    for (int i = 0; i < PAIRS_PER_ROUND; i++) {
        if (task == TASK_TYPING) {
            TypeAndErase(window, i);
        } else if (task == TASK_IGNORED_KEY) {
            Keystroke(window, VK_F5, 0);
        } else {
            InvalidateRect(window, nullptr, FALSE);
            UpdateWindow(window);
        }
    }
}

// Typing only, with every counter read before and after.
static void CountTyping(HWND window) {
    g_results.heap_before = WalkHeaps();
    long allocations = g_counts[COUNT_ALLOCATIONS], gdi = g_counts[COUNT_GDI_OBJECTS];
    int32_t cache = GdiObjectsCreated();
    for (int round = 0; round < ROUNDS; round++) RunTask(TASK_TYPING, window);
    g_results.gdi_cache_created = GdiObjectsCreated() - cache;
    g_results.allocations = g_counts[COUNT_ALLOCATIONS] - allocations;
    g_results.gdi_created_calls = g_counts[COUNT_GDI_OBJECTS] - gdi;
    g_results.heap_after = WalkHeaps();
}

// Converter and peer take turns, and swap who goes first every round.
static void TimeTasks(HWND converter, HWND peer) {
    for (int round = 0; round < ROUNDS; round++)
        for (int task = 0; task < TASK_COUNT; task++)
            for (int turn = 0; turn < 2; turn++) {
                int who = (turn + round) % 2;
                double start = Microseconds();
                RunTask((Task)task, who ? peer : converter);
                g_results.us[task][who][round] =
                    (Microseconds() - start) / TASK_OPERATIONS[task];
            }
}

// Runs inside the converter's message loop once it has nothing else to do.
static void CALLBACK RunKeystrokes(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    HWND window = g_main_window;
    HWND peer = OpenPeer(GetModuleHandleA(nullptr));
    // The first keystrokes fill the caches; the figures are about the ones after.
    g_results.ok = peer && InstrumentsCount() && ConverterAnswers(window);
    for (int i = 0; i < 10; i++) TypeAndErase(window, i);
    if (g_results.ok) {
        CountTyping(window);
        TimeTasks(window, peer);
    }
    if (peer) DestroyWindow(peer);
    PostMessageA(window, WM_CLOSE, 0, 0);
}

static void OpenBench() {
    MakeTopmost();
    SetTimer(nullptr, 0, USER_TIMER_MINIMUM, RunKeystrokes);
}

// ---- [SECTION] main ---------------------------------------------------------------------

static int CompareDoubles(const void* a, const void* b) {
    double x = *(const double*)a, y = *(const double*)b;
    return (x > y) - (x < y);
}

static double MedianOfRounds(double* values) {
    qsort(values, ROUNDS, sizeof(double), CompareDoubles);
    return values[ROUNDS / 2];
}

static void PrintResults() {
    for (int task = 0; task < TASK_COUNT; task++) {
        printf("figure %s %.2f\n", TASK_FIGURES[task], MedianOfRounds(g_results.us[task][0]));
        printf("figure peer_%s %.2f\n", TASK_FIGURES[task],
               MedianOfRounds(g_results.us[task][1]));
    }
    printf("figure keystrokes_counted %d\n", KEYSTROKES);
    printf("figure gdi_cache_objects_per_key %.4f\n",
           (double)g_results.gdi_cache_created / KEYSTROKES);
    printf("figure gdi_create_calls_per_key %.4f\n",
           (double)g_results.gdi_created_calls / KEYSTROKES);
    printf("figure allocation_calls_per_key %.4f\n",
           (double)g_results.allocations / KEYSTROKES);
    printf("figure heap_blocks_growth %ld\n",
           g_results.heap_after.blocks - g_results.heap_before.blocks);
    printf("figure heap_bytes_growth %lld\n",
           g_results.heap_after.bytes - g_results.heap_before.bytes);
    printf("figure heap_blocks_total %ld\n", g_results.heap_after.blocks);
}

int main() {
    setvbuf(stdout, nullptr, _IONBF, 0);
    PatchImports();
    int patched = 0;
    for (const ImportHook& hook : g_hooks) patched += hook.patched;
    printf("note %d of this program's imports are counted\n", patched);
    if (FindWindowA(CONVERTER_CLASS_NAME, nullptr)) {
        printf("error a converter window is already open\n");
        return 1;
    }
    HINSTANCE instance = GetModuleHandleA(nullptr);
    DebugConnect();
    ToolkitStartup();
    int32_t result = RunFrame(CONVERTER_CLASS_NAME, &g_main_window, instance,
                              g_converter_elements, ConverterWndProc, OpenBench,
                              ConverterClosed, nullptr, 0, COLOR_BTNFACE, "ICON_MAIN", nullptr);
    ToolkitShutdown();
    if (result < 0 || !g_results.ok) {
        printf("error the converter window did not run its keystrokes (RunFrame gave %d)\n",
               (int)result);
        return 1;
    }
    PrintResults();
    return 0;
}
