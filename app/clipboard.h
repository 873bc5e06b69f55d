// Copy and paste in the converter window: the shortcut keys, the popup menu,
// and the clipboard calls behind them.
#pragma once

#include <windows.h>
#include <stdint.h>

// What a shortcut or a menu item asks for; also the menu items' identifiers.
enum ConverterCommand : int {
    COMMAND_NONE = 0,
    COMMAND_COPY_MM = 1,
    COMMAND_COPY_INCH = 2,
    COMMAND_PASTE = 3,
};

// Modifier keys held with a key, as bits.
enum HeldModifier : int {
    HELD_NONE = 0,
    HELD_CTRL = 1 << 0,
    HELD_SHIFT = 1 << 1,
    HELD_ALT = 1 << 2,
};

// The command of a key pressed with these modifiers; COMMAND_NONE for every
// other key, which the entry line then edits with.
int ShortcutCommand(int32_t key, int modifiers);
// The modifiers held as the thread's key state has them for the present message.
int HeldModifiers();
// Whether any shortcut uses the key, with whatever modifiers.
bool IsShortcutKey(int32_t key);
// ShortcutCommand for the present WM_KEYDOWN; the key state is read only for
// the keys a shortcut uses, so typing costs no more than before.
int KeyCommand(int32_t key);

// Bytes of a menu item's text.
constexpr int MENU_TEXT_BYTES = 48;
// The popup menu for the present result texts: copy items grey while their
// result is empty, Paste grey when the clipboard holds no text.
HMENU BuildConverterMenu(const char* mm, const char* inch, bool clipboard_has_text);

// Asks only IsClipboardFormatAvailable: it neither opens the clipboard (which
// another program may hold) nor asks a delayed-rendering owner for its data.
bool ClipboardHasText();

// Another program may hold the clipboard open for a moment (clipboard managers,
// history, remote-desktop sync): OpenClipboard is tried again this often...
constexpr DWORD CLIPBOARD_RETRY_MS = 15;
// ...until this long has passed since the first try; then the command gives up.
constexpr DWORD CLIPBOARD_PATIENCE_MS = 500;

// The calls the patient open makes: the converter's are OpenClipboard, Sleep
// and GetTickCount; a test's follow a script. Nothing here dispatches messages.
struct OpenAttempts {
    bool (*open)(void* context);             // one try; true when the clipboard is ours
    void (*wait)(DWORD ms, void* context);   // waits about ms between tries
    DWORD (*now)(void* context);             // milliseconds, wrapping as GetTickCount does
    void* context;
};
// Tries to open until a try succeeds or CLIPBOARD_PATIENCE_MS have passed since
// the first; true when it opened.
bool OpenPatiently(const OpenAttempts& calls);

// The sound of a copy or paste that could not be done; MessageBeep, which a
// test may replace to count the beeps.
extern BOOL(WINAPI* g_clipboard_beep)(UINT type);

// Puts text on the clipboard as CF_TEXT and CF_UNICODETEXT; false if it could
// not (when the clipboard stays held, or memory runs out, it is left untouched).
bool CopyToClipboard(HWND owner, const char* text);
// Pastes the clipboard's text into the entry line, or beeps when there is none
// or the clipboard stays held by another program.
void PasteFromClipboard(HWND owner);
void RunConverterCommand(HWND window, int command);
// WM_CONTEXTMENU: the popup menu at the pointer, or under the caret when it
// came from the keyboard (lparam -1). False for a point outside the client
// area (the caption's own menu), which is left to default processing.
bool ShowConverterMenu(HWND window, LPARAM lparam);
