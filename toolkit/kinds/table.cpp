// The kind table: one row per type code, in type-code order. Everything the
// runtime does with an element (paint it, decide whether a repaint can pass it
// over, draw or erase its focus mark, react to the pointer, repeat a held press,
// record what a skipped paint would have, tell a screen reader what it is) it
// finds in the element's row.
#include "toolkit/kinds/kinds.h"

#include <oleacc.h>
#include <stddef.h>

namespace {

constexpr KindPainter kNoPainter{PASS_NOTHING, nullptr, nullptr, 0};

// A painter is named, never null: the walk calls it without asking. (These and
// the deleted overloads below check at compile time what a constexpr loop over
// function pointers cannot in every build: the sanitiser build keeps null
// checks, and with them GCC no longer folds a function's address != nullptr.)
constexpr KindPainter Focus(PainterWithArgument painter) {
    return KindPainter{PASS_FOCUS, painter, nullptr, 0};
}
constexpr KindPainter Alone(PainterAlone painter) {
    return KindPainter{PASS_NOTHING, nullptr, painter, 0};
}
constexpr KindPainter Variant(PainterWithArgument painter, int32_t variant) {
    return KindPainter{PASS_VARIANT, painter, nullptr, variant};
}
KindPainter Focus(std::nullptr_t) = delete;
KindPainter Alone(std::nullptr_t) = delete;
KindPainter Variant(std::nullptr_t, int32_t) = delete;

constexpr ReactionFunction TRACK = TrackPressReaction;
constexpr ReactionFunction RELEASE = ReleasePressReaction;
constexpr KindReactions kInert{{nullptr, nullptr, nullptr, nullptr, nullptr}};
constexpr KindReactions kPress{{TRACK, TRACK, RELEASE, RELEASE, RELEASE}};
constexpr KindReactions kToggle{{nullptr, nullptr, nullptr, FlipToggleReaction, nullptr}};
// Horizontal bars share the vertical bar's operations along their own axis.
constexpr KindReactions kScroll{
    {PressScrollReaction, HoldScrollReaction, CheckScrollReaction, RELEASE, RELEASE}};

// A row without a reach is refused: its painter would never be repainted by a
// partial repaint, or (at run time, where a missing reach means "always paint")
// would cost every repaint. A kind that cannot say where it draws says so with a
// reach that answers REACH_ANYWHERE.
KindRow Row(int32_t type, KindPainter paint, std::nullptr_t reach, int32_t text,
            FocusFunction focus, const KindReactions& reactions, const AccessKind& access,
            TickFunction tick = nullptr, SkippedFunction skipped = nullptr) = delete;

// A row from its parts; text: its painter sets the text state.
constexpr KindRow Row(int32_t type, KindPainter paint, ReachFunction reach, int32_t text,
                      FocusFunction focus, const KindReactions& reactions,
                      const AccessKind& access, TickFunction tick = nullptr,
                      SkippedFunction skipped = nullptr) {
    return KindRow{type, paint, reach, text, focus, &reactions, tick, skipped, &access};
}

// What a kind tells a screen reader, after Windows' own controls.
constexpr AccessKind Reads(int32_t role, AccessNameRule name, AccessStateRule states,
                           AccessActionRule action, int32_t focusable,
                           const char* fixed_name = nullptr) {
    return AccessKind{1, role, name, states, action, focusable, fixed_name, nullptr, nullptr,
                      nullptr, 0};
}
// Left out of the tree; the frame record's row describes the client object itself.
constexpr AccessKind Unread(int32_t role, AccessNameRule name, int32_t focusable) {
    return AccessKind{0, role, name, ACCESS_STATES_PLAIN, ACCESS_ACTION_NONE, focusable, nullptr,
                      nullptr, nullptr, nullptr, 0};
}
constexpr AccessKind ReadsBar(const char* axis) {
    return AccessKind{1, ROLE_SYSTEM_SCROLLBAR, ACCESS_NAME_FIXED, ACCESS_STATES_PLAIN,
                      ACCESS_ACTION_NONE, 0, axis, ScrollPosition, DescribeScrollPart,
                      ScrollPartRect, ACCESS_SCROLL_PARTS};
}

constexpr AccessNameRule TEXT = ACCESS_NAME_TEXT;
constexpr AccessStateRule PLAIN = ACCESS_STATES_PLAIN;
constexpr AccessStateRule PRESSED = ACCESS_STATES_PRESSED;
constexpr AccessStateRule CHECKED = ACCESS_STATES_CHECKED;
constexpr AccessActionRule PRESS = ACCESS_ACTION_PRESS;
constexpr AccessActionRule NOACT = ACCESS_ACTION_NONE;
constexpr AccessKind kNoChild = Unread(0, ACCESS_NAME_NONE, 0);
// The toggle button latches: a check button (a push-like check box, the nearest of
// Windows' controls), so PRESSED keeps meaning "held down". Panels are groupings
// named by their text; boxes and separators are lines with nothing to read.
constexpr AccessKind kPushReads = Reads(ROLE_SYSTEM_PUSHBUTTON, TEXT, PRESSED, PRESS, 1);
constexpr AccessKind kCheckReads =
    Reads(ROLE_SYSTEM_CHECKBUTTON, TEXT, CHECKED, ACCESS_ACTION_CHECK_TOGGLE, 1);
constexpr AccessKind kRadioReads =
    Reads(ROLE_SYSTEM_RADIOBUTTON, TEXT, CHECKED, ACCESS_ACTION_CHECK, 1);
constexpr AccessKind Arrow(const char* direction) {
    return Reads(ROLE_SYSTEM_PUSHBUTTON, ACCESS_NAME_DIRECTION, PRESSED, PRESS, 0, direction);
}
constexpr AccessKind kCustomReads = Reads(ROLE_SYSTEM_CLIENT, TEXT, PLAIN, NOACT, 0);
constexpr AccessKind kFrameReads = Unread(ROLE_SYSTEM_CLIENT, TEXT, 1);
constexpr AccessKind kVerticalReads = ReadsBar("Vertical");
constexpr AccessKind kHorizontalReads = ReadsBar("Horizontal");
constexpr AccessKind kUpReads = Arrow("Up");
constexpr AccessKind kDownReads = Arrow("Down");
constexpr AccessKind kLeftReads = Arrow("Left");
constexpr AccessKind kRightReads = Arrow("Right");
constexpr AccessKind kSunkenReads = Reads(ROLE_SYSTEM_GROUPING, TEXT, PLAIN, NOACT, 1);
constexpr AccessKind kRaisedReads = Reads(ROLE_SYSTEM_GROUPING, TEXT, PLAIN, NOACT, 0);
constexpr AccessKind kBoxReads = Unread(ROLE_SYSTEM_GROUPING, TEXT, 0);
constexpr AccessKind kLabelReads =
    Reads(ROLE_SYSTEM_STATICTEXT, TEXT, ACCESS_STATES_READONLY, NOACT, 0);
constexpr AccessKind kSeparatorReads = Unread(ROLE_SYSTEM_SEPARATOR, ACCESS_NAME_NONE, 0);

// Indexed by type code. Columns: painter, reach, text, focus mark, reactions,
// screen reader, repeat tick, skipped paint.
constexpr KindRow kKinds[] = {
    Row(EL_END, kNoPainter, NoReach, 0, nullptr, kInert, kNoChild),
    Row(EL_CUSTOM, Focus(PaintCustom), CustomReach, 0, InsetFocusCorners, kInert,
        kCustomReads),
    Row(EL_FRAME, kNoPainter, NoReach, 0, nullptr, kInert, kFrameReads),
    Row(EL_PUSHBUTTON, Focus(PaintButton), ButtonReach, 1, ButtonFocusCorners, kPress,
        kPushReads),
    Row(EL_TOGGLEBUTTON, Focus(PaintButton), ButtonReach, 1, ButtonFocusCorners, kToggle,
        kCheckReads),
    Row(EL_CHECKBOX, Focus(PaintCheckBox), CheckBoxReach, 1, CheckBoxFocusCorners, kInert,
        kCheckReads),
    Row(EL_RADIO, Alone(PaintRadio), RadioReach, 1, nullptr, kInert, kRadioReads),
    Row(EL_VSCROLL, Alone(PaintVScrollBar), ScrollBarReach, 0, nullptr, kScroll,
        kVerticalReads, ScrollTickRule, RecordSkippedThumb),
    Row(EL_HSCROLL, Alone(PaintHScrollBar), ScrollBarReach, 0, nullptr, kScroll,
        kHorizontalReads, ScrollTickRule, RecordSkippedThumb),
    Row(EL_ARROW_UP, Variant(PaintArrowButton, ARROW_UP), ArrowReach, 0, nullptr, kPress,
        kUpReads, ArrowTick),
    Row(EL_ARROW_DOWN, Variant(PaintArrowButton, ARROW_DOWN), ArrowReach, 0, nullptr, kPress,
        kDownReads, ArrowTick),
    Row(EL_ARROW_LEFT, Variant(PaintArrowButton, ARROW_LEFT), ArrowReach, 0, nullptr, kPress,
        kLeftReads, ArrowTick),
    Row(EL_ARROW_RIGHT, Variant(PaintArrowButton, ARROW_RIGHT), ArrowReach, 0, nullptr, kPress,
        kRightReads, ArrowTick),
    Row(EL_SUNKEN_PANEL, Focus(PaintSunkenPanel), PanelReach, 0, InsetFocusCorners, kInert,
        kSunkenReads),
    Row(EL_RAISED_PANEL, Focus(PaintRaisedPanel), PanelReach, 0, InsetFocusCorners, kInert,
        kRaisedReads),
    Row(EL_RIDGE_BOX, Focus(PaintRidgeBox), BoxReach, 0, InsetFocusCorners, kInert, kBoxReads),
    Row(EL_GROOVE_BOX, Focus(PaintGrooveBox), BoxReach, 0, InsetFocusCorners, kInert, kBoxReads),
    Row(EL_LABEL, Focus(PaintLabel), LabelReach, 1, LabelFocusCorners, kInert, kLabelReads),
    Row(EL_SEPARATOR, Alone(PaintSeparator), SeparatorReach, 0, nullptr, kInert,
        kSeparatorReads),
    Row(EL_INERT_19, Alone(PaintInert), NoReach, 0, nullptr, kInert, kNoChild),
    Row(EL_INERT_20, Alone(PaintInert), NoReach, 0, nullptr, kInert, kNoChild),
    Row(EL_INERT_21, Alone(PaintInert), NoReach, 0, nullptr, kInert, kNoChild),
};
constexpr int32_t KIND_COUNT = (int32_t)(sizeof(kKinds) / sizeof(kKinds[0]));
static_assert(KIND_COUNT == EL_LAST_TYPE + 1, "one row per type code 0 to EL_LAST_TYPE");

constexpr bool RowsInTypeOrder() {
    for (int32_t i = 0; i < KIND_COUNT; ++i)
        if (kKinds[i].type != i) return false;
    return true;
}
static_assert(RowsInTypeOrder(), "row i is the row of type code i");

// Codes outside the table: drawn nowhere, reacting to nothing.
constexpr KindRow kUnknownKind = Row(-1, kNoPainter, NoReach, 0, nullptr, kInert, kNoChild);

}  // namespace

const KindRow* KindOf(int32_t type) {
    if (type < 0 || type >= KIND_COUNT) return &kUnknownKind;
    return &kKinds[type];
}
