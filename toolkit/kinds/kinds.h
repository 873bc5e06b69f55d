// The element kinds: one row per type code binds everything the toolkit does
// with an element of that kind (its painter, paint reach, focus mark, reactions
// to each input pass, repeat tick, and what a skipped paint still records). The
// runtime reaches a kind only through its row (KindOf); each kind family's code
// lives in one file of this folder (scroll bars in scroll/).
//
// Adding a kind: a type code in ruloma/toolkit.h, a row in table.cpp at that
// index (the static_asserts there refuse a missing row, a row out of order and a
// painter without a reach), and the kind's own file with its painter, reach,
// focus corners and reactions; its tests go to tests/kinds/.
#pragma once

#include "toolkit/base/base.h"

// ---- the row of a kind -----------------------------------------------------------

typedef void (*PainterWithArgument)(Element* element, int32_t second);
typedef void (*PainterAlone)(Element* element);

// What the painter of a kind receives besides the element.
enum PaintArgument : int32_t {
    PASS_NOTHING,   // painter takes the element only
    PASS_FOCUS,     // the focus flag of the walk
    PASS_VARIANT,   // the fixed glyph variant of the row
};

struct KindPainter {
    PaintArgument pass;
    PainterWithArgument with_argument;
    PainterAlone alone;
    int32_t variant;
};

// The element passes, one column each of the reactions.
enum ElementPass : int32_t {
    PASS_BUTTON_DOWN = 0,  // FrameButtonDown
    PASS_MOVE_HELD = 1,    // FrameMouseMove, left button held
    PASS_MOVE_FREE = 2,    // FrameMouseMove, left button not held
    PASS_BUTTON_UP = 3,    // FrameButtonUp
    PASS_CANCEL = 4,       // FrameCancelPress
    PASS_COUNT = 5
};

// Outcomes of the repeat tick for the element that is the repeat target.
enum ScrollTickOutcome : int32_t {
    SCROLL_TICK_REPEAT_PRESS = 0,  // (a) WM_LBUTTONDOWN, hit index = the element
    SCROLL_TICK_REPORT_THUMB = 1,  // (b) WM_MOUSEMOVE with MK_LBUTTON, hit index 0
    SCROLL_TICK_RELEASE = 2,       // (c) state 0, repaint, WM_NULL, timer stopped
    SCROLL_TICK_STOP = 3,          // (d) WM_NULL, timer stopped
};

// Where the painter can draw, its focus mark and text run included.
typedef ElementReach (*ReachFunction)(const Element* element, int32_t focus, const TextCell& cell);
// Corners of the dotted focus mark, as DrawFocusMark takes them.
typedef RECT (*FocusFunction)(const Element* element);
// One pass's state operation; x, y: the pointer. Returns the change code.
typedef int32_t (*ReactionFunction)(Element* element, int32_t hit, int32_t x, int32_t y);
// The repeat tick's decision (a ScrollTickOutcome); cx, cy: the pointer in client coordinates.
typedef int32_t (*TickFunction)(const Element* element, int32_t cx, int32_t cy);
// What the element records when the walk passes over its painter.
typedef void (*SkippedFunction)(Element* element);

// ---- what a kind tells a screen reader ---------------------------------------------

enum AccessNameRule : uint8_t {
    ACCESS_NAME_NONE,       // no name
    ACCESS_NAME_TEXT,       // the element's text
    ACCESS_NAME_DIRECTION,  // the text, or the row's fixed name without one (arrows)
    ACCESS_NAME_FIXED,      // the row's fixed name ("Vertical", "Horizontal")
};
enum AccessStateRule : uint8_t {
    ACCESS_STATES_PLAIN,     // only unavailable, focusable, focused
    ACCESS_STATES_PRESSED,   // PRESSED while state is not 0 (held down)
    ACCESS_STATES_CHECKED,   // CHECKED while state is not 0
    ACCESS_STATES_READONLY,  // READONLY
};
enum AccessActionRule : uint8_t {
    ACCESS_ACTION_NONE,
    ACCESS_ACTION_PRESS,         // "Press"
    ACCESS_ACTION_CHECK_TOGGLE,  // "Check" or "Uncheck"
    ACCESS_ACTION_CHECK,         // "Check"
};
// The element's position as a percentage, 0 to 100: its value.
typedef int32_t (*PositionFunction)(const Element* element);
// Part 1 to ACCESS_SCROLL_PARTS of an element with parts, as described and where it lies.
typedef void (*PartFunction)(const Element* element, int32_t part, AccessInfo* info);
typedef RECT (*PartRectFunction)(const Element* element, int32_t part);

struct AccessKind {
    int32_t child;             // 1: the kind is a child of the client object
    int32_t role;              // ROLE_SYSTEM_*
    AccessNameRule name;
    AccessStateRule states;
    AccessActionRule action;
    int32_t focusable;         // 1: FOCUSABLE while enabled
    const char* fixed_name;    // ACCESS_NAME_DIRECTION and ACCESS_NAME_FIXED
    PositionFunction position; // null: no value
    PartFunction part;         // null: no parts of its own
    PartRectFunction part_rect;
    int32_t part_count;        // parts of its own, 1 to part_count (0: none)
};

// A kind's reaction in each pass, in pass order: button down, move held, move not
// held, button up, cancel. Kinds that react alike share one.
struct KindReactions {
    ReactionFunction pass[PASS_COUNT];  // null: no reaction in that pass
};

struct KindRow {
    int32_t type;
    KindPainter paint;
    ReachFunction reach;        // null: not known, always painted
    int32_t paints_text;        // 1: sets text colour and mode; its reach reads the text cell
    FocusFunction focus;        // null: never shows a focus mark
    const KindReactions* reactions;
    TickFunction tick;          // null: a repeat tick ends the repeat
    SkippedFunction skipped;    // null: records nothing
    const AccessKind* access;   // what a screen reader is told
};

// The row of a type code; codes outside the table get a row that does nothing.
const KindRow* KindOf(int32_t type);

// ---- state operations shared by the pressable kinds (press.cpp) -------------------

// TrackPress, ReleasePress, FlipToggle: in ruloma/toolkit.h. The same as reactions of a row:
int32_t TrackPressReaction(Element* element, int32_t hit, int32_t x, int32_t y);
int32_t ReleasePressReaction(Element* element, int32_t hit, int32_t x, int32_t y);
int32_t FlipToggleReaction(Element* element, int32_t hit, int32_t x, int32_t y);

// ---- push and toggle buttons, check boxes, radio buttons (buttons.cpp) -------------

void PaintButton(Element* element, int32_t focus);
void PaintButtonUp(Element* element, int32_t focus);
void PaintButtonDown(Element* element, int32_t focus);
void PaintCheckBox(Element* element, int32_t focus);
void PaintCheckBoxOff(Element* element, int32_t focus);
void PaintCheckBoxOn(Element* element, int32_t focus);
void PaintRadio(Element* element);
void PaintRadioOff(Element* element);
void PaintRadioOn(Element* element);
ElementReach ButtonReach(const Element* element, int32_t focus, const TextCell& cell);
ElementReach CheckBoxReach(const Element* element, int32_t focus, const TextCell& cell);
ElementReach RadioReach(const Element* element, int32_t focus, const TextCell& cell);
RECT ButtonFocusCorners(const Element* element);
RECT CheckBoxFocusCorners(const Element* element);

// ---- arrow buttons (arrows.cpp) ------------------------------------------------------

void PaintArrowButton(Element* element, int32_t variant);
ElementReach ArrowReach(const Element* element, int32_t focus, const TextCell& cell);
int32_t ArrowTick(const Element* element, int32_t cx, int32_t cy);

// ---- label (label.cpp) -----------------------------------------------------------------

void PaintLabel(Element* element, int32_t focus);
ElementReach LabelReach(const Element* element, int32_t focus, const TextCell& cell);
RECT LabelFocusCorners(const Element* element);

// ---- custom elements, panels, boxes, separators, inert codes (panels.cpp) --------------

void PaintCustom(Element* element, int32_t focus);
void PaintSunkenPanel(Element* element, int32_t focus);
void PaintRaisedPanel(Element* element, int32_t focus);
void PaintRidgeBox(Element* element, int32_t focus);
void PaintGrooveBox(Element* element, int32_t focus);
void PaintSeparator(Element* element);
void PaintInert(Element* element);
ElementReach CustomReach(const Element* element, int32_t focus, const TextCell& cell);
ElementReach PanelReach(const Element* element, int32_t focus, const TextCell& cell);
ElementReach BoxReach(const Element* element, int32_t focus, const TextCell& cell);
ElementReach SeparatorReach(const Element* element, int32_t focus, const TextCell& cell);
// The frame record, the inert codes and codes without a painter draw nothing.
ElementReach NoReach(const Element* element, int32_t focus, const TextCell& cell);

// ---- scroll bars (scroll/) ---------------------------------------------------------------

void PaintVScrollBar(Element* element);
void PaintHScrollBar(Element* element);
ElementReach ScrollBarReach(const Element* element, int32_t focus, const TextCell& cell);
int32_t PressScrollReaction(Element* element, int32_t hit, int32_t x, int32_t y);
int32_t HoldScrollReaction(Element* element, int32_t hit, int32_t x, int32_t y);
int32_t CheckScrollReaction(Element* element, int32_t hit, int32_t x, int32_t y);
int32_t ScrollTickRule(const Element* bar, int32_t cx, int32_t cy);
// A skipped bar still records its thumb, as its painter would.
void RecordSkippedThumb(Element* bar);
// What a screen reader is told of a bar (scroll/access.cpp): its position as a
// percentage of its travel, and its five parts as Windows' scroll bars tell theirs.
int32_t ScrollPosition(const Element* bar);
void DescribeScrollPart(const Element* bar, int32_t part, AccessInfo* info);
// The part's rectangle in client coordinates (right, bottom excluded); empty when it
// has no room.
RECT ScrollPartRect(const Element* bar, int32_t part);
