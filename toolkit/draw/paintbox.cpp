// Where each element's painter can touch the device context, and the walk's use
// of it: an element whose box does not meet the update region is passed over,
// with the device context left as its painter would have left it.
//
//   [SECTION] boxes      pure: the box an element of each type can paint into
//   [SECTION] skipping   the clip of the paint, the decision, the text state
#include "toolkit/draw/draw.h"
#include "toolkit/scroll/scroll.h"

// GDI's device coordinates have 27 bits (DPtoLP fails past them): beyond that what
// a call draws is not defined, and the painters' own 32-bit sums may overflow.
constexpr int64_t PAINT_COORDINATE_LIMIT = (int64_t)1 << 27;
// Columns and rows around a small element's corners that its lines and fills can
// reach: in an element narrower or lower than PAINT_EXACT_SIZE a line's end or a
// fill's corner (x + 2, r - 2 and the like) passes the opposite edge.
constexpr int64_t PAINT_BOX_MARGIN = 3;
constexpr int64_t PAINT_EXACT_SIZE = 5;
// Rows a vertically centred text may sit off the exact middle (DrawText's rounding).
constexpr int64_t TEXT_ROW_SLACK = 2;
// Sides of a check box's and a radio button's glyph (13 x 13, 12 x 12) and of an arrow's.
constexpr int64_t BOX_GLYPH_SIDE = 13;
constexpr int64_t ARROW_GLYPH_SIDE = 19;
// Columns from a check box's or radio button's left edge to its text.
constexpr int64_t BOX_TEXT_LEFT = 20;

int32_t g_paint_skip = 1;
int32_t g_paint_skipped;

// ---- [SECTION] boxes ----------------------------------------------------------------

namespace {

PaintBox Box(int64_t left, int64_t top, int64_t right, int64_t bottom) {
    return PaintBox{left, top, right, bottom};
}

// Meets nothing, and leaves any box it is joined with as it is.
constexpr PaintBox kNoBox{INT64_MAX, INT64_MAX, INT64_MIN, INT64_MIN};

int64_t Min(int64_t a, int64_t b) { return a < b ? a : b; }
int64_t Max(int64_t a, int64_t b) { return a > b ? a : b; }

PaintBox Union(const PaintBox& a, const PaintBox& b) {
    return Box(Min(a.left, b.left), Min(a.top, b.top), Max(a.right, b.right),
               Max(a.bottom, b.bottom));
}

// Corners l..r, t..b in either order, widened by margin.
PaintBox Around(int64_t l, int64_t t, int64_t r, int64_t b, int64_t margin) {
    return Box(Min(l, r) - margin, Min(t, b) - margin, Max(l, r) + margin, Max(t, b) + margin);
}

PaintBox Exact(int64_t l, int64_t t, int64_t r, int64_t b) { return Around(l, t, r, b, 0); }

int64_t MarginFor(int64_t width, int64_t height) {
    return width >= PAINT_EXACT_SIZE && height >= PAINT_EXACT_SIZE ? 0 : PAINT_BOX_MARGIN;
}

// The element's own columns x .. x + width - 1 and rows y .. y + height - 1.
PaintBox ElementRect(const Element* e) {
    return Around(e->x, e->y, (int64_t)e->x + e->width - 1, (int64_t)e->y + e->height - 1,
                  MarginFor(e->width, e->height));
}

bool InCoordinateRange(int64_t v) {
    return v > -PAINT_COORDINATE_LIMIT && v < PAINT_COORDINATE_LIMIT;
}

bool GeometryInRange(const Element* e) {
    return InCoordinateRange(e->x) && InCoordinateRange(e->y) && InCoordinateRange(e->width) &&
           InCoordinateRange(e->height);
}

// An unclipped single-line text in the rectangle (left, top, right, bottom),
// centred or starting at left, vertically centred: at most one cell of the
// font's widest glyph per byte, and one more on each side for overhangs.
PaintBox TextRun(const Element* e, const TextCell& cell, int64_t left, int64_t top,
                 int64_t right, int64_t bottom, bool centred) {
    int64_t w = (int64_t)TextLength(e) * cell.max_width + cell.overhang;
    if (w == 0) return kNoBox;
    int64_t slack = cell.max_width + cell.overhang;
    int64_t first = centred ? FloorHalfWide(left + right - w) : left;
    return Box(first - slack, FloorHalfWide(top + bottom - cell.height) - TEXT_ROW_SLACK,
               first + w + slack, FloorHalfWide(top + bottom + cell.height) + TEXT_ROW_SLACK);
}

PaintBox WithFocusMark(const Element* e, int32_t focus, PaintBox box) {
    RECT c;
    if (focus != 1 || !FocusMarkCorners(e, &c)) return box;
    return Union(box, Exact(c.left, c.top, c.right, c.bottom));
}

// Buttons: the caption's rectangle moves one pixel right and down when pressed.
PaintBox ButtonBox(const Element* e, const TextCell& cell) {
    int64_t x = e->x, y = e->y, r = x + e->width - 1, b = y + e->height - 1;
    PaintBox text = e->state == 0 ? TextRun(e, cell, x, y, r - 1, b - 1, true)
                                  : TextRun(e, cell, x + 1, y + 1, r, b, true);
    return Union(ElementRect(e), text);
}

// Check boxes and radio buttons: the glyph centred on the middle row, which can
// reach above and below a low element, and the text after it.
PaintBox SwitchBox(const Element* e, const TextCell& cell) {
    int64_t x = e->x, y = e->y, r = x + e->width - 1, b = y + e->height - 1;
    int64_t gy = FloorHalfWide(y + b) - BOX_GLYPH_SIDE / 2;
    PaintBox glyph = Exact(x, gy, x + BOX_GLYPH_SIDE - 1, gy + BOX_GLYPH_SIDE - 1);
    return Union(glyph, TextRun(e, cell, x + BOX_TEXT_LEFT, y, r, b, false));
}

// The arrows sit at both ends whatever the length; the thumb and track lie between.
PaintBox ScrollBarBox(const Element* e) {
    bool vertical = e->type == EL_VSCROLL;
    int64_t along = vertical ? e->y : e->x, across = vertical ? e->x : e->y;
    int64_t length = vertical ? e->height : e->width;
    int64_t first = Min(along, along + length - SCROLL_BAR_THICKNESS);
    int64_t last = Max(along + length - 1, along + SCROLL_BAR_THICKNESS - 1);
    int64_t across_last = across + SCROLL_BAR_THICKNESS - 1;
    return vertical ? Exact(across, first, across_last, last)
                    : Exact(first, across, last, across_last);
}

ElementReach Reach(int32_t reach, PaintBox box) { return ElementReach{reach, box}; }

ElementReach PanelReach(const Element* e, int32_t focus) {
    if (e->paint_hook) return Reach(REACH_ANYWHERE, kNoBox);
    return Reach(REACH_BOX, WithFocusMark(e, focus, ElementRect(e)));
}

ElementReach CustomReach(const Element* e, int32_t focus) {
    if (e->paint_hook) return Reach(REACH_ANYWHERE, kNoBox);
    RECT c;
    if (focus != 1 || !FocusMarkCorners(e, &c)) return Reach(REACH_NONE, kNoBox);
    return Reach(REACH_BOX, Exact(c.left, c.top, c.right, c.bottom));
}

}  // namespace

ElementReach ElementPaintReach(const Element* e, int32_t focus, const TextCell& cell) {
    if (!GeometryInRange(e)) return Reach(REACH_ANYWHERE, kNoBox);
    int64_t x = e->x, y = e->y, r = x + e->width - 1, b = y + e->height - 1;
    switch (e->type) {
    case EL_CUSTOM: return CustomReach(e, focus);
    case EL_SUNKEN_PANEL: case EL_RAISED_PANEL: return PanelReach(e, focus);
    case EL_RIDGE_BOX: case EL_GROOVE_BOX:
        return Reach(REACH_BOX, WithFocusMark(e, focus, ElementRect(e)));
    case EL_LABEL:
        return Reach(REACH_BOX, WithFocusMark(e, focus, Union(ElementRect(e),
                                TextRun(e, cell, x, y, r, b, e->state == 0))));
    case EL_PUSHBUTTON: case EL_TOGGLEBUTTON:
        return Reach(REACH_BOX, WithFocusMark(e, focus, ButtonBox(e, cell)));
    case EL_CHECKBOX: return Reach(REACH_BOX, WithFocusMark(e, focus, SwitchBox(e, cell)));
    case EL_RADIO: return Reach(REACH_BOX, SwitchBox(e, cell));
    case EL_VSCROLL: case EL_HSCROLL: return Reach(REACH_BOX, ScrollBarBox(e));
    case EL_ARROW_UP: case EL_ARROW_DOWN: case EL_ARROW_LEFT: case EL_ARROW_RIGHT:
        return Reach(REACH_BOX, Exact(x, y, x + ARROW_GLYPH_SIDE - 1, y + ARROW_GLYPH_SIDE - 1));
    case EL_SEPARATOR:  // along the top; the height is not used
        return Reach(REACH_BOX, Around(x, y, r, y + 1, MarginFor(e->width, PAINT_EXACT_SIZE)));
    default:  // the frame, the inert types and codes without a painter draw nothing
        return Reach(REACH_NONE, kNoBox);
    }
}

bool BoxMeetsRect(const PaintBox& box, const RECT& area) {
    return box.left < area.right && box.right >= area.left && box.top < area.bottom &&
           box.bottom >= area.top;
}

RECT ClampBoxTo(const PaintBox& box, const RECT& area) {
    return RECT{(LONG)Max(box.left, area.left), (LONG)Max(box.top, area.top),
                (LONG)Min(box.right + 1, area.right), (LONG)Min(box.bottom + 1, area.bottom)};
}

// ---- [SECTION] skipping ---------------------------------------------------------------

// Only screen and memory DCs: a metafile records what is drawn, not what shows.
void BeginPaintSkip(PaintSkip* skip) {
    *skip = PaintSkip{};
    g_paint_skipped = 0;
    if (!g_paint_skip || !IsDeviceContext(g_paint_dc)) return;
    int region = GetClipBox(g_paint_dc, &skip->clip);
    if (region == ERROR) return;
    skip->active = 1;
    skip->complex_clip = region == COMPLEXREGION;
}

// Read once per walk and again after a paint hook, which may select its own font.
static bool KnowTextCell(PaintSkip* skip) {
    if (skip->cell_known) return skip->cell_known > 0;
    TEXTMETRICA metrics;
    skip->cell_known = GetTextMetricsA(g_paint_dc, &metrics) ? 1 : -1;
    skip->cell = TextCell{metrics.tmMaxCharWidth, metrics.tmHeight, metrics.tmOverhang};
    if (skip->cell.max_width < 0 || skip->cell.height < 0 || skip->cell.overhang < 0)
        skip->cell_known = -1;
    return skip->cell_known > 0;
}

static bool PaintsText(int32_t type) {
    return type == EL_LABEL || type == EL_PUSHBUTTON || type == EL_TOGGLEBUTTON ||
           type == EL_CHECKBOX || type == EL_RADIO;
}

static bool OutsideClip(PaintSkip* skip, const Element* e, int32_t focus) {
    if (PaintsText(e->type) && !KnowTextCell(skip)) return false;
    ElementReach reach = ElementPaintReach(e, focus, skip->cell);
    if (reach.reach == REACH_NONE) return true;  // its painter draws nothing
    if (reach.reach == REACH_ANYWHERE) return false;
    if (!BoxMeetsRect(reach.box, skip->clip)) return true;
    if (!skip->complex_clip) return false;
    RECT visible = ClampBoxTo(reach.box, skip->clip);
    return !RectVisible(g_paint_dc, &visible);
}

// The text painters set the background mode and text colour; the last skipped one's
// setting is applied before anything that may draw with it, so a focus mark's
// gaps and a paint hook see the device context as without the skip.
bool SkipElement(PaintSkip* skip, Element* e, int32_t focus) {
    if (!skip->active || !OutsideClip(skip, e, focus)) {
        if (PaintsText(e->type)) skip->pending_text = nullptr;  // its painter sets them first
        else FlushPaintSkip(skip);
        if (e->paint_hook) skip->cell_known = 0;
        return false;
    }
    if (PaintsText(e->type)) skip->pending_text = e;
    // A skipped scroll bar still records its thumb, as its painter would.
    if (e->type == EL_VSCROLL || e->type == EL_HSCROLL) RecordThumb(e, ComputeThumb(e));
    ++g_paint_skipped;
    return true;
}

void FlushPaintSkip(PaintSkip* skip) {
    if (skip->pending_text) SetElementTextColour(skip->pending_text);
    skip->pending_text = nullptr;
}
