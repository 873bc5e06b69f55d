// A screen reader that takes, calls and releases a running program's client object
// over and over, the pattern that once left the server's window thread waiting for
// ever inside Wine's RPC runtime. Run by tools/stress-access.sh, in many beds at
// once on a loaded machine, as `access_probes.exe stress`.
//   RULOMA_ACCESS_STRESS  cycles to run (1 by default)
//   RULOMA_ACCESS_CLASS   the window class to read (Ruloma_Gallery by default)
//   RULOMA_ACCESS_BOUND   seconds one cycle may take before it counts as a hang (60)
// Each cycle runs on a worker thread; this thread only watches it, so a cycle that
// never returns is reported with its number instead of being waited on.
#include <stdio.h>
#include <stdlib.h>

#include "access_client.h"
#include "probe.h"

namespace {

struct StressRun {
    HWND window;
    long cycles;
    volatile LONG done;  // cycles finished, written by the worker only
    volatile LONG failed;  // the first cycle whose calls gave a wrong answer, 0 for none
    HRESULT failed_hr;
};

// One cycle as a reader makes it: the object, two calls a reader always makes, the release.
HRESULT StressCycle(HWND window) {
    IAccessible* object = ClientObject(window);
    if (!object) return E_NOINTERFACE;
    LONG count = 0;
    HRESULT hr = object->get_accChildCount(&count);
    BSTR name = nullptr;
    if (hr == S_OK) hr = count > 0 ? object->get_accName(ChildVariant(1), &name) : E_UNEXPECTED;
    if (name) SysFreeString(name);
    object->Release();
    return hr == S_OK || hr == S_FALSE ? S_OK : hr;
}

DWORD WINAPI StressWorker(void* param) {
    StressRun* run = static_cast<StressRun*>(param);
    CoInitialize(nullptr);
    for (long i = 0; i < run->cycles; ++i) {
        HRESULT hr = StressCycle(run->window);
        if (hr != S_OK && !run->failed) {
            run->failed_hr = hr;
            InterlockedExchange(&run->failed, i + 1);
        }
        InterlockedIncrement(&run->done);
    }
    CoUninitialize();
    return 0;
}

HWND WaitWindow(const char* class_name, DWORD limit_ms) {
    for (DWORD waited = 0; waited < limit_ms; waited += 50) {
        HWND w = FindWindowA(class_name, nullptr);
        if (w) return w;
        Sleep(50);
    }
    return nullptr;
}

}  // namespace

// Its own watch bounds each cycle; the probes' step bound would end a long run.
TEST(AccessStressProbe, Stress) {
    ProbeStepFor(PROBE_UNBOUNDED, "the stress's cycles, each bounded by its own watch");
    long cycles = atol(EnvOr("RULOMA_ACCESS_STRESS", "1"));
    ASSERT_GT(cycles, 0) << "RULOMA_ACCESS_STRESS must be a positive number of cycles";
    DWORD bound_ms = (DWORD)atol(EnvOr("RULOMA_ACCESS_BOUND", "60")) * 1000;
    const char* class_name = EnvOr("RULOMA_ACCESS_CLASS", "Ruloma_Gallery");
    StressRun run = {WaitWindow(class_name, 60000), cycles, 0, 0, S_OK};
    ASSERT_NE(run.window, nullptr) << "no window of class " << class_name;
    HANDLE worker = CreateThread(nullptr, 0, StressWorker, &run, 0, nullptr);
    ASSERT_NE(worker, nullptr);
    LONG seen = -1;
    while (WaitForSingleObject(worker, bound_ms) == WAIT_TIMEOUT) {
        LONG now = run.done;
        if (now == seen) {
            printf("stress: HANG in cycle %ld of %ld\n", (long)now + 1, cycles);
            fflush(stdout);
            // The worker is stuck in a call that never returns: nothing can join it.
            ExitProcess(3);
        }
        seen = now;
    }
    CloseHandle(worker);
    EXPECT_EQ(run.failed, 0) << "cycle " << run.failed << " answered 0x" << std::hex
                             << (unsigned long)run.failed_hr;
    printf("stress: %ld cycles done\n", (long)run.done);
}
