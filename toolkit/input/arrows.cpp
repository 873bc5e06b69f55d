// Painter of the four arrow buttons: one 19 x 19 glyph, which carries the button's
// edges itself.
#include "toolkit/draw/draw.h"
#include "toolkit/input/input.h"

// The glyphs of one arrow direction.
struct ArrowGlyphs {
    GlyphId normal, pressed, grey;
};

// Indexed by the glyph variant the painter dispatch passes.
constexpr ArrowGlyphs kArrowGlyphs[] = {
    {GLYPH_RIGHT, GLYPH_RIGHT_PRESSED, GLYPH_RIGHT_GREY},  // 0 right
    {GLYPH_LEFT, GLYPH_LEFT_PRESSED, GLYPH_LEFT_GREY},     // 1 left
    {GLYPH_UP, GLYPH_UP_PRESSED, GLYPH_UP_GREY},           // 2 up
    {GLYPH_DOWN, GLYPH_DOWN_PRESSED, GLYPH_DOWN_GREY},     // 3 down
};
// Glyph variants an arrow button can have.
constexpr int32_t ARROW_VARIANT_COUNT = 4;
static_assert(sizeof(kArrowGlyphs) / sizeof(kArrowGlyphs[0]) == ARROW_VARIANT_COUNT,
              "one glyph set per variant");

// Only an enabled arrow shows whether it is pressed; a disabled one is grey whatever
// its state.
static GlyphId ArrowGlyphFor(const ArrowGlyphs& set, const Element* element) {
    if (element->enabled != 1) return set.grey;
    return element->state == 1 ? set.pressed : set.normal;
}

void PaintArrowButton(Element* element, int32_t variant) {
    if (variant < 0 || variant >= ARROW_VARIANT_COUNT) return;
    DrawGlyph(Glyph(ArrowGlyphFor(kArrowGlyphs[variant], element)), element->x, element->y,
              SRCCOPY);
}
