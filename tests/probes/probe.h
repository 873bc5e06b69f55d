// The probes: programs the end-to-end scripts run to look at a running program
// from another process, one mode per run:
//   probes.exe MODE          the converter's window, pixels, clipboard, focus (app_probes.cpp)
//   access_probes.exe MODE   a screen reader's view through MSAA (access_probes.cpp)
// Each mode is one test of the suite Probe (or AccessProbe), written with
// GoogleTest's checks; the program's own main runs only the mode asked for and
// fails loudly for a mode it does not have. Its first line is "probe MODE: start",
// so a script tells a probe that never ran (the bed's failure) from one that failed.
//
// Every call that can block on another program (a sent message, a COM call into
// another process) runs under a watchdog: a step that outlasts its bound prints
// "probe MODE: hung: STEP did not finish in N ms" and ends the process with
// PROBE_HUNG_EXIT at once, so the script's own bound is never needed.
#pragma once

#include <windows.h>

#include "testbed.h"

// Exit code of a probe that a step's bound ended.
constexpr int PROBE_HUNG_EXIT = 71;
// Exit code for a mode the program does not have.
constexpr int PROBE_NO_MODE_EXIT = 2;
// A bound for the probes that run until the script ends them.
constexpr DWORD PROBE_UNBOUNDED = INFINITE;
// Capacity of a step's description.
constexpr int PROBE_STEP_CAPACITY = 160;

// The bound of one step: RULOMA_PROBE_STEP_MS, 30 s by default, longer than any
// of the probes' own waits for a state (RULOMA_PROBE_WAIT_MS, 10 s).
DWORD ProbeStepBound();
// Starts a step: what it does and waits for, in printf form, bounded by
// ProbeStepBound(). ProbeStepFor gives the bound itself (PROBE_UNBOUNDED: none).
void ProbeStep(const char* format, ...);
void ProbeStepFor(DWORD bound_ms, const char* format, ...);
// The bound of the probes' waits for a state: RULOMA_PROBE_WAIT_MS, 10 s by default.
DWORD ProbeWaitBound();
// Polls condition every 20 ms until it holds (true) or ProbeWaitBound() passes (false).
template <typename Condition>
bool WaitFor(Condition condition) {
    DWORD start = GetTickCount();
    for (;;) {
        if (condition()) return true;
        if (GetTickCount() - start >= ProbeWaitBound()) return false;
        Sleep(20);
    }
}
// A plain visible window of a probe's own class at (400, 300), 200 x 120, made the
// foreground window; nullptr when it cannot be made.
HWND OpenProbeWindow(const char* class_name, const char* caption, WNDPROC proc);
