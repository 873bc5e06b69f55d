// Scroll bar interaction: which part the pointer holds, when the bar lets go,
// and what each repeat tick does. Both bar types share the arithmetic along
// their own axis; the toolkit never scrolls, it only records the part held.
//   [SECTION] parts       - the five parts along the bar, for every use
//   [SECTION] operations  - state operations of the pointer passes
//   [SECTION] tick rule   - the auto-repeat's decision for a held bar
#include "toolkit/kinds/scroll/scroll.h"

// ---- [SECTION] parts --------------------------------------------------------------

// Beyond any coordinate: the arrows reach out without limit unless bounded.
constexpr int64_t SCROLL_UNBOUNDED = INT64_C(1) << 40;

// Boundary k (0 to 5) along the bar, in client coordinates, from the thumb last
// drawn; unbounded, the arrows reach out without limit. Sums are formed wide so
// that no record's values can overflow them.
static int64_t PartBoundary(const Element* bar, int32_t k, int32_t bounded) {
    ScrollAxis axis = ScrollAxisOf(bar);
    if (!bounded && k == 0) return -SCROLL_UNBOUNDED;
    if (!bounded && k == SCROLL_PART_SECOND_ARROW) return SCROLL_UNBOUNDED;
    BarParts parts = BarPartsWithThumb(axis.length, SCROLL_BAR_THICKNESS, bar->aux2, bar->aux3);
    return axis.along + parts.bound[k];
}

// The first part, in order from the first arrow, whose end lies beyond c; an
// empty part (the thumb at the top leaves no track before it) never matches.
int32_t ScrollPartAt(const Element* bar, int32_t c) {
    for (int32_t part = SCROLL_PART_FIRST_ARROW; part < SCROLL_PART_SECOND_ARROW; ++part)
        if (c < PartBoundary(bar, part, 0)) return part;
    return SCROLL_PART_SECOND_ARROW;
}

int32_t InScrollPart(const Element* bar, int32_t part, int32_t c, int32_t bounded) {
    if (part < SCROLL_PART_FIRST_ARROW || part > SCROLL_PART_SECOND_ARROW) return 0;
    return PartBoundary(bar, part - 1, bounded) <= c && c < PartBoundary(bar, part, bounded);
}

// ---- [SECTION] operations ---------------------------------------------------------

// A bar lets go as a button does: SCROLL_PART_NONE is state 0.
static_assert(SCROLL_PART_NONE == 0, "a bar at rest has state 0, as a released button");

int32_t PressScrollPart(Element* element, int32_t hit, int32_t c) {
    if (!hit) return ReleasePress(element);
    int32_t part = ScrollPartAt(element, c);
    if (element->state == part) return CHANGE_NONE;
    element->state = part;
    return CHANGE_PRESSED;
}

// Sliding onto another part with the button held changes nothing here: the
// next tick finds the pointer off the held part and lets go.
int32_t HoldScrollPart(Element* element, int32_t hit, int32_t c) {
    (void)c;
    return hit ? CHANGE_NONE : ReleasePress(element);
}

int32_t CheckScrollPart(Element* element, int32_t hit, int32_t c) {
    if (!hit) return ReleasePress(element);
    int32_t part = element->state;
    if (part < SCROLL_PART_FIRST_ARROW || part > SCROLL_PART_SECOND_ARROW) return CHANGE_NONE;
    return InScrollPart(element, part, c, 0) ? CHANGE_NONE : ReleasePress(element);
}

int32_t IgnoreScrollPointer(Element* element, int32_t hit, int32_t c) {
    (void)element;
    (void)hit;
    (void)c;
    return CHANGE_NONE;
}

int32_t PressScrollReaction(Element* element, int32_t hit, int32_t x, int32_t y) {
    return PressScrollPart(element, hit, ScrollAlong(element, x, y));
}
int32_t HoldScrollReaction(Element* element, int32_t hit, int32_t x, int32_t y) {
    return HoldScrollPart(element, hit, ScrollAlong(element, x, y));
}
int32_t CheckScrollReaction(Element* element, int32_t hit, int32_t x, int32_t y) {
    return CheckScrollPart(element, hit, ScrollAlong(element, x, y));
}

// ---- [SECTION] tick rule ----------------------------------------------------------

// A held arrow or track part repeats only while the pointer stays on it and
// within the bar's breadth; a held thumb reports the pointer wherever it is.
int32_t ScrollTickRule(const Element* bar, int32_t cx, int32_t cy) {
    ScrollAxis axis = ScrollAxisOf(bar);
    int32_t along = axis.vertical ? cy : cx;
    int64_t across = axis.vertical ? cx : cy;
    switch (bar->state) {
    case SCROLL_PART_FIRST_ARROW:
    case SCROLL_PART_PAGE_BEFORE:
    case SCROLL_PART_PAGE_AFTER:
    case SCROLL_PART_SECOND_ARROW:
        if (axis.across <= across && across < (int64_t)axis.across + axis.breadth &&
            InScrollPart(bar, bar->state, along, 1))
            return TICK_REPEAT_PRESS;
        return TICK_RELEASE;
    case SCROLL_PART_THUMB: return TICK_REPORT_THUMB;
    default: return TICK_STOP;
    }
}
