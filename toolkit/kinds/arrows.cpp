// The four arrow buttons: their painter, paint reach and repeat tick.
#include "toolkit/kinds/arrows.h"

// Side of an arrow button's glyph, all it paints whatever the record's size.
constexpr int64_t ARROW_GLYPH_SIDE = 19;

// Only an enabled arrow shows whether it is pressed; a disabled one is grey whatever
// its state.
static GlyphId ArrowGlyphFor(const ArrowGlyphs& set, const Element* element) {
    if (element->enabled != 1) return set.grey;
    return element->state == 1 ? set.pressed : set.normal;
}

void PaintArrowButton(Element* element, int32_t variant) {
    if (variant < 0 || variant >= ARROW_DIRECTION_COUNT) return;
    const ArrowGlyphs& set = ArrowGlyphSet((ArrowDirection)variant);
    DrawGlyph(Glyph(ArrowGlyphFor(set, element)), element->x, element->y, SRCCOPY);
}

void PaintArrowUp(Element* element, int32_t) { PaintArrowButton(element, ARROW_UP); }
void PaintArrowDown(Element* element, int32_t) { PaintArrowButton(element, ARROW_DOWN); }
void PaintArrowLeft(Element* element, int32_t) { PaintArrowButton(element, ARROW_LEFT); }
void PaintArrowRight(Element* element, int32_t) { PaintArrowButton(element, ARROW_RIGHT); }

ElementReach ArrowReach(const Element* e, const TextCell&) {
    int64_t x = e->x, y = e->y;
    return Reach(REACH_BOX, ExactBox(x, y, x + ARROW_GLYPH_SIDE - 1, y + ARROW_GLYPH_SIDE - 1));
}

// The pointer passes stop the timer once nothing is held; an arrow the
// application itself let go of must not go on stepping either.
int32_t ArrowTick(const Element* element, int32_t, int32_t) {
    return element->state == 1 ? TICK_REPEAT_PRESS : TICK_STOP;
}
