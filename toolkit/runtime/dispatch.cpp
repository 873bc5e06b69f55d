// Pointer, key and timer dispatch: the hit test, the element passes that apply
// each kind's reaction from its row, the four pointer handlers, the repeat tick
// and the auto-repeat timer.
//
//   [SECTION] Element pass
//   [SECTION] Hit test
//   [SECTION] Pointer handlers
//   [SECTION] Repeat tick and cancel
//   [SECTION] Repeat timer
#include "toolkit/runtime/runtime.h"

// ---- [SECTION] Element pass -------------------------------------------------------------

static ReactionFunction ReactionFor(int32_t type, ElementPass pass) {
    const KindReactions* reactions = KindOf(type)->reactions;
    return reactions ? reactions->pass[pass] : nullptr;
}

int32_t ApplyReaction(Element* element, ElementPass pass, int32_t hit, int32_t x, int32_t y) {
    ReactionFunction reaction = ReactionFor(element->type, pass);
    return reaction ? reaction(element, hit, x, y) : CHANGE_NONE;
}

// ---- [SECTION] Hit test -----------------------------------------------------------------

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

// Whether an element is held down: of a kind a press can hold, with a state other
// than 0. A latched toggle button is not held.
static bool ElementHeld(const Element* e) {
    if (e->enabled == 0 || e->state == 0) return false;
    return (KindOf(e->type)->flags & KIND_CAN_BE_HELD) != 0;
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

// Windows' own buttons and scroll bars take the second click of a pair as a press,
// and so do the kinds the toolkit switches itself; check boxes, radio buttons,
// labels, panels and the frame record keep the double click as it is.
bool DoubleClickIsPress(const Element* elements, int32_t hit) {
    if (hit < 1) return false;
    return (KindOf(elements[hit].type)->flags & KIND_DOUBLE_CLICK_PRESSES) != 0;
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

// The held element's kind decides what its tick does; a kind without a tick, or
// the frame record's own row when nothing is the target, ends the repeat.
int32_t FrameRepeatTick(HWND window, UINT* message, WPARAM* wparam, LPARAM* lparam,
                        Element* elements) {
    int32_t target = RepeatTarget(elements);
    Element* held = &elements[target];
    POINT at = CursorInClient(window);
    TickFunction tick = KindOf(held->type)->tick;
    switch (tick ? tick(held, at.x, at.y) : TICK_STOP) {
    case TICK_REPEAT_PRESS:
        RewriteTick(message, wparam, lparam, WM_LBUTTONDOWN, 0, at);
        return target;
    case TICK_REPORT_THUMB:
        RewriteTick(message, wparam, lparam, WM_MOUSEMOVE, MK_LBUTTON, at);
        return 0;
    case TICK_RELEASE:
        held->state = 0;
        InvalidateElement(window, held);
        return EndRepeat(window, elements, message);
    default:
        return EndRepeat(window, elements, message);
    }
}

// ---- [SECTION] Repeat timer ----------------------------------------------------------

void StartRepeatTimer(HWND window, Element* elements, int32_t index) {
    if (!RepeatRunning(elements)) {
        SetTimer(window, RepeatTimerId(window), REPEAT_FIRST_DELAY_MS, nullptr);
        SetRepeatRunning(elements, true);
    }
    SetRepeatTarget(elements, index);
}

void StopRepeatTimer(HWND window, Element* elements) {
    if (!RepeatRunning(elements)) return;
    KillTimer(window, RepeatTimerId(window));
    SetRepeatRunning(elements, false);
}

void FastRepeatTimer(HWND window) {
    KillTimer(window, RepeatTimerId(window));
    SetTimer(window, RepeatTimerId(window), REPEAT_INTERVAL_MS, nullptr);
}
