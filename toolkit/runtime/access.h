// Accessibility: every frame window answers WM_GETOBJECT with an MSAA object of its
// element list, so a screen reader reads each element. What a kind tells a screen
// reader is one table (access_kinds.cpp); the server (access.cpp) walks the list,
// hands out the objects from static storage and raises the WinEvents.
#pragma once

#include "toolkit/runtime/element.h"

// ---- what one element tells a screen reader ---------------------------------------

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

// One row per element type: what the kind tells a screen reader.
enum AccessNameRule : uint8_t {
    ACCESS_NAME_NONE,       // no name
    ACCESS_NAME_TEXT,       // the element's text
    ACCESS_NAME_DIRECTION,  // the text, or the arrow's direction without one
    ACCESS_NAME_AXIS,       // "Vertical" / "Horizontal"
};
enum AccessValueRule : uint8_t {
    ACCESS_VALUE_NONE,
    ACCESS_VALUE_SCROLL,  // the position, "0" to "100"
};
enum AccessStateRule : uint8_t {
    ACCESS_STATES_PLAIN,     // only unavailable, focusable, focused
    ACCESS_STATES_PRESSED,   // PRESSED while state is not 0 (held down)
    ACCESS_STATES_CHECKED,   // CHECKED while state is not 0
    ACCESS_STATES_READONLY,  // READONLY
};
enum AccessActionRule : uint8_t {
    ACCESS_ACTION_NONE,
    ACCESS_ACTION_PRESS,         // "Press"
    ACCESS_ACTION_CHECK_TOGGLE,  // "Check" or "Uncheck"
    ACCESS_ACTION_CHECK,         // "Check"
};
struct AccessKindRow {
    int32_t type;
    int32_t child;      // 1: the kind is a child of the client object
    int32_t role;
    AccessNameRule name;
    AccessValueRule value;
    AccessStateRule states;
    AccessActionRule action;
    int32_t focusable;  // 1: FOCUSABLE while enabled
    const char* direction;  // ACCESS_NAME_DIRECTION: the arrow's name
};
// The row of a type code; codes outside 0 to EL_LAST_TYPE get the end record's.
const AccessKindRow& AccessKindOf(int32_t type);
// The element as its kind's row describes it; focused: it holds the keyboard focus.
void DescribeElement(const Element* element, int32_t focused, AccessInfo* info);
// Part 1 to 5 of a scroll bar as Windows' scroll bars describe theirs.
void DescribeScrollPart(const Element* bar, int32_t part, AccessInfo* info);
// The part's rectangle in client coordinates (right, bottom excluded); empty when it
// has no room.
RECT ScrollPartRect(const Element* bar, int32_t part);
// The bar's position as a percentage of its travel, 0 to 100.
int32_t ScrollPosition(const Element* bar);
// Whether the kind is a scroll bar, which is an object with five children.
bool AccessHasParts(int32_t type);
// Whether this kind's state word is a check, press or part: a change is a STATECHANGE.
bool AccessStateVisible(int32_t type);
// Whether a change of the text renames the element.
bool AccessNameFromText(int32_t type);

// ---- the application hook -------------------------------------------------------------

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

// ---- the server and its events ----------------------------------------------------

// Bytes of a value a client sets that waits for its posted commit.
constexpr int ACCESS_VALUE_CAPACITY = 128;
// Elements per window whose state, text and value the server follows for events.
constexpr int ACCESS_WATCH_CAPACITY = 128;

// The frame pre-handler's calls: a window's record from WM_CREATE to WM_DESTROY,
// the WM_GETOBJECT answer, the focus event, and the posted value commit.
void AccessWindowCreated(HWND window, Element* elements);
void AccessWindowDestroyed(HWND window);
LRESULT AccessGetObject(HWND window, WPARAM wparam, LPARAM lparam, Element* elements);
void AccessFocusIn(HWND window, Element* elements);
// True for the server's own posted message (it is then handled and done).
bool AccessPostedMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                         Element* elements);
// The focus mark moved to element index: a FOCUS event while the window has the focus.
void AccessFocusMoved(HWND window, Element* elements, int32_t index);
// The element is being repainted: raises STATECHANGE, NAMECHANGE or VALUECHANGE
// for what changed since the last look, once a client has asked for the window.
void AccessElementTouched(HWND window, const Element* element);
// Whether a client has asked for the window's object: only then are changes raised.
bool AccessWatched(HWND window);
// Raises event for element index of the window's list (0: the client object); events
// other than FOCUS only for a watched window.
void AccessRaise(HWND window, const Element* elements, int32_t index, DWORD event);
// Child id of element index in the window's tree; CHILDID_SELF when it is no child.
int32_t AccessChildId(HWND window, const Element* elements, int32_t index);

// The IID the server asks LresultFromObject for: {618736E0-3C3D-11CF-810C-00AA00389B71}.
extern const GUID kAccessIid;
