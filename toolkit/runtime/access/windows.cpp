// The server's part of a window's record (its slot of the window table): the
// lookup, what the window's elements tell a screen reader with its application's
// hook, and the watch of what they showed last.
#include "toolkit/runtime/access/server.h"

#include <string.h>

// The paint in progress has found its window's slot already: the repaints that
// drive the watch look up nothing more.
WindowSlot* RecordOf(HWND window) {
    if (!window) return nullptr;
    WindowSlot* slot = nullptr;
    if (window == g_paint_window && g_window_table[g_paint_slot].hwnd == window)
        slot = &g_window_table[g_paint_slot];
    else if (int32_t i = LookupWindowSlot(window); i >= 0)
        slot = &g_window_table[i];
    return slot && slot->access.elements ? slot : nullptr;
}

int32_t SlotIndexOf(const WindowSlot* slot) { return (int32_t)(slot - g_window_table); }

void Describe(const WindowSlot* w, int32_t index, AccessInfo* info) {
    bool has_focus = GetFocus() == w->hwnd;
    const Element* elements = w->access.elements;
    if (index == 0) {
        DescribeElement(&elements[0], has_focus, info);
        info->child = 0;
        info->states &= ~STATE_SYSTEM_UNAVAILABLE;  // a frame record may be disabled for the hit test
        info->states |= STATE_SYSTEM_FOCUSABLE;
        GetWindowTextA(w->hwnd, info->name, ACCESS_TEXT_CAPACITY);
    } else {
        DescribeElement(&elements[index], has_focus && index == w->focus_element, info);
    }
    if (w->access.hooks.describe) w->access.hooks.describe(w->hwnd, w->access.elements, index, info);
}

// Without a hook the kind's row decides alone, and nothing needs describing.
static bool IsChild(const void* context, int32_t index) {
    const WindowSlot* w = static_cast<const WindowSlot*>(context);
    if (!w->access.hooks.describe) return AccessKindOf(w->access.elements[index].type).child != 0;
    AccessInfo info;
    Describe(w, index, &info);
    return info.child != 0;
}

ChildList ChildrenOf(const WindowSlot* w) { return ChildList{w->access.elements, IsChild, w}; }

int32_t PartCount(const WindowSlot* w, int32_t index) {
    return index > 0 ? AccessKindOf(w->access.elements[index].type).part_count : 0;
}

static uint32_t TextHash(const char* text) {
    uint32_t h = 2166136261u;
    for (int i = 0; i < ELEMENT_TEXT_CAPACITY && text[i]; ++i) h = (h ^ (uint8_t)text[i]) * 16777619u;
    return h;
}

AccessWatch Look(const Element* e) {
    AccessWatch w;
    w.text = TextHash(e->text);
    w.state = (uint8_t)(e->state < 0 || e->state > 254 ? 255 : e->state);
    w.enabled = (uint8_t)(e->enabled != 0);
    w.value = (uint8_t)ElementPosition(e);  // 0 for kinds without a value
    w.seen = 1;
    return w;
}

void StartWatching(WindowSlot* w) {
    AccessPart& a = w->access;
    if (a.watching) return;
    a.watching = 1;
    ++g_watched_slots;
    memset(a.watch, 0, sizeof a.watch);
    for (int32_t i = 0; i < ACCESS_WATCH_CAPACITY && a.elements[i].type != EL_END; ++i)
        a.watch[i] = Look(&a.elements[i]);
}

UINT g_commit_message;

UINT CommitMessage() {
    if (!g_commit_message) g_commit_message = RegisterWindowMessageA("Ruloma.AccessCommit");
    return g_commit_message;
}

int32_t IndexOfElement(const WindowSlot* w, const Element* element) {
    uintptr_t offset = (uintptr_t)element - (uintptr_t)w->access.elements;
    if (offset % sizeof(Element) != 0) return -1;
    uintptr_t index = offset / sizeof(Element);
    return index < (uintptr_t)INT32_MAX ? (int32_t)index : -1;
}
