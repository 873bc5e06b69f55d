// The painting walk over an element list, the dispatch by type code, the focus
// element setter, and the painters of the passive element types.
//
//   [SECTION] dispatch        the painter of each type code
//   [SECTION] walk            PaintElements, PaintElement, PaintWindowElements
//   [SECTION] focus           SetFocusElement
//   [SECTION] panels          sunken, raised, ridge, groove, custom
//   [SECTION] label           PaintLabel
//   [SECTION] lines, inert    PaintSeparator, PaintInert
#include "toolkit/draw/draw.h"
#include "toolkit/input/input.h"
#include "toolkit/scroll/scroll.h"
#include "toolkit/runtime/access.h"

#include <string.h>

// ---- [SECTION] dispatch -------------------------------------------------------------------

namespace {

typedef void (*PainterWithArgument)(Element* element, int32_t second);
typedef void (*PainterAlone)(Element* element);

// What the painter of a type receives besides the element.
enum PaintArgument : int32_t {
    PASS_NOTHING,   // painter takes the element only
    PASS_FOCUS,     // the focus flag of the walk
    PASS_VARIANT,   // the fixed glyph variant of the row
};

struct PaintEntry {
    PaintArgument pass;
    PainterWithArgument with_argument;
    PainterAlone alone;
    int32_t variant;
};

constexpr PaintEntry kNothing{PASS_NOTHING, nullptr, nullptr, 0};

constexpr PaintEntry Focus(PainterWithArgument painter) {
    return PaintEntry{PASS_FOCUS, painter, nullptr, 0};
}
constexpr PaintEntry Alone(PainterAlone painter) {
    return PaintEntry{PASS_NOTHING, nullptr, painter, 0};
}
constexpr PaintEntry Variant(PainterWithArgument painter, int32_t variant) {
    return PaintEntry{PASS_VARIANT, painter, nullptr, variant};
}

// Indexed by type code.
constexpr PaintEntry kPaintTable[] = {
    kNothing,                       //  0 EL_END
    Focus(PaintCustom),             //  1 EL_CUSTOM
    kNothing,                       //  2 EL_FRAME
    Focus(PaintButton),             //  3 EL_PUSHBUTTON
    Focus(PaintButton),             //  4 EL_TOGGLEBUTTON
    Focus(PaintCheckBox),           //  5 EL_CHECKBOX
    Alone(PaintRadio),              //  6 EL_RADIO
    Alone(PaintVScrollBar),         //  7 EL_VSCROLL
    Alone(PaintHScrollBar),         //  8 EL_HSCROLL
    Variant(PaintArrowButton, 2),   //  9 EL_ARROW_UP
    Variant(PaintArrowButton, 3),   // 10 EL_ARROW_DOWN
    Variant(PaintArrowButton, 1),   // 11 EL_ARROW_LEFT
    Variant(PaintArrowButton, 0),   // 12 EL_ARROW_RIGHT
    Focus(PaintSunkenPanel),        // 13 EL_SUNKEN_PANEL
    Focus(PaintRaisedPanel),        // 14 EL_RAISED_PANEL
    Focus(PaintRidgeBox),           // 15 EL_RIDGE_BOX
    Focus(PaintGrooveBox),          // 16 EL_GROOVE_BOX
    Focus(PaintLabel),              // 17 EL_LABEL
    Alone(PaintSeparator),          // 18 EL_SEPARATOR
    Alone(PaintInert),              // 19 EL_INERT_19
    Alone(PaintInert),              // 20 EL_INERT_20
    Alone(PaintInert),              // 21 EL_INERT_21
};
static_assert(sizeof(kPaintTable) / sizeof(kPaintTable[0]) == EL_LAST_TYPE + 1,
              "one row per type code 0 to 21");

// The focus element of a window-table slot; 0 (none) for a slot out of range.
int32_t SlotFocusElement(int32_t slot) {
    if (slot < 0 || slot >= WINDOW_SLOT_COUNT) return 0;
    return g_window_table[slot].focus_element;
}

void CallPaintHook(Element* element) {
    if (element->paint_hook) element->paint_hook(g_paint_dc, element);
}

}  // namespace

int32_t TextLength(const Element* element) {
    const void* end = memchr(element->text, 0, ELEMENT_TEXT_CAPACITY);
    return end ? (int32_t)((const char*)end - element->text) : ELEMENT_TEXT_CAPACITY;
}

int64_t FloorHalfWide(int64_t value) { return value >= 0 ? value / 2 : -((1 - value) / 2); }
int32_t FloorHalf(int64_t value) { return ClampedSum(FloorHalfWide(value), 0); }
int32_t RightColumn(const Element* element) { return ClampedSum(element->x, element->width, -1); }
int32_t BottomRow(const Element* element) { return ClampedSum(element->y, element->height, -1); }

void DrawElementFocus(const Element* element, int32_t focus) {
    RECT c;
    if (focus == 1 && FocusMarkCorners(element, &c)) DrawFocusMark(c.left, c.top, c.right, c.bottom);
}

// ---- [SECTION] walk -------------------------------------------------------------------------

void PaintElement(Element* element, int32_t second) {
    if (element->type < 0 || element->type > EL_LAST_TYPE) return;
    const PaintEntry& entry = kPaintTable[element->type];
    switch (entry.pass) {
    case PASS_NOTHING:
        if (entry.alone) entry.alone(element);
        break;
    case PASS_FOCUS:
        entry.with_argument(element, second);
        break;
    case PASS_VARIANT:
        entry.with_argument(element, entry.variant);
        break;
    }
}

// Later elements paint over earlier ones; the focus is read afresh for each. An
// element that cannot reach the part being repainted is passed over, so a
// partial repaint costs what it touches.
void PaintElements(Element* elements) {
    PaintSkip skip;
    BeginPaintSkip(&skip);
    for (int32_t i = 0; elements[i].type != EL_END; ++i) {
        int32_t focus = i == SlotFocusElement(g_paint_slot) ? 1 : 0;
        if (!SkipElement(&skip, &elements[i], focus)) PaintElement(&elements[i], focus);
    }
    FlushPaintSkip(&skip);
}

// WM_PRINTCLIENT's wParam comes from whoever posted it, any program: only a real
// device context is painted into, and paint hooks never see anything else.
bool IsDeviceContext(HDC dc) {
    DWORD type = GetObjectType(dc);
    return type == OBJ_DC || type == OBJ_MEMDC;
}

void PaintWindowElements(HWND window, HDC dc, Element* elements) {
    if (!IsDeviceContext(dc)) return;
    BeginPaintSession(window, dc);
    PaintElements(elements);
    EndPaintSession();
}

void PaintFrameWindow(HWND window, Element* elements) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    PaintWindowElements(window, dc, elements);
    EndPaint(window, &paint);
}

// ---- [SECTION] focus ------------------------------------------------------------------------

// Marks sized from the text: the cell times the character count, not the
// measured text, centred on the element (a label's whatever its alignment).
static RECT TextFocusCorners(const Element* e, int32_t left_extra, int32_t right_extra) {
    int64_t x = e->x, y = e->y, cell_width = g_char_width, cell_height = g_char_height;
    int64_t cx = FloorHalf(x + RightColumn(e)), cy = FloorHalf(y + BottomRow(e));
    int64_t hw = FloorHalf(TextLength(e) * cell_width + 4);
    int64_t hh = FloorHalf(cell_height + 4);
    return RECT{ClampedSum(cx, -hw, -1 - left_extra), ClampedSum(cy, -hh, -1),
                ClampedSum(cx, hw, right_extra), ClampedSum(cy, hh)};
}

bool FocusMarkCorners(const Element* e, RECT* corners) {
    switch (e->type) {
    case EL_LABEL:
        *corners = TextFocusCorners(e, 0, 0);
        return true;
    case EL_PUSHBUTTON: case EL_TOGGLEBUTTON:
        *corners = TextFocusCorners(e, 0, 1);
        return true;
    case EL_CHECKBOX: {  // around the text only, not the box
        RECT text = TextFocusCorners(e, 0, 0);
        int64_t text_width = TextLength(e) * (int64_t)g_char_width;
        *corners = RECT{ClampedSum(e->x, 18), text.top, ClampedSum(e->x, 24, text_width), text.bottom};
        return true;
    }
    case EL_CUSTOM: case EL_SUNKEN_PANEL: case EL_RAISED_PANEL:
    case EL_RIDGE_BOX: case EL_GROOVE_BOX:
        *corners = RECT{ClampedSum(e->x, 2), ClampedSum(e->y, 2), ClampedSum(RightColumn(e), -2),
                        ClampedSum(BottomRow(e), -2)};
        return true;
    default:
        return false;
    }
}

// A mark can reach past its element (a long label, a low check box), and the
// painters of check boxes, boxes and custom elements fill no background: so the
// old mark's area is erased, and both marks' areas are repainted with the elements.
static void InvalidateFocusMark(HWND window, const Element* e, BOOL erase) {
    RECT c;
    if (!FocusMarkCorners(e, &c)) return;
    RECT area = {c.left, c.top, ClampedSum(c.right, 1), ClampedSum(c.bottom, 1)};
    InvalidateRect(window, &area, erase);
}

// A window without a slot has no focus element: slot 0 is somebody else's.
void SetFocusElement(HWND window, Element* elements, int32_t index) {
    int32_t slot = LookupWindowSlot(window);
    if (slot < 0) return;
    int32_t old = g_window_table[slot].focus_element;
    if (old == index) return;
    g_window_table[slot].focus_element = index;
    if (old != 0) {
        InvalidateElement(window, &elements[old]);
        InvalidateFocusMark(window, &elements[old], TRUE);
    }
    if (index != 0) {
        InvalidateElement(window, &elements[index]);
        InvalidateFocusMark(window, &elements[index], FALSE);
    }
    AccessFocusMoved(window, elements, index);
}

// ---- [SECTION] panels -----------------------------------------------------------------------

void PaintCustom(Element* element, int32_t focus) {
    CallPaintHook(element);
    DrawElementFocus(element, focus);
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
    DrawElementFocus(element, focus);
}

void PaintRaisedPanel(Element* element, int32_t focus) {
    Edges e = EdgesOf(element);
    DrawLine(e.x, e.y, e.xw, e.y, COLOR_BTNHIGHLIGHT);
    DrawLine(e.x, e.y, e.x, e.yh, COLOR_BTNHIGHLIGHT);
    DrawLine(e.r, e.b, Step(e.x, -1), e.b, COLOR_BTNSHADOW);
    DrawLine(e.r, e.b, e.r, Step(e.y, -1), COLOR_BTNSHADOW);
    FillSysColor(Step(e.x, 1), Step(e.y, 1), Step(e.r, -1), Step(e.b, -1), COLOR_BTNHIGHLIGHT);
    CallPaintHook(element);
    DrawElementFocus(element, focus);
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
    DrawElementFocus(element, focus);
}

void PaintGrooveBox(Element* element, int32_t focus) {
    PaintTwoToneBox(element, COLOR_BTNSHADOW, COLOR_3DLIGHT);
    DrawElementFocus(element, focus);
}

// ---- [SECTION] label ------------------------------------------------------------------------

// DrawTextA formats of a label: state 0 centres its text, any other state starts at the left.
constexpr UINT LABEL_CENTRED_FORMAT = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP;
constexpr UINT LABEL_LEFT_FORMAT = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP;
static_assert(LABEL_CENTRED_FORMAT == 0x125 && LABEL_LEFT_FORMAT == 0x124, "label formats");

void PaintLabel(Element* element, int32_t focus) {
    int32_t r = RightColumn(element), b = BottomRow(element);
    FillSysColor(element->x, element->y, r, b, COLOR_3DLIGHT);
    RECT text_area{element->x, element->y, r, b};
    SetElementTextColour(element);
    int32_t length = TextLength(element);
    DrawTextA(g_paint_dc, element->text, length, &text_area,
              element->state == 0 ? LABEL_CENTRED_FORMAT : LABEL_LEFT_FORMAT);
    DrawElementFocus(element, focus);
}

// ---- [SECTION] lines, inert -----------------------------------------------------------------

// A two-tone line along the top; the height is not used.
void PaintSeparator(Element* element) {
    Edges e = EdgesOf(element);
    int32_t r1 = Step(e.r, -1);
    DrawLine(e.x, e.y, r1, e.y, COLOR_3DLIGHT);
    DrawLine(Step(e.x, 1), Step(e.y, 1), r1, Step(e.y, 1), COLOR_BTNSHADOW);
}

void PaintInert(Element* element) { (void)element; }
