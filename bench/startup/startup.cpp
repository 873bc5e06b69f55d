// Start-up benchmark driver: starts each program in turn, measures from
// CreateProcess to the first painted pixels of its window, reads the process's
// memory once it has settled, closes it and waits for its exit. The programs
// take turns (A B, then B A, ...) so drift on a noisy machine hits both alike.
//   bench_startup.exe RUNS EXE CLASS [EXE CLASS ...]
// Prints "figure NAME VALUE" lines for tools/bench.sh, per program label.
//
// [SECTION] clock and statistics
// [SECTION] one run
// [SECTION] main
#include <windows.h>
#include <psapi.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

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

static double Now() {
    static LARGE_INTEGER frequency;
    if (!frequency.QuadPart) QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return (double)t.QuadPart * 1000.0 / (double)frequency.QuadPart;
}

static int CompareDoubles(const void* a, const void* b) {
    double x = *(const double*)a, y = *(const double*)b;
    return (x > y) - (x < y);
}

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

// Both programs paint the entry well the same way: a shadow line on its top
// edge and a highlight-coloured inside. Before the first paint the window's
// surface holds neither (a window not yet drawn reads black).
static bool FirstPaintShows(HWND window) {
    HDC dc = GetDC(window);
    if (!dc) return false;
    COLORREF edge = GetPixel(dc, 10, 5), inside = GetPixel(dc, 70, 17);
    ReleaseDC(window, dc);
    return (edge & 0xFFFFFF) == GetSysColor(COLOR_BTNSHADOW) &&
           (inside & 0xFFFFFF) == GetSysColor(COLOR_BTNHIGHLIGHT);
}

static HWND FindProgramWindow(const Program* p, DWORD process_id) {
    HWND window = FindWindowA(p->window_class, nullptr);
    DWORD owner = 0;
    if (window) GetWindowThreadProcessId(window, &owner);
    return owner == process_id ? window : nullptr;
}

// Waits for the first paint; returns the window, or 0 after printing why not.
static HWND WaitForPaint(const Program* p, const PROCESS_INFORMATION* pi, double start) {
    for (;;) {
        HWND window = FindProgramWindow(p, pi->dwProcessId);
        if (window && IsWindowVisible(window) && FirstPaintShows(window)) return window;
        DWORD code = 0;
        if (WaitForSingleObject(pi->hProcess, 0) == WAIT_OBJECT_0) {
            GetExitCodeProcess(pi->hProcess, &code);
            printf("error %s exited with code %lu before its first paint\n", p->label, code);
            return nullptr;
        }
        if (Now() - start > PAINT_TIMEOUT_MS) {
            printf("error %s showed no painted window within %.0f ms\n", p->label,
                   PAINT_TIMEOUT_MS);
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
