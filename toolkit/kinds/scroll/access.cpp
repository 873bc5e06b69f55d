// What a screen reader is told of a scroll bar, as Windows' scroll bars tell it:
// the position as a percentage of the travel, and five parts (line, page,
// "Position", page, line) with their rectangles, a part without room invisible.
#include "toolkit/kinds/scroll/scroll.h"

#include <oleacc.h>
#include <string.h>

// Names of a bar's five parts, horizontal then vertical, as Windows names them.
constexpr const char* kPartNames[2][ACCESS_SCROLL_PARTS] = {
    {"Column left", "Page left", "Position", "Page right", "Column right"},
    {"Line up", "Page up", "Position", "Page down", "Line down"},
};

int32_t ScrollPosition(const Element* bar) {
    ScrollSpan span = OrderedSpan(bar);
    int64_t travel = span.hi - span.lo - (span.end - span.start);
    if (travel <= 0) return 0;
    int64_t percent = ((span.start - span.lo) * 100 + travel / 2) / travel;
    return (int32_t)(percent < 0 ? 0 : percent > 100 ? 100 : percent);
}

// Offsets along the bar where part k (1 to 5) begins and ends (end excluded). A bar
// shorter than its two arrows splits its length between them.
static void PartSpan(const Element* bar, int32_t part, int64_t* from, int64_t* to) {
    ScrollAxis axis = ScrollAxisOf(bar);
    ThumbGeometry thumb = ComputeThumb(bar);
    int64_t length = axis.length < 0 ? 0 : axis.length;
    int64_t arrow = length < 2 * SCROLL_BAR_THICKNESS ? length / 2 : SCROLL_BAR_THICKNESS;
    BarParts parts = thumb.shown
                         ? BarPartsWithThumb(length, arrow, thumb.lead, (int64_t)thumb.trail + 1)
                         : BarPartsWithoutThumb(length, arrow);
    *from = parts.bound[part - 1];
    *to = parts.bound[part];
    if (*to < *from) *to = *from;
}

RECT ScrollPartRect(const Element* bar, int32_t part) {
    int64_t from = 0, to = 0;
    PartSpan(bar, part, &from, &to);
    ScrollAxis axis = ScrollAxisOf(bar);
    int32_t a = ClampedSum(axis.along, from), b = ClampedSum(axis.along, to);
    int32_t c = axis.across, d = ClampedSum(axis.across, axis.breadth);
    return axis.vertical ? RECT{c, a, d, b} : RECT{a, c, b, d};
}

void DescribeScrollPart(const Element* bar, int32_t part, AccessInfo* info) {
    RECT r = ScrollPartRect(bar, part);
    bool thumb = part == SCROLL_PART_THUMB;
    info->child = 1;
    info->role = thumb ? ROLE_SYSTEM_INDICATOR : ROLE_SYSTEM_PUSHBUTTON;
    info->states = 0;
    if (bar->enabled == 0) info->states |= STATE_SYSTEM_UNAVAILABLE;
    if (r.right <= r.left || r.bottom <= r.top) info->states |= STATE_SYSTEM_INVISIBLE;
    if (bar->state == part) info->states |= STATE_SYSTEM_PRESSED;
    const char* name = kPartNames[ScrollAxisOf(bar).vertical][part - 1];
    static_assert(sizeof "Column right" <= ACCESS_TEXT_CAPACITY, "part names fit");
    memcpy(info->name, name, strlen(name) + 1);
    info->has_value = 0;
    info->value[0] = 0;
    info->action = thumb || bar->enabled == 0 ? nullptr : "Press";
}
