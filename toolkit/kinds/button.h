// Push and toggle buttons: a 3D box with the caption centred, sunken while held
// (push) or latched (toggle). The toolkit switches both itself.
#pragma once

#include "toolkit/kinds/press.h"

#include <oleacc.h>

void PaintButton(Element* element, int32_t focus);
void PaintButtonUp(Element* element, int32_t focus);
void PaintButtonDown(Element* element, int32_t focus);
ElementReach ButtonReach(const Element* element, const TextCell& cell);
RECT ButtonFocusCorners(const Element* element);

inline constexpr AccessKind kPushButtonAccess = PlainAccess(
    ACCESS_CHILD, ROLE_SYSTEM_PUSHBUTTON, ACCESS_NAME_TEXT,
    ACCESS_STATES_PRESSED, ACCESS_ACTION_PRESS, ACCESS_FOCUSABLE);
// A toggle latches: a check button (a push-like check box, the nearest of Windows'
// controls), so PRESSED keeps meaning "held down".
inline constexpr AccessKind kToggleButtonAccess = PlainAccess(
    ACCESS_CHILD, ROLE_SYSTEM_CHECKBUTTON, ACCESS_NAME_TEXT,
    ACCESS_STATES_CHECKED, ACCESS_ACTION_CHECK_TOGGLE, ACCESS_FOCUSABLE);

inline constexpr KindRow kPushButtonKind{
    EL_PUSHBUTTON, KIND_PAINTS_TEXT | KIND_CAN_BE_HELD | KIND_DOUBLE_CLICK_PRESSES,
    PaintButton, ButtonReach, ButtonFocusCorners, &kPressReactions, nullptr, nullptr,
    &kPushButtonAccess};
// Never held: a latched toggle does not keep the repeat timer running.
inline constexpr KindRow kToggleButtonKind{
    EL_TOGGLEBUTTON, KIND_PAINTS_TEXT | KIND_DOUBLE_CLICK_PRESSES, PaintButton, ButtonReach,
    ButtonFocusCorners, &kToggleReactions, nullptr, nullptr, &kToggleButtonAccess};
