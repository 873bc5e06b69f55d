// Helpers of the converter tests: see app_window.h.
#include "app_window.h"

#include <string.h>

#include "app/converter.h"
#include "app/entry.h"
#include "app_keys.h"
#include "toolkit/runtime/runtime.h"

// The entry text and the results are globals that outlive a window, so they are emptied first and
// each test starts from a blank converter. Returns nullptr if the window cannot be created.
HWND OpenConverterWindow() {
    ToolkitStartup();
    RegisterTestClass(TEST_CONVERTER_CLASS, ConverterWndProc, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS);
    memset(g_entry_text, 0, sizeof g_entry_text);
    g_converter_elements[CONVERTER_MM_RESULT].text[0] = 0;
    g_converter_elements[CONVERTER_INCH_RESULT].text[0] = 0;
    const Element& frame = g_converter_elements[CONVERTER_FRAME];
    HWND window = CreateWindowA(TEST_CONVERTER_CLASS, frame.text, WS_OVERLAPPEDWINDOW, frame.x,
                                frame.y, frame.width, frame.height, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    // Set after CreateWindowA returns, so messages handled during creation run before this
    // assignment. On failure it becomes null.
    g_main_window = window;
    if (!window) return nullptr;
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    SetFocus(window);
    UpdateWindow(window);
    PumpMessages(0);
    return window;
}

// Destroys the window and empties the thread's queue. Returns the exit code of WM_QUIT, or -1 if
// none was posted. Taking WM_QUIT out matters, since it would end the next message loop of the
// thread.
int CloseConverterWindow(HWND window) {
    DestroyWindow(window);
    g_main_window = nullptr;
    MSG msg;
    int code = -1;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) code = (int)msg.wParam;
        else DispatchMessageA(&msg);
    }
    return code;
}

// Messages are sent directly, so TranslateMessage never makes a WM_CHAR; Backspace gets its
// character 8 by hand. lParam holds a repeat count of 1 and the scan code from bit 16.
static void SendKey(HWND window, int32_t key) {
    UINT scan = MapVirtualKeyA((UINT)key, 0);
    SendMessageA(window, WM_KEYDOWN, (WPARAM)key, (LPARAM)(1 | (scan << 16)));
    if (key == VK_BACK) SendMessageA(window, WM_CHAR, 8, (LPARAM)(1 | (scan << 16)));
}

static void SendCharacter(HWND window, char c) {
    // Control characters (Backspace's 8) come alone, without their key.
    SHORT vk = (unsigned char)c >= 32 ? VkKeyScanA(c) : -1;
    // The low byte is the key and the high byte the shift state, which is dropped. A character
    // without a key on the current layout sends WM_CHAR alone.
    if (vk != -1) SendMessageA(window, WM_KEYDOWN, (WPARAM)(vk & 0xFF), 1);
    SendMessageA(window, WM_CHAR, (WPARAM)(unsigned char)c, 1);
}

// "12B" types 1 and 2, then presses Backspace.
void TypeKeys(HWND window, const char* keys) {
    for (const char* k = keys; *k; ++k) {
        int32_t key = EntryKeyOf(*k);
        if (key) SendKey(window, key);
        else SendCharacter(window, *k);
    }
}

// On failure the outputs stay untouched. Success with a null window means the thread has no caret.
bool ThreadCaret(DWORD thread, HWND* window, RECT* rect) {
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(thread, &info)) return false;
    *window = info.hwndCaret;
    *rect = info.rcCaret;
    return true;
}

HeapUse MeasureHeaps() {
    HeapUse use = {0, 0};
    HANDLE heaps[256];
    DWORD count = GetProcessHeaps(256, heaps);
    // The count can exceed the array's size, hence the second bound.
    for (DWORD i = 0; i < count && i < 256; ++i) {
        // The lock keeps other threads from changing the heap during the walk.
        if (!HeapLock(heaps[i])) continue;
        PROCESS_HEAP_ENTRY entry = {};
        while (HeapWalk(heaps[i], &entry))
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) {
                ++use.blocks;
                use.bytes += entry.cbData;
            }
        HeapUnlock(heaps[i]);
    }
    return use;
}

// The entry text drawn without the converter's own paint hook.
static const char* g_reference_entry_text = "";
static void ReferenceEntryHook(HDC dc, Element* element) {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    TextOutA(dc, element->x + 4, element->y + 6, g_reference_entry_text,
             (int)strlen(g_reference_entry_text));
}

// Paints a copy of the elements, so the live converter keeps its own texts and hook.
bool RenderReferenceConverter(DibCanvas* canvas, int width, int height, const char* entry_text,
                              const char* mm, const char* inch) {
    if (!CreateDibCanvas(canvas, width, height, GetSysColor(COLOR_BTNFACE))) return false;
    static Element copy[CONVERTER_ELEMENT_COUNT];
    memcpy(copy, g_converter_elements, sizeof copy);
    copy[CONVERTER_ENTRY].paint_hook = ReferenceEntryHook;
    strcpy(copy[CONVERTER_MM_RESULT].text, mm);
    strcpy(copy[CONVERTER_INCH_RESULT].text, inch);
    g_reference_entry_text = entry_text;
    PaintWindowElements(nullptr, canvas->dc, copy);
    // GDI may batch drawing; flushing completes it before the caller reads the pixels.
    GdiFlush();
    return true;
}

UserDecimalScope::UserDecimalScope() {
    if (!GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved_, 8)) saved_[0] = 0;
}

UserDecimalScope::~UserDecimalScope() {
    // An empty saved_ means the setting was never read, so there is nothing to restore.
    if (!changed_ || !saved_[0]) return;
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved_);
    // The window may have been closed before the scope ends.
    if (announced_to_ && IsWindow(announced_to_)) AnnounceSetting(announced_to_, "intl");
}

// Changes the user's real setting, so it refuses when the old value is unknown and could not be
// restored.
bool UserDecimalScope::Set(const wchar_t* sdecimal, HWND window) {
    if (!saved_[0] || !SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, sdecimal))
        return false;
    changed_ = true;
    if (window) {
        announced_to_ = window;
        AnnounceSetting(window, "intl");
    }
    return true;
}

const wchar_t* SdecimalOf(char separator) { return separator == ',' ? L"," : L"."; }

void AnnounceSetting(HWND window, const char* area) {
    // Sent, not posted: the window has handled the change when this returns.
    SendMessageA(window, WM_SETTINGCHANGE, 0, (LPARAM)area);
}
