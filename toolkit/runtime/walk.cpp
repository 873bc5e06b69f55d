// The painting walk over an element list, each element painted through its
// kind's row, the focus marks, and the focus element setter.
//
//   [SECTION] walk            PaintElements, PaintElement, PaintWindowElements
//   [SECTION] repaints        InvalidateElement, InvalidateElementArea
//   [SECTION] focus           FocusMarkCorners, SetFocusElement
#include "toolkit/runtime/runtime.h"

#include "toolkit/runtime/access.h"

// ---- [SECTION] walk -------------------------------------------------------------------------

// second: the focus flag (the painters of kinds without a focus mark ignore it).
void PaintElement(Element* element, int32_t second) {
    KindOf(element->type)->paint.call(element, second);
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

// ---- [SECTION] repaints ---------------------------------------------------------------------

// A repaint request is where a change to an element shows: screen readers that
// follow the window are told of it here.
// The extra column and row are background: painters stay inside width x height.
void InvalidateElement(HWND window, const Element* element) {
    RECT area{element->x, element->y, ClampedSum(element->x, element->width, 1),
              ClampedSum(element->y, element->height, 1)};
    InvalidateRect(window, &area, FALSE);
    AccessElementTouched(window, element);
}

void InvalidateElementArea(HWND window, const Element* element,
                           int32_t left, int32_t top, int32_t right, int32_t bottom) {
    RECT area{ClampedSum(element->x, left), ClampedSum(element->y, top),
              ClampedSum(element->x, right), ClampedSum(element->y, bottom)};
    InvalidateRect(window, &area, TRUE);
}

// ---- [SECTION] focus ------------------------------------------------------------------------

bool FocusMarkCorners(const Element* e, RECT* corners) {
    FocusFunction focus = KindOf(e->type)->focus;
    if (!focus) return false;
    *corners = focus(e);
    return true;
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

