// Element geometry every kind shares: edges, halves and text lengths, the focus
// marks sized from text or inset from the edges, and the boxes a painter can
// reach, formed in 64 bits so no sum of record fields can overflow.
//
//   [SECTION] edges       RightColumn, BottomRow, FloorHalf, TextLength
//   [SECTION] focus       TextFocusCorners, InsetFocusCorners
//   [SECTION] boxes       the builders of a kind's paint reach
#include "toolkit/base/base.h"

#include <string.h>

// GDI's device coordinates have 27 bits (DPtoLP fails past them): beyond that what
// a call draws is not defined, and the painters' own 32-bit sums may overflow.
constexpr int64_t PAINT_COORDINATE_LIMIT = (int64_t)1 << 27;
// Columns and rows around a small element's corners that its lines and fills can
// reach (PAINT_EXACT_SIZE says which elements are small).
constexpr int64_t PAINT_BOX_MARGIN = 3;
// Rows a vertically centred text may sit off the exact middle (DrawText's rounding).
constexpr int64_t TEXT_ROW_SLACK = 2;

// ---- [SECTION] edges ------------------------------------------------------------------

int32_t TextLength(const Element* element) {
    const void* end = memchr(element->text, 0, ELEMENT_TEXT_CAPACITY);
    return end ? (int32_t)((const char*)end - element->text) : ELEMENT_TEXT_CAPACITY;
}

int64_t FloorHalfWide(int64_t value) { return value >= 0 ? value / 2 : -((1 - value) / 2); }
int32_t FloorHalf(int64_t value) { return ClampedSum(FloorHalfWide(value), 0); }
int32_t RightColumn(const Element* element) { return ClampedSum(element->x, element->width, -1); }
int32_t BottomRow(const Element* element) { return ClampedSum(element->y, element->height, -1); }

// ---- [SECTION] focus ------------------------------------------------------------------

// Marks sized from the text: the cell times the character count, not the
// measured text, centred on the element (a label's whatever its alignment).
RECT TextFocusCorners(const Element* e, int32_t left_extra, int32_t right_extra) {
    int64_t x = e->x, y = e->y, cell_width = g_char_width, cell_height = g_char_height;
    int64_t cx = FloorHalf(x + RightColumn(e)), cy = FloorHalf(y + BottomRow(e));
    int64_t hw = FloorHalf(TextLength(e) * cell_width + 4);
    int64_t hh = FloorHalf(cell_height + 4);
    return RECT{ClampedSum(cx, -hw, -1 - left_extra), ClampedSum(cy, -hh, -1),
                ClampedSum(cx, hw, right_extra), ClampedSum(cy, hh)};
}

RECT InsetFocusCorners(const Element* e) {
    return RECT{ClampedSum(e->x, 2), ClampedSum(e->y, 2), ClampedSum(RightColumn(e), -2),
                ClampedSum(BottomRow(e), -2)};
}

// ---- [SECTION] boxes ------------------------------------------------------------------

static int64_t Min(int64_t a, int64_t b) { return a < b ? a : b; }
static int64_t Max(int64_t a, int64_t b) { return a > b ? a : b; }

PaintBox UnionBox(const PaintBox& a, const PaintBox& b) {
    return PaintBox{Min(a.left, b.left), Min(a.top, b.top), Max(a.right, b.right),
                    Max(a.bottom, b.bottom)};
}

PaintBox AroundBox(int64_t l, int64_t t, int64_t r, int64_t b, int64_t margin) {
    return PaintBox{Min(l, r) - margin, Min(t, b) - margin, Max(l, r) + margin,
                    Max(t, b) + margin};
}

PaintBox ExactBox(int64_t l, int64_t t, int64_t r, int64_t b) { return AroundBox(l, t, r, b, 0); }

PaintBox CornersBox(const RECT& c) { return ExactBox(c.left, c.top, c.right, c.bottom); }

int64_t BoxMarginFor(int64_t width, int64_t height) {
    return width >= PAINT_EXACT_SIZE && height >= PAINT_EXACT_SIZE ? 0 : PAINT_BOX_MARGIN;
}

PaintBox ElementRectBox(const Element* e) {
    return AroundBox(e->x, e->y, (int64_t)e->x + e->width - 1, (int64_t)e->y + e->height - 1,
                     BoxMarginFor(e->width, e->height));
}

static bool InCoordinateRange(int64_t v) {
    return v > -PAINT_COORDINATE_LIMIT && v < PAINT_COORDINATE_LIMIT;
}

bool GeometryInRange(const Element* e) {
    return InCoordinateRange(e->x) && InCoordinateRange(e->y) && InCoordinateRange(e->width) &&
           InCoordinateRange(e->height);
}

// At most one cell of the font's widest glyph per byte, and one more on each side
// for overhangs.
PaintBox TextRunBox(const Element* e, const TextCell& cell, int64_t left, int64_t top,
                    int64_t right, int64_t bottom, bool centred) {
    int64_t w = (int64_t)TextLength(e) * cell.max_width + cell.overhang;
    if (w == 0) return kNoBox;
    int64_t slack = cell.max_width + cell.overhang;
    int64_t first = centred ? FloorHalfWide(left + right - w) : left;
    return PaintBox{first - slack, FloorHalfWide(top + bottom - cell.height) - TEXT_ROW_SLACK,
                    first + w + slack, FloorHalfWide(top + bottom + cell.height) + TEXT_ROW_SLACK};
}

bool BoxMeetsRect(const PaintBox& box, const RECT& area) {
    return box.left < area.right && box.right >= area.left && box.top < area.bottom &&
           box.bottom >= area.top;
}

RECT ClampBoxTo(const PaintBox& box, const RECT& area) {
    return RECT{(LONG)Max(box.left, area.left), (LONG)Max(box.top, area.top),
                (LONG)Min(box.right + 1, area.right), (LONG)Min(box.bottom + 1, area.bottom)};
}
