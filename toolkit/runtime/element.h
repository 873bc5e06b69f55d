// Frame toolkit runtime: the element record, element lists, the frame window
// runner with its window table, the message pre-handler and the debug channel.
#pragma once

#include <windows.h>
#include <stddef.h>
#include <stdint.h>

// ---- element record ----------------------------------------------------------

// Bytes reserved for an element's NUL-terminated text.
constexpr int ELEMENT_TEXT_CAPACITY = 112;

struct Element;
// Draws an element's contents into the paint in progress.
typedef void (*PaintHook)(HDC dc, Element* element);

struct Element {
    int32_t type;
    int32_t enabled;
    int32_t state;
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    int32_t range_from;
    int32_t range_to;
    int32_t view_from;
    int32_t view_to;
    PaintHook paint_hook;
    char text[ELEMENT_TEXT_CAPACITY];
    int32_t aux1;
    int32_t aux2;
    int32_t aux3;
};

// The application-facing data format: eleven 32-bit words, the hook pointer at its
// natural alignment, the text, three 32-bit words (184 bytes on 64-bit Windows).
constexpr size_t ELEMENT_HOOK_OFFSET = sizeof(PaintHook) == 8 ? 48 : 44;
static_assert(offsetof(Element, type) == 0 && offsetof(Element, enabled) == 4 &&
                  offsetof(Element, state) == 8 && offsetof(Element, x) == 12 &&
                  offsetof(Element, y) == 16 && offsetof(Element, width) == 20 &&
                  offsetof(Element, height) == 24 && offsetof(Element, range_from) == 28 &&
                  offsetof(Element, range_to) == 32 && offsetof(Element, view_from) == 36 &&
                  offsetof(Element, view_to) == 40,
              "eleven 32-bit words first, in the record's order");
static_assert(offsetof(Element, paint_hook) == ELEMENT_HOOK_OFFSET, "then the paint hook");
static_assert(offsetof(Element, text) == ELEMENT_HOOK_OFFSET + sizeof(PaintHook),
              "then the text");
static_assert(offsetof(Element, aux1) == offsetof(Element, text) + ELEMENT_TEXT_CAPACITY &&
                  offsetof(Element, aux2) == offsetof(Element, aux1) + 4 &&
                  offsetof(Element, aux3) == offsetof(Element, aux2) + 4,
              "then the three toolkit words");
static_assert(sizeof(Element) == (sizeof(PaintHook) == 8 ? 184 : 172), "nothing more");

enum ElementType : int32_t {
    EL_END = 0,
    EL_CUSTOM = 1,
    EL_FRAME = 2,
    EL_PUSHBUTTON = 3,
    EL_TOGGLEBUTTON = 4,
    EL_CHECKBOX = 5,
    EL_RADIO = 6,
    EL_VSCROLL = 7,
    EL_HSCROLL = 8,
    EL_ARROW_UP = 9,
    EL_ARROW_DOWN = 10,
    EL_ARROW_LEFT = 11,
    EL_ARROW_RIGHT = 12,
    EL_SUNKEN_PANEL = 13,
    EL_RAISED_PANEL = 14,
    EL_RIDGE_BOX = 15,
    EL_GROOVE_BOX = 16,
    EL_LABEL = 17,
    EL_SEPARATOR = 18,
    EL_INERT_19 = 19,
    EL_INERT_20 = 20,
    EL_INERT_21 = 21,
};

// Highest type code that names an element type.
constexpr int32_t EL_LAST_TYPE = EL_INERT_21;

// Result of every per-type state operation.
enum ChangeCode : int32_t {
    CHANGE_NONE = 0,
    CHANGE_REDRAW = 1,
    CHANGE_PRESSED = 2,
};

// Hit index meaning "no element under the pointer".
constexpr int32_t HIT_NONE = -1;

// Every sum of coordinates and sizes: formed in 64 bits and clamped to the 32-bit
// range, so an element at either end of the range can never overflow one.
constexpr int32_t ClampedSum(int64_t a, int64_t b, int64_t c = 0) {
    int64_t sum = a + b + c;
    return sum < INT32_MIN ? INT32_MIN : sum > INT32_MAX ? INT32_MAX : (int32_t)sum;
}

// ---- frame window runner -----------------------------------------------------

// Frame windows that can run at once (nested).
constexpr int WINDOW_SLOT_COUNT = 100;
// Longest class name RunFrame accepts, without its NUL.
constexpr int CLASS_NAME_MAX = 99;
// Placement modes of the frame record's state.
constexpr int32_t PLACEMENT_MODE_LAST = 4;

struct WindowSlot {
    HWND hwnd;
    int32_t focus_element;
};

// Marks a free window-table slot.
#define FREE_SLOT_HWND ((HWND)(intptr_t)-1)

enum FrameError : int32_t {
    FRAME_ERR_DUPLICATE = -2000,
    FRAME_ERR_FAILED = -2001,
    FRAME_ERR_FULL = -2002,
};

typedef void (*FrameCallback)();

extern WindowSlot g_window_table[WINDOW_SLOT_COUNT];
extern HWND g_current_frame;

int32_t RunFrame(const char* class_name, HWND* window_out, HINSTANCE instance,
                 Element* elements, WNDPROC window_proc, FrameCallback on_open,
                 FrameCallback on_close, HWND parent, int32_t allow_duplicate,
                 int32_t background_colour, const char* icon_name, const char* menu_name);
int32_t FindWindowSlot(HWND window);
// Index of the slot holding window, or -1 when it has none (FindWindowSlot says 0).
int32_t LookupWindowSlot(HWND window);
void ToolkitStartup();
void ToolkitShutdown();

// Pure placement arithmetic of RunFrame, apart from the Win32 calls that feed it.
struct FramePlacement {
    int32_t left, top, width, height;
    int32_t show_command;  // SW_SHOW or SW_SHOWMAXIMIZED
};
struct PlacementInputs {
    int32_t offset_x, offset_y;      // parent offsets, 0 without a parent
    int32_t screen_cx, screen_cy;    // SM_CXSCREEN, SM_CYSCREEN
};
// Returns 0 and fills *out, or FRAME_ERR_FAILED for a mode outside 0 to 4.
int32_t ComputePlacement(const Element* frame, const PlacementInputs* inputs,
                         FramePlacement* out);

// ---- message pre-handler -------------------------------------------------------

LRESULT FramePreHandler(HWND window, UINT* message, WPARAM* wparam, LPARAM* lparam,
                        Element* elements, int32_t* hit_index);

// ---- debug output channel ------------------------------------------------------

// Window class the outside viewer registers for its top-level window.
constexpr char DEBUG_VIEWER_CLASS[] = "MyDebugWindow";
// Bytes of DebugPrint's formatting buffer; a text holds at most one less.
constexpr int DEBUG_TEXT_CAPACITY = 1000;
// Characters carried by one chunk message.
constexpr int DEBUG_CHUNK_MAX = 6;
// Message that ends one trace text.
constexpr UINT DEBUG_END_MESSAGE = WM_USER + 6;

extern HWND g_debug_window;

int DebugConnect();
void DebugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));

struct DebugChunk {
    UINT message;
    WPARAM wparam;
    LPARAM lparam;
};
// Packs up to six characters of text from position into one chunk message;
// returns how many characters it took (0 at the end of the text).
int PackDebugChunk(const char* text, int length, int position, DebugChunk* out);
// Unpacks a chunk message into characters; returns their count, 0 for the end
// message, -1 for a message that is not part of the channel.
int UnpackDebugChunk(UINT message, WPARAM wparam, LPARAM lparam, char out[DEBUG_CHUNK_MAX]);
