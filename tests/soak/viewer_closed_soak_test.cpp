// The trace viewer closed while the converter runs: the converter keeps
// converting; only the traces are lost.
#include <stdio.h>
#include <string.h>

#include "testbed.h"
#include "app/converter.h"
#include "app/entry.h"
#include "toolkit/runtime/runtime.h"

namespace {

// Characters typed before and after the viewer goes away.
constexpr int TYPED_BEFORE = 3, TYPED_AFTER = 2000;

bool ViewerPath(char* path, int size) {
    char self[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, self, sizeof self);
    // A path that does not fit is cut and the returned length equals the buffer size, so that
    // value counts as failure like 0.
    if (n == 0 || n >= sizeof self) return false;
    char* slash = strrchr(self, '\\');
    if (!slash) return false;
    *slash = 0;  // the tests folder; the programs lie one level up
    // snprintf returns the length the whole text needs, so a result equal to size already means
    // that the end was cut off.
    return snprintf(path, size, "%s\\..\\trace-viewer.exe", self) < size;
}

bool StartViewer(PROCESS_INFORMATION* process) {
    char path[MAX_PATH + 32];
    if (!ViewerPath(path, sizeof path)) return false;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    if (!CreateProcessA(path, nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        process))
        return false;
    // Waits up to 500 times 10 ms, about five seconds, for the viewer's window; the process exists
    // before its window does.
    for (int i = 0; i < 500 && !FindWindowA("MyDebugWindow", nullptr); ++i) Sleep(10);
    return FindWindowA("MyDebugWindow", nullptr) != nullptr;
}

PROCESS_INFORMATION g_viewer;
int g_wrong_results = 0;

// The procedure is called directly, so the result text can be compared as soon as it returns. For
// i = 13 the digit is 3 and the wanted text is "76.2"; for 5 it is "127", since %g drops trailing
// zeros.
void TypeDigit(HWND window, int i) {
    EntryKeyDown(VK_HOME);
    ConverterWndProc(window, WM_CHAR, '0' + i % 10, 1);
    char mm[16];
    snprintf(mm, sizeof mm, "%g", (i % 10) * 25.4);
    if (strcmp(mm, g_converter_elements[CONVERTER_MM_RESULT].text) != 0) ++g_wrong_results;
}

// RunFrame's callback takes no arguments, so the window and the process come from globals.
void TypeAcrossTheViewersEnd() {
    HWND window = g_main_window;
    for (int i = 0; i < TYPED_BEFORE; ++i) TypeDigit(window, i);
    TerminateProcess(g_viewer.hProcess, 0);
    // TerminateProcess only starts the ending; the wait makes the later digits fall after the
    // process is gone.
    WaitForSingleObject(g_viewer.hProcess, 5000);
    for (int i = 0; i < TYPED_AFTER; ++i) {
        TypeDigit(window, i);
        SendMessageA(window, WM_SETFOCUS, 0, 0);  // traces to the stale viewer handle
        if (i % 64 == 0) PumpMessages(0);
    }
    DestroyWindow(window);
}

}  // namespace

TEST(ViewerClosedSoak, TheConverterKeepsWorkingWhenTheViewerGoes) {
    // The viewer must be up before DebugConnect, and the old handle is cleared so that the
    // connection checked is a new one.
    ASSERT_TRUE(StartViewer(&g_viewer));
    g_debug_window = nullptr;
    ASSERT_EQ(DebugConnect(), 1);
    ToolkitStartup();
    int32_t result = RunFrame(CONVERTER_CLASS_NAME, &g_main_window, GetModuleHandleA(nullptr),
                              g_converter_elements, ConverterWndProc, TypeAcrossTheViewersEnd,
                              nullptr, nullptr, 0, COLOR_BTNFACE, "ICON_MAIN", nullptr);
    ToolkitShutdown();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(g_wrong_results, 0);
    EXPECT_NE(g_debug_window, nullptr) << "the stale handle stays in use, as designed";
    EXPECT_FALSE(IsWindow(g_debug_window));
    CloseHandle(g_viewer.hThread);
    CloseHandle(g_viewer.hProcess);
    // Later tests must not inherit the handle of a window that no longer exists.
    g_debug_window = nullptr;
}
