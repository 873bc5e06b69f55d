// The entry line: pure editing and conversion first, then the thin Win32 side.
//
// [SECTION] state          the globals the converter window resets
// [SECTION] pure editing   ApplyEntryKey, ApplyEntryChar, ApplyEntryPaste
// [SECTION] conversion     FormatResult, ConvertText
// [SECTION] caret geometry EntryCaretBox
// [SECTION] window side    PaintEntryLine, carets, EntryKeyDown, EntryChar, ConvertEntry, EntryPaste
#include "app/entry.h"

#include <string.h>

#include "app/converter.h"
#include "app/format_g.h"
#include "toolkit/draw/draw.h"
#include "toolkit/runtime/access.h"

// The result texts are C99 "%g", correctly rounded with two-digit exponents, and
// FormatG writes them: msvcrt's printf prints "1e+015" and rounds some halves
// wrongly ("2.18885e+07" for 861750 x 25.4), and mingw's would add 24 KB. The
// strtod is the runtime's: mingw's would add 16 KB, and for the at most 15 digits
// the line holds the runtime's is exact. mingw's headers map strtod to their
// own, so it is named by its import.
extern "C" __declspec(dllimport) double __cdecl RuntimeStrtod(const char* text, char** end)
    __asm__("strtod");
// ---- [SECTION] state ------------------------------------------------------------------

char g_entry_text[ENTRY_TEXT_BYTES];
int32_t g_caret_index;
int32_t g_insert_mode = 1;
// 1 while a keystroke's caret move keeps the caret hidden until the repaint is done.
int32_t g_caret_held;

// ---- [SECTION] pure editing --------------------------------------------------------------

static int32_t TextLength(const EntryLine* line) { return (int32_t)strlen(line->text); }

// Removes the character at index; the caller makes sure there is one.
static void RemoveAt(EntryLine* line, int32_t index) {
    int32_t length = TextLength(line);
    memmove(line->text + index, line->text + index + 1, (size_t)(length - index));
}

static int DeleteKey(EntryLine* line) {
    int32_t length = TextLength(line);
    if (length == 0) return ENTRY_NO_EFFECT;
    if (line->caret_index < length) RemoveAt(line, line->caret_index);
    return ENTRY_RECOMPUTE;
}

static int BackspaceKey(EntryLine* line) {
    if (line->caret_index == 0) return DeleteKey(line);
    RemoveAt(line, line->caret_index - 1);
    --line->caret_index;
    return ENTRY_RECOMPUTE | ENTRY_CARET_MOVED;
}

static int ClearKey(EntryLine* line) {
    line->text[0] = 0;
    line->caret_index = 0;
    return ENTRY_RECOMPUTE | ENTRY_CARET_MOVED;
}

static int LeftKey(EntryLine* line) {
    if (line->caret_index <= 0) return ENTRY_NO_EFFECT;
    --line->caret_index;
    return ENTRY_CARET_MOVED;
}

static int RightKey(EntryLine* line) {
    if (line->caret_index >= TextLength(line) || line->caret_index >= ENTRY_CAPACITY)
        return ENTRY_NO_EFFECT;
    ++line->caret_index;
    return ENTRY_CARET_MOVED;
}

static int InsertKey(EntryLine* line) {
    line->insert_mode = 1 - line->insert_mode;
    return ENTRY_CARET_SHAPE;
}

int ApplyEntryKey(EntryLine* line, int32_t key) {
    switch (key) {
    case VK_BACK: return BackspaceKey(line);
    case VK_DELETE: return DeleteKey(line);
    case VK_HOME:
    case VK_CLEAR: return ClearKey(line);
    case VK_LEFT: return LeftKey(line);
    case VK_RIGHT: return RightKey(line);
    case VK_INSERT: return InsertKey(line);
    default: return ENTRY_NO_EFFECT;  // End, Up, Down, Tab, Enter, Escape, ...
    }
}

// The refusals, in the order the entry line checks them.
static bool CharRefused(const EntryLine* line, int32_t c) {
    if (c == '.') {
        if (strchr(line->text, '.')) return true;
    } else if (c == '-') {
        if (strchr(line->text, '-') || line->caret_index != 0) return true;
    } else if (c < '0' || c > '9') {
        return true;
    }
    // Nothing may be inserted in front of the minus, which must stay the first
    // character ("8-" is no number); overwriting the minus is fine.
    if (line->caret_index == 0 && line->insert_mode && line->text[0] == '-') return true;
    // A full line takes no character, not even over another in overwrite mode.
    return line->caret_index >= ENTRY_CAPACITY || TextLength(line) >= ENTRY_CAPACITY;
}

int ApplyEntryChar(EntryLine* line, int32_t c) {
    if (CharRefused(line, c)) return ENTRY_NO_EFFECT;
    int32_t length = TextLength(line);
    char* at = line->text + line->caret_index;
    if (line->caret_index >= length) {
        at[0] = (char)c;
        at[1] = 0;
    } else if (line->insert_mode) {
        memmove(at + 1, at, (size_t)(length - line->caret_index + 1));
        at[0] = (char)c;
    } else {
        at[0] = (char)c;
    }
    ++line->caret_index;
    return ENTRY_RECOMPUTE | ENTRY_CARET_MOVED;
}

static bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

// Digits anywhere, a minus only in front and once, a point once.
static bool LineObeysRules(const char* text) {
    int points = 0;
    for (int i = 0; text[i]; ++i) {
        char c = text[i];
        if (c == '.') ++points;
        else if (c == '-' && i != 0) return false;
        else if (c != '-' && (c < '0' || c > '9')) return false;
    }
    return points <= 1;
}

int ApplyEntryPaste(EntryLine* line, const wchar_t* text, size_t length) {
    size_t from = 0, to = length;
    while (from < to && IsBlank(text[from])) ++from;
    while (to > from && IsBlank(text[to - 1])) --to;
    size_t count = to - from;
    if (count == 0 || count > (size_t)ENTRY_CAPACITY) return ENTRY_REFUSED;
    int32_t old_length = TextLength(line), caret = line->caret_index;
    // What stays behind the pasted text: all of it, or what it does not overwrite.
    int32_t rest = line->insert_mode ? caret : caret + (int32_t)count;
    if (rest > old_length) rest = old_length;
    if (caret + (int32_t)count + (old_length - rest) > ENTRY_CAPACITY) return ENTRY_REFUSED;
    char result[ENTRY_TEXT_BYTES] = {};
    memcpy(result, line->text, (size_t)caret);
    for (size_t i = 0; i < count; ++i) {
        wchar_t c = text[from + i];
        if (c < 32 || c > 126) return ENTRY_REFUSED;
        result[caret + (int32_t)i] = (char)c;
    }
    strcpy(result + caret + count, line->text + rest);
    if (!LineObeysRules(result)) return ENTRY_REFUSED;
    memcpy(line->text, result, sizeof result);
    line->caret_index = caret + (int32_t)count;
    return ENTRY_RECOMPUTE | ENTRY_CARET_MOVED;
}

// ---- [SECTION] conversion ------------------------------------------------------------------

void FormatResult(double value, char out[RESULT_TEXT_BYTES]) {
    char formatted[FORMAT_G_BYTES];
    FormatG(value, formatted, sizeof formatted);
    size_t length = strlen(formatted);
    if (length > (size_t)RESULT_MAX) length = RESULT_MAX;
    memcpy(out, formatted, length);
    out[length] = 0;
}

void ConvertText(const char* text, char mm[RESULT_TEXT_BYTES], char inch[RESULT_TEXT_BYTES]) {
    // A text that forms no number is 0 by the C standard; some strtod versions
    // give -0 for "-.", which would show as "-0": go by the end pointer.
    char* end = nullptr;
    double value = RuntimeStrtod(text, &end);
    if (end == text) value = 0.0;
    FormatResult(value * MM_PER_INCH, mm);
    FormatResult(INCH_PER_MM * value, inch);
}

// ---- [SECTION] caret geometry ---------------------------------------------------------------

CaretBox EntryCaretBox(const Element* panel, int32_t caret_index, int32_t insert_mode,
                       int32_t moved, int32_t cell_width, int32_t cell_height) {
    CaretBox box;
    box.x = panel->x + ENTRY_TEXT_DX + cell_width * caret_index;
    box.width = cell_width;
    if (insert_mode) {
        // The bar sits at the foot of the cell; a move puts it one row lower than creation.
        box.height = INSERT_CARET_HEIGHT;
        box.y = panel->y + cell_height + 3 + (moved ? 1 : 0);
    } else {
        box.height = cell_height;
        box.y = panel->y + ENTRY_TEXT_DY;
    }
    return box;
}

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
    ConvertText(g_entry_text, mm->text, inch->text);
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
    EntryLine line = LoadEntry();
    int effect = ApplyEntryKey(&line, key);
    StoreEntryAndApply(line, effect);
}

void EntryChar(int32_t c) {
    EntryLine line = LoadEntry();
    int effect = ApplyEntryChar(&line, c);
    StoreEntryAndApply(line, effect);
}

void EntryPaste(const wchar_t* text, size_t length) {
    EntryLine line = LoadEntry();
    int effect = ApplyEntryPaste(&line, text, length);
    if (effect & ENTRY_REFUSED) {
        MessageBeep(MB_OK);
        return;
    }
    StoreEntryAndApply(line, effect);
}

int32_t EntrySetLine(const wchar_t* text, size_t length, int32_t commit) {
    EntryLine line = {};
    line.insert_mode = 1;
    int effect = ApplyEntryPaste(&line, text, length);
    if (effect & ENTRY_REFUSED) return 0;
    if (!commit) return 1;
    line.insert_mode = g_insert_mode;
    StoreEntryAndApply(line, effect | ENTRY_RECOMPUTE | ENTRY_CARET_MOVED);
    return 1;
}
