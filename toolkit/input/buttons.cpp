// Painters of push and toggle buttons (3D, caption centred), check boxes and radio
// buttons (glyph at the left edge, text after it).
#include <string.h>

#include "toolkit/draw/draw.h"
#include "toolkit/input/input.h"

// DrawTextA flags of a button caption: centred on one line, not clipped.
constexpr UINT BUTTON_TEXT_FORMAT = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP;
static_assert(BUTTON_TEXT_FORMAT == 0x125, "button caption format");
// DrawTextA flags of a check box or radio text: left-aligned, one line, not clipped.
constexpr UINT BOX_TEXT_FORMAT = DT_VCENTER | DT_SINGLELINE | DT_NOCLIP;
static_assert(BOX_TEXT_FORMAT == 0x124, "check box text format");
// Columns from an element's left edge to its check box or radio text.
constexpr int32_t BOX_TEXT_OFFSET = 20;
// Rows from a glyph's middle row to its top row (13 x 13 box, 12 x 12 circle).
constexpr int32_t BOX_GLYPH_HALF = 6;

static void DrawElementText(Element* e, int32_t left, int32_t top, int32_t right,
                            int32_t bottom, UINT format) {
    RECT r = {left, top, right, bottom};
    SetElementTextColour(e);
    DrawTextA(g_paint_dc, e->text, TextLength(e), &r, format);
}

void PaintButton(Element* element, int32_t focus) {
    if (element->state == 0)
        PaintButtonUp(element, focus);
    else
        PaintButtonDown(element, focus);
}

void PaintButtonUp(Element* e, int32_t focus) {
    int32_t X = e->x, Y = e->y, R = RightColumn(e), B = BottomRow(e);
    DrawRaisedBox(X, Y, R, B);
    DrawElementText(e, X, Y, ClampedSum(R, -1), ClampedSum(B, -1), BUTTON_TEXT_FORMAT);
    DrawElementFocus(e, focus);
}

// The face fill reaches the highlight lines, so the raised look's inner shadow does
// not show through when the repaint does not erase.
void PaintButtonDown(Element* e, int32_t focus) {
    int32_t X = e->x, Y = e->y, R = RightColumn(e), B = BottomRow(e);
    int32_t X1 = ClampedSum(X, 1), Y1 = ClampedSum(Y, 1), R1 = ClampedSum(R, -1),
            B1 = ClampedSum(B, -1);
    DrawHLine(X, R, Y, COLOR_BTNSHADOW);
    DrawHLine(X1, R1, Y1, COLOR_3DDKSHADOW);
    DrawVLine(Y, B, X, COLOR_BTNSHADOW);
    DrawVLine(Y1, B1, X1, COLOR_3DDKSHADOW);
    DrawHLine(X, R, B, COLOR_BTNHIGHLIGHT);
    DrawVLine(Y, B, R, COLOR_BTNHIGHLIGHT);
    FillSysColor(ClampedSum(X, 2), ClampedSum(Y, 2), R1, B1, COLOR_BTNFACE);
    DrawElementText(e, X1, Y1, R, B, BUTTON_TEXT_FORMAT);
    DrawElementFocus(e, focus);
}

// ---- check boxes and radio buttons -----------------------------------------------------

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
    DrawElementFocus(e, focus);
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
