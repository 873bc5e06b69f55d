// The walk's paint skip: an element whose kind's reach does not meet the update
// region is passed over, with the device context left as its painter would have
// left it, and with what its painter would have recorded (a bar's thumb).
//
//   [SECTION] reach      the reach of an element, from its kind's row
//   [SECTION] skipping   the clip of the paint, the decision, the text state
#include "toolkit/runtime/runtime.h"

int32_t g_paint_skip = 1;
int32_t g_paint_skipped;

// ---- [SECTION] reach -------------------------------------------------------------------

// Coordinates past GDI's range are always painted. The painter of a kind with a
// focus mark draws it last, so the mark's box joins the reach of its kind.
ElementReach ElementPaintReach(const Element* e, int32_t focus, const TextCell& cell) {
    if (!GeometryInRange(e)) return Reach(REACH_ANYWHERE, kNoBox);
    const KindRow* row = KindOf(e->type);
    ElementReach reach = row->reach.call(e, cell);
    if (focus != 1 || !row->focus || reach.reach == REACH_ANYWHERE) return reach;
    return Reach(REACH_BOX, UnionBox(reach.box, CornersBox(row->focus(e))));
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

static bool PaintsText(int32_t type) { return (KindOf(type)->flags & KIND_PAINTS_TEXT) != 0; }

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
    SkippedFunction skipped = KindOf(e->type)->skipped;
    if (skipped) skipped(e);
    ++g_paint_skipped;
    return true;
}

void FlushPaintSkip(PaintSkip* skip) {
    if (skip->pending_text) SetElementTextColour(skip->pending_text);
    skip->pending_text = nullptr;
}
