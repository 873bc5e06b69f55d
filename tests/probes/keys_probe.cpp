// The probe mode for the regional-format script: what a real X key brings to a
// Win32 window under the bed's layout, so the script asserts on the messages
// the converter relies on.
//   probes.exe keys   opens the window "probe keys" (class RulomaProbeKeys) and
//                     appends to RULOMA_PROBE_LOG a line "layout XXXXXXXX", then
//                     "ready", then per message "keydown VK SCAN numlock N" and
//                     "char CODE" (hex); ends at Escape, or after 120 s
#include <stdio.h>
#include <stdlib.h>

#include "probe.h"

namespace {

#define PROBE_KEYS_CLASS "RulomaProbeKeys"
// The longest the keys window stays when no Escape comes.
constexpr UINT KEYS_WINDOW_LIFE_MS = 120000;

FILE* g_keys_log;

void LogLine(const char* format, unsigned a, unsigned b, unsigned c) {
    fprintf(g_keys_log, format, a, b, c);
    fflush(g_keys_log);
}

LRESULT CALLBACK KeysProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_KEYDOWN:
        LogLine("keydown %02X %03X numlock %u\n", (unsigned)wparam,
                (unsigned)(lparam >> 16) & 0x1FF, (unsigned)GetKeyState(VK_NUMLOCK) & 1);
        if (wparam == VK_ESCAPE) DestroyWindow(window);
        return 0;
    case WM_CHAR: LogLine("char %02X\n", (unsigned)wparam, 0, 0); return 0;
    case WM_TIMER: DestroyWindow(window); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcA(window, message, wparam, lparam);
    }
}

}  // namespace

TEST(Probe, Keys) {
    ProbeStepFor(PROBE_UNBOUNDED, "running the keys window");
    g_keys_log = fopen(EnvOr("RULOMA_PROBE_LOG", ""), "a");
    ASSERT_NE(g_keys_log, nullptr);
    HWND w = OpenProbeWindow(PROBE_KEYS_CLASS, "probe keys", KeysProc);
    ASSERT_NE(w, nullptr);
    SetTimer(w, 1, KEYS_WINDOW_LIFE_MS, nullptr);
    LogLine("layout %08X\n", (unsigned)(uintptr_t)GetKeyboardLayout(0), 0, 0);
    LogLine("ready\n", 0, 0, 0);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    fclose(g_keys_log);
}
