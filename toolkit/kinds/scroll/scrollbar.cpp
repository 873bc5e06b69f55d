// Scroll bar model and painting: the thumb from range and view, the picture, and
// where it can reach.
//   [SECTION] axis        - one view of both bar types along their own axis
//   [SECTION] thumb       - pure thumb arithmetic
//   [SECTION] painting    - arrows, track, thumb, empty look
//   [SECTION] reach       - the box a bar paints into, and a skipped paint's record
#include "toolkit/kinds/scroll/scroll.h"

// Rows (or columns) the thumb travels when the track is longer than its least
// length: the two arrows and the thumb's least length.
constexpr int32_t SCROLL_FIXED_LENGTH = 2 * SCROLL_BAR_THICKNESS + SCROLL_THUMB_MIN;

// ---- [SECTION] axis ---------------------------------------------------------------

static ScrollAxis VerticalAxis(const Element* bar) {
    return {1, bar->y, bar->height, bar->x, bar->width};
}
static ScrollAxis HorizontalAxis(const Element* bar) {
    return {0, bar->x, bar->width, bar->y, bar->height};
}

ScrollAxis ScrollAxisOf(const Element* bar) {
    return bar->type == EL_HSCROLL ? HorizontalAxis(bar) : VerticalAxis(bar);
}

int32_t ScrollAlong(const Element* bar, int32_t x, int32_t y) {
    return ScrollAxisOf(bar).vertical ? y : x;
}

// ---- [SECTION] thumb --------------------------------------------------------------

static int64_t Clamp64(int64_t v, int64_t lo, int64_t hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

// The view is clamped at both ends into the range, so a view lying wholly beyond
// it still gives a thumb inside the track. Wide arithmetic: the product of travel
// and view offset, and the range's extent itself, overflow 32 bits.
static ThumbGeometry ThumbAlong(const Element* bar, int32_t length) {
    const ThumbGeometry empty = {0, 0, 0};
    if (bar->range_from == bar->range_to) return empty;
    ScrollSpan span = OrderedSpan(bar);
    int64_t lo = span.lo, hi = span.hi;
    int64_t start = Clamp64(span.start, lo, hi), end = Clamp64(span.end, lo, hi);
    int64_t travel = (int64_t)length - SCROLL_FIXED_LENGTH;
    if (travel <= 0) return empty;  // no room for a thumb that does not fill the track
    int64_t s = travel * (start - lo) / (hi - lo);
    int64_t e = travel * (end - lo) / (hi - lo);
    if (s == 0 && e == travel) return empty;  // the thumb would fill the whole track
    if (bar->enabled != 1) return empty;
    return {1, (int32_t)(SCROLL_BAR_THICKNESS + s),
            (int32_t)(SCROLL_BAR_THICKNESS + SCROLL_THUMB_MIN - 1 + e)};
}

ScrollSpan OrderedSpan(const Element* bar) {
    bool range_up = bar->range_from < bar->range_to, view_up = bar->view_from < bar->view_to;
    return ScrollSpan{range_up ? bar->range_from : bar->range_to,
                      range_up ? bar->range_to : bar->range_from,
                      view_up ? bar->view_from : bar->view_to,
                      view_up ? bar->view_to : bar->view_from};
}

ThumbGeometry ComputeThumb(const Element* bar) {
    return ThumbAlong(bar, ScrollAxisOf(bar).length);
}

void RecordThumb(Element* bar, ThumbGeometry thumb) {
    bar->aux1 = thumb.shown;
    if (!thumb.shown) return;
    bar->aux2 = thumb.lead;
    bar->aux3 = thumb.trail;
}

// ---- [SECTION] painting -----------------------------------------------------------

// The glyph sets of a bar's arrows, per axis (0 horizontal, 1 vertical) and end.
constexpr ArrowDirection SCROLL_ARROW_DIRECTIONS[2][2] = {
    {ARROW_LEFT, ARROW_RIGHT},
    {ARROW_UP, ARROW_DOWN},
};

// The look of one arrow.
enum ArrowLook : int { ARROW_NORMAL, ARROW_HELD, ARROW_GREY };

static GlyphId ArrowLookGlyph(const ArrowGlyphs& set, int look) {
    return look == ARROW_HELD ? set.pressed : look == ARROW_GREY ? set.grey : set.normal;
}

// An inclusive rectangle, given along and across the bar's axis.
struct BarRect {
    int32_t left, top, right, bottom;
};

static BarRect AlongRect(const ScrollAxis& axis, int32_t a0, int32_t a1) {
    int32_t c0 = axis.across, c1 = ClampedSum(axis.across, SCROLL_BAR_THICKNESS, -1);
    if (axis.vertical) return {c0, a0, c1, a1};
    return {a0, c0, a1, c1};
}

// The arrow at the leading end (0) or the trailing end (1), starting at offset.
static void DrawArrow(const ScrollAxis& axis, int end, int64_t offset, int look) {
    int32_t a = ClampedSum(axis.along, offset);
    BarRect r = AlongRect(axis, a, a);
    const ArrowGlyphs& set = ArrowGlyphSet(SCROLL_ARROW_DIRECTIONS[axis.vertical][end]);
    DrawGlyph(Glyph(ArrowLookGlyph(set, look)), r.left, r.top, SRCCOPY);
}

static void FillTrack(const ScrollAxis& axis, int32_t a0, int32_t a1, int held) {
    BarRect r = AlongRect(axis, a0, a1);
    if (held)
        FillSysColor(r.left, r.top, r.right, r.bottom, COLOR_3DDKSHADOW);
    else
        FillPattern(r.left, r.top, r.right, r.bottom, Glyph(GLYPH_DITHER));
}

// Client coordinate of the first row (or column) of part, and of its last.
static int32_t PartFirst(const ScrollAxis& axis, const BarParts& parts, int32_t part) {
    return ClampedSum(axis.along, parts.bound[part - 1]);
}
static int32_t PartLast(const ScrollAxis& axis, const BarParts& parts, int32_t part) {
    return ClampedSum(axis.along, parts.bound[part], -1);
}

static void DrawArrows(const ScrollAxis& axis, const BarParts& parts, int first_look,
                       int second_look) {
    DrawArrow(axis, 0, parts.bound[SCROLL_PART_FIRST_ARROW - 1], first_look);
    DrawArrow(axis, 1, parts.bound[SCROLL_PART_SECOND_ARROW - 1], second_look);
}

// The track between the arrows is the one page part of a bar without a thumb.
static void PaintEmptyLook(const ScrollAxis& axis) {
    BarParts parts = BarPartsWithoutThumb(axis.length, SCROLL_BAR_THICKNESS);
    DrawArrows(axis, parts, ARROW_GREY, ARROW_GREY);
    int32_t first = PartFirst(axis, parts, SCROLL_PART_PAGE_BEFORE);
    int32_t last = PartLast(axis, parts, SCROLL_PART_PAGE_BEFORE);
    if (last >= first) FillTrack(axis, first, last, 0);
}

// Each track part is filled up to the thumb's end row, which the thumb's box then
// covers.
static void PaintThumbLook(Element* bar, const ScrollAxis& axis, ThumbGeometry thumb) {
    BarParts parts = BarPartsWithThumb(axis.length, SCROLL_BAR_THICKNESS, thumb.lead,
                                       (int64_t)thumb.trail + 1);
    int32_t track_first = PartFirst(axis, parts, SCROLL_PART_PAGE_BEFORE);
    int32_t track_last = PartLast(axis, parts, SCROLL_PART_PAGE_AFTER);
    int32_t lead = PartFirst(axis, parts, SCROLL_PART_THUMB);
    int32_t trail = PartLast(axis, parts, SCROLL_PART_THUMB);
    DrawArrows(axis, parts, bar->state == SCROLL_PART_FIRST_ARROW ? ARROW_HELD : ARROW_NORMAL,
               bar->state == SCROLL_PART_SECOND_ARROW ? ARROW_HELD : ARROW_NORMAL);
    if (lead != track_first)
        FillTrack(axis, track_first, lead, bar->state == SCROLL_PART_PAGE_BEFORE);
    if (trail != track_last)
        FillTrack(axis, trail, track_last, bar->state == SCROLL_PART_PAGE_AFTER);
    // The same raised box whether or not the thumb is held.
    BarRect box = AlongRect(axis, lead, trail);
    DrawRaisedBox(box.left, box.top, box.right, box.bottom);
}

// A bar shorter than one arrow cannot hold its glyphs: its paint is clipped to
// the bar so that nothing lands on its neighbours.
static void PaintClippedEmptyLook(const ScrollAxis& axis) {
    if (axis.length <= 0) return;
    BarRect r = AlongRect(axis, axis.along, ClampedSum(axis.along, axis.length, -1));
    int saved = SaveDC(g_paint_dc);
    IntersectClipRect(g_paint_dc, r.left, r.top, ClampedSum(r.right, 1), ClampedSum(r.bottom, 1));
    PaintEmptyLook(axis);
    RestoreDC(g_paint_dc, saved);
}

static void PaintScrollBar(Element* bar, const ScrollAxis& axis) {
    ThumbGeometry thumb = ThumbAlong(bar, axis.length);
    RecordThumb(bar, thumb);
    if (thumb.shown)
        PaintThumbLook(bar, axis, thumb);
    else if (axis.length >= SCROLL_BAR_THICKNESS)
        PaintEmptyLook(axis);
    else
        PaintClippedEmptyLook(axis);
}

void PaintVScrollBar(Element* element) { PaintScrollBar(element, VerticalAxis(element)); }
void PaintHScrollBar(Element* element) { PaintScrollBar(element, HorizontalAxis(element)); }
void PaintVScrollBarKind(Element* element, int32_t) { PaintVScrollBar(element); }
void PaintHScrollBarKind(Element* element, int32_t) { PaintHScrollBar(element); }

// ---- [SECTION] reach -----------------------------------------------------------------

// The arrows sit at both ends whatever the length; the thumb and track lie between.
ElementReach ScrollBarReach(const Element* e, const TextCell&) {
    ScrollAxis axis = ScrollAxisOf(e);
    int64_t along = axis.along, across = axis.across;
    int64_t end = along + axis.length - 1, arrow_end = along + SCROLL_BAR_THICKNESS - 1;
    int64_t first = end - arrow_end < 0 ? along + (end - arrow_end) : along;
    int64_t last = end > arrow_end ? end : arrow_end;
    int64_t across_last = across + SCROLL_BAR_THICKNESS - 1;
    PaintBox box = axis.vertical ? ExactBox(across, first, across_last, last)
                                 : ExactBox(first, across, last, across_last);
    return Reach(REACH_BOX, box);
}

void RecordSkippedThumb(Element* bar) { RecordThumb(bar, ComputeThumb(bar)); }
