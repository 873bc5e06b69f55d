// Scroll bars: their picture from range and view, their paint reach, their
// pointer reactions and repeat tick, and what a screen reader is told of them
// (the rows at the end). The bar's thickness and part codes are in ruloma/toolkit.h.
//   scrollbar.cpp  axis, thumb, painting, reach
//   parts.cpp      the layout of the five parts, the pointer's part, reactions, tick
//   access.cpp     position and parts as a screen reader reads them
#pragma once

#include "toolkit/kinds/press.h"

#include <oleacc.h>

// A bar seen along its own axis, so one piece of arithmetic serves both types.
struct ScrollAxis {
    int32_t vertical;   // 1: along y (EL_VSCROLL); 0: along x (EL_HSCROLL)
    int32_t along;      // the bar's leading coordinate along its axis
    int32_t length;     // its length L along the axis
    int32_t across;     // its first coordinate across the axis
    int32_t breadth;    // its size across, as the record gives it (hit tests only)
};
// Horizontal for EL_HSCROLL, vertical for every other type: the one place that
// decides a bar's axis.
ScrollAxis ScrollAxisOf(const Element* bar);
// The pointer coordinate along the bar's axis.
int32_t ScrollAlong(const Element* bar, int32_t x, int32_t y);

// Thumb geometry along the bar, offsets from the bar's leading edge.
struct ThumbGeometry {
    int32_t shown;   // 1: thumb drawn; 0: empty look
    int32_t lead;    // offset of the thumb's first row (or column)
    int32_t trail;   // offset of the thumb's last row (or column)
};
ThumbGeometry ComputeThumb(const Element* bar);
// The bar's range and view, each with its lower end first (the record may give
// either end first), in 64 bits: the range's extent overflows 32.
struct ScrollSpan {
    int64_t lo, hi;       // the range
    int64_t start, end;   // the view
};
ScrollSpan OrderedSpan(const Element* bar);
// Keeps what a paint of the bar showed in its aux words, for the pointer
// handling: aux1 1 with the thumb's offsets in aux2 and aux3, or aux1 0.
void RecordThumb(Element* bar, ThumbGeometry thumb);

// Where a bar's five parts lie along it, as offsets from its leading edge: part k
// (SCROLL_PART_FIRST_ARROW to SCROLL_PART_SECOND_ARROW) runs from bound[k - 1] up
// to, but not including, bound[k]. The one layout of the parts: the hit test lays
// them out from the thumb last drawn (aux2, aux3: the thumb's last drawn row
// belongs to the track after it), the painter and the screen reader from the thumb
// they compute (its last row included).
struct BarParts {
    int64_t bound[SCROLL_PART_SECOND_ARROW + 1];
};
// A bar of this length with arrows this long, the thumb's rows from up to, not
// including, to.
inline BarParts BarPartsWithThumb(int64_t length, int64_t arrow, int64_t from, int64_t to) {
    return BarParts{{0, arrow, from, to, length - arrow, length}};
}
// Without a thumb: the track between the arrows is one page part, and the thumb
// has no room.
inline BarParts BarPartsWithoutThumb(int64_t length, int64_t arrow) {
    return BarPartsWithThumb(length, arrow, length - arrow, length - arrow);
}

// The part of a bar under coordinate c (y for vertical, x for horizontal).
int32_t ScrollPartAt(const Element* bar, int32_t c);
// Whether c lies in the rows (columns) of part; with bounded, the arrows end at
// the bar's own ends instead of reaching out without limit.
int32_t InScrollPart(const Element* bar, int32_t part, int32_t c, int32_t bounded);
int32_t PressScrollPart(Element* element, int32_t hit, int32_t c);
int32_t HoldScrollPart(Element* element, int32_t hit, int32_t c);
int32_t CheckScrollPart(Element* element, int32_t hit, int32_t c);
int32_t IgnoreScrollPointer(Element* element, int32_t hit, int32_t c);

// ---- the rows ---------------------------------------------------------------------------

void PaintVScrollBar(Element* element);
void PaintHScrollBar(Element* element);
// PaintVScrollBar and PaintHScrollBar as rows' painters (bars show no focus mark).
void PaintVScrollBarKind(Element* element, int32_t focus);
void PaintHScrollBarKind(Element* element, int32_t focus);
ElementReach ScrollBarReach(const Element* element, const TextCell& cell);
// The pointer passes' operations along the bar's own axis.
int32_t PressScrollReaction(Element* element, int32_t hit, int32_t x, int32_t y);
int32_t HoldScrollReaction(Element* element, int32_t hit, int32_t x, int32_t y);
int32_t CheckScrollReaction(Element* element, int32_t hit, int32_t x, int32_t y);
// The repeat tick's decision for a held bar (a TickOutcome).
int32_t ScrollTickRule(const Element* bar, int32_t cx, int32_t cy);
// A skipped bar still records its thumb, as its painter would.
void RecordSkippedThumb(Element* bar);
// Its position as a percentage of its travel, and its five parts as Windows'
// scroll bars tell theirs.
int32_t ScrollPosition(const Element* bar);
void DescribeScrollPart(const Element* bar, int32_t part, AccessInfo* info);
// The part's rectangle in client coordinates (right, bottom excluded); empty when it
// has no room.
RECT ScrollPartRect(const Element* bar, int32_t part);

// Horizontal bars share the vertical bar's operations along their own axis.
inline constexpr KindReactions kScrollReactions{{PressScrollReaction, HoldScrollReaction,
                                                 CheckScrollReaction, ReleasePressReaction,
                                                 ReleasePressReaction}};

constexpr AccessKind BarAccess(const char* axis) {
    return AccessKind{ACCESS_CHILD, ROLE_SYSTEM_SCROLLBAR, ACCESS_NAME_FIXED,
                      ACCESS_STATES_PLAIN, ACCESS_ACTION_NONE, ACCESS_NOT_FOCUSABLE, axis,
                      ScrollPosition, DescribeScrollPart, ScrollPartRect, ACCESS_SCROLL_PARTS};
}
inline constexpr AccessKind kVScrollAccess = BarAccess("Vertical");
inline constexpr AccessKind kHScrollAccess = BarAccess("Horizontal");

constexpr KindRow BarKind(int32_t type, KindPainter painter, const AccessKind* access) {
    return KindRow{type, KIND_CAN_BE_HELD | KIND_DOUBLE_CLICK_PRESSES, painter, ScrollBarReach,
                   nullptr, &kScrollReactions, ScrollTickRule, RecordSkippedThumb, access};
}
inline constexpr KindRow kVScrollKind = BarKind(EL_VSCROLL, PaintVScrollBarKind, &kVScrollAccess);
inline constexpr KindRow kHScrollKind = BarKind(EL_HSCROLL, PaintHScrollBarKind, &kHScrollAccess);
