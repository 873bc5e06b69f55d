// The kind table: one row per type code, in type-code order. Everything the
// runtime does with an element (paint it, decide whether a repaint can pass it
// over, draw or erase its focus mark, react to the pointer, repeat a held press,
// record what a skipped paint would have, tell a screen reader what it is) it
// finds in the element's row; each row is defined with its kind's code.
#include "toolkit/kinds/arrows.h"
#include "toolkit/kinds/button.h"
#include "toolkit/kinds/inert.h"
#include "toolkit/kinds/label.h"
#include "toolkit/kinds/panels.h"
#include "toolkit/kinds/scroll/scroll.h"
#include "toolkit/kinds/switches.h"

namespace {

// Indexed by type code.
constexpr KindRow kKinds[] = {
    kEndKind,
    kCustomKind,
    kFrameKind,
    kPushButtonKind,
    kToggleButtonKind,
    kCheckBoxKind,
    kRadioKind,
    kVScrollKind,
    kHScrollKind,
    kArrowUpKind,
    kArrowDownKind,
    kArrowLeftKind,
    kArrowRightKind,
    kSunkenPanelKind,
    kRaisedPanelKind,
    kRidgeBoxKind,
    kGrooveBoxKind,
    kLabelKind,
    kSeparatorKind,
    kInert19Kind,
    kInert20Kind,
    kInert21Kind,
};
constexpr int32_t KIND_COUNT = (int32_t)(sizeof(kKinds) / sizeof(kKinds[0]));
static_assert(KIND_COUNT == EL_LAST_TYPE + 1, "one row per type code 0 to EL_LAST_TYPE");

constexpr bool RowsInTypeOrder() {
    for (int32_t i = 0; i < KIND_COUNT; ++i)
        if (kKinds[i].type != i) return false;
    return true;
}
static_assert(RowsInTypeOrder(), "row i is the row of type code i");

}  // namespace

const KindRow* KindOf(int32_t type) {
    if (type < 0 || type >= KIND_COUNT) return &kUnknownKind;
    return &kKinds[type];
}
