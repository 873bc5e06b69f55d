// Push and toggle buttons: their painters, paint reach and focus mark. Their
// reactions are the shared ones of press.h.
#include "toolkit/kinds/button.h"

// DrawTextA flags of a button caption: centred on one line, not clipped.
constexpr UINT BUTTON_TEXT_FORMAT = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP;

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

RECT ButtonFocusCorners(const Element* e) { return TextFocusCorners(e, 0, 1); }

// The caption's rectangle moves one pixel right and down when pressed.
ElementReach ButtonReach(const Element* e, const TextCell& cell) {
    int64_t x = e->x, y = e->y, r = x + e->width - 1, b = y + e->height - 1;
    PaintBox text = e->state == 0 ? TextRunBox(e, cell, x, y, r - 1, b - 1, true)
                                  : TextRunBox(e, cell, x + 1, y + 1, r, b, true);
    return Reach(REACH_BOX, UnionBox(ElementRectBox(e), text));
}
