// The toolkit gallery: one window that shows every element type working the way
// an application drives it. Shared between the element list, the small pure
// rules the window procedures apply, and the window procedures themselves.
#pragma once

#include "ruloma/toolkit.h"

// ---- the gallery's element list ---------------------------------------------------

// Indices of the gallery's elements; the list is built in this order.
enum GalleryIndex : int32_t {
    G_FRAME,
    G_CLICK,          // push button that counts clicks
    G_RESET,          // push button that sets the count back to 0
    G_TOGGLE,
    G_TOGGLE_OFF,     // disabled toggle button, latched down
    G_CLICKS_LABEL,
    G_PUSH_OFF,       // disabled push button
    G_CHECK_BOLD,
    G_CHECK_ITALIC,
    G_CHECK_OFF,      // disabled check box, ticked
    G_RADIO_HIGHLIGHT,
    G_RADIO_SHADOW,
    G_RADIO_DARK,
    G_RADIO_OFF,      // disabled radio button, on
    G_ARROW_LEFT,
    G_VALUE_LABEL,
    G_ARROW_RIGHT,
    G_ARROW_UP,
    G_ARROW_DOWN,
    G_ARROW_UP_OFF,   // disabled arrows
    G_ARROW_DOWN_OFF,
    G_SWATCH,         // raised panel whose paint hook shows the radio group's colour
    G_OPEN_NESTED,    // push button that runs the nested frame
    G_TEXT_VIEW,      // sunken panel whose paint hook draws the scrolled text
    G_VSCROLL,
    G_HSCROLL,
    G_VSCROLL_OFF,    // disabled scroll bars
    G_HSCROLL_OFF,
    G_LABEL_OFF,      // disabled label
    G_CUSTOM,         // custom element whose paint hook draws the value as a bar
    G_HINT,           // label naming the keys
    G_BUTTON_BOX,     // ridge box around the buttons
    G_SWITCH_BOX,     // groove box around the check boxes and radio buttons
    G_SEPARATOR_TOP,
    G_SEPARATOR_BOTTOM,
    G_END,
    G_COUNT           // records in the list, the EL_END record included
};

extern Element (&g_gallery)[G_COUNT];

// Lines and columns of the text shown in the text view.
constexpr int32_t VIEW_LINE_COUNT = 40;
constexpr int32_t VIEW_LINE_LENGTH = 64;
// Lines and columns the text view shows at once (8 x 16 cells in its well).
constexpr int32_t VIEW_ROWS = 12;
constexpr int32_t VIEW_COLUMNS = 25;
// Bytes one formatted line of the text view needs, its NUL included.
constexpr int VIEW_LINE_CAPACITY = VIEW_LINE_LENGTH + 1;

// Text of line `line` of the text view into out (VIEW_LINE_CAPACITY bytes);
// returns its length.
int FormatViewLine(int32_t line, char* out);

// Paint hooks of the text view, the colour swatch and the ruler.
void PaintTextView(HDC dc, Element* element);
void PaintSwatch(HDC dc, Element* element);
void PaintRuler(HDC dc, Element* element);

// ---- the nested frame's element list -------------------------------------------------

enum NestedIndex : int32_t {
    N_FRAME,
    N_MESSAGE,        // label explaining that the gallery waits
    N_COUNT_LABEL,
    N_COUNT,          // push button counting clicks inside the nested frame
    N_CLOSE,
    N_END,
    N_RECORDS
};

extern Element (&g_nested)[N_RECORDS];

// ---- rules the window procedures apply -------------------------------------------------

// The application's click rule: a click is a release over the element the
// left button went down on. pressed is HIT_NONE while no press is pending.
struct ClickTracker {
    int32_t pressed;
};
// WM_LBUTTONDOWN with its hit index; only the user's own press (MK_LBUTTON set),
// not a repeated one, starts a click. Over a button, an arrow or a scroll bar the
// second press of a double click comes as such a WM_LBUTTONDOWN too (flagged
// FRAME_DOUBLE_CLICK), so a quick pair is two clicks; elsewhere it stays a
// WM_LBUTTONDBLCLK, which is no click.
void ClickPress(ClickTracker* tracker, WPARAM wparam, int32_t hit);
// WM_LBUTTONUP with its hit index: the clicked element, or HIT_NONE.
int32_t ClickRelease(ClickTracker* tracker, int32_t hit);
// A move without the button or a key ends a pending press.
void ClickForget(ClickTracker* tracker);

// Focusable: enabled push and toggle buttons, check boxes and sunken panels. The
// next one after `current` in list order (before it when backwards), wrapping
// around; 0 when the list has none.
int32_t NextFocusElement(const Element* elements, int32_t current, int backwards);

// Scroll bar arithmetic on a bar's own range and view, both ends kept in order.
// Scroll part 1, 2, 4 or 5 held: the view start a line or a page away.
int32_t SteppedViewStart(const Element* bar, int32_t part);
// Thumb held: the view start that puts the thumb's leading edge at pointer
// coordinate c less grab (the pointer's offset into the thumb at the press).
int32_t DraggedViewStart(const Element* bar, int32_t c, int32_t grab);
// Moves the view to start, clamped into the range with its length kept;
// returns 1 when the view changed.
int32_t MoveView(Element* bar, int32_t start);
// The pointer coordinate along a bar (y for vertical, x for horizontal) out of lParam.
int32_t BarCoordinate(const Element* bar, LPARAM lparam);
// The bar's origin along its own axis.
int32_t BarOrigin(const Element* bar);
