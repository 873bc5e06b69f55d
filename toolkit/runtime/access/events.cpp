// The WinEvents that let a screen reader follow the user: focus moves, and the
// state, name and value changes the watch finds when an element is repainted.
#include "toolkit/runtime/access/server.h"

int32_t AccessChildId(HWND window, const Element* elements, int32_t index) {
    WindowSlot* w = RecordOf(window);
    if (!w || w->access.elements != elements) return CHILDID_SELF;
    return ChildIdOfIndex(ChildrenOf(w), index);
}

// Under Wine each NotifyWinEvent is a server round trip whenever any program has a
// WinEvent hook (the converter has one of its own): changes are told to windows a
// client has asked for, which a screen reader does on the first focus event.
bool AccessWatched(HWND window) {
    if (g_watched_slots == 0) return false;
    WindowSlot* w = RecordOf(window);
    return w && w->access.watching != 0;
}

void AccessRaise(HWND window, const Element* elements, int32_t index, DWORD event) {
    if (event != EVENT_OBJECT_FOCUS && !AccessWatched(window)) return;
    NotifyWinEvent(event, window, OBJID_CLIENT, AccessChildId(window, elements, index));
}

// The focused child as get_accFocus names it: the focus mark's element or one the
// application's hook calls focused (the converter's entry), else the client itself.
void AccessFocusIn(HWND window, Element* elements) {
    AccessWindowCreated(window, elements);
    WindowSlot* w = RecordOf(window);
    if (!w) return;
    AccessInfo info;
    for (int32_t i = 1, id = 0; elements[i].type != EL_END; ++i) {
        Describe(w, i, &info);
        if (!info.child) continue;
        ++id;
        if (info.states & STATE_SYSTEM_FOCUSED) {
            NotifyWinEvent(EVENT_OBJECT_FOCUS, window, OBJID_CLIENT, id);
            return;
        }
    }
    NotifyWinEvent(EVENT_OBJECT_FOCUS, window, OBJID_CLIENT, CHILDID_SELF);
}

void AccessFocusMoved(HWND window, Element* elements, int32_t index) {
    if (GetFocus() != window) return;
    AccessRaise(window, elements, index, EVENT_OBJECT_FOCUS);
}

// One event per kind of change, for the element's child id, after the change is made.
void AccessElementTouched(HWND window, const Element* element) {
    if (g_watched_slots == 0) return;
    WindowSlot* w = RecordOf(window);
    if (!w || !w->access.watching) return;
    int32_t index = IndexOfElement(w, element);
    if (index < 1 || index >= ACCESS_WATCH_CAPACITY) return;
    AccessWatch before = w->access.watch[index], now = Look(element);
    if (!before.seen) return;  // beyond the list the watch began with
    w->access.watch[index] = now;
    int32_t type = element->type;
    const Element* elements = w->access.elements;
    if ((before.state != now.state && AccessStateVisible(type)) || before.enabled != now.enabled)
        AccessRaise(window, elements, index, EVENT_OBJECT_STATECHANGE);
    if (before.text != now.text && AccessNameFromText(type))
        AccessRaise(window, elements, index, EVENT_OBJECT_NAMECHANGE);
    if (before.value != now.value)
        AccessRaise(window, elements, index, EVENT_OBJECT_VALUECHANGE);
}
