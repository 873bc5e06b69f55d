// Scroll bars: their picture from range and view, and their pointer reactions.
#pragma once

#include "toolkit/runtime/element.h"

// Thickness of every scroll bar, and the size of its arrow glyphs.
constexpr int32_t SCROLL_BAR_THICKNESS = 19;
// Least length of the thumb, in pixels.
constexpr int32_t SCROLL_THUMB_MIN = 20;

enum ScrollPart : int32_t {
    SCROLL_PART_NONE = 0,
    SCROLL_PART_FIRST_ARROW = 1,
    SCROLL_PART_PAGE_BEFORE = 2,
    SCROLL_PART_THUMB = 3,
    SCROLL_PART_PAGE_AFTER = 4,
    SCROLL_PART_SECOND_ARROW = 5,
};

// A bar seen along its own axis, so one piece of arithmetic serves both types.
struct ScrollAxis {
    int32_t vertical;   // 1: along y (EL_VSCROLL); 0: along x (EL_HSCROLL)
    int32_t along;      // the bar's leading coordinate along its axis
    int32_t length;     // its length L along the axis
    int32_t across;     // its first coordinate across the axis
    int32_t breadth;    // its size across, as the record gives it (hit tests only)
};
// Horizontal for EL_HSCROLL, vertical for every other type.
ScrollAxis ScrollAxisOf(const Element* bar);

// Thumb geometry along the bar, offsets from the bar's leading edge.
struct ThumbGeometry {
    int32_t shown;   // 1: thumb drawn; 0: empty look
    int32_t lead;    // offset of the thumb's first row (or column)
    int32_t trail;   // offset of the thumb's last row (or column)
};
ThumbGeometry ComputeThumb(const Element* bar);
// Keeps what a paint of the bar showed in its aux words, for the pointer
// handling: aux1 1 with the thumb's offsets in aux2 and aux3, or aux1 0.
void RecordThumb(Element* bar, ThumbGeometry thumb);

void PaintVScrollBar(Element* element);
void PaintHScrollBar(Element* element);

// The part of a bar under coordinate c (y for vertical, x for horizontal).
int32_t ScrollPartAt(const Element* bar, int32_t c);
// Whether c lies in the rows (columns) of part; with bounded, the arrows end at
// the bar's own ends instead of reaching out without limit.
int32_t InScrollPart(const Element* bar, int32_t part, int32_t c, int32_t bounded);
int32_t PressScrollPart(Element* element, int32_t hit, int32_t c);
int32_t HoldScrollPart(Element* element, int32_t hit, int32_t c);
int32_t CheckScrollPart(Element* element, int32_t hit, int32_t c);
int32_t IgnoreScrollPointer(Element* element, int32_t hit, int32_t c);

// Outcomes of the repeat tick for a scroll bar that is the repeat target.
enum ScrollTickOutcome : int32_t {
    SCROLL_TICK_REPEAT_PRESS = 0,  // (a) WM_LBUTTONDOWN, hit index = the bar
    SCROLL_TICK_REPORT_THUMB = 1,  // (b) WM_MOUSEMOVE with MK_LBUTTON, hit index 0
    SCROLL_TICK_RELEASE = 2,       // (c) state 0, repaint, WM_NULL, timer stopped
    SCROLL_TICK_STOP = 3,          // (d) WM_NULL, timer stopped
};
// cx, cy: the pointer in client coordinates at the tick.
int32_t ScrollTickRule(const Element* bar, int32_t cx, int32_t cy);
