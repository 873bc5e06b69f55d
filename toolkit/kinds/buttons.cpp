// Push and toggle buttons (3D, caption centred), check boxes and radio buttons
// (glyph at the left edge, text after it): their painters, paint reach and focus
// marks. Their state operations are in press.cpp.
//   [SECTION] buttons       push and toggle buttons
//   [SECTION] switches      check boxes and radio buttons
//   [SECTION] reach         where each paints, and the focus marks
#include "toolkit/kinds/kinds.h"

// DrawTextA flags of a button caption: centred on one line, not clipped.
constexpr UINT BUTTON_TEXT_FORMAT = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP;
static_assert(BUTTON_TEXT_FORMAT == 0x125, "button caption format");
// DrawTextA flags of a check box or radio text: left-aligned, one line, not clipped.
constexpr UINT BOX_TEXT_FORMAT = DT_VCENTER | DT_SINGLELINE | DT_NOCLIP;
static_assert(BOX_TEXT_FORMAT == 0x124, "check box text format");
// Rows from a glyph's middle row to its top row (13 x 13 box, 12 x 12 circle).
constexpr int32_t BOX_GLYPH_HALF = 6;
// Side of the box a check box's or radio button's glyph can cover (13 x 13, 12 x 12).
constexpr int64_t BOX_GLYPH_SIDE = 13;

static void DrawElementText(Element* e, int32_t left, int32_t top, int32_t right,
                            int32_t bottom, UINT format) {
    RECT r = {left, top, right, bottom};
    SetElementTextColour(e);
    DrawTextA(g_paint_dc, e->text, TextLength(e), &r, format);
}

// ---- [SECTION] buttons ------------------------------------------------------------------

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
    if (focus == 1) DrawFocusCorners(ButtonFocusCorners(e));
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
    if (focus == 1) DrawFocusCorners(ButtonFocusCorners(e));
}

// ---- [SECTION] switches -----------------------------------------------------------------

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

// ---- [SECTION] reach ----------------------------------------------------------------------

RECT ButtonFocusCorners(const Element* e) { return TextFocusCorners(e, 0, 1); }

// Around the text only, not the box.
RECT CheckBoxFocusCorners(const Element* e) {
    RECT text = TextFocusCorners(e, 0, 0);
    int64_t text_width = TextLength(e) * (int64_t)g_char_width;
    return RECT{ClampedSum(e->x, 18), text.top, ClampedSum(e->x, 24, text_width), text.bottom};
}

// The caption's rectangle moves one pixel right and down when pressed.
ElementReach ButtonReach(const Element* e, int32_t focus, const TextCell& cell) {
    int64_t x = e->x, y = e->y, r = x + e->width - 1, b = y + e->height - 1;
    PaintBox text = e->state == 0 ? TextRunBox(e, cell, x, y, r - 1, b - 1, true)
                                  : TextRunBox(e, cell, x + 1, y + 1, r, b, true);
    PaintBox box = UnionBox(ElementRectBox(e), text);
    if (focus == 1) box = UnionBox(box, CornersBox(ButtonFocusCorners(e)));
    return Reach(REACH_BOX, box);
}

// The glyph centred on the middle row, which can reach above and below a low
// element, and the text after it.
static PaintBox SwitchBox(const Element* e, const TextCell& cell) {
    int64_t x = e->x, y = e->y, r = x + e->width - 1, b = y + e->height - 1;
    int64_t gy = FloorHalfWide(y + b) - BOX_GLYPH_SIDE / 2;
    PaintBox glyph = ExactBox(x, gy, x + BOX_GLYPH_SIDE - 1, gy + BOX_GLYPH_SIDE - 1);
    return UnionBox(glyph, TextRunBox(e, cell, x + BOX_TEXT_OFFSET, y, r, b, false));
}

ElementReach CheckBoxReach(const Element* e, int32_t focus, const TextCell& cell) {
    PaintBox box = SwitchBox(e, cell);
    if (focus == 1) box = UnionBox(box, CornersBox(CheckBoxFocusCorners(e)));
    return Reach(REACH_BOX, box);
}

ElementReach RadioReach(const Element* e, int32_t, const TextCell& cell) {
    return Reach(REACH_BOX, SwitchBox(e, cell));
}
