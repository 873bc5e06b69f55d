// PLACEHOLDER: replaced by the real implementation.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "toolkit/scroll/scroll.h"
#include "toolkit/draw/draw.h"

// Nothing here reads its arguments or changes the bar: the painters draw nothing, and the rest
// return zeros, which for the thumb means shown 0, the empty look.
ThumbGeometry ComputeThumb(const Element* bar) { return {}; }
void PaintVScrollBar(Element* element) {}
void PaintHScrollBar(Element* element) {}
// Zero is SCROLL_PART_NONE, whatever c is.
int32_t ScrollPartAt(const Element* bar, int32_t c) { return {}; }
int32_t PressScrollPart(Element* element, int32_t hit, int32_t c) { return {}; }
int32_t HoldScrollPart(Element* element, int32_t hit, int32_t c) { return {}; }
int32_t CheckScrollPart(Element* element, int32_t hit, int32_t c) { return {}; }
int32_t IgnoreScrollPointer(Element* element, int32_t hit, int32_t c) { return {}; }
// Zero is not neutral here: it equals SCROLL_TICK_REPEAT_PRESS, outcome (a).
int32_t ScrollTickRule(const Element* bar, int32_t cx, int32_t cy) { return {}; }
