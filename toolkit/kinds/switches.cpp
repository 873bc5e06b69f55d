// Check boxes and radio buttons: a glyph at the left edge centred on the middle
// row, the text after it; their painters, paint reach and the check box's focus
// mark. The application switches both; the toolkit never changes their state.
#include "toolkit/kinds/switches.h"

// DrawTextA flags of a check box or radio text: left-aligned, one line, not clipped.
constexpr UINT BOX_TEXT_FORMAT = DT_VCENTER | DT_SINGLELINE | DT_NOCLIP;
// Rows from a glyph's middle row to its top row (13 x 13 box, 12 x 12 circle).
constexpr int32_t BOX_GLYPH_HALF = 6;
// Side of the box a check box's or radio button's glyph can cover (13 x 13, 12 x 12).
constexpr int64_t BOX_GLYPH_SIDE = 13;

static int32_t BoxGlyphTop(const Element* e) {
    return ClampedSum(FloorHalf((int64_t)e->y + BottomRow(e)), -BOX_GLYPH_HALF);
}

static void DrawBoxText(Element* e) {
    DrawElementText(e, ClampedSum(e->x, BOX_TEXT_OFFSET), e->y, RightColumn(e), BottomRow(e),
                    BOX_TEXT_FORMAT);
}

static void PaintCheckBoxWith(Element* e, GlyphId glyph, int32_t focus) {
    DrawGlyph(Glyph(glyph), e->x, BoxGlyphTop(e), SRCCOPY);
    DrawBoxText(e);
    if (focus == 1) DrawFocusCorners(CheckBoxFocusCorners(e));
}

void PaintCheckBox(Element* element, int32_t focus) {
    if (element->state == 0)
        PaintCheckBoxOff(element, focus);
    else
        PaintCheckBoxOn(element, focus);
}

void PaintCheckBoxOff(Element* element, int32_t focus) {
    PaintCheckBoxWith(element, GLYPH_CHECK, focus);
}

void PaintCheckBoxOn(Element* element, int32_t focus) {
    PaintCheckBoxWith(element, element->enabled == 1 ? GLYPH_CHECK_TICK : GLYPH_CHECK_TICK_GREY,
                      focus);
}

// The mask clears the disc and the ring is ORed in, so the corners keep what lies below.
static void PaintRadioWith(Element* e, GlyphId ring) {
    int32_t gy = BoxGlyphTop(e);
    DrawGlyph(Glyph(GLYPH_RADIO_MASK), e->x, gy, SRCAND);
    DrawGlyph(Glyph(ring), e->x, gy, SRCPAINT);
    DrawBoxText(e);
}

void PaintRadio(Element* element) {
    if (element->state == 0)
        PaintRadioOff(element);
    else
        PaintRadioOn(element);
}

void PaintRadioOff(Element* element) { PaintRadioWith(element, GLYPH_RADIO); }

void PaintRadioOn(Element* element) {
    PaintRadioWith(element, element->enabled == 1 ? GLYPH_RADIO_DOT : GLYPH_RADIO_DOT_GREY);
}

// PaintRadio takes no focus flag: radio buttons never show a focus mark.
void PaintRadioKind(Element* element, int32_t) { PaintRadio(element); }

// Around the text only, not the box.
RECT CheckBoxFocusCorners(const Element* e) {
    RECT text = TextFocusCorners(e, 0, 0);
    int64_t text_width = TextLength(e) * (int64_t)g_char_width;
    return RECT{ClampedSum(e->x, 18), text.top, ClampedSum(e->x, 24, text_width), text.bottom};
}

// The glyph centred on the middle row, which can reach above and below a low
// element, and the text after it.
ElementReach SwitchReach(const Element* e, const TextCell& cell) {
    int64_t x = e->x, y = e->y, r = x + e->width - 1, b = y + e->height - 1;
    int64_t gy = FloorHalfWide(y + b) - BOX_GLYPH_SIDE / 2;
    PaintBox glyph = ExactBox(x, gy, x + BOX_GLYPH_SIDE - 1, gy + BOX_GLYPH_SIDE - 1);
    PaintBox text = TextRunBox(e, cell, x + BOX_TEXT_OFFSET, y, r, b, false);
    return Reach(REACH_BOX, UnionBox(glyph, text));
}
