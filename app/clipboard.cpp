// Copy and paste in the converter window.
//
// [SECTION] shortcuts   which key asks for what
// [SECTION] menu        the popup menu's items
// [SECTION] clipboard   the patient open, copying a result, pasting into the entry line
// [SECTION] window side running a command, showing the menu
#include "app/clipboard.h"

#include <string.h>

#include "app/converter.h"
#include "app/entry.h"
#include "ruloma/toolkit.h"

// ---- [SECTION] shortcuts ------------------------------------------------------------------

struct Shortcut {
    int32_t key;
    int modifiers;  // exactly these held (Ctrl+Alt is AltGr on many keyboards: no shortcut)
    int command;
};

// The usual Windows keys for copy and paste; Shift+Insert pastes, so it does not
// switch the entry line's mode as Insert alone does.
constexpr Shortcut SHORTCUTS[] = {
    {'C', HELD_CTRL, COMMAND_COPY_MM},
    {'C', HELD_CTRL | HELD_SHIFT, COMMAND_COPY_INCH},
    {'V', HELD_CTRL, COMMAND_PASTE},
    {VK_INSERT, HELD_SHIFT, COMMAND_PASTE},
};
// Entries of SHORTCUTS.
constexpr int SHORTCUT_COUNT = 4;
static_assert(sizeof SHORTCUTS / sizeof SHORTCUTS[0] == SHORTCUT_COUNT, "shortcut table size");

int ShortcutCommand(int32_t key, int modifiers) {
    for (const Shortcut& s : SHORTCUTS)
        if (s.key == key && s.modifiers == modifiers) return s.command;
    return COMMAND_NONE;
}

bool IsShortcutKey(int32_t key) {
    for (const Shortcut& s : SHORTCUTS)
        if (s.key == key) return true;
    return false;
}

int KeyCommand(int32_t key) {
    return IsShortcutKey(key) ? ShortcutCommand(key, HeldModifiers()) : COMMAND_NONE;
}

int HeldModifiers() {
    int held = HELD_NONE;
    if (GetKeyState(VK_CONTROL) < 0) held |= HELD_CTRL;
    if (GetKeyState(VK_SHIFT) < 0) held |= HELD_SHIFT;
    if (GetKeyState(VK_MENU) < 0) held |= HELD_ALT;
    return held;
}

// ---- [SECTION] menu -------------------------------------------------------------------------

// Joins three parts into one item text, cut to MENU_TEXT_BYTES (no printf: its
// mingw version would add 22 KB).
static void JoinText(char out[MENU_TEXT_BYTES], const char* a, const char* b, const char* c) {
    const char* parts[] = {a, b, c};
    size_t n = 0;
    for (const char* part : parts)
        for (const char* p = part; *p && n < (size_t)MENU_TEXT_BYTES - 1; ++p) out[n++] = *p;
    out[n] = 0;
}

static void AddItem(HMENU menu, int command, bool enabled, const char* text) {
    AppendMenuA(menu, MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED), (UINT_PTR)command, text);
}

HMENU BuildConverterMenu(const char* mm, const char* inch, bool clipboard_has_text) {
    HMENU menu = CreatePopupMenu();
    if (!menu) return nullptr;
    char text[MENU_TEXT_BYTES];
    JoinText(text, "&Copy ", mm, " mm\tCtrl+C");
    AddItem(menu, COMMAND_COPY_MM, mm[0] != 0, text);
    JoinText(text, "Copy ", inch, " &inch\tCtrl+Shift+C");
    AddItem(menu, COMMAND_COPY_INCH, inch[0] != 0, text);
    AddItem(menu, COMMAND_PASTE, clipboard_has_text, "&Paste\tCtrl+V");
    return menu;
}

// ---- [SECTION] clipboard ----------------------------------------------------------------------

bool ClipboardHasText() {
    return IsClipboardFormatAvailable(CF_UNICODETEXT) || IsClipboardFormatAvailable(CF_TEXT);
}

// A movable global block holding the text in one of the two forms; the clipboard
// owns it once SetClipboardData has taken it.
static HGLOBAL TextBlock(const char* text, bool wide) {
    size_t count = strlen(text) + 1;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, count * (wide ? sizeof(wchar_t) : 1));
    void* at = block ? GlobalLock(block) : nullptr;
    if (!at) {
        if (block) GlobalFree(block);
        return nullptr;
    }
    for (size_t i = 0; i < count; ++i) {
        if (wide) ((wchar_t*)at)[i] = (wchar_t)(unsigned char)text[i];
        else ((char*)at)[i] = text[i];
    }
    GlobalUnlock(block);
    return block;
}

static bool HandOver(UINT format, HGLOBAL block) {
    if (block && SetClipboardData(format, block)) return true;
    if (block) GlobalFree(block);
    return false;
}

// The patient open: the pure loop, then the Win32 calls it is given.
bool OpenPatiently(const OpenAttempts& calls) {
    DWORD first = calls.now(calls.context);
    for (;;) {
        if (calls.open(calls.context)) return true;
        if (calls.now(calls.context) - first >= CLIPBOARD_PATIENCE_MS) return false;
        calls.wait(CLIPBOARD_RETRY_MS, calls.context);
    }
}

BOOL(WINAPI* g_clipboard_beep)(UINT type) = MessageBeep;

static bool TryOpen(void* owner) { return OpenClipboard(*(HWND*)owner) != 0; }
// Sleep, not a message loop: a key or a menu command is in progress, and nothing
// may run inside it while it waits.
static void SleepBetween(DWORD ms, void*) { Sleep(ms); }
static DWORD TickNow(void*) { return GetTickCount(); }

static bool OpenClipboardPatiently(HWND owner) {
    OpenAttempts calls = {TryOpen, SleepBetween, TickNow, &owner};
    return OpenPatiently(calls);
}

// Both blocks are made before the clipboard is opened, so a failure on either
// side leaves the clipboard as it was.
bool CopyToClipboard(HWND owner, const char* text) {
    HGLOBAL narrow = TextBlock(text, false), wide = TextBlock(text, true);
    if (!narrow || !wide || !OpenClipboardPatiently(owner)) {
        if (narrow) GlobalFree(narrow);
        if (wide) GlobalFree(wide);
        return false;
    }
    EmptyClipboard();
    bool done = HandOver(CF_TEXT, narrow);
    done = HandOver(CF_UNICODETEXT, wide) && done;
    CloseClipboard();
    return done;
}

void PasteFromClipboard(HWND owner) {
    if (!OpenClipboardPatiently(owner)) {
        g_clipboard_beep(MB_OK);
        return;
    }
    // Windows offers any text as CF_UNICODETEXT, converting CF_TEXT itself.
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    const wchar_t* text = data ? (const wchar_t*)GlobalLock(data) : nullptr;
    if (text) {
        size_t capacity = GlobalSize(data) / sizeof(wchar_t), length = 0;
        while (length < capacity && text[length]) ++length;
        EntryPaste(text, length);
        GlobalUnlock(data);
    } else {
        g_clipboard_beep(MB_OK);  // no text: nothing to paste
    }
    CloseClipboard();
}

// ---- [SECTION] window side ---------------------------------------------------------------------

// An empty result (before anything was typed) is nothing to copy: its item is
// grey. A copy that did not happen is heard, or the user would paste old text.
static void CopyResult(HWND window, int32_t element) {
    const char* text = g_converter_elements[element].text;
    if (text[0] && !CopyToClipboard(window, text)) g_clipboard_beep(MB_OK);
}

void RunConverterCommand(HWND window, int command) {
    switch (command) {
    case COMMAND_COPY_MM: CopyResult(window, CONVERTER_MM_RESULT); break;
    case COMMAND_COPY_INCH: CopyResult(window, CONVERTER_INCH_RESULT); break;
    case COMMAND_PASTE: PasteFromClipboard(window); break;
    default: break;  // the menu was dismissed
    }
}

// Where a menu opened from the keyboard appears: under the entry panel, at the caret.
static POINT KeyboardMenuPoint(HWND window) {
    const Element& panel = g_converter_elements[CONVERTER_ENTRY];
    POINT at = {panel.x, panel.y};
    if (!GetCaretPos(&at)) at.x = panel.x;
    at.y = panel.y + panel.height;
    ClientToScreen(window, &at);
    return at;
}

bool ShowConverterMenu(HWND window, LPARAM lparam) {
    POINT at = {(short)LOWORD(lparam), (short)HIWORD(lparam)};
    if (lparam == -1) {
        at = KeyboardMenuPoint(window);
    } else {
        POINT in_client = at;
        RECT client;
        ScreenToClient(window, &in_client);
        GetClientRect(window, &client);
        if (!PtInRect(&client, in_client)) return false;
    }
    HMENU menu = BuildConverterMenu(g_converter_elements[CONVERTER_MM_RESULT].text,
                                    g_converter_elements[CONVERTER_INCH_RESULT].text,
                                    ClipboardHasText());
    if (!menu) return true;
    int command = (int)TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY,
                                      at.x, at.y, 0, window, nullptr);
    DestroyMenu(menu);
    RunConverterCommand(window, command);
    return true;
}
