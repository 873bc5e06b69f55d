// Frame windows for the input tests: see input_window.h.
#include "input_window.h"

namespace {

constexpr char kClassName[] = "RulomaInputTestFrame";

// The messages a test may care about; the rest of the traffic is not recorded.
bool Interesting(UINT message) {
    switch (message) {
    case WM_CREATE: case WM_DESTROY: case WM_SETFOCUS: case WM_SYSCOLORCHANGE:
    case WM_MOUSEACTIVATE: case WM_KEYDOWN: case WM_CHAR: case WM_TIMER:
    case WM_MOUSEMOVE: case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK:
    case 0x0313: case INPUT_TEST_SEPARATOR:
        return true;
    default:
        return false;
    }
}

InputTestFrame* FrameOf(HWND window) {
    return (InputTestFrame*)GetWindowLongPtrA(window, GWLP_USERDATA);
}

LRESULT CALLBACK InputTestProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        CREATESTRUCTA* cs = (CREATESTRUCTA*)lparam;
        SetWindowLongPtrA(window, GWLP_USERDATA, (LONG_PTR)cs->lpCreateParams);
    }
    InputTestFrame* frame = FrameOf(window);
    if (!frame || !frame->elements) return DefWindowProcA(window, message, wparam, lparam);
    UINT original = message;
    int32_t hit = 0;
    LRESULT result = FramePreHandler(window, &message, &wparam, &lparam, frame->elements, &hit);
    frame->last_result = result;
    if (result != 0) return result;
    if (Interesting(original) && frame->recorder)
        frame->recorder->Record(message, wparam, lparam, hit);
    if (message == WM_PAINT) ++frame->paints;
    // Default processing of the system-menu request would open the menu and wait in
    // its modal loop; the tests only look at the form the message arrives in.
    if (message == INPUT_TEST_SEPARATOR || message == 0x0313) return 0;
    return DefWindowProcA(window, message, wparam, lparam);
}

}  // namespace

bool CreateInputTestFrame(InputTestFrame* frame, Element* elements, MessageRecorder* recorder,
                          int left, int top, int width, int height, HWND owner) {
    if (!RegisterTestClass(kClassName, InputTestProc, CS_DBLCLKS)) return false;
    frame->elements = elements;
    frame->recorder = recorder;
    frame->paints = 0;
    frame->hwnd = CreateWindowA(kClassName, "input test", WS_OVERLAPPEDWINDOW, left, top, width,
                                height, owner, nullptr, GetModuleHandleA(nullptr), frame);
    if (!frame->hwnd) return false;
    ShowWindow(frame->hwnd, SW_SHOW);
    UpdateWindow(frame->hwnd);
    return true;
}

void DestroyInputTestFrame(InputTestFrame* frame) {
    if (frame->hwnd && IsWindow(frame->hwnd)) DestroyWindow(frame->hwnd);
    frame->hwnd = nullptr;
    PumpMessages(0);
}

LRESULT SendPointer(HWND window, UINT message, WPARAM wparam, int x, int y) {
    return SendMessageA(window, message, wparam, MAKELPARAM(x, y));
}

POINT ClientPointOnScreen(HWND window, int x, int y) {
    POINT p = {x, y};
    ClientToScreen(window, &p);
    return p;
}

// Under Wine the motion event of an earlier warp can arrive after a later one and put
// the cursor back: set it again until it stays where it was put.
void MoveCursorAndSettle(int screen_x, int screen_y) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        SetCursorPos(screen_x, screen_y);
        PumpMessages(40);
        POINT p = {0, 0};
        GetCursorPos(&p);
        if (p.x == screen_x && p.y == screen_y) {
            PumpMessages(40);
            GetCursorPos(&p);
            if (p.x == screen_x && p.y == screen_y) return;
        }
    }
}

void ParkCursor() { MoveCursorAndSettle(1010, 750); }
