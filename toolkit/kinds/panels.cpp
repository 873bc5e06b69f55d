// Custom elements, panels, ridge and groove boxes and separators: their painters
// and paint reach. The custom kind and the panels call the element's paint hook;
// boxes and panels show the focus mark inside their edges.
//   [SECTION] panels          sunken, raised, ridge, groove, custom
//   [SECTION] lines           PaintSeparator
//   [SECTION] reach           where each paints
#include "toolkit/kinds/panels.h"

static void CallPaintHook(Element* element) {
    if (element->paint_hook) element->paint_hook(g_paint_dc, element);
}

// ---- [SECTION] panels -----------------------------------------------------------------------

void PaintCustom(Element* element, int32_t focus) {
    CallPaintHook(element);
    if (focus == 1) DrawFocusCorners(InsetFocusCorners(element));
}

// An element's edges as the panel and box painters use them, every one a clamped sum.
struct Edges {
    int32_t x, y, r, b;  // left column, top row, rightmost column, bottom row
    int32_t xw, yh;      // x + width and y + height: the end points lines leave out
};

static Edges EdgesOf(const Element* e) {
    return Edges{e->x, e->y, RightColumn(e), BottomRow(e), ClampedSum(e->x, e->width),
                 ClampedSum(e->y, e->height)};
}

// v + d, clamped: the small steps in and out from an edge.
static int32_t Step(int32_t v, int32_t d) { return ClampedSum(v, d); }

// Column r - 1 and row b - 1 inside the edge keep what lies beneath.
void PaintSunkenPanel(Element* element, int32_t focus) {
    Edges e = EdgesOf(element);
    int32_t x1 = Step(e.x, 1), y1 = Step(e.y, 1);
    DrawLine(e.x, e.y, e.xw, e.y, COLOR_BTNSHADOW);
    DrawLine(x1, y1, e.r, y1, COLOR_3DDKSHADOW);
    DrawLine(e.x, e.y, e.x, e.yh, COLOR_BTNSHADOW);
    DrawLine(x1, y1, x1, e.b, COLOR_3DDKSHADOW);
    DrawLine(e.r, e.b, Step(e.x, -1), e.b, COLOR_BTNHIGHLIGHT);
    DrawLine(e.r, e.b, e.r, Step(e.y, -1), COLOR_BTNHIGHLIGHT);
    FillSysColor(Step(e.x, 2), Step(e.y, 2), Step(e.r, -2), Step(e.b, -2), COLOR_BTNHIGHLIGHT);
    CallPaintHook(element);
    if (focus == 1) DrawFocusCorners(InsetFocusCorners(element));
}

void PaintRaisedPanel(Element* element, int32_t focus) {
    Edges e = EdgesOf(element);
    DrawLine(e.x, e.y, e.xw, e.y, COLOR_BTNHIGHLIGHT);
    DrawLine(e.x, e.y, e.x, e.yh, COLOR_BTNHIGHLIGHT);
    DrawLine(e.r, e.b, Step(e.x, -1), e.b, COLOR_BTNSHADOW);
    DrawLine(e.r, e.b, e.r, Step(e.y, -1), COLOR_BTNSHADOW);
    FillSysColor(Step(e.x, 1), Step(e.y, 1), Step(e.r, -1), Step(e.b, -1), COLOR_BTNHIGHLIGHT);
    CallPaintHook(element);
    if (focus == 1) DrawFocusCorners(InsetFocusCorners(element));
}

// Ridge and groove share their lines; the inside is not filled.
static void PaintTwoToneBox(const Element* element, int32_t c1, int32_t c2) {
    Edges e = EdgesOf(element);
    int32_t x1 = Step(e.x, 1), y1 = Step(e.y, 1), r1 = Step(e.r, -1), b1 = Step(e.b, -1);
    DrawOutline(e.x, e.y, r1, b1, c1);
    DrawLine(x1, y1, r1, y1, c2);
    DrawLine(x1, y1, x1, b1, c2);
    DrawLine(e.x, e.b, e.xw, e.b, c2);
    DrawLine(e.r, e.y, e.r, e.yh, c2);
}

void PaintRidgeBox(Element* element, int32_t focus) {
    PaintTwoToneBox(element, COLOR_3DLIGHT, COLOR_BTNSHADOW);
    if (focus == 1) DrawFocusCorners(InsetFocusCorners(element));
}

void PaintGrooveBox(Element* element, int32_t focus) {
    PaintTwoToneBox(element, COLOR_BTNSHADOW, COLOR_3DLIGHT);
    if (focus == 1) DrawFocusCorners(InsetFocusCorners(element));
}

// ---- [SECTION] lines ------------------------------------------------------------------------

// A two-tone line along the top; the height is not used.
void PaintSeparator(Element* element) {
    Edges e = EdgesOf(element);
    int32_t r1 = Step(e.r, -1);
    DrawLine(e.x, e.y, r1, e.y, COLOR_3DLIGHT);
    DrawLine(Step(e.x, 1), Step(e.y, 1), r1, Step(e.y, 1), COLOR_BTNSHADOW);
}

// PaintSeparator takes no focus flag: separators never show a focus mark.
void PaintSeparatorKind(Element* element, int32_t) { PaintSeparator(element); }

// ---- [SECTION] reach -----------------------------------------------------------------------

// A paint hook may draw anywhere; without one a custom element draws nothing but
// its focus mark.
ElementReach CustomReach(const Element* e, const TextCell&) {
    if (e->paint_hook) return Reach(REACH_ANYWHERE, kNoBox);
    return Reach(REACH_NONE, kNoBox);
}

ElementReach PanelReach(const Element* e, const TextCell&) {
    if (e->paint_hook) return Reach(REACH_ANYWHERE, kNoBox);
    return Reach(REACH_BOX, ElementRectBox(e));
}

ElementReach BoxReach(const Element* e, const TextCell&) {
    return Reach(REACH_BOX, ElementRectBox(e));
}

// Along the top; the height is not used.
ElementReach SeparatorReach(const Element* e, const TextCell&) {
    int64_t x = e->x, y = e->y, r = x + e->width - 1;
    return Reach(REACH_BOX, AroundBox(x, y, r, y + 1, BoxMarginFor(e->width, PAINT_EXACT_SIZE)));
}
