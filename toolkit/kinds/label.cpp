// Labels: a filled rectangle with one line of text, centred (state 0) or from the
// left; their painter, paint reach and focus mark.
#include "toolkit/kinds/label.h"

// DrawTextA formats of a label: state 0 centres its text, any other state starts at the left.
constexpr UINT LABEL_CENTRED_FORMAT = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP;
constexpr UINT LABEL_LEFT_FORMAT = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP;

void PaintLabel(Element* element, int32_t focus) {
    int32_t r = RightColumn(element), b = BottomRow(element);
    FillSysColor(element->x, element->y, r, b, COLOR_3DLIGHT);
    RECT text_area{element->x, element->y, r, b};
    SetElementTextColour(element);
    int32_t length = TextLength(element);
    DrawTextA(g_paint_dc, element->text, length, &text_area,
              element->state == 0 ? LABEL_CENTRED_FORMAT : LABEL_LEFT_FORMAT);
    if (focus == 1) DrawFocusCorners(LabelFocusCorners(element));
}

RECT LabelFocusCorners(const Element* e) { return TextFocusCorners(e, 0, 0); }

ElementReach LabelReach(const Element* e, const TextCell& cell) {
    int64_t x = e->x, y = e->y, r = x + e->width - 1, b = y + e->height - 1;
    PaintBox text = TextRunBox(e, cell, x, y, r, b, e->state == 0);
    return Reach(REACH_BOX, UnionBox(ElementRectBox(e), text));
}
