// Program entry of the converter: one copy at a time, one window, exit code 0.
#include <windows.h>

#include "app/converter.h"
#include "toolkit/draw/draw.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    if (FindWindowA(CONVERTER_CLASS_NAME, nullptr)) return 0;  // a copy already runs
    DebugConnect();
    DebugPrint(CONVERTER_BANNER);
    ToolkitStartup();
    RunFrame(CONVERTER_CLASS_NAME, &g_main_window, instance, g_converter_elements,
             ConverterWndProc, MakeTopmost, ConverterClosed, nullptr, 0, COLOR_BTNFACE,
             "ICON_MAIN", nullptr);
    ToolkitShutdown();
    return 0;
}
