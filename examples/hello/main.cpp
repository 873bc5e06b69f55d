// The "Count" window: a push button and a label with the number of its clicks.
#include <ruloma/toolkit.h>

//  type            enabled state  x    y    w    h  range/view  hook     text
Element g_list[] = {
    {EL_FRAME,      0, 4,   0,  0, 240, 120, 0, 0, 0, 0, nullptr, "Hello", 0, 0, 0},
    {EL_PUSHBUTTON, 1, 0,  20, 20,  90,  26, 0, 0, 0, 0, nullptr, "Count", 0, 0, 0},
    {EL_LABEL,      1, 0, 120, 20,  90,  26, 0, 0, 0, 0, nullptr, "0",     0, 0, 0},
    {EL_END,        0, 0,   0,  0,   0,   0, 0, 0, 0, 0, nullptr, "",      0, 0, 0},
};
HWND g_window;
int g_count;     // clicks so far
bool g_pressed;  // the left button went down over "Count"

LRESULT CALLBACK HelloProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    int32_t hit;                                   // element the message concerns
    LRESULT r = FramePreHandler(w, &msg, &wp, &lp, g_list, &hit);
    if (r) return r;                               // the toolkit answered it
    switch (msg) {
    case WM_PAINT:
        PaintFrameWindow(w, g_list);               // BeginPaint, every element, EndPaint
        return 0;
    case WM_PRINTCLIENT:
        PaintWindowElements(w, (HDC)wp, g_list);   // the same picture into any DC
        return 0;
    case WM_LBUTTONDOWN:
        g_pressed = hit == 1;
        return 0;
    case WM_LBUTTONUP:                             // a click: down and up over "Count"
        if (hit == 1 && g_pressed) {
            wsprintfA(g_list[2].text, "%d", ++g_count);
            InvalidateElement(w, &g_list[2]);
        }
        g_pressed = false;
        return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    }
    return DefWindowProcA(w, msg, wp, lp);         // WM_NULL included
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    ToolkitStartup();
    int32_t result = RunFrame("HelloFrame", &g_window, instance, g_list, HelloProc, nullptr,
                              nullptr, nullptr, 0, COLOR_BTNFACE, nullptr, nullptr);
    ToolkitShutdown();
    return result < 0 ? 1 : 0;
}
