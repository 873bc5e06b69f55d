// The frame message pre-handler: every frame window procedure hands each message
// here first. It keeps focus and activation on the innermost frame window, rebuilds
// the colours on a colour change, traces, and runs the pointer, key and timer
// handlers, which may rewrite the message.
#include "toolkit/runtime/runtime.h"
#include "toolkit/runtime/access.h"

// The shell's request to show a window's system menu (right click on its taskbar button).
constexpr UINT WM_POPUP_SYSTEM_MENU = 0x0313;

static void OnCreate(HWND window, Element* elements) {
    DebugPrint("%08lX create\n", TraceHandle(window));
    g_current_frame = window;
    AccessWindowCreated(window, elements);
}

static void OnDestroy(HWND window, Element* elements) {
    DebugPrint("%08lX destroy\n", TraceHandle(window));
    StopRepeatTimer(window, elements);
    AccessWindowDestroyed(window);
}

// Focus that arrives at an outer frame while an inner one runs goes on to the inner one.
static void OnSetFocus(HWND window, Element* elements) {
    if (window != g_current_frame) SetFocus(g_current_frame);
    else AccessFocusIn(window, elements);
}

static LRESULT OnMouseActivate(HWND window, WPARAM wparam, Element* elements) {
    if ((HWND)wparam != window) {
        StopRepeatTimer(window, elements);
        return 0;
    }
    if (window == g_current_frame) return MA_ACTIVATEANDEAT;
    SetFocus(g_current_frame);
    return MA_NOACTIVATEANDEAT;
}

// Only the repeat timer's own tick re-arms it at the fast pace: the application's
// timers, however fast, would otherwise keep putting its tick off for ever. And only
// a running one: a stopped one has nobody left to stop it (its running flag is 0),
// so starting it here would tick for ever and replay the last target's presses. A
// repeat tick that comes after the stop is passed on as it is.
static void OnTimer(HWND window, UINT* message, WPARAM* wparam, LPARAM* lparam,
                    Element* elements, int32_t* hit_index) {
    if (!RepeatRunning(elements) || *wparam != RepeatTimerId(window)) return;
    FastRepeatTimer(window);
    if (PointerOutsideWindow(window))
        FrameCancelPress(window, elements);
    else
        *hit_index = FrameRepeatTick(window, message, wparam, lparam, elements);
}

static int32_t OnButtonDown(HWND window, WPARAM wparam, LPARAM lparam, Element* elements) {
    DebugPrint("%08lX button\n", TraceHandle(window));
    int32_t hit = FrameButtonDown(window, wparam, lparam, elements);
    DebugPrint("BD..%d\n", (int)hit);
    return hit;
}

static int32_t OnButtonUp(HWND window, WPARAM wparam, LPARAM lparam, Element* elements) {
    int32_t hit = FrameButtonUp(window, wparam, lparam, elements);
    StopRepeatTimer(window, elements);
    DebugPrint("BU..%d\n", (int)hit);
    return hit;
}

// A double click that pressed an element reaches the window procedure as the press
// it was, so every application sees one WM_LBUTTONDOWN per click; the flag in
// wParam still tells it that this press was the second of a pair.
static int32_t OnDoubleClick(HWND window, UINT* message, WPARAM* wparam, LPARAM lparam,
                             Element* elements) {
    int32_t hit = FrameDoubleClick(window, *wparam, lparam, elements);
    DebugPrint("BDC..%d\n", (int)hit);
    if (DoubleClickIsPress(elements, hit)) {
        *message = WM_LBUTTONDOWN;
        *wparam |= FRAME_DOUBLE_CLICK;
    }
    return hit;
}

// An outer frame's system menu stays shut while an inner frame runs.
static void OnPopupSystemMenu(HWND window, UINT* message) {
    if (window != g_current_frame) *message = WM_NULL;
}

LRESULT FramePreHandler(HWND window, UINT* message, WPARAM* wparam, LPARAM* lparam,
                        Element* elements, int32_t* hit_index) {
    *hit_index = HIT_NONE;
    if (AccessPostedMessage(window, *message, *wparam, *lparam, elements)) *message = WM_NULL;
    switch (*message) {
    case WM_CREATE: OnCreate(window, elements); break;
    case WM_DESTROY: OnDestroy(window, elements); break;
    case WM_SETFOCUS: OnSetFocus(window, elements); break;
    case WM_GETOBJECT: return AccessGetObject(window, *wparam, *lparam, elements);
    case WM_SYSCOLORCHANGE: ToolkitStartup(); break;
    case WM_MOUSEACTIVATE: return OnMouseActivate(window, *wparam, elements);
    case WM_KEYDOWN: FrameCancelPress(window, elements); break;
    case WM_TIMER: OnTimer(window, message, wparam, lparam, elements, hit_index); break;
    case WM_MOUSEMOVE: *hit_index = FrameMouseMove(window, *wparam, *lparam, elements); break;
    case WM_LBUTTONDOWN: *hit_index = OnButtonDown(window, *wparam, *lparam, elements); break;
    case WM_LBUTTONUP: *hit_index = OnButtonUp(window, *wparam, *lparam, elements); break;
    case WM_LBUTTONDBLCLK:
        *hit_index = OnDoubleClick(window, message, wparam, *lparam, elements);
        break;
    case WM_POPUP_SYSTEM_MENU: OnPopupSystemMenu(window, message); break;
    default: break;
    }
    return 0;
}
