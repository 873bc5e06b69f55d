// The frame toolkit, as an application uses it: the element record and its type
// codes, the frame window runner, the message pre-handler, painting and repaint
// requests, what a paint hook may draw with, the auto-repeat's and scroll bars'
// codes, the debug channel, and what screen readers are told. This is the one
// header an application includes.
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

enum FrameError : int32_t {
    FRAME_ERR_DUPLICATE = -2000,
    FRAME_ERR_FAILED = -2001,
    FRAME_ERR_FULL = -2002,
};

typedef void (*FrameCallback)();

int32_t RunFrame(const char* class_name, HWND* window_out, HINSTANCE instance,
                 Element* elements, WNDPROC window_proc, FrameCallback on_open,
                 FrameCallback on_close, HWND parent, int32_t allow_duplicate,
                 int32_t background_colour, const char* icon_name, const char* menu_name);
int32_t FindWindowSlot(HWND window);
// Index of the slot holding window, or -1 when it has none (FindWindowSlot says 0).
int32_t LookupWindowSlot(HWND window);
// The innermost frame window running (the one keys and focus go to).
extern HWND g_current_frame;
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
// A window handle as a trace line shows it ("%08lX"): handles are 32-bit values
// also on 64-bit Windows, so the eight digits hold them whole.
inline unsigned long TraceHandle(HWND window) { return (unsigned long)(uintptr_t)window; }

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

// ---- painting --------------------------------------------------------------------

// A frame window's whole WM_PAINT: BeginPaint, the list, EndPaint.
void PaintFrameWindow(HWND window, Element* elements);
// Paints a whole list into any DC: the WM_PAINT and WM_PRINTCLIENT protocol. A
// handle that is no device context (GetObjectType: not OBJ_DC or OBJ_MEMDC) paints nothing.
void PaintWindowElements(HWND window, HDC dc, Element* elements);
// Repaint requests for an element, or for a part of it (offsets from its corner).
void InvalidateElement(HWND window, const Element* element);
void InvalidateElementArea(HWND window, const Element* element,
                           int32_t left, int32_t top, int32_t right, int32_t bottom);
// Names the element drawn with the focus mark (0: none).
void SetFocusElement(HWND window, Element* elements, int32_t index);

// What a paint hook may draw with, in system colour indices, into the paint in
// progress (inclusive corners; nothing of the DC is saved or restored).
void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour);
void DrawHLine(int32_t x1, int32_t x2, int32_t y, int32_t colour);
void DrawVLine(int32_t y1, int32_t y2, int32_t x, int32_t colour);
void DrawOutline(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t colour);
void FillSysColor(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t colour);
void DrawFocusMark(int32_t left, int32_t top, int32_t right, int32_t bottom);
// The raised 3D box of push buttons and scroll bar thumbs: highlight top and left,
// dark shadow bottom and right, shadow just inside those, face inside (inclusive).
void DrawRaisedBox(int32_t left, int32_t top, int32_t right, int32_t bottom);
// The text colour and transparent background of the element's text (grey when disabled).
void SetElementTextColour(const Element* element);
// The character cell of the toolkit font.
int32_t CharCellWidth();
int32_t CharCellHeight();
void SetCharCell(int32_t width, int32_t height);

// ---- state operations ------------------------------------------------------------------

// What a press does to push and arrow buttons (hit: over the element), what a
// release does, and a toggle's flip; each returns its ChangeCode. The toolkit
// applies them itself; an application may too (a toggle switched by a key).
int32_t TrackPress(Element* element, int32_t hit);
int32_t ReleasePress(Element* element);
int32_t FlipToggle(Element* element, int32_t hit);

// ---- auto-repeat and double clicks ---------------------------------------------------

// Identifies the auto-repeat timer: XORed with the frame window's handle.
constexpr uintptr_t REPEAT_TAG = 0x52504554u;  // "RPET"
// Delay before the first repetition of a held element, in ms.
constexpr UINT REPEAT_FIRST_DELAY_MS = 600;
// Interval between later repetitions, in ms.
constexpr UINT REPEAT_INTERVAL_MS = 50;

inline UINT_PTR RepeatTimerId(HWND window) { return (UINT_PTR)window ^ REPEAT_TAG; }

// Set in the wParam of a WM_LBUTTONDOWN that was the second click of a double click:
// above the key-state word (GET_KEYSTATE_WPARAM), which keeps MK_LBUTTON and the rest.
constexpr WPARAM FRAME_DOUBLE_CLICK = 0x00010000;
inline bool IsDoubleClickPress(WPARAM wparam) { return (wparam & FRAME_DOUBLE_CLICK) != 0; }

// ---- scroll bars -----------------------------------------------------------------------

// Thickness of every scroll bar, and the size of its arrow glyphs.
constexpr int32_t SCROLL_BAR_THICKNESS = 19;
// Least length of the thumb, in pixels.
constexpr int32_t SCROLL_THUMB_MIN = 20;

// The part of a bar its state says is held.
enum ScrollPart : int32_t {
    SCROLL_PART_NONE = 0,
    SCROLL_PART_FIRST_ARROW = 1,
    SCROLL_PART_PAGE_BEFORE = 2,
    SCROLL_PART_THUMB = 3,
    SCROLL_PART_PAGE_AFTER = 4,
    SCROLL_PART_SECOND_ARROW = 5,
};

// ---- screen readers ---------------------------------------------------------------------

// Every frame window answers screen readers (MSAA, WM_GETOBJECT) with one child per
// element a user can see or use; each kind says what it is. An application may
// name and describe its own elements through a hook.

// Bytes of a composed name or value, its NUL included.
constexpr int ACCESS_TEXT_CAPACITY = 128;
static_assert(ACCESS_TEXT_CAPACITY >= ELEMENT_TEXT_CAPACITY, "an element's text fits a name");
// Child ids of a scroll bar's parts: line, page, position, page, line.
constexpr int32_t ACCESS_SCROLL_PARTS = 5;

// Role, states, name, value and default action of an element (or a scroll bar part),
// as the kind's row forms them; an application hook may change any of them.
struct AccessInfo {
    int32_t child;      // 1: a child of the client object; 0: left out of the tree
    int32_t role;       // ROLE_SYSTEM_*
    int32_t states;     // STATE_SYSTEM_* bits
    int32_t has_value;  // 1: value is the element's value (it may be empty)
    char name[ACCESS_TEXT_CAPACITY];   // empty: no name
    char value[ACCESS_TEXT_CAPACITY];
    const char* action;  // default action, nullptr for none
};

// Called after the kind's row filled info for element index (0: the client object);
// may change any field. window is the frame window.
typedef void (*AccessDescribeHook)(HWND window, const Element* elements, int32_t index,
                                   AccessInfo* info);
// A new value for element index: check only (commit 0, nothing may change) or
// apply it (commit 1, posted after the call that asked for it). Returns 1 when
// the value is acceptable (and, with commit, applied), 0 when it is refused.
typedef int32_t (*AccessValueHook)(HWND window, Element* elements, int32_t index,
                                   const wchar_t* text, int32_t length, int32_t commit);
struct AccessHooks {
    AccessDescribeHook describe;  // nullptr: the kinds' rows alone
    AccessValueHook set_value;    // nullptr: no element accepts a value
};
// Sets the hooks of a frame window (from its WM_CREATE on); nullptr removes them.
void SetAccessHooks(HWND window, const AccessHooks* hooks);
// Whether a client has asked for the window's object: only then are changes raised.
bool AccessWatched(HWND window);
// Raises event for element index of the window's list (0: the client object); events
// other than FOCUS only for a watched window.
void AccessRaise(HWND window, const Element* elements, int32_t index, DWORD event);
// Child id of element index in the window's tree; CHILDID_SELF when it is no child.
int32_t AccessChildId(HWND window, const Element* elements, int32_t index);
