// The four arrow buttons: one 19 x 19 glyph, which carries the button's edges
// itself; a held arrow repeats its press. They react as push buttons do (press.h).
#pragma once

#include "toolkit/kinds/press.h"

#include <oleacc.h>

// variant: the ArrowDirection.
void PaintArrowButton(Element* element, int32_t variant);
// PaintArrowButton with each type's direction, as a row's painter (no focus mark).
void PaintArrowUp(Element* element, int32_t focus);
void PaintArrowDown(Element* element, int32_t focus);
void PaintArrowLeft(Element* element, int32_t focus);
void PaintArrowRight(Element* element, int32_t focus);
ElementReach ArrowReach(const Element* element, const TextCell& cell);
int32_t ArrowTick(const Element* element, int32_t cx, int32_t cy);

// Push buttons named by their text, or by their direction without one.
constexpr AccessKind ArrowAccess(const char* direction) {
    return AccessKind{ACCESS_CHILD, ROLE_SYSTEM_PUSHBUTTON, ACCESS_NAME_DIRECTION,
                      ACCESS_STATES_PRESSED, ACCESS_ACTION_PRESS, ACCESS_NOT_FOCUSABLE,
                      direction, nullptr, nullptr, nullptr, 0};
}
inline constexpr AccessKind kArrowUpAccess = ArrowAccess("Up");
inline constexpr AccessKind kArrowDownAccess = ArrowAccess("Down");
inline constexpr AccessKind kArrowLeftAccess = ArrowAccess("Left");
inline constexpr AccessKind kArrowRightAccess = ArrowAccess("Right");

// The four rows differ only in type, painter and name.
constexpr KindRow ArrowKind(int32_t type, KindPainter painter, const AccessKind* access) {
    return KindRow{type, KIND_CAN_BE_HELD | KIND_DOUBLE_CLICK_PRESSES, painter, ArrowReach,
                   nullptr, &kPressReactions, ArrowTick, nullptr, access};
}
inline constexpr KindRow kArrowUpKind = ArrowKind(EL_ARROW_UP, PaintArrowUp, &kArrowUpAccess);
inline constexpr KindRow kArrowDownKind =
    ArrowKind(EL_ARROW_DOWN, PaintArrowDown, &kArrowDownAccess);
inline constexpr KindRow kArrowLeftKind =
    ArrowKind(EL_ARROW_LEFT, PaintArrowLeft, &kArrowLeftAccess);
inline constexpr KindRow kArrowRightKind =
    ArrowKind(EL_ARROW_RIGHT, PaintArrowRight, &kArrowRightAccess);
