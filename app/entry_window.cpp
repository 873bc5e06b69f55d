// The converter window's element list and handle, and the entry line shown in
// it: its paint hook, its caret, and the pure edits applied to the window. The
// list lives here beside the paint hook it names, so that nothing below the
// window procedure needs the window procedure's file.
//
// [SECTION] element list   the window as data
// [SECTION] state          the globals the converter window resets
// [SECTION] window side    PaintEntryLine, carets, EntryKeyDown, EntryChar, ConvertEntry, EntryPaste
#include <string.h>

#include "app/converter.h"
#include "app/entry.h"

// ---- [SECTION] element list ---------------------------------------------------------------

// Every field written out: type, enabled, state, x, y, width, height, the four
// range words, paint hook, text, aux1 to aux3.
Element g_converter_elements[CONVERTER_ELEMENT_COUNT] = {
    {EL_FRAME, 1, 0, 0, 0, 150, 115, 0, 0, 0, 0, nullptr, "Ruloma", 0, 0, 0},
    {EL_SUNKEN_PANEL, 1, 0, 0, 5, 140, 25, 0, 0, 0, 0, PaintEntryLine, "", 0, 0, 0},
    {EL_LABEL, 1, 0, 5, 30, 100, 25, 0, 0, 0, 0, nullptr, "", 0, 0, 0},
    {EL_LABEL, 1, 0, 5, 55, 100, 25, 0, 0, 0, 0, nullptr, "", 0, 0, 0},
    {EL_LABEL, 1, 0, 115, 30, 20, 25, 0, 0, 0, 0, nullptr, "mm  ", 0, 0, 0},
    {EL_LABEL, 1, 0, 115, 55, 20, 25, 0, 0, 0, 0, nullptr, "inch", 0, 0, 0},
    {EL_END, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, "", 0, 0, 0},
};

HWND g_main_window;

// ---- [SECTION] state ------------------------------------------------------------------

char g_entry_text[ENTRY_TEXT_BYTES];
int32_t g_caret_index;
int32_t g_insert_mode = 1;
// 1 while a keystroke's caret move keeps the caret hidden until the repaint is done.
int32_t g_caret_held;
char g_decimal_separator = POINT_SEPARATOR;
// 1 from a keypad decimal key's WM_KEYDOWN until the next key or character: its
// WM_CHAR, if one comes, is no second separator.
int32_t g_decimal_char_due;

// ---- [SECTION] window side ------------------------------------------------------------------

static Element* EntryPanel() { return &g_converter_elements[CONVERTER_ENTRY]; }

void PaintEntryLine(HDC dc, Element* element) {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    TextOutA(dc, element->x + ENTRY_TEXT_DX, element->y + ENTRY_TEXT_DY, g_entry_text,
             (int)strlen(g_entry_text));
}

// Windows raises this for the system caret itself; Wine does not, and a second one
// does no harm there. Told once a screen reader has asked for the window.
static void CaretMoved() {
    if (AccessWatched(g_main_window))
        NotifyWinEvent(EVENT_OBJECT_LOCATIONCHANGE, g_main_window, OBJID_CARET, CHILDID_SELF);
}

static CaretBox CurrentCaretBox(int32_t moved) {
    return EntryCaretBox(EntryPanel(), g_caret_index, g_insert_mode, moved, CharCellWidth(),
                         CharCellHeight());
}

void CreateEntryCaret() {
    CaretBox box = CurrentCaretBox(0);
    g_caret_held = 0;  // a new caret starts hidden once, and is shown here
    DestroyCaret();
    CreateCaret(g_main_window, nullptr, box.width, box.height);
    SetCaretPos(box.x, box.y);
    ShowCaret(g_main_window);
    CaretMoved();
}

void PlaceEntryCaret() {
    CaretBox box = CurrentCaretBox(1);
    HideCaret(g_main_window);
    SetCaretPos(box.x, box.y);
    ShowCaret(g_main_window);
    CaretMoved();
}

// A move that comes with a repaint hides the caret once and leaves it hidden
// through the paint (BeginPaint and EndPaint then only count), so the caret's
// pixels are inverted twice per keystroke instead of four times. Keystrokes
// that arrive before the paint move the caret without hiding it again.
static void HoldEntryCaretForPaint() {
    CaretBox box = CurrentCaretBox(1);
    if (!g_caret_held) HideCaret(g_main_window);
    g_caret_held = 1;
    SetCaretPos(box.x, box.y);
    CaretMoved();
}

void ShowEntryCaretAfterPaint() {
    if (!g_caret_held) return;
    g_caret_held = 0;
    ShowCaret(g_main_window);
}

void ConvertEntry() {
    Element* mm = &g_converter_elements[CONVERTER_MM_RESULT];
    Element* inch = &g_converter_elements[CONVERTER_INCH_RESULT];
    ConvertText(g_entry_text, mm->text, inch->text, g_decimal_separator);
    InvalidateElement(g_main_window, mm);
    InvalidateElement(g_main_window, inch);
}

static EntryLine LoadEntry() {
    EntryLine line;
    memcpy(line.text, g_entry_text, sizeof line.text);
    line.caret_index = g_caret_index;
    line.insert_mode = g_insert_mode;
    return line;
}

static void StoreEntryAndApply(const EntryLine& line, int effect) {
    bool changed = memcmp(g_entry_text, line.text, sizeof g_entry_text) != 0;
    memcpy(g_entry_text, line.text, sizeof g_entry_text);
    g_caret_index = line.caret_index;
    g_insert_mode = line.insert_mode;
    if (effect & ENTRY_RECOMPUTE) {
        ConvertEntry();
        InvalidateElement(g_main_window, EntryPanel());
    }
    if (changed)
        AccessRaise(g_main_window, g_converter_elements, CONVERTER_ENTRY, EVENT_OBJECT_VALUECHANGE);
    if ((effect & ENTRY_CARET_MOVED) && (effect & ENTRY_RECOMPUTE)) HoldEntryCaretForPaint();
    else if (effect & ENTRY_CARET_MOVED) PlaceEntryCaret();
    if (effect & ENTRY_CARET_SHAPE) CreateEntryCaret();
}

void EntryKeyDown(int32_t key) {
    g_decimal_char_due = key == VK_DECIMAL;
    EntryLine line = LoadEntry();
    int effect = ApplyEntryKey(&line, key, g_decimal_separator);
    StoreEntryAndApply(line, effect);
}

void EntryChar(int32_t c) {
    bool keypad_char = g_decimal_char_due && IsDecimalKeyChar(c);
    g_decimal_char_due = 0;
    if (keypad_char) return;
    EntryLine line = LoadEntry();
    int effect = ApplyEntryChar(&line, c, g_decimal_separator);
    StoreEntryAndApply(line, effect);
}

// LOCALE_SDECIMAL holds at most four characters and its NUL.
constexpr int SDECIMAL_CHARS = 5;

char UserDecimalSeparator() {
    wchar_t sdecimal[SDECIMAL_CHARS] = {};
    if (!GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, sdecimal, SDECIMAL_CHARS))
        return POINT_SEPARATOR;
    return SeparatorOf(sdecimal);
}

void UseDecimalSeparator(char separator, int32_t repaint) {
    if (repaint && separator == g_decimal_separator) return;  // another "intl" change
    g_decimal_separator = separator;
    g_decimal_char_due = 0;
    Element* mm = &g_converter_elements[CONVERTER_MM_RESULT];
    Element* inch = &g_converter_elements[CONVERTER_INCH_RESULT];
    // The results keep their digits (an empty one stays empty until something is typed).
    ShowSeparator(mm->text, separator);
    ShowSeparator(inch->text, separator);
    EntryLine line = LoadEntry();
    ShowSeparator(line.text, separator);
    if (!repaint) {
        memcpy(g_entry_text, line.text, sizeof g_entry_text);
        return;
    }
    // Repainted results tell a screen reader their new names; the line's new
    // value is raised as a typed one is.
    InvalidateElement(g_main_window, mm);
    InvalidateElement(g_main_window, inch);
    InvalidateElement(g_main_window, EntryPanel());
    StoreEntryAndApply(line, ENTRY_NO_EFFECT);
}

void EntryPaste(const wchar_t* text, size_t length) {
    EntryLine line = LoadEntry();
    int effect = ApplyEntryPaste(&line, text, length, g_decimal_separator);
    if (effect & ENTRY_REFUSED) {
        MessageBeep(MB_OK);
        return;
    }
    StoreEntryAndApply(line, effect);
}

int32_t EntrySetLine(const wchar_t* text, size_t length, int32_t commit) {
    EntryLine line = {};
    line.insert_mode = 1;
    int effect = ApplyEntryPaste(&line, text, length, g_decimal_separator);
    if (effect & ENTRY_REFUSED) return 0;
    if (!commit) return 1;
    line.insert_mode = g_insert_mode;
    StoreEntryAndApply(line, effect | ENTRY_RECOMPUTE | ENTRY_CARET_MOVED);
    return 1;
}
