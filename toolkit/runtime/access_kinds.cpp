// What each element kind tells a screen reader, after Windows' own controls: one
// row per type code, and the small functions that form role, name, value, states
// and default action from a row and a record. Nothing here knows the server.
#include "toolkit/runtime/access.h"

#include <oleacc.h>
#include <string.h>

#include "toolkit/scroll/scroll.h"

namespace {

// Short names for the rule values that recur in the table, so that a row fits on a line or two.
// They stand for the enum values themselves and add no meaning of their own.
constexpr AccessNameRule TEXT = ACCESS_NAME_TEXT;
constexpr AccessValueRule NOVAL = ACCESS_VALUE_NONE;
constexpr AccessStateRule PLAIN = ACCESS_STATES_PLAIN;
constexpr AccessActionRule NOACT = ACCESS_ACTION_NONE;
constexpr int32_t GROUP = ROLE_SYSTEM_GROUPING;

// The frame, the end and the inert codes are no children; boxes and separators are
// lines with nothing to read, left out too. Panels are groupings named by their
// text. The toggle button latches: a check button (a push-like check box, the
// nearest of Windows' controls), so PRESSED keeps meaning "held down".
constexpr AccessKindRow kAccessKinds[] = {
    {EL_END,          0, 0, ACCESS_NAME_NONE, NOVAL, PLAIN, NOACT, 0, nullptr},
    {EL_CUSTOM,       1, ROLE_SYSTEM_CLIENT, TEXT, NOVAL, PLAIN, NOACT, 0, nullptr},
    {EL_FRAME,        0, ROLE_SYSTEM_CLIENT, TEXT, NOVAL, PLAIN, NOACT, 1, nullptr},
    {EL_PUSHBUTTON,   1, ROLE_SYSTEM_PUSHBUTTON, TEXT, NOVAL, ACCESS_STATES_PRESSED,
     ACCESS_ACTION_PRESS, 1, nullptr},
    {EL_TOGGLEBUTTON, 1, ROLE_SYSTEM_CHECKBUTTON, TEXT, NOVAL, ACCESS_STATES_CHECKED,
     ACCESS_ACTION_CHECK_TOGGLE, 1, nullptr},
    {EL_CHECKBOX,     1, ROLE_SYSTEM_CHECKBUTTON, TEXT, NOVAL, ACCESS_STATES_CHECKED,
     ACCESS_ACTION_CHECK_TOGGLE, 1, nullptr},
    {EL_RADIO,        1, ROLE_SYSTEM_RADIOBUTTON, TEXT, NOVAL, ACCESS_STATES_CHECKED,
     ACCESS_ACTION_CHECK, 1, nullptr},
    {EL_VSCROLL,      1, ROLE_SYSTEM_SCROLLBAR, ACCESS_NAME_AXIS, ACCESS_VALUE_SCROLL, PLAIN,
     NOACT, 0, nullptr},
    {EL_HSCROLL,      1, ROLE_SYSTEM_SCROLLBAR, ACCESS_NAME_AXIS, ACCESS_VALUE_SCROLL, PLAIN,
     NOACT, 0, nullptr},
    {EL_ARROW_UP,     1, ROLE_SYSTEM_PUSHBUTTON, ACCESS_NAME_DIRECTION, NOVAL,
     ACCESS_STATES_PRESSED, ACCESS_ACTION_PRESS, 0, "Up"},
    {EL_ARROW_DOWN,   1, ROLE_SYSTEM_PUSHBUTTON, ACCESS_NAME_DIRECTION, NOVAL,
     ACCESS_STATES_PRESSED, ACCESS_ACTION_PRESS, 0, "Down"},
    {EL_ARROW_LEFT,   1, ROLE_SYSTEM_PUSHBUTTON, ACCESS_NAME_DIRECTION, NOVAL,
     ACCESS_STATES_PRESSED, ACCESS_ACTION_PRESS, 0, "Left"},
    {EL_ARROW_RIGHT,  1, ROLE_SYSTEM_PUSHBUTTON, ACCESS_NAME_DIRECTION, NOVAL,
     ACCESS_STATES_PRESSED, ACCESS_ACTION_PRESS, 0, "Right"},
    {EL_SUNKEN_PANEL, 1, GROUP, TEXT, NOVAL, PLAIN, NOACT, 1, nullptr},
    {EL_RAISED_PANEL, 1, GROUP, TEXT, NOVAL, PLAIN, NOACT, 0, nullptr},
    {EL_RIDGE_BOX,    0, GROUP, TEXT, NOVAL, PLAIN, NOACT, 0, nullptr},
    {EL_GROOVE_BOX,   0, GROUP, TEXT, NOVAL, PLAIN, NOACT, 0, nullptr},
    {EL_LABEL,        1, ROLE_SYSTEM_STATICTEXT, TEXT, NOVAL, ACCESS_STATES_READONLY, NOACT, 0,
     nullptr},
    {EL_SEPARATOR,    0, ROLE_SYSTEM_SEPARATOR, ACCESS_NAME_NONE, NOVAL, PLAIN, NOACT, 0,
     nullptr},
    {EL_INERT_19,     0, 0, ACCESS_NAME_NONE, NOVAL, PLAIN, NOACT, 0, nullptr},
    {EL_INERT_20,     0, 0, ACCESS_NAME_NONE, NOVAL, PLAIN, NOACT, 0, nullptr},
    {EL_INERT_21,     0, 0, ACCESS_NAME_NONE, NOVAL, PLAIN, NOACT, 0, nullptr},
};
// Type codes start at 0, so the table needs EL_LAST_TYPE + 1 rows. AccessKindOf checks a code only
// against EL_LAST_TYPE before indexing, so a missing row would let it read past the end.
static_assert(sizeof(kAccessKinds) / sizeof(kAccessKinds[0]) == EL_LAST_TYPE + 1,
              "one access row per element type");

// Runs at compile time. The row count alone would not catch two swapped rows, which would give
// both kinds each other's role and name.
constexpr bool AccessRowsInTypeOrder() {
    for (int32_t i = 0; i <= EL_LAST_TYPE; ++i)
        if (kAccessKinds[i].type != i) return false;
    return true;
}
static_assert(AccessRowsInTypeOrder(), "access rows are indexed by type code");

// Names of a scroll bar's five parts, vertical then horizontal, as Windows names them.
constexpr const char* kPartNames[2][ACCESS_SCROLL_PARTS] = {
    {"Column left", "Page left", "Position", "Page right", "Column right"},
    {"Line up", "Page up", "Position", "Page down", "Line down"},
};

// Copies at most limit bytes of text and always terminates out, which must hold
// ACCESS_TEXT_CAPACITY bytes. The source needs no terminator within limit, because strnlen stops
// there. Longer text is cut by bytes, leaving room for the final zero.
void CopyText(char* out, const char* text, size_t limit) {
    size_t n = strnlen(text, limit);
    if (n >= ACCESS_TEXT_CAPACITY) n = ACCESS_TEXT_CAPACITY - 1;
    memcpy(out, text, n);
    out[n] = 0;
}

// out is emptied first, so a kind without a name rule yields an empty string and not what the
// buffer held before.
void FormName(const AccessKindRow& row, const Element* e, char* out) {
    out[0] = 0;
    switch (row.name) {
    case ACCESS_NAME_TEXT: CopyText(out, e->text, ELEMENT_TEXT_CAPACITY); break;
    case ACCESS_NAME_DIRECTION:
        // The element's own text wins; the row's word, such as "Up", is used only when that text
        // is empty. A row with this rule must therefore have a direction, since a null one would
        // reach strnlen.
        CopyText(out, e->text[0] ? e->text : row.direction, ELEMENT_TEXT_CAPACITY);
        break;
    case ACCESS_NAME_AXIS: CopyText(out, e->type == EL_HSCROLL ? "Horizontal" : "Vertical", 16); break;
    case ACCESS_NAME_NONE: break;
    }
}

// Builds the MSAA state bits from the enabled flag, the row and the state word. The focused bit
// follows the caller's argument alone and is set even for a disabled element.
int32_t FormStates(const AccessKindRow& row, const Element* e, int32_t focused) {
    int32_t states = 0;
    // Unavailable and focusable exclude each other: a disabled element is not offered as focusable
    // even if its row says so.
    if (e->enabled == 0) states |= STATE_SYSTEM_UNAVAILABLE;
    else if (row.focusable) states |= STATE_SYSTEM_FOCUSABLE;
    if (focused) states |= STATE_SYSTEM_FOCUSED;
    switch (row.states) {
    case ACCESS_STATES_PRESSED: if (e->state != 0) states |= STATE_SYSTEM_PRESSED; break;
    case ACCESS_STATES_CHECKED: if (e->state != 0) states |= STATE_SYSTEM_CHECKED; break;
    case ACCESS_STATES_READONLY: states |= STATE_SYSTEM_READONLY; break;
    case ACCESS_STATES_PLAIN: break;
    }
    return states;
}

// 0 to 100 in decimal (the C runtime's printf family would double the program's size).
void FormatPercent(int32_t percent, char* out) {
    int n = 0;
    if (percent >= 100) out[n++] = '1';
    // The second % 10 matters only for 100: 100 / 10 is 10, which becomes 0, giving "1", "0", "0".
    // 7 skips both tests and gives "7".
    if (percent >= 10) out[n++] = (char)('0' + percent / 10 % 10);
    out[n++] = (char)('0' + percent % 10);
    out[n] = 0;
}

// A disabled element has no action to offer: it would do nothing.
const char* FormAction(const AccessKindRow& row, const Element* e) {
    if (e->enabled == 0) return nullptr;
    switch (row.action) {
    case ACCESS_ACTION_PRESS: return "Press";
    // The action names what a press would do next, so it changes with the state: a set element
    // offers "Uncheck". A radio button keeps "Check" in either state.
    case ACCESS_ACTION_CHECK_TOGGLE: return e->state ? "Uncheck" : "Check";
    case ACCESS_ACTION_CHECK: return "Check";
    case ACCESS_ACTION_NONE: break;
    }
    return nullptr;
}

}  // namespace

const AccessKindRow& AccessKindOf(int32_t type) {
    // Codes outside the table, negative ones included, share the end row, whose child flag is 0.
    // Callers thus get a valid reference for any code and need no check of their own.
    if (type < 0 || type > EL_LAST_TYPE) return kAccessKinds[EL_END];
    return kAccessKinds[type];
}

bool AccessHasParts(int32_t type) { return type == EL_VSCROLL || type == EL_HSCROLL; }

bool AccessStateVisible(int32_t type) {
    const AccessKindRow& row = AccessKindOf(type);
    // Scroll bars have the plain state rule, yet their state word holds the number of the pressed
    // part, so they are added by hand.
    return row.states == ACCESS_STATES_PRESSED || row.states == ACCESS_STATES_CHECKED ||
           AccessHasParts(type);
}

bool AccessNameFromText(int32_t type) {
    AccessNameRule rule = AccessKindOf(type).name;
    // Direction names count too, because an arrow's text replaces the default word. Axis names are
    // fixed by the type, so a new text leaves them as they are.
    return rule == ACCESS_NAME_TEXT || rule == ACCESS_NAME_DIRECTION;
}

// Percentage of the way the view's low end has moved through its free travel, which is the range
// less the view's size. Range 0 to 100 with view 20 to 40 has a travel of 80, so (20 * 100 + 40) /
// 80 gives 25.
int32_t ScrollPosition(const Element* bar) {
    // Either end of the range or view may be the larger one. Both are put in order here, in 64
    // bits so that differences of extreme values don't overflow.
    int64_t lo = bar->range_from < bar->range_to ? bar->range_from : bar->range_to;
    int64_t hi = bar->range_from < bar->range_to ? bar->range_to : bar->range_from;
    int64_t view = (int64_t)bar->view_to - bar->view_from;
    int64_t travel = hi - lo - (view < 0 ? -view : view);
    // A view as large as the range, or larger, cannot move. It reads as 0, which also keeps the
    // division below from a zero divisor.
    if (travel <= 0) return 0;
    int64_t start = bar->view_from < bar->view_to ? bar->view_from : bar->view_to;
    // Adding half the travel rounds to the nearest percent. A view lying outside the range would
    // give less than 0 or more than 100, so the next line clamps it.
    int64_t percent = ((start - lo) * 100 + travel / 2) / travel;
    return (int32_t)(percent < 0 ? 0 : percent > 100 ? 100 : percent);
}

// Fills every field it reports from the row and the record, so info needs no clearing beforehand.
// The action is a string literal or null and is not to be freed.
void DescribeElement(const Element* e, int32_t focused, AccessInfo* info) {
    const AccessKindRow& row = AccessKindOf(e->type);
    info->child = row.child;
    info->role = row.role;
    info->states = FormStates(row, e, focused);
    FormName(row, e, info->name);
    info->has_value = row.value != ACCESS_VALUE_NONE;
    info->value[0] = 0;
    if (row.value == ACCESS_VALUE_SCROLL) FormatPercent(ScrollPosition(e), info->value);
    info->action = FormAction(row, e);
}

// Offsets along the bar where part k (1 to 5) begins and ends (end excluded). Without a
// thumb the track between the arrows is one page part and the thumb has no room.
static void PartSpan(const Element* bar, int32_t part, int64_t* from, int64_t* to) {
    ScrollAxis axis = ScrollAxisOf(bar);
    ThumbGeometry thumb = ComputeThumb(bar);
    int64_t length = axis.length < 0 ? 0 : axis.length;
    // A bar too short for two full arrows splits its length between them. A length of 5 under that
    // limit gives arrows of 2 and leaves 1 between.
    int64_t arrow = length < 2 * SCROLL_BAR_THICKNESS ? length / 2 : SCROLL_BAR_THICKNESS;
    int64_t lead = thumb.shown ? thumb.lead : length - arrow;
    // The thumb's trail is its last offset, included, hence the + 1 for an excluded end.
    int64_t trail = thumb.shown ? (int64_t)thumb.trail + 1 : length - arrow;
    // Six bounds enclose five parts, part k running from bounds[k - 1] to bounds[k], so part must
    // be 1 to 5. Without a thumb, parts 3 and 4 both come out empty at length - arrow.
    const int64_t bounds[ACCESS_SCROLL_PARTS + 1] = {0, arrow, lead, trail, length - arrow, length};
    *from = bounds[part - 1];
    *to = bounds[part];
    // Bounds that cross give an empty span, never a negative one.
    if (*to < *from) *to = *from;
}

RECT ScrollPartRect(const Element* bar, int32_t part) {
    int64_t from = 0, to = 0;
    PartSpan(bar, part, &from, &to);
    ScrollAxis axis = ScrollAxisOf(bar);
    int32_t a = ClampedSum(axis.along, from), b = ClampedSum(axis.along, to);
    int32_t c = axis.across, d = ClampedSum(axis.across, axis.breadth);
    // Offsets along the bar become top and bottom for a vertical bar, left and right for a
    // horizontal one.
    return axis.vertical ? RECT{c, a, d, b} : RECT{a, c, b, d};
}

void DescribeScrollPart(const Element* bar, int32_t part, AccessInfo* info) {
    RECT r = ScrollPartRect(bar, part);
    bool thumb = part == SCROLL_PART_THUMB;
    info->child = 1;
    info->role = thumb ? ROLE_SYSTEM_INDICATOR : ROLE_SYSTEM_PUSHBUTTON;
    info->states = 0;
    if (bar->enabled == 0) info->states |= STATE_SYSTEM_UNAVAILABLE;
    // A part without room, such as the thumb when none is shown, is still described but marked
    // invisible, so part numbers stay the same.
    if (r.right <= r.left || r.bottom <= r.top) info->states |= STATE_SYSTEM_INVISIBLE;
    if (bar->state == part) info->states |= STATE_SYSTEM_PRESSED;
    // Row 0 of the names belongs to the horizontal bar and row 1 to the vertical one. Parts count
    // from 1, hence the - 1.
    CopyText(info->name, kPartNames[bar->type == EL_HSCROLL ? 0 : 1][part - 1], 16);
    info->has_value = 0;
    info->value[0] = 0;
    // The thumb offers no action, since it is an indicator and not a button; the other four parts
    // offer "Press" while the bar is enabled.
    info->action = thumb || bar->enabled == 0 ? nullptr : "Press";
}
