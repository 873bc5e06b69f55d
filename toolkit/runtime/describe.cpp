// How the runtime forms what an element tells a screen reader from the access
// column of its kind's row: role, name, value, states and default action, and the
// parts of a kind that has them. Nothing here knows the server.
#include "toolkit/runtime/access.h"

#include <oleacc.h>
#include <string.h>

namespace {

void CopyText(char* out, const char* text, size_t limit) {
    size_t n = strnlen(text, limit);
    if (n >= ACCESS_TEXT_CAPACITY) n = ACCESS_TEXT_CAPACITY - 1;
    memcpy(out, text, n);
    out[n] = 0;
}

void FormName(const AccessKind& row, const Element* e, char* out) {
    out[0] = 0;
    switch (row.name) {
    case ACCESS_NAME_TEXT: CopyText(out, e->text, ELEMENT_TEXT_CAPACITY); break;
    case ACCESS_NAME_DIRECTION:
        CopyText(out, e->text[0] ? e->text : row.fixed_name, ELEMENT_TEXT_CAPACITY);
        break;
    case ACCESS_NAME_FIXED: CopyText(out, row.fixed_name, ACCESS_TEXT_CAPACITY); break;
    case ACCESS_NAME_NONE: break;
    }
}

int32_t FormStates(const AccessKind& row, const Element* e, int32_t focused) {
    int32_t states = 0;
    if (e->enabled == 0) states |= STATE_SYSTEM_UNAVAILABLE;
    else if (row.focusable) states |= STATE_SYSTEM_FOCUSABLE;
    if (focused) states |= STATE_SYSTEM_FOCUSED;
    switch (row.states) {
    case ACCESS_STATES_PRESSED: if (e->state != 0) states |= STATE_SYSTEM_PRESSED; break;
    case ACCESS_STATES_CHECKED: if (e->state != 0) states |= STATE_SYSTEM_CHECKED; break;
    case ACCESS_STATES_READONLY: states |= STATE_SYSTEM_READONLY; break;
    case ACCESS_STATES_PLAIN: break;
    }
    return states;
}

// 0 to 100 in decimal (the C runtime's printf family would double the program's size).
void FormatPercent(int32_t percent, char* out) {
    int n = 0;
    if (percent >= 100) out[n++] = '1';
    if (percent >= 10) out[n++] = (char)('0' + percent / 10 % 10);
    out[n++] = (char)('0' + percent % 10);
    out[n] = 0;
}

// A disabled element has no action to offer: it would do nothing.
const char* FormAction(const AccessKind& row, const Element* e) {
    if (e->enabled == 0) return nullptr;
    switch (row.action) {
    case ACCESS_ACTION_PRESS: return "Press";
    case ACCESS_ACTION_CHECK_TOGGLE: return e->state ? "Uncheck" : "Check";
    case ACCESS_ACTION_CHECK: return "Check";
    case ACCESS_ACTION_NONE: break;
    }
    return nullptr;
}

}  // namespace

const AccessKind& AccessKindOf(int32_t type) { return *KindOf(type)->access; }

bool AccessHasParts(int32_t type) { return AccessKindOf(type).part != nullptr; }

bool AccessStateVisible(int32_t type) {
    const AccessKind& row = AccessKindOf(type);
    return row.states == ACCESS_STATES_PRESSED || row.states == ACCESS_STATES_CHECKED ||
           AccessHasParts(type);
}

bool AccessNameFromText(int32_t type) {
    AccessNameRule rule = AccessKindOf(type).name;
    return rule == ACCESS_NAME_TEXT || rule == ACCESS_NAME_DIRECTION;
}

int32_t ElementPosition(const Element* e) {
    PositionFunction position = AccessKindOf(e->type).position;
    return position ? position(e) : 0;
}

void DescribeElement(const Element* e, int32_t focused, AccessInfo* info) {
    const AccessKind& row = AccessKindOf(e->type);
    info->child = row.child;
    info->role = row.role;
    info->states = FormStates(row, e, focused);
    FormName(row, e, info->name);
    info->has_value = row.position != nullptr;
    info->value[0] = 0;
    if (row.position) FormatPercent(row.position(e), info->value);
    info->action = FormAction(row, e);
}

// A kind without parts has none to describe: its part reads as nothing at all.
void DescribeElementPart(const Element* e, int32_t part, AccessInfo* info) {
    PartFunction describe = AccessKindOf(e->type).part;
    if (describe) {
        describe(e, part, info);
        return;
    }
    *info = AccessInfo{};
}

RECT ElementPartRect(const Element* e, int32_t part) {
    PartRectFunction rect = AccessKindOf(e->type).part_rect;
    return rect ? rect(e, part) : RECT{0, 0, 0, 0};
}
