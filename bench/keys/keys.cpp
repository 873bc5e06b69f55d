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
// The same keystrokes also go to a peer window in this process and thread
// (bench/bare/peer.h: the same picture with plain GDI calls, the same class
// style, topmost, beside the converter). Before anything is timed both windows
// are typed into alike and their client pixels, caret included, are compared
// after every step: if one pixel differs, nothing is timed. Then the two take
// turns in many short rounds, the one that types holding the focus, each with
// a warm-up of its own; each round gives a ratio converter / peer, and the
// figures are the median of those ratios and their spread.
//   bench_keys.exe [ROUNDS]
// Prints "figure NAME VALUE" lines for tools/bench.sh.
//
// [SECTION] counting imports
// [SECTION] heap walk
// [SECTION] instruments check
// [SECTION] keystrokes and the peer window
// [SECTION] same pixels
// [SECTION] measuring
// [SECTION] main
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "app/converter.h"
#include "app/entry.h"
#include "bench/bare/peer.h"
#include "bench/stats.h"
#include "toolkit/runtime/runtime.h"

// Rounds when none are asked for, and the most a run takes.
constexpr int DEFAULT_ROUNDS = 101;
constexpr int MAX_ROUNDS = 400;
// Digit-plus-backspace pairs (two keystrokes each) per side and round, and
// the untimed ones each side types first in each round.
constexpr int PAIRS_PER_ROUND = 20;
constexpr int WARMUP_PAIRS = 5;
// Keystrokes whose allocations and heap growth are counted (outside the timing).
constexpr int COUNTED_PAIRS = 900;
constexpr int KEYSTROKES = COUNTED_PAIRS * 2;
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

// Both windows belong to this thread: activation and focus move as a click would.
static bool GiveFocus(HWND window) {
    SetActiveWindow(window);
    SetFocus(window);
    return GetFocus() == window;
}

// The converter must really convert, or the figures would time a stand-in.
static bool ConverterAnswers(HWND window) {
    GiveFocus(window);
    Keystroke(window, '7', '7');
    bool ok = strcmp(g_converter_elements[CONVERTER_MM_RESULT].text, "177.8") == 0;
    if (!ok)
        printf("error typing 7 shows \"%s\" in the mm result, not \"177.8\"\n",
               g_converter_elements[CONVERTER_MM_RESULT].text);
    Keystroke(window, VK_BACK, 8);
    return ok;
}

// ---- [SECTION] same pixels ----------------------------------------------------------------

// Client pixels of a window as the screen shows them (caret included), read
// through the window's DC into a 32-bit top-down DIB.
struct Picture {
    int width, height;
    DWORD pixels[PEER_WIDTH * PEER_HEIGHT];
};
static Picture g_pictures[2];

static bool ReadPicture(HWND window, Picture* picture) {
    RECT client;
    GetClientRect(window, &client);
    picture->width = client.right;
    picture->height = client.bottom;
    if (picture->width * picture->height > PEER_WIDTH * PEER_HEIGHT) return false;
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), picture->width, -picture->height, 1, 32, BI_RGB,
                      0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC screen = GetDC(window), memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    bool ok = bitmap && BitBlt(memory, 0, 0, picture->width, picture->height, screen, 0, 0, SRCCOPY);
    GdiFlush();
    if (ok) memcpy(picture->pixels, bits, sizeof(DWORD) * picture->width * picture->height);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    return ok;
}

// Differing pixels (RGB only), with the box around them for the report.
static int CountDifferences(const Picture& a, const Picture& b, RECT* box) {
    SetRect(box, 0, 0, a.width - 1, a.height - 1);
    if (a.width != b.width || a.height != b.height) return a.width * a.height + 1;
    int n = 0;
    SetRect(box, a.width, a.height, -1, -1);
    for (int y = 0; y < a.height; y++)
        for (int x = 0; x < a.width; x++) {
            if (!((a.pixels[y * a.width + x] ^ b.pixels[y * a.width + x]) & 0xFFFFFF)) continue;
            n++;
            if (x < box->left) box->left = x;
            if (y < box->top) box->top = y;
            if (x > box->right) box->right = x;
            if (y > box->bottom) box->bottom = y;
        }
    return n;
}

static int TextPixels(const Picture& p) {
    int n = 0;
    for (int i = 0; i < p.width * p.height; i++)
        n += (p.pixels[i] & 0xFFFFFF) == (GetSysColor(COLOR_WINDOWTEXT) & 0xFFFFFF);
    return n;
}

// The caret each side shows when it has the focus, as the system reports it.
static bool ThreadCaret(RECT* rect) {
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetCurrentThreadId(), &info)) return false;
    *rect = info.rcCaret;
    return info.hwndCaret == GetFocus();
}

// The steps both windows are typed through, from an empty line: key, character.
struct Step {
    WPARAM key, character;
};
// Every digit the timing types, each then erased, and a longer number.
constexpr Step CHECK_STEPS[] = {
    {0, 0},      {'0', '0'}, {VK_BACK, 8}, {'1', '1'}, {VK_BACK, 8}, {'2', '2'}, {VK_BACK, 8},
    {'3', '3'}, {VK_BACK, 8}, {'4', '4'}, {VK_BACK, 8}, {'5', '5'}, {VK_BACK, 8}, {'6', '6'},
    {VK_BACK, 8}, {'7', '7'}, {VK_BACK, 8}, {'8', '8'}, {VK_BACK, 8}, {'9', '9'}, {'3', '3'},
    {'1', '1'}, {VK_BACK, 8}, {VK_BACK, 8}, {VK_BACK, 8}};
constexpr int CHECK_STEP_COUNT = 25;
static_assert(sizeof CHECK_STEPS / sizeof CHECK_STEPS[0] == CHECK_STEP_COUNT, "steps");

// The caret is really shown: hiding it changes exactly the pixels of its rectangle.
static bool CaretShows(HWND window, const Picture& shown, const RECT& caret) {
    static Picture hidden;
    HideCaret(window);
    bool read = ReadPicture(window, &hidden);
    ShowCaret(window);
    RECT box;
    int n = read ? CountDifferences(shown, hidden, &box) : -1;
    int area = (caret.right - caret.left) * (caret.bottom - caret.top);
    box.right++, box.bottom++;
    return n == area && area > 0 && EqualRect(&box, &caret);
}

// Takes one window through a step with the focus and reads its picture and caret.
static bool ShowStep(HWND window, const Step& step, Picture* picture, RECT* caret) {
    if (step.key) Keystroke(window, step.key, step.character);
    return ReadPicture(window, picture) && ThreadCaret(caret) &&
           CaretShows(window, *picture, *caret);
}

// Everything both windows must share besides the pixels.
static bool SameWindows(HWND converter, HWND peer) {
    bool ok = GetClassLongA(converter, GCL_STYLE) == GetClassLongA(peer, GCL_STYLE) &&
              (GetWindowLongA(converter, GWL_EXSTYLE) & WS_EX_TOPMOST) &&
              (GetWindowLongA(peer, GWL_EXSTYLE) & WS_EX_TOPMOST) &&
              GetWindowLongA(converter, GWL_STYLE) == GetWindowLongA(peer, GWL_STYLE);
    if (!ok) printf("error the peer's class style, window style or topmost state differ\n");
    return ok;
}

// Types the steps into both windows, each taking the focus for its turn (so
// each caret is created anew, then moved by the key), and compares pictures
// and carets after each step; true only when all are the same.
static bool SamePictures(HWND converter, HWND peer) {
    if (!SameWindows(converter, peer)) return false;
    GiveFocus(peer);  // so the converter's first turn makes its caret anew, as the peer's does
    int text = 0;
    for (int s = 0; s < CHECK_STEP_COUNT; s++) {
        RECT carets[2];
        HWND windows[2] = {converter, peer};
        for (int who = 0; who < 2; who++) {
            if (!GiveFocus(windows[who]) ||
                !ShowStep(windows[who], CHECK_STEPS[s], &g_pictures[who], &carets[who])) {
                printf("error step %d: no picture or no caret shown in window %d\n", s, who);
                return false;
            }
        }
        RECT box;
        int n = CountDifferences(g_pictures[0], g_pictures[1], &box);
        text += TextPixels(g_pictures[0]);
        if (n || !EqualRect(&carets[0], &carets[1])) {
            printf("error step %d: %d of %d client pixels differ, within %ld,%ld-%ld,%ld; carets "
                   "%ld,%ld-%ld,%ld and %ld,%ld-%ld,%ld\n", s, n,
                   g_pictures[0].width * g_pictures[0].height, box.left, box.top, box.right,
                   box.bottom, carets[0].left, carets[0].top, carets[0].right, carets[0].bottom,
                   carets[1].left, carets[1].top, carets[1].right, carets[1].bottom);
            return false;
        }
    }
    if (text < 100) printf("error the pictures show almost no text (%d pixels)\n", text);
    else printf("note converter and peer showed the same %d x %d pixels and caret in %d steps\n",
                g_pictures[0].width, g_pictures[0].height, CHECK_STEP_COUNT);
    return text >= 100;
}

// ---- [SECTION] measuring ------------------------------------------------------------------

// What is timed, each for the converter (0) and the peer (1), per round.
// Besides typing, the parts a keystroke is made of: its three messages alone
// (a key the entry ignores), the repaint of what an edit invalidates (with the
// caret pair BeginPaint and EndPaint make), one caret hide/show pair alone.
enum Task {
    TASK_TYPING, TASK_IGNORED_KEY, TASK_REPAINT, TASK_EDIT_PAINT, TASK_CARET_PAIR, TASK_COUNT
};
static const char* const TASK_FIGURES[TASK_COUNT] = {"keystroke", "ignored_key", "full_repaint",
                                                     "edit_repaint", "caret_pair"};
// Operations per round and task: keystrokes (two per pair), then one each.
static const int TASK_OPERATIONS[TASK_COUNT] = {PAIRS_PER_ROUND * 2, PAIRS_PER_ROUND,
                                                PAIRS_PER_ROUND, PAIRS_PER_ROUND,
                                                PAIRS_PER_ROUND};
static_assert(sizeof TASK_OPERATIONS / sizeof TASK_OPERATIONS[0] == TASK_COUNT, "one per task");

struct Results {
    double us[TASK_COUNT][2][MAX_ROUNDS];  // per operation
    double ratio[TASK_COUNT][MAX_ROUNDS];  // converter / peer, per round
    int rounds;
    long allocations, gdi_created_calls;
    int32_t gdi_cache_created;
    HeapTotals heap_before, heap_after;
    int ok;
};
static Results g_results;

static void RunTask(Task task, HWND window, int count) {
    for (int i = 0; i < count; i++) {
        if (task == TASK_TYPING) {
            TypeAndErase(window, i);
        } else if (task == TASK_IGNORED_KEY) {
            Keystroke(window, VK_F5, 0);
        } else if (task == TASK_EDIT_PAINT) {
            for (const RECT& area : PEER_EDITED_AREAS) InvalidateRect(window, &area, FALSE);
            UpdateWindow(window);
        } else if (task == TASK_CARET_PAIR) {
            HideCaret(window);
            ShowCaret(window);
        } else {
            InvalidateRect(window, nullptr, FALSE);
            UpdateWindow(window);
        }
    }
}

// Typing only, with every counter read before and after.
static void CountTyping(HWND window) {
    GiveFocus(window);
    g_results.heap_before = WalkHeaps();
    long allocations = g_counts[COUNT_ALLOCATIONS], gdi = g_counts[COUNT_GDI_OBJECTS];
    int32_t cache = GdiObjectsCreated();
    for (int i = 0; i < COUNTED_PAIRS; i++) TypeAndErase(window, i);
    g_results.gdi_cache_created = GdiObjectsCreated() - cache;
    g_results.allocations = g_counts[COUNT_ALLOCATIONS] - allocations;
    g_results.gdi_created_calls = g_counts[COUNT_GDI_OBJECTS] - gdi;
    g_results.heap_after = WalkHeaps();
}

// Dispatches what is queued (the focus change's own messages, caret blinks).
static void Drain() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// One side's turn in a round: the focus, then per task a warm-up and the timing.
static void TimeSide(HWND window, int who, int round) {
    GiveFocus(window);
    Drain();
    for (int task = 0; task < TASK_COUNT; task++) {
        RunTask((Task)task, window, task == TASK_TYPING ? WARMUP_PAIRS : WARMUP_PAIRS * 2);
        double start = BenchMicroseconds();
        RunTask((Task)task, window, TASK_OPERATIONS[task] / (task == TASK_TYPING ? 2 : 1));
        g_results.us[task][who][round] = (BenchMicroseconds() - start) / TASK_OPERATIONS[task];
    }
}

// Converter and peer take turns, and swap who goes first every round.
static void TimeRounds(HWND converter, HWND peer) {
    for (int round = 0; round < g_results.rounds; round++) {
        for (int turn = 0; turn < 2; turn++) {
            int who = (turn + round) % 2;
            TimeSide(who ? peer : converter, who, round);
        }
        for (int task = 0; task < TASK_COUNT; task++)
            g_results.ratio[task][round] = g_results.us[task][0][round] / g_results.us[task][1][round];
    }
}

// Runs inside the converter's message loop once it has nothing else to do.
static void CALLBACK RunKeystrokes(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    HWND window = g_main_window;
    HWND peer = OpenPeerWindow(GetModuleHandleA(nullptr), PEER_CLASS_NAME, PEER_LEFT);
    // The first keystrokes fill the caches; the figures are about the ones after.
    g_results.ok = peer && InstrumentsCount() && ConverterAnswers(window);
    for (int i = 0; i < 10; i++) TypeAndErase(window, i);
    GiveFocus(peer);  // typed into alike, so both results read "0"
    for (int i = 0; i < 10; i++) TypeAndErase(peer, i);
    g_results.ok = g_results.ok && SamePictures(window, peer);
    if (g_results.ok) {
        CountTyping(window);
        TimeRounds(window, peer);
    }
    if (peer) DestroyWindow(peer);
    PostMessageA(window, WM_CLOSE, 0, 0);
}

static void OpenBench() {
    MakeTopmost();
    SetTimer(nullptr, 0, USER_TIMER_MINIMUM, RunKeystrokes);
}

// ---- [SECTION] main ---------------------------------------------------------------------

// The value at fraction q of the sorted values (nearest rank).
static double Quantile(const double* values, int count, double q) {
    static double sorted[MAX_ROUNDS];
    memcpy(sorted, values, sizeof(double) * count);
    qsort(sorted, count, sizeof(double), CompareDoubles);
    return SortedQuantile(sorted, count, q);
}

static void PrintTask(int task) {
    const char* name = TASK_FIGURES[task];
    int n = g_results.rounds;
    const double* r = g_results.ratio[task];
    printf("figure %s_us %.2f\n", name, Quantile(g_results.us[task][0], n, 0.5));
    printf("figure peer_%s_us %.2f\n", name, Quantile(g_results.us[task][1], n, 0.5));
    printf("figure %s_ratio %.3f\n", name, Quantile(r, n, 0.5));
    printf("figure %s_ratio_min %.3f\n", name, Quantile(r, n, 0.0));
    printf("figure %s_ratio_q1 %.3f\n", name, Quantile(r, n, 0.25));
    printf("figure %s_ratio_q3 %.3f\n", name, Quantile(r, n, 0.75));
    printf("figure %s_ratio_max %.3f\n", name, Quantile(r, n, 1.0));
}

static void PrintResults() {
    for (int task = 0; task < TASK_COUNT; task++) PrintTask(task);
    printf("figure key_rounds %d\n", g_results.rounds);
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

int main(int argc, char** argv) {
    setvbuf(stdout, nullptr, _IONBF, 0);
    g_results.rounds = argc > 1 ? atoi(argv[1]) : DEFAULT_ROUNDS;
    if (g_results.rounds < 1 || g_results.rounds > MAX_ROUNDS) {
        printf("usage: bench_keys [ROUNDS]   (1 to %d)\n", MAX_ROUNDS);
        return 2;
    }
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
        printf("error nothing was timed (RunFrame gave %d)\n", (int)result);
        return 1;
    }
    PrintResults();
    return 0;
}
