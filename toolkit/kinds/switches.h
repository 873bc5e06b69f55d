// Check boxes and radio buttons: a glyph at the left edge with the text after it,
// switched by the application alone (no reactions of their own), so a double click
// on them arrives as WM_LBUTTONDBLCLK.
#pragma once

#include "toolkit/kinds/kinds.h"

#include <oleacc.h>

void PaintCheckBox(Element* element, int32_t focus);
void PaintCheckBoxOff(Element* element, int32_t focus);
void PaintCheckBoxOn(Element* element, int32_t focus);
void PaintRadio(Element* element);
void PaintRadioOff(Element* element);
void PaintRadioOn(Element* element);
// PaintRadio as a row's painter.
void PaintRadioKind(Element* element, int32_t focus);
// Both kinds' reach: the glyph and the text run.
ElementReach SwitchReach(const Element* element, const TextCell& cell);
RECT CheckBoxFocusCorners(const Element* element);

inline constexpr AccessKind kCheckBoxAccess = PlainAccess(
    ACCESS_CHILD, ROLE_SYSTEM_CHECKBUTTON, ACCESS_NAME_TEXT,
    ACCESS_STATES_CHECKED, ACCESS_ACTION_CHECK_TOGGLE, ACCESS_FOCUSABLE);
// A radio button shows no focus mark (its painter takes no focus flag), so it is
// not told as FOCUSABLE: a reader would offer a focus that nothing on the screen shows.
inline constexpr AccessKind kRadioAccess = PlainAccess(
    ACCESS_CHILD, ROLE_SYSTEM_RADIOBUTTON, ACCESS_NAME_TEXT,
    ACCESS_STATES_CHECKED, ACCESS_ACTION_CHECK, ACCESS_NOT_FOCUSABLE);

// Switched by the application: no reactions, no tick, nothing on a skip.
inline constexpr KindRow kCheckBoxKind{
    EL_CHECKBOX, KIND_PAINTS_TEXT, PaintCheckBox, SwitchReach, CheckBoxFocusCorners,
    nullptr, nullptr, nullptr, &kCheckBoxAccess};
// No focus mark either.
inline constexpr KindRow kRadioKind{
    EL_RADIO, KIND_PAINTS_TEXT, PaintRadioKind, SwitchReach, nullptr,
    nullptr, nullptr, nullptr, &kRadioAccess};
