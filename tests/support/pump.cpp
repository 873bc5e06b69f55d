// Message pumping and the in-process trace catcher.
#include "testbed.h"

#include <string.h>

// Runs the test thread's message queue and collects debug trace texts in a window of its own.
// PumpMessages empties the queue at least once, and PumpUntil repeats that between checks of a
// condition. TraceCatcher::Start publishes itself in g_catcher and connects the debug channel;
// CatcherProc then gathers chunks in pending until DEBUG_END_MESSAGE stores them as one text.
void PumpMessages(DWORD ms) {
    DWORD start = GetTickCount();
    do {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (ms) MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    } while (GetTickCount() - start < ms);
}

bool PumpUntil(bool (*condition)(void*), void* context, DWORD timeout_ms) {
    DWORD start = GetTickCount();
    for (;;) {
        PumpMessages(0);
        if (condition(context)) return true;
        // Tested after the condition, so a timeout of 0 still pumps and checks once; the unsigned
        // subtraction stays right when the tick count wraps.
        if (GetTickCount() - start >= timeout_ms) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

bool RegisterTestClass(const char* name, WNDPROC proc, UINT style) {
    WNDCLASSA wc = {};
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, (LPCSTR)IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    wc.lpszClassName = name;
    // A class that already exists keeps its first proc and style; the new arguments are then
    // ignored.
    return RegisterClassA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// ---- trace catcher -----------------------------------------------------------------------

static TraceCatcher* g_catcher = nullptr;

static void FinishText(TraceCatcher* c) {
    // A full catcher drops the text, yet pending is still emptied for the next one.
    if (c->count < TRACE_CATCHER_CAPACITY) {
        memcpy(c->texts[c->count], c->pending, c->pending_length);
        c->texts[c->count][c->pending_length] = 0;
        ++c->count;
    }
    c->pending_length = 0;
}

static LRESULT CALLBACK CatcherProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    char chunk[DEBUG_CHUNK_MAX];
    int n = g_catcher ? UnpackDebugChunk(message, wparam, lparam, chunk) : -1;
    if (n < 0) return DefWindowProcA(window, message, wparam, lparam);
    if (message == DEBUG_END_MESSAGE) {
        FinishText(g_catcher);
        return 0;
    }
    // Excess characters are dropped, keeping a byte for the NUL that FinishText adds.
    for (int i = 0; i < n && g_catcher->pending_length < DEBUG_TEXT_CAPACITY - 1; ++i)
        g_catcher->pending[g_catcher->pending_length++] = chunk[i];
    return 0;
}

bool TraceCatcher::Start() {
    if (!RegisterTestClass("MyDebugWindow", CatcherProc, 0)) return false;
    g_catcher = this;
    Clear();
    window = CreateWindowA("MyDebugWindow", "trace catcher", WS_POPUP, 0, 0, 1, 1, nullptr,
                           nullptr, GetModuleHandleA(nullptr), nullptr);
    // Cleared so that the equality test below proves DebugConnect found this window rather than
    // keeping an earlier one.
    g_debug_window = nullptr;
    return window != nullptr && DebugConnect() == 1 && g_debug_window == window;
}

void TraceCatcher::Stop() {
    // Delivers queued chunks first; destroying the window would discard them.
    PumpMessages(0);
    if (window) DestroyWindow(window);
    window = nullptr;
    g_debug_window = nullptr;
    g_catcher = nullptr;
}

// Compares whole texts; a substring does not count.
bool TraceCatcher::Contains(const char* text) const {
    for (int i = 0; i < count; ++i)
        if (strcmp(texts[i], text) == 0) return true;
    return false;
}
