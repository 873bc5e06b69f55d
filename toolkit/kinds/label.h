// Labels: a filled rectangle with one line of text, centred (state 0) or from the
// left, read by screen readers as static text.
#pragma once

#include "toolkit/kinds/kinds.h"

#include <oleacc.h>

void PaintLabel(Element* element, int32_t focus);
ElementReach LabelReach(const Element* element, const TextCell& cell);
RECT LabelFocusCorners(const Element* element);

inline constexpr AccessKind kLabelAccess = PlainAccess(
    ACCESS_CHILD, ROLE_SYSTEM_STATICTEXT, ACCESS_NAME_TEXT,
    ACCESS_STATES_READONLY, ACCESS_ACTION_NONE, ACCESS_NOT_FOCUSABLE);

// Never reacts: no reactions, no tick, nothing on a skip.
inline constexpr KindRow kLabelKind{
    EL_LABEL, KIND_PAINTS_TEXT, PaintLabel, LabelReach, LabelFocusCorners,
    nullptr, nullptr, nullptr, &kLabelAccess};
