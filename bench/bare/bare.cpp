// The benchmarks' peer as a program of its own (the start-up benchmark starts
// it in turns with the converter): one copy at a time, one 150 x 115 topmost
// window at the screen's corner that shows the converter's picture with plain
// GDI calls (bench/bare/peer.h), then a plain message loop.
#include <windows.h>

#include "bench/bare/peer.h"

// The peer's class name; the start-up driver looks for it.
#define BARE_CLASS_NAME "Ruloma_BareBench"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    if (FindWindowA(BARE_CLASS_NAME, nullptr)) return 0;  // a copy already runs
    g_peer.quits = 1;
    if (!OpenPeerWindow(instance, BARE_CLASS_NAME, 0)) return 1;
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    DeleteObject(g_peer.font);
    return 0;
}
