// Program entry of the converter: one copy at a time, one window, exit code 0.
#include <windows.h>

#include "app/converter.h"
#include "ruloma/toolkit.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    // The named object first: two starts at once both find no window yet.
    bool another_runs = false;
    HANDLE one_copy = ClaimOneCopy(CONVERTER_MUTEX_NAME, &another_runs);
    if (another_runs) return 0;
    if (FindWindowA(CONVERTER_CLASS_NAME, nullptr)) return 0;  // a copy from before the object
    SizeConverterFrame();
    DebugConnect();
    DebugPrint(CONVERTER_BANNER);
    ToolkitStartup();
    RunFrame(CONVERTER_CLASS_NAME, &g_main_window, instance, g_converter_elements,
             ConverterWndProc, MakeTopmost, ConverterClosed, nullptr, 0, COLOR_BTNFACE,
             "ICON_MAIN", nullptr);
    ToolkitShutdown();
    if (one_copy) CloseHandle(one_copy);
    return 0;
}
