// The start-up benchmark's peer: the least a Win32 program does to show a
// window like the converter's. It registers a class, creates one 150 x 115
// topmost window at the screen's corner, shows it and paints a sunken well and
// two result texts with stock system-colour brushes, then runs a plain loop.
#include <windows.h>

#include "bench/bare/paint.h"

// The peer's class name; the start-up driver looks for it.
#define BARE_CLASS_NAME "Ruloma_BareBench"

// Outer size of the window, as the converter's frame record asks.
constexpr int BARE_WIDTH = 150;
constexpr int BARE_HEIGHT = 115;

static LRESULT CALLBACK BareWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_PAINT:
        BarePaint(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = BareWndProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconA(instance, "ICON_MAIN");
    wc.hCursor = LoadCursorA(nullptr, (LPCSTR)IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    wc.lpszClassName = BARE_CLASS_NAME;
    if (!RegisterClassA(&wc)) return 1;
    HWND window = CreateWindowExA(0, BARE_CLASS_NAME, "Ruloma", WS_OVERLAPPEDWINDOW, 0, 0,
                                  BARE_WIDTH, BARE_HEIGHT, nullptr, nullptr, instance, nullptr);
    if (!window) return 1;
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
