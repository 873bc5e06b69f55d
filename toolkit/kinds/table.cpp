// The kind table: one row per type code, in type-code order. Everything the
// runtime does with an element (paint it, decide whether a repaint can pass it
// over, draw or erase its focus mark, react to the pointer, repeat a held press,
// record what a skipped paint would have) it finds in the element's row.
#include "toolkit/kinds/kinds.h"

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

// Reactions, in pass order: button down, move held, move not held, button up, cancel.
struct Reactions {
    ReactionFunction pass[PASS_COUNT];
};
constexpr ReactionFunction TRACK = TrackPressReaction;
constexpr ReactionFunction RELEASE = ReleasePressReaction;
constexpr Reactions kInert{{nullptr, nullptr, nullptr, nullptr, nullptr}};
constexpr Reactions kPress{{TRACK, TRACK, RELEASE, RELEASE, RELEASE}};
constexpr Reactions kToggle{{nullptr, nullptr, nullptr, FlipToggleReaction, nullptr}};
// Horizontal bars share the vertical bar's operations along their own axis.
constexpr Reactions kScroll{
    {PressScrollReaction, HoldScrollReaction, CheckScrollReaction, RELEASE, RELEASE}};

// A row without a reach is refused: its painter would never be repainted by a
// partial repaint, or (at run time, where a missing reach means "always paint")
// would cost every repaint. A kind that cannot say where it draws says so with a
// reach that answers REACH_ANYWHERE.
KindRow Row(int32_t type, KindPainter paint, std::nullptr_t reach, int32_t text,
            FocusFunction focus, Reactions reactions, TickFunction tick = nullptr,
            SkippedFunction skipped = nullptr) = delete;

// A row from its parts; text: its painter sets the text state.
constexpr KindRow Row(int32_t type, KindPainter paint, ReachFunction reach, int32_t text,
                      FocusFunction focus, Reactions reactions, TickFunction tick = nullptr,
                      SkippedFunction skipped = nullptr) {
    return KindRow{type, paint, reach, text, focus,
                   {reactions.pass[0], reactions.pass[1], reactions.pass[2], reactions.pass[3],
                    reactions.pass[4]},
                   tick, skipped};
}

// Indexed by type code. Columns: painter, reach, text, focus mark, reactions,
// repeat tick, skipped paint.
constexpr KindRow kKinds[] = {
    Row(EL_END, kNoPainter, NoReach, 0, nullptr, kInert),
    Row(EL_CUSTOM, Focus(PaintCustom), CustomReach, 0, InsetFocusCorners, kInert),
    Row(EL_FRAME, kNoPainter, NoReach, 0, nullptr, kInert),
    Row(EL_PUSHBUTTON, Focus(PaintButton), ButtonReach, 1, ButtonFocusCorners, kPress),
    Row(EL_TOGGLEBUTTON, Focus(PaintButton), ButtonReach, 1, ButtonFocusCorners, kToggle),
    Row(EL_CHECKBOX, Focus(PaintCheckBox), CheckBoxReach, 1, CheckBoxFocusCorners, kInert),
    Row(EL_RADIO, Alone(PaintRadio), RadioReach, 1, nullptr, kInert),
    Row(EL_VSCROLL, Alone(PaintVScrollBar), ScrollBarReach, 0, nullptr, kScroll,
        ScrollTickRule, RecordSkippedThumb),
    Row(EL_HSCROLL, Alone(PaintHScrollBar), ScrollBarReach, 0, nullptr, kScroll,
        ScrollTickRule, RecordSkippedThumb),
    Row(EL_ARROW_UP, Variant(PaintArrowButton, ARROW_UP), ArrowReach, 0, nullptr, kPress,
        ArrowTick),
    Row(EL_ARROW_DOWN, Variant(PaintArrowButton, ARROW_DOWN), ArrowReach, 0, nullptr, kPress,
        ArrowTick),
    Row(EL_ARROW_LEFT, Variant(PaintArrowButton, ARROW_LEFT), ArrowReach, 0, nullptr, kPress,
        ArrowTick),
    Row(EL_ARROW_RIGHT, Variant(PaintArrowButton, ARROW_RIGHT), ArrowReach, 0, nullptr, kPress,
        ArrowTick),
    Row(EL_SUNKEN_PANEL, Focus(PaintSunkenPanel), PanelReach, 0, InsetFocusCorners, kInert),
    Row(EL_RAISED_PANEL, Focus(PaintRaisedPanel), PanelReach, 0, InsetFocusCorners, kInert),
    Row(EL_RIDGE_BOX, Focus(PaintRidgeBox), BoxReach, 0, InsetFocusCorners, kInert),
    Row(EL_GROOVE_BOX, Focus(PaintGrooveBox), BoxReach, 0, InsetFocusCorners, kInert),
    Row(EL_LABEL, Focus(PaintLabel), LabelReach, 1, LabelFocusCorners, kInert),
    Row(EL_SEPARATOR, Alone(PaintSeparator), SeparatorReach, 0, nullptr, kInert),
    Row(EL_INERT_19, Alone(PaintInert), NoReach, 0, nullptr, kInert),
    Row(EL_INERT_20, Alone(PaintInert), NoReach, 0, nullptr, kInert),
    Row(EL_INERT_21, Alone(PaintInert), NoReach, 0, nullptr, kInert),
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
constexpr KindRow kUnknownKind = Row(-1, kNoPainter, NoReach, 0, nullptr, kInert);

}  // namespace

const KindRow* KindOf(int32_t type) {
    if (type < 0 || type >= KIND_COUNT) return &kUnknownKind;
    return &kKinds[type];
}
