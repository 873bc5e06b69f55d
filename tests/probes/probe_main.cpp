// The probes' main: one mode per run, a watchdog over its steps.
#include <ctype.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <atomic>

#include "probe.h"

namespace {

// Capacity of a mode's name.
constexpr int PROBE_MODE_CAPACITY = 32;
// How often the watchdog looks at the running step.
constexpr DWORD WATCHDOG_TICK_MS = 50;

char g_mode[PROBE_MODE_CAPACITY];
// Two step texts: the one being written is never the one the watchdog reads.
char g_steps[2][PROBE_STEP_CAPACITY];
std::atomic<int> g_step_slot{0};
std::atomic<DWORD> g_step_start{0};
std::atomic<DWORD> g_step_bound{PROBE_UNBOUNDED};

void StartStep(DWORD bound_ms, const char* format, va_list args) {
    int slot = 1 - g_step_slot.load();
    vsnprintf(g_steps[slot], sizeof g_steps[slot], format, args);
    g_step_bound = PROBE_UNBOUNDED;
    g_step_slot = slot;
    g_step_start = GetTickCount();
    g_step_bound = bound_ms;
}

// The step that outlasts its bound ends the process: a thread blocked in a call
// into a hung program cannot be unwound, and nothing after it could be trusted.
DWORD WINAPI Watchdog(void*) {
    for (;;) {
        Sleep(WATCHDOG_TICK_MS);
        DWORD bound = g_step_bound.load();
        if (bound == PROBE_UNBOUNDED || GetTickCount() - g_step_start.load() < bound) continue;
        printf("probe %s: hung: %s did not finish in %lu ms\n", g_mode,
               g_steps[g_step_slot.load()], (unsigned long)bound);
        fflush(stdout);
        TerminateProcess(GetCurrentProcess(), PROBE_HUNG_EXIT);
    }
}

// The test of the mode's name ("window" runs Probe.Window), or nullptr.
const ::testing::TestInfo* TestOfMode(const char* mode) {
    const ::testing::UnitTest* all = ::testing::UnitTest::GetInstance();
    for (int s = 0; s < all->total_test_suite_count(); ++s) {
        const ::testing::TestSuite* suite = all->GetTestSuite(s);
        for (int t = 0; t < suite->total_test_count(); ++t) {
            const char* name = suite->GetTestInfo(t)->name();
            if (_stricmp(name, mode) == 0) return suite->GetTestInfo(t);
        }
    }
    return nullptr;
}

void PrintModes() {
    const ::testing::UnitTest* all = ::testing::UnitTest::GetInstance();
    printf("modes:");
    for (int s = 0; s < all->total_test_suite_count(); ++s) {
        const ::testing::TestSuite* suite = all->GetTestSuite(s);
        for (int t = 0; t < suite->total_test_count(); ++t) {
            printf(" ");
            for (const char* c = suite->GetTestInfo(t)->name(); *c; ++c)
                putchar(tolower((unsigned char)*c));
        }
    }
    printf("\n");
}

}  // namespace

HWND OpenProbeWindow(const char* class_name, const char* caption, WNDPROC proc) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    wc.lpszClassName = class_name;
    if (!RegisterClassA(&wc)) return nullptr;
    HWND w = CreateWindowA(class_name, caption, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 300, 200,
                           120, nullptr, nullptr, wc.hInstance, nullptr);
    if (w) SetForegroundWindow(w);
    return w;
}

DWORD ProbeStepBound() { return (DWORD)atoi(EnvOr("RULOMA_PROBE_STEP_MS", "30000")); }
DWORD ProbeWaitBound() { return (DWORD)atoi(EnvOr("RULOMA_PROBE_WAIT_MS", "10000")); }

void ProbeStep(const char* format, ...) {
    va_list args;
    va_start(args, format);
    StartStep(ProbeStepBound(), format, args);
    va_end(args);
}

void ProbeStepFor(DWORD bound_ms, const char* format, ...) {
    va_list args;
    va_start(args, format);
    StartStep(bound_ms, format, args);
    va_end(args);
}

int main(int argc, char** argv) {
    // Whatever ends the process, what it printed so far is in its output.
    setvbuf(stdout, nullptr, _IONBF, 0);
    setvbuf(stderr, nullptr, _IONBF, 0);
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        printf("usage: %s MODE\n", argv[0]);
        PrintModes();
        return PROBE_NO_MODE_EXIT;
    }
    lstrcpynA(g_mode, argv[1], sizeof g_mode);
    const ::testing::TestInfo* test = TestOfMode(g_mode);
    if (!test) {
        printf("probe %s: no such mode\n", g_mode);
        PrintModes();
        return PROBE_NO_MODE_EXIT;
    }
    printf("probe %s: start\n", g_mode);
    ProbeStep("starting");
    HANDLE watchdog = CreateThread(nullptr, 0, Watchdog, nullptr, 0, nullptr);
    if (!watchdog) {
        printf("probe %s: no watchdog thread (error %lu)\n", g_mode, GetLastError());
        return 1;
    }
    static char filter[2 * PROBE_MODE_CAPACITY + 2];
    snprintf(filter, sizeof filter, "%s.%s", test->test_suite_name(), test->name());
    ::testing::GTEST_FLAG(filter) = filter;
    int status = RUN_ALL_TESTS();
    printf("probe %s: %s\n", g_mode, status == 0 ? "passed" : "FAILED");
    return status;
}
