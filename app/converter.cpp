// The converter window.
//
// [SECTION] activation     remembering whose activation to hand back
// [SECTION] messages       one small function per message, then ConverterWndProc
// [SECTION] callbacks      MakeTopmost, ConverterClosed
// [SECTION] start-up       one copy, frame size
#include "app/converter.h"

#include "app/clipboard.h"
#include "app/entry.h"
#include "app/reader.h"
#include "ruloma/toolkit.h"

HWND g_previous_active;
HWND g_foreign_foreground;

// Trace texts of the converter window.
#define TRACE_FOCUS "focus %08lX:%08lX\n"
#define TRACE_HAND_BACK "%08lX:%08lX\n"

// ---- [SECTION] activation ------------------------------------------------------------------
//
// WM_SETFOCUS names the window that lost the focus only when it belongs to this
// thread; when the focus comes from another program its wParam is 0, and
// SetActiveWindow cannot activate another program's window anyway. So the
// converter notes the other programs' windows that become the foreground
// window and hands the activation back to one with SetForegroundWindow. Two
// sources, both documented: an out-of-context EVENT_SYSTEM_FOREGROUND hook while
// the window exists (Wine 8 sends no such event), and the foreground window
// at the moment the converter's activation goes to another program
// (WM_ACTIVATEAPP with wParam FALSE), which is where the user went.

static HWINEVENTHOOK g_foreground_hook;

bool IsForeignForeground(HWND window, DWORD window_process, DWORD own_process, HWND desktop) {
    return window && window != desktop && window_process != 0 && window_process != own_process;
}

HWND NextPreviousActive(HWND self, HWND previous_focus, HWND current, HWND foreign_foreground) {
    if (previous_focus && previous_focus != self) return previous_focus;
    if (!previous_focus && foreign_foreground) return foreign_foreground;
    return current;
}

static void NoteForeground(HWND window) {
    DWORD process = 0;
    if (window) GetWindowThreadProcessId(window, &process);
    if (IsForeignForeground(window, process, GetCurrentProcessId(), GetDesktopWindow()))
        g_foreign_foreground = window;
}

static void CALLBACK ForegroundChanged(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG,
                                       DWORD, DWORD) {
    if (object == OBJID_WINDOW) NoteForeground(window);
}

static void StartForegroundWatch() {
    g_foreign_foreground = nullptr;
    NoteForeground(GetForegroundWindow());  // whoever had it before the window shows
    if (!g_foreground_hook)
        g_foreground_hook = SetWinEventHook(
            EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr, ForegroundChanged, 0, 0,
            WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
}

static void StopForegroundWatch() {
    if (g_foreground_hook) UnhookWinEvent(g_foreground_hook);
    g_foreground_hook = nullptr;
}

// SetActiveWindow serves windows of this thread; another program's window can
// only be brought back as the foreground window.
static void HandBackActivation(HWND window) {
    DebugPrint(TRACE_HAND_BACK, TraceHandle(g_previous_active), TraceHandle(window));
    HWND target = g_previous_active;
    if (target && GetWindowThreadProcessId(target, nullptr) != GetCurrentThreadId())
        SetForegroundWindow(target);
    else
        SetActiveWindow(target);
}

// ---- [SECTION] messages ------------------------------------------------------------------------

static LRESULT OnCreate(HWND window) {
    g_previous_active = window;
    g_insert_mode = 1;
    g_caret_index = 0;
    UseDecimalSeparator(UserDecimalSeparator(), 0);
    StartForegroundWatch();
    StartConverterReader(window);
    return 0;
}

static LRESULT OnDestroy() {
    StopForegroundWatch();
    PostQuitMessage(0);
    return 0;
}

static void OnSetFocus(HWND window, HWND previous_focus) {
    DebugPrint(TRACE_FOCUS, TraceHandle(previous_focus), TraceHandle(window));
    g_previous_active =
        NextPreviousActive(window, previous_focus, g_previous_active, g_foreign_foreground);
    // The beep tells that the focus came from another window of this program.
    if (previous_focus && previous_focus != window) Beep(100, 10);
    CreateEntryCaret();
}

static void OnActivateApp(BOOL active) {
    if (!active) NoteForeground(GetForegroundWindow());
}

static LRESULT OnPaint(HWND window) {
    PaintFrameWindow(window, g_converter_elements);
    ShowEntryCaretAfterPaint();
    return 0;
}

// Tests and print-to-bitmap callers get the same picture as the screen.
static LRESULT OnPrintClient(HWND window, HDC dc) {
    PaintWindowElements(window, dc, g_converter_elements);
    return 0;
}

static LRESULT OnGetMinMaxInfo(MINMAXINFO* info) {
    const Element& frame = g_converter_elements[CONVERTER_FRAME];
    POINT size = {frame.width, frame.height};
    info->ptMaxSize = size;
    info->ptMinTrackSize = size;
    info->ptMaxTrackSize = size;
    return 0;
}

// Copy and paste shortcuts first; the Menu key goes on to default processing,
// which turns it into WM_CONTEXTMENU; every other key edits.
static LRESULT OnKeyDown(HWND window, WPARAM key, LPARAM lparam) {
    int command = KeyCommand((int32_t)key);
    if (command != COMMAND_NONE) {
        RunConverterCommand(window, command);
        return 0;
    }
    if (key == VK_APPS) return DefWindowProcA(window, WM_KEYDOWN, key, lparam);
    EntryKeyDown((int32_t)key);
    return 0;
}

// Enter and Escape hand the activation back; every other character edits.
static bool OnChar(HWND window, WPARAM c) {
    if (c == 27 || c == 13) {
        HandBackActivation(window);
        return false;  // default processing
    }
    EntryChar((int32_t)c);
    return true;
}

// Only a change of the regional format is read again ("intl"; lParam may be 0):
// the keystroke path never asks for the locale.
static void OnSettingChange(LPARAM lparam) {
    const char* area = (const char*)lparam;
    if (area && lstrcmpiA(area, "intl") == 0) UseDecimalSeparator(UserDecimalSeparator(), 1);
}

LRESULT CALLBACK ConverterWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    int32_t hit;
    LRESULT result =
        FramePreHandler(window, &message, &wparam, &lparam, g_converter_elements, &hit);
    if (result) return result;
    switch (message) {
    case WM_CREATE: return OnCreate(window);
    case WM_DESTROY: return OnDestroy();
    case WM_SETFOCUS: OnSetFocus(window, (HWND)wparam); break;
    case WM_KILLFOCUS: DestroyCaret(); break;
    case WM_ACTIVATEAPP: OnActivateApp((BOOL)wparam); break;
    case WM_PAINT: return OnPaint(window);
    case WM_PRINTCLIENT: return OnPrintClient(window, (HDC)wparam);
    case WM_GETMINMAXINFO: return OnGetMinMaxInfo((MINMAXINFO*)lparam);
    case WM_KEYDOWN: return OnKeyDown(window, wparam, lparam);
    case WM_SETTINGCHANGE: OnSettingChange(lparam); break;
    case WM_CONTEXTMENU:
        if (ShowConverterMenu(window, lparam)) return 0;
        break;
    case WM_CHAR:
        if (OnChar(window, wparam)) return 0;
        break;
    default: break;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

// ---- [SECTION] callbacks ------------------------------------------------------------------------

void MakeTopmost() {
    SetWindowPos(g_main_window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
}

void ConverterClosed() {}

// ---- [SECTION] start-up ---------------------------------------------------------------------

HANDLE ClaimOneCopy(const char* name, bool* another_runs) {
    *another_runs = false;
    HANDLE claim = CreateMutexA(nullptr, FALSE, name);
    if (claim && GetLastError() == ERROR_ALREADY_EXISTS) {
        *another_runs = true;
        CloseHandle(claim);
        return nullptr;
    }
    return claim;
}

// The list's contents run to the client's last column and row, so the outer
// size follows the frame: 150 x 115 with classic 4-pixel borders and a
// 19-pixel caption, more with Windows 10's padded borders and taller caption.
void SizeConverterFrame() {
    RECT r = {0, 0, CONVERTER_CLIENT_WIDTH, CONVERTER_CLIENT_HEIGHT};
    if (!AdjustWindowRectEx(&r, CONVERTER_WINDOW_STYLE, FALSE, 0)) return;
    Element& frame = g_converter_elements[CONVERTER_FRAME];
    frame.width = r.right - r.left;
    frame.height = r.bottom - r.top;
}
