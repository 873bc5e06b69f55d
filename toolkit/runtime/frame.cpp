// Frame window runner: turns an element list into a window and runs it in a
// (possibly nested) message loop, and the toolkit's start-up and shut-down.
//   [SECTION] start-up         ToolkitStartup, ToolkitShutdown
//   [SECTION] placement        ComputePlacement
//   [SECTION] runner           RunFrame and its steps
#include "toolkit/runtime/runtime.h"

#include <string.h>

// Class style of every frame window: CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS.
constexpr UINT FRAME_CLASS_STYLE = 0x000B;
static_assert(FRAME_CLASS_STYLE == (CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS), "class style");
// Placement modes of the frame record's state.
enum PlacementMode : int32_t {
    PLACE_PARENT_OFFSET = 0,  // x, y relative to the parent's client corner
    PLACE_ABSOLUTE = 1,       // x, y on the screen
    PLACE_DEFAULT = 2,        // the system chooses position and size
    PLACE_MAXIMISED = 3,      // x, y, size for restoring; shown maximised
    PLACE_CENTRED = 4,        // centred on the screen
};
static_assert(PLACE_CENTRED == PLACEMENT_MODE_LAST, "five placement modes");

// Set by the first ToolkitStartup, cleared by ToolkitShutdown.
static bool g_toolkit_started = false;

// ---- [SECTION] start-up -----------------------------------------------------------

// A start-up while the toolkit is already started is a system colour change with
// windows running: their slots and focus elements stay, and the cached objects
// of the old colours are deleted rather than forgotten.
void ToolkitStartup() {
    bool restart = g_toolkit_started;
    DebugConnect();
    BuildGlyphPalettes();
    EmptyGdiCaches(restart ? 1 : 0);
    GetFont(g_char_width, g_char_height, TOOLKIT_FONT_WEIGHT, 0, 0);
    if (!restart) {
        MarkAllSlotsFree();
        g_toolkit_started = true;
    }
}

// Deletes every cached object once (fonts, pens, solid brushes, pattern brushes)
// and empties the caches, so nothing can be deleted twice by a later start-up.
void ToolkitShutdown() {
    EmptyGdiCaches(1);
    g_toolkit_started = false;
}

// ---- [SECTION] placement ------------------------------------------------------------

// Modes outside 0 to 4 are refused: a window of undefined size and place is
// worse than none.
int32_t ComputePlacement(const Element* frame, const PlacementInputs* inputs,
                         FramePlacement* out) {
    out->left = frame->x;
    out->top = frame->y;
    out->width = frame->width;
    out->height = frame->height;
    out->show_command = SW_SHOW;
    switch (frame->state) {
    case PLACE_PARENT_OFFSET:
        out->left = ClampedSum(inputs->offset_x, frame->x);
        out->top = ClampedSum(inputs->offset_y, frame->y);
        return 0;
    case PLACE_ABSOLUTE:
        return 0;
    case PLACE_DEFAULT:
        out->left = out->top = out->width = out->height = CW_USEDEFAULT;
        return 0;
    case PLACE_MAXIMISED:
        out->show_command = SW_SHOWMAXIMIZED;
        return 0;
    case PLACE_CENTRED:
        // Each term halved on its own, truncating toward zero.
        out->left = ClampedSum(inputs->screen_cx / 2, -(int64_t)(frame->width / 2));
        out->top = ClampedSum(inputs->screen_cy / 2, -(int64_t)(frame->height / 2));
        return 0;
    default:
        return FRAME_ERR_FAILED;
    }
}

// ---- [SECTION] runner ------------------------------------------------------------------

static PlacementInputs ReadPlacementInputs(HWND parent) {
    PlacementInputs inputs = {};
    RECT rect;
    if (parent && GetWindowRect(parent, &rect)) {
        inputs.offset_x = ClampedSum(rect.left, GetSystemMetrics(SM_CXFRAME));
        inputs.offset_y = ClampedSum(rect.top, GetSystemMetrics(SM_CYCAPTION),
                                     GetSystemMetrics(SM_CYMENU));
    }
    inputs.screen_cx = GetSystemMetrics(SM_CXSCREEN);
    inputs.screen_cy = GetSystemMetrics(SM_CYSCREEN);
    return inputs;
}

// Placement of the window about to be created; false (traced) for a mode outside 0 to 4.
static bool PlaceFrame(const Element* frame, HWND parent, FramePlacement* place) {
    PlacementInputs inputs = ReadPlacementInputs(parent);
    if (ComputePlacement(frame, &inputs, place) == 0) return true;
    DebugPrint("error ... invalid placement\n");
    return false;
}

// Copies class_name into name (CLASS_NAME_MAX + 1 bytes); false when it is
// missing or too long, so registering never sees a cut or unread name.
static bool CopyClassName(const char* class_name, char* name) {
    if (!class_name) return false;
    size_t length = strnlen(class_name, CLASS_NAME_MAX + 1);
    if (length > (size_t)CLASS_NAME_MAX) return false;
    memcpy(name, class_name, length + 1);
    return true;
}

// The system deletes a class's background brush when the class is unregistered,
// so a cached brush there would die with the first run. The system colour form
// (index + 1) is never deleted, and the system's brush of that index follows a
// colour change by itself.
static HBRUSH ClassBackgroundBrush(int32_t background_colour) {
    return (HBRUSH)((intptr_t)background_colour + 1);
}

static bool RegisterFrameClass(const char* name, HINSTANCE instance, WNDPROC window_proc,
                               int32_t background_colour, const char* icon_name,
                               const char* menu_name) {
    WNDCLASSA wc = {};
    wc.style = FRAME_CLASS_STYLE;
    wc.lpfnWndProc = window_proc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconA(instance, icon_name);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = ClassBackgroundBrush(background_colour);
    wc.lpszMenuName = menu_name;
    wc.lpszClassName = name;
    return RegisterClassA(&wc) != 0;
}

// Runs the thread's message loop until the quit message; returns its code.
static int32_t RunMessageLoop() {
    MSG msg;
    for (;;) {
        BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0) return (int32_t)msg.wParam;
        if (got < 0) continue;  // an error ends nothing; msg holds no message
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// Checks that change nothing; returns 0 or the refusal.
static int32_t CheckRunRequest(const char* class_name, char* name, HWND* window_out,
                               const Element* elements, int32_t allow_duplicate) {
    if (LookupWindowSlot(FREE_SLOT_HWND) < 0) return FRAME_ERR_FULL;
    if (!allow_duplicate && *window_out) {
        DebugPrint("error ... duplicate window\n");
        return FRAME_ERR_DUPLICATE;
    }
    if (elements[0].type != EL_FRAME) {
        DebugPrint("error ... no frame parameter\n");
        return FRAME_ERR_FAILED;
    }
    if (!CopyClassName(class_name, name)) {
        DebugPrint("error ... invalid class name\n");
        return FRAME_ERR_FAILED;
    }
    return 0;
}

int32_t RunFrame(const char* class_name, HWND* window_out, HINSTANCE instance,
                 Element* elements, WNDPROC window_proc, FrameCallback on_open,
                 FrameCallback on_close, HWND parent, int32_t allow_duplicate,
                 int32_t background_colour, const char* icon_name, const char* menu_name) {
    char name[CLASS_NAME_MAX + 1];
    int32_t refused = CheckRunRequest(class_name, name, window_out, elements, allow_duplicate);
    if (refused) return refused;
    Element* frame = &elements[0];
    FramePlacement place;
    if (!PlaceFrame(frame, parent, &place)) return FRAME_ERR_FAILED;
    SetRepeatRunning(elements, false);
    SetRepeatTarget(elements, 0);
    frame->aux2 = 0;
    if (!RegisterFrameClass(name, instance, window_proc, background_colour, icon_name,
                            menu_name)) {
        DebugPrint("error ... class cannot be registered\n");
        return FRAME_ERR_FAILED;
    }
    DWORD style = parent ? WS_CAPTION : WS_OVERLAPPEDWINDOW;
    HWND previous = g_current_frame;
    // Remembered here: the caller's variable may be rewritten while the window runs.
    HWND window = CreateWindowExA(0, name, frame->text, style, place.left, place.top,
                                  place.width, place.height, parent, nullptr, instance,
                                  nullptr);
    *window_out = window;
    if (!window) {
        // WM_CREATE may already have made the dead window current.
        g_current_frame = previous;
        UnregisterClassA(name, instance);
        DebugPrint("error ... invalid window\n");
        return FRAME_ERR_FAILED;
    }
    ShowWindow(window, place.show_command);
    // The slot the pre-handler took at WM_CREATE; one now if the window procedure
    // passed WM_CREATE by.
    TakeSlot(window);
    UpdateWindow(window);
    if (on_open) on_open();
    int32_t code = RunMessageLoop();
    if (on_close) on_close();
    FreeSlotOf(window);
    g_current_frame = previous;
    SetFocus(previous);
    UnregisterClassA(name, instance);
    *window_out = nullptr;
    return code;
}
