// Start-up benchmark driver: starts each program in turn, measures from
// CreateProcess to the moment its whole client area shows the final picture
// (drawn here with the peer's painter), reads the process's
// memory once it has settled, closes it and waits for its exit. The programs
// take turns (A B, then B A, ...) so drift on a noisy machine hits both alike.
//   bench_startup.exe RUNS EXE CLASS [EXE CLASS ...]
// Prints "figure NAME VALUE" lines for tools/bench.sh, per program label.
//
// [SECTION] clock and statistics
// [SECTION] final picture
// [SECTION] one run
// [SECTION] main
#include <windows.h>
#include <psapi.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "bench/bare/peer.h"
#include "bench/stats.h"

// Programs one call compares, and runs per program.
constexpr int MAX_PROGRAMS = 4;
constexpr int MAX_RUNS = 200;
// Longest a program may take to paint or to exit before the run counts as failed.
constexpr double PAINT_TIMEOUT_MS = 15000;
constexpr DWORD EXIT_TIMEOUT_MS = 10000;
// Time a program is left alone after its first paint before its memory is read.
constexpr DWORD SETTLE_MS = 200;
// Pause between runs, so one program's teardown does not overlap the next start.
constexpr DWORD GAP_MS = 50;

// ---- [SECTION] clock and statistics ------------------------------------------------------

// Milliseconds on the performance counter.
static double Now() { return BenchMicroseconds() / 1000.0; }

static double Median(const double* values, int count) {
    double sorted[MAX_RUNS];
    memcpy(sorted, values, sizeof(double) * count);
    qsort(sorted, count, sizeof(double), CompareDoubles);
    return count % 2 ? sorted[count / 2] : (sorted[count / 2 - 1] + sorted[count / 2]) / 2;
}

static double Lowest(const double* values, int count) {
    double low = values[0];
    for (int i = 1; i < count; i++)
        if (values[i] < low) low = values[i];
    return low;
}

// ---- [SECTION] final picture --------------------------------------------------------------

// The picture a started program must show, drawn here by the peer's painter
// into a bitmap of the program's client size: the converter's picture with an
// empty entry and empty results. The caret is not in it: it blinks, so its
// rectangle is left out, and it must stand where a new caret stands.
struct Picture {
    int width, height;
    DWORD pixels[PEER_WIDTH * PEER_HEIGHT];
};
static Picture g_final, g_seen;
// The last look, for the report when a program never gets there: differing
// pixels (-1: no client area of the final picture's size could be read), caret.
static int g_last_differences = -1;
static bool g_last_caret_in_place;
constexpr RECT FINAL_CARET = {PEER_TEXT_X, PEER_CARET_CREATED_Y, PEER_TEXT_X + PEER_CELL_WIDTH,
                              PEER_CARET_CREATED_Y + PEER_CARET_HEIGHT};

// Copies width x height pixels of a DC into a picture through a 32-bit DIB;
// with draw, first fills the bitmap and paints the final picture into it instead.
static bool ReadPixels(HDC source, int width, int height, bool draw, Picture* out) {
    if (width <= 0 || height <= 0 || width * height > PEER_WIDTH * PEER_HEIGHT) return false;
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC memory = CreateCompatibleDC(source);
    HBITMAP bitmap = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    bool ok = bitmap != nullptr;
    if (ok && draw) {
        RECT all = {0, 0, width, height};
        FillRect(memory, &all, GetSysColorBrush(COLOR_BTNFACE));
        PeerDraw(memory);
    } else if (ok) {
        ok = BitBlt(memory, 0, 0, width, height, source, 0, 0, SRCCOPY) != 0;
    }
    GdiFlush();
    out->width = width;
    out->height = height;
    if (ok) memcpy(out->pixels, bits, sizeof(DWORD) * width * height);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    return ok;
}

static int Differences(const Picture& a, const Picture& b, const RECT& mask) {
    if (a.width != b.width || a.height != b.height) return a.width * a.height + 1;
    int n = 0;
    for (int y = 0; y < a.height; y++)
        for (int x = 0; x < a.width; x++) {
            if (x >= mask.left && x < mask.right && y >= mask.top && y < mask.bottom) continue;
            n += ((a.pixels[y * a.width + x] ^ b.pixels[y * a.width + x]) & 0xFFFFFF) != 0;
        }
    return n;
}

// The whole client area shows the final picture and the new caret stands in place.
static bool ShowsFinalPicture(HWND window) {
    RECT client;
    GUITHREADINFO caret = {};
    caret.cbSize = sizeof caret;
    if (!GetClientRect(window, &client)) return false;
    if (!g_final.width) {  // the first window seen gives the size; the others must match
        HDC screen = GetDC(nullptr);
        bool drawn = PeerCreateFont() && ReadPixels(screen, client.right, client.bottom, true, &g_final);
        ReleaseDC(nullptr, screen);
        if (!drawn) return false;
    }
    HDC dc = GetDC(window);
    bool read = dc && client.right == g_final.width && client.bottom == g_final.height &&
                ReadPixels(dc, client.right, client.bottom, false, &g_seen);
    if (dc) ReleaseDC(window, dc);
    g_last_differences = read ? Differences(g_final, g_seen, FINAL_CARET) : -1;
    DWORD thread = GetWindowThreadProcessId(window, nullptr);
    g_last_caret_in_place = GetGUIThreadInfo(thread, &caret) && caret.hwndCaret == window &&
                            EqualRect(&caret.rcCaret, &FINAL_CARET);
    return g_last_differences == 0 && g_last_caret_in_place;
}

// ---- [SECTION] one run -----------------------------------------------------------------

struct Program {
    const char* path;
    const char* window_class;
    char label[64];
    double paint_ms[MAX_RUNS];
    double exit_ms[MAX_RUNS];
    double working_set_kib[MAX_RUNS];
    double private_kib[MAX_RUNS];
    int runs;
};

static HWND FindProgramWindow(const Program* p, DWORD process_id) {
    HWND window = FindWindowA(p->window_class, nullptr);
    DWORD owner = 0;
    if (window) GetWindowThreadProcessId(window, &owner);
    return owner == process_id ? window : nullptr;
}

// Waits for the final picture; returns the window, or 0 after printing why not.
static HWND WaitForPaint(const Program* p, const PROCESS_INFORMATION* pi, double start) {
    for (;;) {
        HWND window = FindProgramWindow(p, pi->dwProcessId);
        if (window && IsWindowVisible(window) && ShowsFinalPicture(window)) return window;
        DWORD code = 0;
        if (WaitForSingleObject(pi->hProcess, 0) == WAIT_OBJECT_0) {
            GetExitCodeProcess(pi->hProcess, &code);
            printf("error %s exited with code %lu before it showed its picture\n", p->label, code);
            return nullptr;
        }
        if (Now() - start > PAINT_TIMEOUT_MS) {
            printf("error %s did not show the final picture within %.0f ms: at the last look "
                   "%d pixels differed (-1: other size), caret %s\n", p->label,
                   PAINT_TIMEOUT_MS, g_last_differences,
                   g_last_caret_in_place ? "in place" : "missing or elsewhere");
            return nullptr;
        }
        Sleep(1);
    }
}

static void ReadMemory(Program* p, HANDLE process) {
    PROCESS_MEMORY_COUNTERS_EX counters = {};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(process, (PROCESS_MEMORY_COUNTERS*)&counters, sizeof counters))
        return;
    p->working_set_kib[p->runs] = (double)counters.WorkingSetSize / 1024.0;
    // PrivateUsage is documented as the same as PagefileUsage (the commit
    // charge); Wine fills only the latter for another process.
    SIZE_T private_bytes = counters.PrivateUsage ? counters.PrivateUsage : counters.PagefileUsage;
    p->private_kib[p->runs] = (double)private_bytes / 1024.0;
}

static bool CloseAndWait(Program* p, HWND window, HANDLE process) {
    double closed = Now();
    PostMessageA(window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process, EXIT_TIMEOUT_MS) != WAIT_OBJECT_0) {
        printf("error %s did not exit within %lu ms of WM_CLOSE\n", p->label, EXIT_TIMEOUT_MS);
        TerminateProcess(process, 1);
        WaitForSingleObject(process, EXIT_TIMEOUT_MS);
        return false;
    }
    p->exit_ms[p->runs] = Now() - closed;
    return true;
}

// One start, paint, settle, close; true when every step worked.
static bool RunOnce(Program* p, bool keep) {
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    char command[MAX_PATH + 3];
    snprintf(command, sizeof command, "\"%s\"", p->path);
    double start = Now();
    if (!CreateProcessA(p->path, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &pi)) {
        printf("error cannot start %s (error %lu)\n", p->path, GetLastError());
        return false;
    }
    HWND window = WaitForPaint(p, &pi, start);
    double painted = Now();
    bool ok = window != nullptr;
    if (ok) {
        p->paint_ms[p->runs] = painted - start;
        Sleep(SETTLE_MS);
        ReadMemory(p, pi.hProcess);
        ok = CloseAndWait(p, window, pi.hProcess);
    } else {
        TerminateProcess(pi.hProcess, 1);
        WaitForSingleObject(pi.hProcess, EXIT_TIMEOUT_MS);
    }
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    if (ok && keep) {
        printf("run %s %d paint_ms %.2f\n", p->label, p->runs, p->paint_ms[p->runs]);
        p->runs++;
    }
    Sleep(GAP_MS);
    return ok;
}

// ---- [SECTION] main --------------------------------------------------------------------

static void SetLabel(Program* p) {
    const char* name = p->path;
    for (const char* c = p->path; *c; c++)
        if (*c == '\\' || *c == '/') name = c + 1;
    snprintf(p->label, sizeof p->label, "%s", name);
    char* dot = strrchr(p->label, '.');
    if (dot) *dot = 0;
}

static void PrintFigures(const Program* p) {
    int n = p->runs;
    printf("figure startup_ms.%s %.2f\n", p->label, Median(p->paint_ms, n));
    printf("figure startup_min_ms.%s %.2f\n", p->label, Lowest(p->paint_ms, n));
    printf("figure exit_ms.%s %.2f\n", p->label, Median(p->exit_ms, n));
    printf("figure working_set_kib.%s %.0f\n", p->label, Median(p->working_set_kib, n));
    printf("figure private_kib.%s %.0f\n", p->label, Median(p->private_kib, n));
    printf("figure startup_runs.%s %d\n", p->label, n);
}

int main(int argc, char** argv) {
    setvbuf(stdout, nullptr, _IONBF, 0);
    int runs = argc > 1 ? atoi(argv[1]) : 0;
    int count = (argc - 2) / 2;
    if (runs < 1 || runs > MAX_RUNS || count < 1 || count > MAX_PROGRAMS || argc % 2) {
        printf("usage: bench_startup RUNS EXE CLASS [EXE CLASS ...]\n");
        return 2;
    }
    static Program programs[MAX_PROGRAMS];
    for (int i = 0; i < count; i++) {
        programs[i].path = argv[2 + 2 * i];
        programs[i].window_class = argv[3 + 2 * i];
        SetLabel(&programs[i]);
        if (!RunOnce(&programs[i], false)) return 1;  // warm-up, not counted
    }
    for (int run = 0; run < runs; run++)
        for (int k = 0; k < count; k++) {
            int i = run % 2 ? count - 1 - k : k;
            if (!RunOnce(&programs[i], true)) return 1;
        }
    for (int i = 0; i < count; i++) PrintFigures(&programs[i]);
    return 0;
}
