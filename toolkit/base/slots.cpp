// The window table of running frames: one record per frame window, holding its
// focus element and what the screen reader server keeps of it; which frame
// windows run, and the innermost one. Kept below the painters and the runner
// alike, so that painting can find its window's slot without reaching up to the
// runner.
#include "toolkit/base/base.h"

WindowSlot g_window_table[WINDOW_SLOT_COUNT];
int32_t g_watched_slots;
HWND g_current_frame = nullptr;

// Unlike FindWindowSlot it can say "none", so a window that lost its slot never
// frees or changes somebody else's.
int32_t LookupWindowSlot(HWND window) {
    for (int32_t i = 0; i < WINDOW_SLOT_COUNT; ++i)
        if (g_window_table[i].hwnd == window) return i;
    return -1;
}

int32_t FindWindowSlot(HWND window) {
    int32_t slot = LookupWindowSlot(window);
    return slot < 0 ? 0 : slot;
}

// The serial goes on counting across start-ups: an object a client still holds
// names a serial no later window of its slot has.
static void ClearSlot(WindowSlot* slot, HWND window) {
    if (slot->access.watching) --g_watched_slots;
    slot->hwnd = window;
    slot->focus_element = 0;
    slot->access.elements = nullptr;
    ++slot->access.serial;
    slot->access.hooks = AccessHooks{nullptr, nullptr};
    slot->access.watching = 0;
    slot->access.pending.length = 0;
}

void MarkAllSlotsFree() {
    for (WindowSlot& slot : g_window_table) ClearSlot(&slot, FREE_SLOT_HWND);
    g_watched_slots = 0;
}

int32_t TakeSlot(HWND window) {
    int32_t slot = LookupWindowSlot(window);
    if (slot >= 0) return slot;
    slot = LookupWindowSlot(FREE_SLOT_HWND);
    if (slot < 0) return -1;
    ClearSlot(&g_window_table[slot], window);
    return slot;
}

void FreeSlotOf(HWND window) {
    int32_t slot = LookupWindowSlot(window);
    if (slot >= 0) ClearSlot(&g_window_table[slot], FREE_SLOT_HWND);
}

int32_t SlotFocusElement(int32_t slot) {
    if (slot < 0 || slot >= WINDOW_SLOT_COUNT) return 0;
    return g_window_table[slot].focus_element;
}
