// Pointer, key and timer dispatch: the hit test, the three state operations of
// push, toggle and arrow buttons, the reaction table that says which operation
// each element type gets in each pass, the four pointer handlers, the repeat
// tick and the auto-repeat timer.
//
//   [SECTION] State operations
//   [SECTION] Reaction table
//   [SECTION] Hit test and element pass
//   [SECTION] Pointer handlers
//   [SECTION] Repeat tick and cancel
//   [SECTION] Repeat timer
#include "toolkit/input/input.h"

#include "toolkit/draw/draw.h"
#include "toolkit/scroll/scroll.h"

// ---- [SECTION] State operations --------------------------------------------------------

int32_t TrackPress(Element* element, int32_t hit) {
    if (hit) {
        if (element->state == 1) return CHANGE_NONE;
        element->state = 1;
        return CHANGE_PRESSED;
    }
    if (element->state == 0) return CHANGE_NONE;
    element->state = 0;
    return CHANGE_REDRAW;
}

int32_t ReleasePress(Element* element) {
    if (element->state == 0) return CHANGE_NONE;
    element->state = 0;
    return CHANGE_REDRAW;
}

int32_t FlipToggle(Element* element, int32_t hit) {
    if (!hit) return CHANGE_NONE;
    element->state = 1 - element->state;
    return CHANGE_REDRAW;
}

// ---- [SECTION] Reaction table ----------------------------------------------------------

namespace {

// The operations an element pass can apply to one element.
enum Reaction : uint8_t {
    R_NONE,           // no reaction
    R_TRACK_PRESS,    // TrackPress
    R_RELEASE_PRESS,  // ReleasePress
    R_FLIP_TOGGLE,    // FlipToggle
    R_PRESS_SCROLL,   // PressScrollPart along the bar's axis
    R_HOLD_SCROLL,    // HoldScrollPart along the bar's axis
    R_CHECK_SCROLL,   // CheckScrollPart along the bar's axis
};

// One row per element type, indexed by the type code.
struct ReactionRow {
    int32_t type;
    Reaction pass[PASS_COUNT];
};

constexpr Reaction X = R_NONE;  // keeps the table readable
constexpr Reaction TRACK = R_TRACK_PRESS;
constexpr Reaction RELEASE = R_RELEASE_PRESS;

// Columns: button down, move held, move not held, button up, cancel. Horizontal bars
// share the vertical bar's operations along their own axis.
constexpr ReactionRow kReactions[] = {
    {EL_END,           {X, X, X, X, X}},
    {EL_CUSTOM,        {X, X, X, X, X}},
    {EL_FRAME,         {X, X, X, X, X}},
    {EL_PUSHBUTTON,    {TRACK, TRACK, RELEASE, RELEASE, RELEASE}},
    {EL_TOGGLEBUTTON,  {X, X, X, R_FLIP_TOGGLE, X}},
    {EL_CHECKBOX,      {X, X, X, X, X}},
    {EL_RADIO,         {X, X, X, X, X}},
    {EL_VSCROLL,       {R_PRESS_SCROLL, R_HOLD_SCROLL, R_CHECK_SCROLL, RELEASE, RELEASE}},
    {EL_HSCROLL,       {R_PRESS_SCROLL, R_HOLD_SCROLL, R_CHECK_SCROLL, RELEASE, RELEASE}},
    {EL_ARROW_UP,      {TRACK, TRACK, RELEASE, RELEASE, RELEASE}},
    {EL_ARROW_DOWN,    {TRACK, TRACK, RELEASE, RELEASE, RELEASE}},
    {EL_ARROW_LEFT,    {TRACK, TRACK, RELEASE, RELEASE, RELEASE}},
    {EL_ARROW_RIGHT,   {TRACK, TRACK, RELEASE, RELEASE, RELEASE}},
    {EL_SUNKEN_PANEL,  {X, X, X, X, X}},
    {EL_RAISED_PANEL,  {X, X, X, X, X}},
    {EL_RIDGE_BOX,     {X, X, X, X, X}},
    {EL_GROOVE_BOX,    {X, X, X, X, X}},
    {EL_LABEL,         {X, X, X, X, X}},
    {EL_SEPARATOR,     {X, X, X, X, X}},
    {EL_INERT_19,      {X, X, X, X, X}},
    {EL_INERT_20,      {X, X, X, X, X}},
    {EL_INERT_21,      {X, X, X, X, X}},
};
static_assert(sizeof(kReactions) / sizeof(kReactions[0]) == EL_LAST_TYPE + 1,
              "one reaction row per element type");

constexpr bool RowsInTypeOrder() {
    for (int32_t i = 0; i <= EL_LAST_TYPE; ++i)
        if (kReactions[i].type != i) return false;
    return true;
}
static_assert(RowsInTypeOrder(), "reaction rows are indexed by type code");

Reaction ReactionFor(int32_t type, ElementPass pass) {
    if (type < 0 || type > EL_LAST_TYPE) return R_NONE;
    return kReactions[type].pass[pass];
}

}  // namespace

// The coordinate a scroll bar reads: along its own axis.
static int32_t AxisCoordinate(const Element* element, int32_t x, int32_t y) {
    return element->type == EL_HSCROLL ? x : y;
}

int32_t ApplyReaction(Element* element, ElementPass pass, int32_t hit, int32_t x, int32_t y) {
    int32_t c = AxisCoordinate(element, x, y);
    switch (ReactionFor(element->type, pass)) {
    case R_TRACK_PRESS: return TrackPress(element, hit);
    case R_RELEASE_PRESS: return ReleasePress(element);
    case R_FLIP_TOGGLE: return FlipToggle(element, hit);
    case R_PRESS_SCROLL: return PressScrollPart(element, hit, c);
    case R_HOLD_SCROLL: return HoldScrollPart(element, hit, c);
    case R_CHECK_SCROLL: return CheckScrollPart(element, hit, c);
    case R_NONE: break;
    }
    return CHANGE_NONE;
}

// ---- [SECTION] Hit test and element pass -----------------------------------------------

// Sums in 64 bits, so an element far out at the edge of the range cannot overflow.
static bool ContainsPoint(const Element* e, int32_t x, int32_t y) {
    return x >= e->x && y >= e->y && (int64_t)x < (int64_t)e->x + e->width &&
           (int64_t)y < (int64_t)e->y + e->height;
}

int32_t HitTestElements(const Element* elements, int32_t x, int32_t y) {
    for (int32_t i = 0; elements[i].type != EL_END; ++i)
        if (elements[i].enabled != 0 && ContainsPoint(&elements[i], x, y)) return i;
    return HIT_NONE;
}

// Only the passes that can start a press make the pressed element the repeat target.
static bool PassStartsRepeat(ElementPass pass) {
    return pass == PASS_BUTTON_DOWN || pass == PASS_MOVE_HELD;
}

static void RunElementPass(HWND window, Element* elements, ElementPass pass, int32_t hit,
                           int32_t x, int32_t y) {
    for (int32_t i = 1; elements[i].type != EL_END; ++i) {
        Element* e = &elements[i];
        if (e->enabled == 0) continue;
        int32_t change = ApplyReaction(e, pass, i == hit, x, y);
        if (change == CHANGE_NONE) continue;
        if (change == CHANGE_PRESSED && PassStartsRepeat(pass))
            StartRepeatTimer(window, elements, i);
        InvalidateElement(window, e);
    }
}

// Whether an element is held down: one of the types a press can hold (push and
// arrow buttons, scroll bars: those the button-down pass reacts to) with a state
// other than 0. A latched toggle button is not held.
static bool ElementHeld(const Element* e) {
    if (e->enabled == 0 || e->state == 0) return false;
    return ReactionFor(e->type, PASS_BUTTON_DOWN) != R_NONE;
}

// The repeat timer only serves a held element: once a pass has let go of every
// one (the pointer slid off an arrow onto a label or off every element, a second
// press hit nothing), it stops at once, so no tick repeats an element that is up.
static void StopRepeatUnlessHeld(HWND window, Element* elements) {
    for (int32_t i = 1; elements[i].type != EL_END; ++i)
        if (ElementHeld(&elements[i])) return;
    StopRepeatTimer(window, elements);
}

// ---- [SECTION] Pointer handlers --------------------------------------------------------

// Client position of a pointer message, each half read as unsigned 16 bits.
static int32_t PointerX(LPARAM lparam) { return (int32_t)((uint32_t)lparam & 0xFFFFu); }
static int32_t PointerY(LPARAM lparam) { return (int32_t)(((uint32_t)lparam >> 16) & 0xFFFFu); }

int32_t FrameMouseMove(HWND window, WPARAM wparam, LPARAM lparam, Element* elements) {
    int32_t x = PointerX(lparam), y = PointerY(lparam);
    int32_t hit = HitTestElements(elements, x, y);
    if (wparam & MK_LBUTTON) {
        // A hit index of -1 or 0 lets go of everything, so this also stops it then.
        RunElementPass(window, elements, PASS_MOVE_HELD, hit, x, y);
        StopRepeatUnlessHeld(window, elements);
    } else {
        StopRepeatTimer(window, elements);
        RunElementPass(window, elements, PASS_MOVE_FREE, hit, x, y);
    }
    return hit;
}

int32_t FrameButtonDown(HWND window, WPARAM, LPARAM lparam, Element* elements) {
    int32_t x = PointerX(lparam), y = PointerY(lparam);
    int32_t hit = HitTestElements(elements, x, y);
    RunElementPass(window, elements, PASS_BUTTON_DOWN, hit, x, y);
    StopRepeatUnlessHeld(window, elements);
    return hit;
}

int32_t FrameButtonUp(HWND window, WPARAM, LPARAM lparam, Element* elements) {
    StopRepeatTimer(window, elements);
    int32_t x = PointerX(lparam), y = PointerY(lparam);
    int32_t hit = HitTestElements(elements, x, y);
    RunElementPass(window, elements, PASS_BUTTON_UP, hit, x, y);
    return hit;
}

// The elements whose release the toolkit handles (the button-up pass reacts to them)
// are the ones it switches itself; Windows' own buttons and scroll bars take the second
// click of a pair as a press, and so do these. Check boxes, radio buttons, labels,
// panels and the frame record keep the double click as it is.
bool DoubleClickIsPress(const Element* elements, int32_t hit) {
    if (hit < 1) return false;
    return ReactionFor(elements[hit].type, PASS_BUTTON_UP) != R_NONE;
}

int32_t FrameDoubleClick(HWND window, WPARAM wparam, LPARAM lparam, Element* elements) {
    int32_t hit = HitTestElements(elements, PointerX(lparam), PointerY(lparam));
    if (!DoubleClickIsPress(elements, hit)) return hit;
    return FrameButtonDown(window, wparam, lparam, elements);
}

// ---- [SECTION] Repeat tick and cancel ------------------------------------------------

void FrameCancelPress(HWND window, Element* elements) {
    StopRepeatTimer(window, elements);
    RunElementPass(window, elements, PASS_CANCEL, HIT_NONE, 0, 0);
}

int32_t PointerOutsideWindow(HWND window) {
    POINT p = {0, 0};
    GetCursorPos(&p);
    return WindowFromPoint(p) == window ? 0 : 1;
}

// The cursor in client coordinates; may lie outside the client area.
static POINT CursorInClient(HWND window) {
    POINT cursor = {0, 0}, origin = {0, 0};
    GetCursorPos(&cursor);
    ClientToScreen(window, &origin);
    return POINT{ClampedSum(cursor.x, -(int64_t)origin.x), ClampedSum(cursor.y, -(int64_t)origin.y)};
}

static void RewriteTick(UINT* message, WPARAM* wparam, LPARAM* lparam, UINT code, WPARAM wp,
                        POINT at) {
    *message = code;
    *wparam = wp;
    *lparam = RepeatPositionLParam(at.x, at.y);
}

// A tick that repeats nothing: the application sees WM_NULL and the repeat ends.
static int32_t EndRepeat(HWND window, Element* elements, UINT* message) {
    *message = WM_NULL;
    StopRepeatTimer(window, elements);
    return HIT_NONE;
}

static int32_t ScrollBarTick(HWND window, UINT* message, WPARAM* wparam, LPARAM* lparam,
                             Element* elements, int32_t target, POINT at) {
    Element* bar = &elements[target];
    switch (ScrollTickRule(bar, at.x, at.y)) {
    case SCROLL_TICK_REPEAT_PRESS:
        RewriteTick(message, wparam, lparam, WM_LBUTTONDOWN, 0, at);
        return target;
    case SCROLL_TICK_REPORT_THUMB:
        RewriteTick(message, wparam, lparam, WM_MOUSEMOVE, MK_LBUTTON, at);
        return 0;
    case SCROLL_TICK_RELEASE:
        bar->state = 0;
        InvalidateElement(window, bar);
        return EndRepeat(window, elements, message);
    default:
        return EndRepeat(window, elements, message);
    }
}

int32_t FrameRepeatTick(HWND window, UINT* message, WPARAM* wparam, LPARAM* lparam,
                        Element* elements) {
    int32_t target = elements[0].aux1;
    POINT at = CursorInClient(window);
    switch (elements[target].type) {
    case EL_ARROW_UP:
    case EL_ARROW_DOWN:
    case EL_ARROW_LEFT:
    case EL_ARROW_RIGHT:
        // The pointer passes stop the timer once nothing is held; an arrow the
        // application itself let go of must not go on stepping either.
        if (elements[target].state != 1) return EndRepeat(window, elements, message);
        RewriteTick(message, wparam, lparam, WM_LBUTTONDOWN, 0, at);
        return target;
    case EL_VSCROLL:
    case EL_HSCROLL:
        return ScrollBarTick(window, message, wparam, lparam, elements, target, at);
    default:
        return EndRepeat(window, elements, message);
    }
}

// ---- [SECTION] Repeat timer ----------------------------------------------------------

void StartRepeatTimer(HWND window, Element* elements, int32_t index) {
    if (elements[0].aux3 == 0) {
        SetTimer(window, RepeatTimerId(window), REPEAT_FIRST_DELAY_MS, nullptr);
        elements[0].aux3 = 1;
    }
    elements[0].aux1 = index;
}

void StopRepeatTimer(HWND window, Element* elements) {
    if (elements[0].aux3 == 0) return;
    KillTimer(window, RepeatTimerId(window));
    elements[0].aux3 = 0;
}

void FastRepeatTimer(HWND window) {
    KillTimer(window, RepeatTimerId(window));
    SetTimer(window, RepeatTimerId(window), REPEAT_INTERVAL_MS, nullptr);
}
