// Drawing primitives: lines, outlines and fills in system colours, the dither
// fill, the focus mark and element text colour. They draw into the paint in
// progress and save or restore nothing in its DC.
#include "toolkit/base/base.h"

void SetElementTextColour(const Element* element) {
    SetBkMode(g_paint_dc, TRANSPARENT);
    int colour = element->enabled == 1 ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT;
    SetTextColor(g_paint_dc, GetSysColor(colour));
}

void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour) {
    SelectObject(g_paint_dc, GetPen(colour, PS_SOLID));
    MoveToEx(g_paint_dc, x1, y1, nullptr);
    LineTo(g_paint_dc, x2, y2);
}

// Not normalised: a reversed range runs from x1 down to x2 + 2.
void DrawHLine(int32_t x1, int32_t x2, int32_t y, int32_t colour) {
    DrawLine(x1, y, ClampedSum(x2, 1), y, colour);
}

void DrawVLine(int32_t y1, int32_t y2, int32_t x, int32_t colour) {
    DrawLine(x, y1, x, ClampedSum(y2, 1), colour);
}

void DrawOutline(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t colour) {
    DrawHLine(left, right, top, colour);
    DrawHLine(left, right, bottom, colour);
    DrawVLine(top, bottom, left, colour);
    DrawVLine(top, bottom, right, colour);
}

void FillSysColor(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t colour) {
    RECT area{left, top, ClampedSum(right, 1), ClampedSum(bottom, 1)};
    FillRect(g_paint_dc, &area, GetSolidBrush(colour));
}

// No brush origin: the pattern stays aligned to the client area's origin, so
// neighbouring fills join without a seam.
void FillPattern(int32_t left, int32_t top, int32_t right, int32_t bottom,
                 const GlyphRecord* glyph) {
    RECT area{left, top, ClampedSum(right, 1), ClampedSum(bottom, 1)};
    FillRect(g_paint_dc, &area, GetPatternBrush(glyph));
}

// Each side has its own MoveToEx so its dots start afresh at its corner; the
// corner (right, bottom) is the end point of two lines and stays unset.
void DrawFocusMark(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    SelectObject(g_paint_dc, GetPen(COLOR_WINDOWTEXT, PS_DOT));
    MoveToEx(g_paint_dc, left, top, nullptr);
    LineTo(g_paint_dc, right, top);
    MoveToEx(g_paint_dc, left, top, nullptr);
    LineTo(g_paint_dc, left, bottom);
    MoveToEx(g_paint_dc, right, top, nullptr);
    LineTo(g_paint_dc, right, bottom);
    MoveToEx(g_paint_dc, left, bottom, nullptr);
    LineTo(g_paint_dc, right, bottom);
}

void DrawRaisedBox(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    int32_t l = left, t = top, r = right, b = bottom;
    int32_t l1 = ClampedSum(l, 1), t1 = ClampedSum(t, 1), r1 = ClampedSum(r, -1),
            b1 = ClampedSum(b, -1);
    DrawHLine(l, r, t, COLOR_BTNHIGHLIGHT);
    DrawVLine(t, b, l, COLOR_BTNHIGHLIGHT);
    DrawHLine(l, r, b, COLOR_3DDKSHADOW);
    DrawHLine(l1, r1, b1, COLOR_BTNSHADOW);
    DrawVLine(t, b, r, COLOR_3DDKSHADOW);
    DrawVLine(t1, b1, r1, COLOR_BTNSHADOW);
    FillSysColor(l1, t1, ClampedSum(r, -2), ClampedSum(b, -2), COLOR_BTNFACE);
}

void DrawFocusCorners(const RECT& c) { DrawFocusMark(c.left, c.top, c.right, c.bottom); }

void DrawElementText(const Element* e, int32_t left, int32_t top, int32_t right,
                     int32_t bottom, UINT format) {
    RECT r = {left, top, right, bottom};
    SetElementTextColour(e);
    DrawTextA(g_paint_dc, e->text, TextLength(e), &r, format);
}
