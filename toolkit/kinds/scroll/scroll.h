// Scroll bars: their picture from range and view, their paint reach, and their
// pointer reactions. The bar's thickness and part codes are in ruloma/toolkit.h.
#pragma once

#include "toolkit/kinds/kinds.h"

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

// The part of a bar under coordinate c (y for vertical, x for horizontal).
int32_t ScrollPartAt(const Element* bar, int32_t c);
// Whether c lies in the rows (columns) of part; with bounded, the arrows end at
// the bar's own ends instead of reaching out without limit.
int32_t InScrollPart(const Element* bar, int32_t part, int32_t c, int32_t bounded);
int32_t PressScrollPart(Element* element, int32_t hit, int32_t c);
int32_t HoldScrollPart(Element* element, int32_t hit, int32_t c);
int32_t CheckScrollPart(Element* element, int32_t hit, int32_t c);
int32_t IgnoreScrollPointer(Element* element, int32_t hit, int32_t c);

// The repeat tick's decision for a held bar (SCROLL_TICK_*, in kinds.h): ScrollTickRule.
