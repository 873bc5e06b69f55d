// What the frame pre-handler calls: the window's record from WM_CREATE to
// WM_DESTROY, the application's hooks, the WM_GETOBJECT answer and the posted
// value commit.
#include "toolkit/runtime/access/server.h"

// The record lives in the window's slot: taken here unless the window's run took
// it first.
void AccessWindowCreated(HWND window, Element* elements) {
    int32_t slot = TakeSlot(window);
    if (slot < 0) return;
    AccessPart& a = g_window_table[slot].access;
    if (a.elements) return;
    a.elements = elements;
    a.hooks = AccessHooks{nullptr, nullptr};
    a.watching = 0;
}

// Objects still held by clients answer CO_E_OBJNOTCONNECTED from now on.
void AccessWindowDestroyed(HWND window) { FreeSlotOf(window); }

void SetAccessHooks(HWND window, const AccessHooks* hooks) {
    WindowSlot* w = RecordOf(window);
    if (w) w->access.hooks = hooks ? *hooks : AccessHooks{nullptr, nullptr};
}

// Windows sign-extends OBJID_CLIENT in lParam and Wine does not: the low 32 bits decide.
LRESULT AccessGetObject(HWND window, WPARAM wparam, LPARAM lparam, Element* elements) {
    if ((DWORD)lparam != (DWORD)OBJID_CLIENT) return 0;
    AccessWindowCreated(window, elements);
    WindowSlot* w = RecordOf(window);
    if (!w || !LoadAccessLibraries()) return 0;
    return AnswerGetObject(w, wparam);
}

bool AccessPostedMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                         Element* elements) {
    if (g_commit_message == 0 || message != g_commit_message) return false;
    WindowSlot* w = RecordOf(window);
    if (!w || w->access.elements != elements || (uint32_t)lparam != w->access.serial ||
        !w->access.hooks.set_value)
        return true;
    AccessPending& pending = w->access.pending;
    pending.text[pending.length] = 0;
    w->access.hooks.set_value(window, elements, (int32_t)wparam, pending.text, pending.length, 1);
    return true;
}
