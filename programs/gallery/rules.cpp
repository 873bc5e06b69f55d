// The small rules the gallery's window procedures apply: the click rule, the
// focus order, and scroll bar arithmetic. No Win32 calls here.
#include "ruloma/toolkit.h"
#include "programs/gallery/gallery.h"

// ---- click rule ---------------------------------------------------------------------

void ClickPress(ClickTracker* tracker, WPARAM wparam, int32_t hit) {
    // A repeated press (wParam 0) comes from the auto-repeat, not from the user.
    if (wparam & MK_LBUTTON) tracker->pressed = hit;
}

// A click needs press and release on the same element: pressed on 3 and released on 3 gives 3,
// released on 5 gives HIT_NONE. The tracker is emptied either way, so one press yields at most one
// click.
int32_t ClickRelease(ClickTracker* tracker, int32_t hit) {
    int32_t clicked = (hit >= 1 && hit == tracker->pressed) ? hit : HIT_NONE;
    tracker->pressed = HIT_NONE;
    return clicked;
}

void ClickForget(ClickTracker* tracker) { tracker->pressed = HIT_NONE; }

// ---- focus order ----------------------------------------------------------------------

static int IsFocusable(const Element* e) {
    // Exactly 1 counts as enabled; another non-zero value keeps the element out of the focus
    // order.
    if (e->enabled != 1) return 0;
    switch (e->type) {
    case EL_PUSHBUTTON:
    case EL_TOGGLEBUTTON:
    case EL_CHECKBOX:
    case EL_SUNKEN_PANEL:
        return 1;
    default:
        return 0;
    }
}

// Walks the candidates as a ring of zero-based positions, at most once round. The last try is the
// current element itself, so a lone focusable element is returned again; 0 means there is none.
int32_t NextFocusElement(const Element* elements, int32_t current, int backwards) {
    // The scan starts at 1, so element 0 is never looked at and the EL_END entry must sit at index
    // 1 or later.
    int32_t end = 1;
    while (elements[end].type != EL_END) ++end;
    if (end <= 1) return 0;
    int32_t count = end - 1;  // candidates are indices 1 to end - 1
    // Going back is adding count - 1, which keeps the remainder from turning negative: with 4
    // candidates, from position 0, (0 + 3) % 4 is 3, element 4.
    int32_t step = backwards ? count - 1 : 1;
    // Without a valid current element the start is chosen so that the first try is element 1 going
    // forwards and the last element going backwards.
    int32_t at = (current >= 1 && current < end) ? current - 1 : (backwards ? 0 : count - 1);
    for (int32_t tries = 0; tries < count; ++tries) {
        at = (at + step) % count;
        if (IsFocusable(&elements[at + 1])) return at + 1;
    }
    return 0;
}

// ---- scroll bar arithmetic -----------------------------------------------------------------

namespace {
struct Span {
    int32_t lo, hi, start, length;
};

// Range and view may be stored in either direction; the span is sorted, so a view from 30 to 10
// gives start 10 and length 20.
Span SpanOf(const Element* bar) {
    Span s;
    s.lo = bar->range_from < bar->range_to ? bar->range_from : bar->range_to;
    s.hi = bar->range_from < bar->range_to ? bar->range_to : bar->range_from;
    s.start = bar->view_from < bar->view_to ? bar->view_from : bar->view_to;
    s.length = bar->view_from < bar->view_to ? bar->view_to - bar->view_from
                                             : bar->view_from - bar->view_to;
    return s;
}

int32_t BarLength(const Element* bar) {
    return bar->type == EL_HSCROLL ? bar->width : bar->height;
}
}  // namespace

int32_t BarOrigin(const Element* bar) { return bar->type == EL_HSCROLL ? bar->x : bar->y; }

int32_t BarCoordinate(const Element* bar, LPARAM lparam) {
    uint32_t bits = (uint32_t)lparam;
    // The 16-bit casts keep the sign, so 0xFFFF reads as -1 when the mouse is left of or above the
    // client area.
    return bar->type == EL_HSCROLL ? (int16_t)(bits & 0xFFFF) : (int16_t)(bits >> 16);
}

// The result is not limited to the range: a view from 10 to 30 paged back gives -10. MoveView does
// the limiting.
int32_t SteppedViewStart(const Element* bar, int32_t part) {
    Span s = SpanOf(bar);
    switch (part) {
    case SCROLL_PART_FIRST_ARROW: return s.start - 1;
    case SCROLL_PART_PAGE_BEFORE: return s.start - s.length;
    case SCROLL_PART_PAGE_AFTER: return s.start + s.length;
    case SCROLL_PART_SECOND_ARROW: return s.start + 1;
    default: return s.start;
    }
}

int32_t DraggedViewStart(const Element* bar, int32_t c, int32_t grab) {
    Span s = SpanOf(bar);
    // Travel of the thumb's leading edge (the bar less two arrows and the least
    // thumb); the painter maps the range onto it.
    int32_t travel = BarLength(bar) - 2 * SCROLL_BAR_THICKNESS - SCROLL_THUMB_MIN;
    if (travel <= 0 || s.hi == s.lo) return s.start;
    int32_t lead = c - BarOrigin(bar) - grab - SCROLL_BAR_THICKNESS;
    if (lead < 0) lead = 0;
    if (lead > travel) lead = travel;
    // The least start whose painted lead reaches the pointer: the painter floors,
    // so rounding here would move an unmoved thumb back a line on some bars.
    int64_t scaled = (int64_t)lead * (s.hi - s.lo) + travel - 1;
    return s.lo + (int32_t)(scaled / travel);
}

int32_t MoveView(Element* bar, int32_t start) {
    Span s = SpanOf(bar);
    if (start > s.hi - s.length) start = s.hi - s.length;
    // The lower limit comes last, so a view longer than its range starts at lo: range 0 to 10 with
    // length 20 gives -10 first, then 0.
    if (start < s.lo) start = s.lo;
    if (start == s.start) return 0;
    bar->view_from = start;
    bar->view_to = start + s.length;
    return 1;
}
