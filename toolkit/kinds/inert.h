// The codes that draw nothing and react to nothing: the end record, the frame
// record (whose row describes the client object to screen readers), the inert
// codes 19 to 21, and every code outside the table.
#pragma once

#include "toolkit/kinds/kinds.h"

#include <oleacc.h>

void PaintInert(Element* element, int32_t focus);
ElementReach InertReach(const Element* element, const TextCell& cell);

// Left out of the tree.
inline constexpr AccessKind kInertAccess = PlainAccess(
    ACCESS_NOT_CHILD, 0, ACCESS_NAME_NONE,
    ACCESS_STATES_PLAIN, ACCESS_ACTION_NONE, ACCESS_NOT_FOCUSABLE);
// The client object itself: named by the caption, focusable.
inline constexpr AccessKind kFrameAccess = PlainAccess(
    ACCESS_NOT_CHILD, ROLE_SYSTEM_CLIENT, ACCESS_NAME_TEXT,
    ACCESS_STATES_PLAIN, ACCESS_ACTION_NONE, ACCESS_FOCUSABLE);

constexpr KindRow InertKind(int32_t type, const AccessKind* access) {
    return KindRow{type,    KIND_PLAIN, PaintInert, InertReach, nullptr,
                   nullptr, nullptr,    nullptr,    access};
}
inline constexpr KindRow kEndKind = InertKind(EL_END, &kInertAccess);
inline constexpr KindRow kFrameKind = InertKind(EL_FRAME, &kFrameAccess);
inline constexpr KindRow kInert19Kind = InertKind(EL_INERT_19, &kInertAccess);
inline constexpr KindRow kInert20Kind = InertKind(EL_INERT_20, &kInertAccess);
inline constexpr KindRow kInert21Kind = InertKind(EL_INERT_21, &kInertAccess);
// Codes outside the table.
inline constexpr KindRow kUnknownKind = InertKind(-1, &kInertAccess);
