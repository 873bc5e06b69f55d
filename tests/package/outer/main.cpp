// A program of the outer project: one label in a frame window, through the one
// public header.
#include <ruloma/toolkit.h>

Element g_outer[] = {
    {EL_FRAME, 0, 2, 0, 0, 200, 80, 0, 0, 0, 0, nullptr, "Outer", 0, 0, 0},
    {EL_LABEL, 1, 0, 10, 10, 120, 20, 0, 0, 0, 0, nullptr, "outer project", 0, 0, 0},
    {EL_END, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, "", 0, 0, 0},
};
HWND g_outer_window;

LRESULT CALLBACK OuterProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    int32_t hit;
    // Runs before the tests below because it takes the message and its parameters by address and
    // may rewrite them; a nonzero result ends handling here.
    if (LRESULT r = FramePreHandler(w, &msg, &wp, &lp, g_outer, &hit)) return r;
    if (msg == WM_PAINT) {
        PaintFrameWindow(w, g_outer);
        return 0;
    }
    // Without this the message loop would keep running after the window is gone.
    if (msg == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcA(w, msg, wp, lp);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    ToolkitStartup();
    int32_t result = RunFrame("OuterFrame", &g_outer_window, instance, g_outer, OuterProc,
                              nullptr, nullptr, nullptr, 0, COLOR_BTNFACE, nullptr, nullptr);
    ToolkitShutdown();
    // Only a negative result counts as failure: -1 exits with 1, while 0 or 5 exits with 0.
    return result < 0 ? 1 : 0;
}
