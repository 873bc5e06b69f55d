// The window table of running frames: which frame windows run, the focus element
// of each, and the innermost one. Kept below the painters and the runner alike,
// so that painting can find its window's slot without reaching up to the runner.
#include "toolkit/base/base.h"

WindowSlot g_window_table[WINDOW_SLOT_COUNT];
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

void MarkAllSlotsFree() {
    for (int32_t i = 0; i < WINDOW_SLOT_COUNT; ++i) {
        g_window_table[i].hwnd = FREE_SLOT_HWND;
        g_window_table[i].focus_element = 0;
    }
}

int32_t TakeSlot(HWND window) {
    int32_t slot = LookupWindowSlot(FREE_SLOT_HWND);
    if (slot < 0) return -1;
    g_window_table[slot].hwnd = window;
    g_window_table[slot].focus_element = 0;
    return slot;
}

void FreeSlotOf(HWND window) {
    int32_t slot = LookupWindowSlot(window);
    if (slot < 0) return;
    g_window_table[slot].focus_element = 0;
    g_window_table[slot].hwnd = FREE_SLOT_HWND;
}

int32_t SlotFocusElement(int32_t slot) {
    if (slot < 0 || slot >= WINDOW_SLOT_COUNT) return 0;
    return g_window_table[slot].focus_element;
}
