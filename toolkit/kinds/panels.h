// Custom elements, sunken and raised panels, ridge and groove boxes, separators:
// the kinds that draw lines and fills around the application's own drawing (the
// paint hook) and never react to the pointer.
#pragma once

#include "toolkit/kinds/kinds.h"

#include <oleacc.h>

void PaintCustom(Element* element, int32_t focus);
void PaintSunkenPanel(Element* element, int32_t focus);
void PaintRaisedPanel(Element* element, int32_t focus);
void PaintRidgeBox(Element* element, int32_t focus);
void PaintGrooveBox(Element* element, int32_t focus);
void PaintSeparator(Element* element);
// PaintSeparator as a row's painter.
void PaintSeparatorKind(Element* element, int32_t focus);
ElementReach CustomReach(const Element* element, const TextCell& cell);
ElementReach PanelReach(const Element* element, const TextCell& cell);
ElementReach BoxReach(const Element* element, const TextCell& cell);
ElementReach SeparatorReach(const Element* element, const TextCell& cell);

// Named by their text; the sunken panel is the converter's entry well, which
// takes the keyboard. Boxes and separators are lines with nothing to read.
constexpr AccessKind TextAccess(int32_t child, int32_t role, int32_t focusable) {
    return PlainAccess(child, role, ACCESS_NAME_TEXT, ACCESS_STATES_PLAIN, ACCESS_ACTION_NONE,
                       focusable);
}
inline constexpr AccessKind kCustomAccess =
    TextAccess(ACCESS_CHILD, ROLE_SYSTEM_CLIENT, ACCESS_NOT_FOCUSABLE);
inline constexpr AccessKind kSunkenPanelAccess =
    TextAccess(ACCESS_CHILD, ROLE_SYSTEM_GROUPING, ACCESS_FOCUSABLE);
inline constexpr AccessKind kRaisedPanelAccess =
    TextAccess(ACCESS_CHILD, ROLE_SYSTEM_GROUPING, ACCESS_NOT_FOCUSABLE);
inline constexpr AccessKind kBoxAccess =
    TextAccess(ACCESS_NOT_CHILD, ROLE_SYSTEM_GROUPING, ACCESS_NOT_FOCUSABLE);
inline constexpr AccessKind kSeparatorAccess = PlainAccess(
    ACCESS_NOT_CHILD, ROLE_SYSTEM_SEPARATOR, ACCESS_NAME_NONE,
    ACCESS_STATES_PLAIN, ACCESS_ACTION_NONE, ACCESS_NOT_FOCUSABLE);

// Panels, boxes and custom elements show the mark two pixels inside their edges.
constexpr KindRow LinesKind(int32_t type, KindPainter painter, KindReach reach,
                            const AccessKind* access) {
    return KindRow{type,    KIND_PLAIN, painter, reach,  InsetFocusCorners,
                   nullptr, nullptr,    nullptr, access};
}
inline constexpr KindRow kCustomKind =
    LinesKind(EL_CUSTOM, PaintCustom, CustomReach, &kCustomAccess);
inline constexpr KindRow kSunkenPanelKind =
    LinesKind(EL_SUNKEN_PANEL, PaintSunkenPanel, PanelReach, &kSunkenPanelAccess);
inline constexpr KindRow kRaisedPanelKind =
    LinesKind(EL_RAISED_PANEL, PaintRaisedPanel, PanelReach, &kRaisedPanelAccess);
inline constexpr KindRow kRidgeBoxKind =
    LinesKind(EL_RIDGE_BOX, PaintRidgeBox, BoxReach, &kBoxAccess);
inline constexpr KindRow kGrooveBoxKind =
    LinesKind(EL_GROOVE_BOX, PaintGrooveBox, BoxReach, &kBoxAccess);
inline constexpr KindRow kSeparatorKind{
    EL_SEPARATOR, KIND_PLAIN, PaintSeparatorKind, SeparatorReach, nullptr,
    nullptr,      nullptr,    nullptr,            &kSeparatorAccess};
