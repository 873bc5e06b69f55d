// The element kinds: one row per type code binds everything the toolkit does
// with an element of that kind (its painter, paint reach, focus mark, reactions
// to each input pass, repeat tick, what a skipped paint still records, and what a
// screen reader is told). The runtime reaches a kind only through its row (KindOf).
//
// Each kind's header defines its whole row as a constant (kPushButtonKind, ...);
// its source holds the functions the row names. table.cpp lists the rows in
// type-code order.
#pragma once

#include "toolkit/base/base.h"

#include <stddef.h>

// ---- the row's functions ------------------------------------------------------------

// Draws the element; focus: 1 when it is the window's focus element (a painter whose
// kind shows a focus mark draws it last).
typedef void (*PainterFunction)(Element* element, int32_t focus);
// Where the painter can draw, its text run included; the runtime adds the focus mark.
typedef ElementReach (*ReachFunction)(const Element* element, const TextCell& cell);
// Corners of the dotted focus mark, as DrawFocusMark takes them.
typedef RECT (*FocusFunction)(const Element* element);
// One pass's state operation; x, y: the pointer. Returns the change code.
typedef int32_t (*ReactionFunction)(Element* element, int32_t hit, int32_t x, int32_t y);
// The repeat tick's decision (a TickOutcome); cx, cy: the pointer in client coordinates.
typedef int32_t (*TickFunction)(const Element* element, int32_t cx, int32_t cy);
// What the element records when the walk passes over its painter.
typedef void (*SkippedFunction)(Element* element);

// The two columns every row must fill: the walk and the paint skip call them without
// asking, so a null one does not compile. (A constexpr loop over the rows could not
// check it in every build: the sanitiser build keeps null checks, and with them GCC
// no longer folds a function's address != nullptr.)
struct KindPainter {
    PainterFunction call;
    constexpr KindPainter(PainterFunction painter) : call(painter) {}
    KindPainter(std::nullptr_t) = delete;
};
// A kind without a reach would never be repainted by a partial repaint; one that
// cannot say where it draws answers REACH_ANYWHERE.
struct KindReach {
    ReachFunction call;
    constexpr KindReach(ReachFunction reach) : call(reach) {}
    KindReach(std::nullptr_t) = delete;
};

// The element passes, one column each of the reactions.
enum ElementPass : int32_t {
    PASS_BUTTON_DOWN = 0,  // FrameButtonDown
    PASS_MOVE_HELD = 1,    // FrameMouseMove, left button held
    PASS_MOVE_FREE = 2,    // FrameMouseMove, left button not held
    PASS_BUTTON_UP = 3,    // FrameButtonUp
    PASS_CANCEL = 4,       // FrameCancelPress
    PASS_COUNT = 5
};

// A kind's reaction in each pass, in pass order. Kinds that react alike share one.
struct KindReactions {
    ReactionFunction pass[PASS_COUNT];  // nullptr: no reaction in that pass
};

// Outcomes of the repeat tick for the element that is the repeat target.
enum TickOutcome : int32_t {
    TICK_REPEAT_PRESS = 0,  // (a) WM_LBUTTONDOWN, hit index = the element
    TICK_REPORT_THUMB = 1,  // (b) WM_MOUSEMOVE with MK_LBUTTON, hit index 0
    TICK_RELEASE = 2,       // (c) state 0, repaint, WM_NULL, timer stopped
    TICK_STOP = 3,          // (d) WM_NULL, timer stopped
};

// What a row says of its kind that no function of it shows.
enum KindFlag : uint32_t {
    KIND_PLAIN = 0,                     // none of the below
    KIND_PAINTS_TEXT = 1u << 0,         // its painter sets the text colour and mode, and its
                                        // reach reads the text cell
    KIND_CAN_BE_HELD = 1u << 1,         // a state other than 0 means a press holds it, so
                                        // the repeat timer keeps running for it
    KIND_DOUBLE_CLICK_PRESSES = 1u << 2,  // the second click of a pair presses as the first
};

// ---- what a kind tells a screen reader ---------------------------------------------

enum AccessNameRule : uint8_t {
    ACCESS_NAME_NONE,       // no name
    ACCESS_NAME_TEXT,       // the element's text
    ACCESS_NAME_DIRECTION,  // the text, or the row's fixed name without one (arrows)
    ACCESS_NAME_FIXED,      // the row's fixed name ("Vertical", "Horizontal")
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
// Values of AccessKind::child.
enum AccessChild : int32_t {
    ACCESS_NOT_CHILD = 0,  // left out of the client object's children
    ACCESS_CHILD = 1,
};
// Values of AccessKind::focusable.
enum AccessFocus : int32_t {
    ACCESS_NOT_FOCUSABLE = 0,
    ACCESS_FOCUSABLE = 1,  // FOCUSABLE while enabled
};
// The element's position as a percentage, 0 to 100: its value.
typedef int32_t (*PositionFunction)(const Element* element);
// Part 1 to part_count of an element with parts, as described and where it lies.
typedef void (*PartFunction)(const Element* element, int32_t part, AccessInfo* info);
typedef RECT (*PartRectFunction)(const Element* element, int32_t part);

struct AccessKind {
    int32_t child;             // AccessChild
    int32_t role;              // ROLE_SYSTEM_*
    AccessNameRule name;
    AccessStateRule states;
    AccessActionRule action;
    int32_t focusable;         // AccessFocus
    const char* fixed_name;    // ACCESS_NAME_DIRECTION and ACCESS_NAME_FIXED; else nullptr
    PositionFunction position; // nullptr: no value
    PartFunction part;         // nullptr: no parts of its own
    PartRectFunction part_rect;
    int32_t part_count;        // children of its own (a scroll bar's five parts), or 0
};

// What most kinds tell: no fixed name, no value, no parts of their own.
constexpr AccessKind PlainAccess(int32_t child, int32_t role, AccessNameRule name,
                                 AccessStateRule states, AccessActionRule action,
                                 int32_t focusable) {
    return AccessKind{child,   role,    name,    states,  action, focusable,
                      nullptr, nullptr, nullptr, nullptr, 0};
}

// ---- the row ----------------------------------------------------------------------------

// A kind's header writes its row in this order, nullptr for each column it leaves
// empty.
struct KindRow {
    int32_t type;
    uint32_t flags;                  // KindFlag bits
    KindPainter paint;
    KindReach reach;
    FocusFunction focus;             // nullptr: never shows a focus mark
    const KindReactions* reactions;  // nullptr: reacts to no pass
    TickFunction tick;               // nullptr: a repeat tick ends the repeat
    SkippedFunction skipped;         // nullptr: records nothing
    const AccessKind* access;        // what a screen reader is told
};

// The row of a type code; codes outside the table get the row of an inert code.
const KindRow* KindOf(int32_t type);
