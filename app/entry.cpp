// The entry line as pure functions: editing, conversion and caret geometry. The
// Win32 side that applies them to the converter window is entry_window.cpp.
//
// [SECTION] pure editing   ApplyEntryKey, ApplyEntryChar, ApplyEntryPaste
// [SECTION] conversion     FormatResult, ConvertText
// [SECTION] caret geometry EntryCaretBox
#include "app/entry.h"

#include <string.h>

#include "app/format_g.h"

// The result texts are C99 "%g", correctly rounded with two-digit exponents, and
// FormatG writes them: msvcrt's printf prints "1e+015" and rounds some halves
// wrongly ("2.18885e+07" for 861750 x 25.4), and mingw's would add 24 KB. The
// strtod is the runtime's: mingw's would add 16 KB, and for the at most 15 digits
// the line holds the runtime's is exact. mingw's headers map strtod to their
// own, so it is named by its import.
extern "C" __declspec(dllimport) double __cdecl RuntimeStrtod(const char* text, char** end)
    __asm__("strtod");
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

int ApplyEntryKey(EntryLine* line, int32_t key, char separator) {
    switch (key) {
    case VK_DECIMAL: return ApplyEntryChar(line, separator, separator);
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

// The character a typed one stands for: with the comma as separator the point
// key types it too, so a number pad or a habit from another format still works.
static int32_t TypedChar(int32_t c, char separator) {
    return c == POINT_SEPARATOR || (c == COMMA_SEPARATOR && separator == COMMA_SEPARATOR)
               ? separator
               : c;
}

// The refusals, in the order the entry line checks them.
static bool CharRefused(const EntryLine* line, int32_t c, char separator) {
    if (c == separator) {
        if (strchr(line->text, separator)) return true;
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

int ApplyEntryChar(EntryLine* line, int32_t c, char separator) {
    c = TypedChar(c, separator);
    if (CharRefused(line, c, separator)) return ENTRY_NO_EFFECT;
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

// Digits anywhere, a minus only in front and once, a separator once.
static bool LineObeysRules(const char* text, char separator) {
    int points = 0;
    for (int i = 0; text[i]; ++i) {
        char c = text[i];
        if (c == separator) ++points;
        else if (c == '-' && i != 0) return false;
        else if (c != '-' && (c < '0' || c > '9')) return false;
    }
    return points <= 1;
}

int ApplyEntryPaste(EntryLine* line, const wchar_t* text, size_t length, char separator) {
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
        if (c == POINT_SEPARATOR) c = (wchar_t)separator;  // another program's point
        result[caret + (int32_t)i] = (char)c;
    }
    strcpy(result + caret + count, line->text + rest);
    if (!LineObeysRules(result, separator)) return ENTRY_REFUSED;
    memcpy(line->text, result, sizeof result);
    line->caret_index = caret + (int32_t)count;
    return ENTRY_RECOMPUTE | ENTRY_CARET_MOVED;
}

// ---- [SECTION] conversion ------------------------------------------------------------------

bool IsDecimalKeyChar(int32_t c) { return c == POINT_SEPARATOR || c == COMMA_SEPARATOR; }

char SeparatorOf(const wchar_t* sdecimal) {
    return sdecimal[0] == L',' && sdecimal[1] == 0 ? COMMA_SEPARATOR : POINT_SEPARATOR;
}

void ShowSeparator(char* text, char separator) {
    for (char* c = text; *c; ++c)
        if (IsDecimalKeyChar(*c)) *c = separator;
}

void FormatResult(double value, char out[RESULT_TEXT_BYTES], char separator) {
    char formatted[FORMAT_G_BYTES];
    FormatG(value, formatted, sizeof formatted);
    size_t length = strlen(formatted);
    if (length > (size_t)RESULT_MAX) length = RESULT_MAX;
    memcpy(out, formatted, length);
    out[length] = 0;
    ShowSeparator(out, separator);
}

void ConvertText(const char* text, char mm[RESULT_TEXT_BYTES], char inch[RESULT_TEXT_BYTES],
                 char separator) {
    // strtod reads the "C" locale's point, which the program never changes (a
    // setlocale would change it for the whole process): it reads a copy written so.
    char c_text[ENTRY_TEXT_BYTES] = {};
    strncpy(c_text, text, ENTRY_CAPACITY);
    ShowSeparator(c_text, POINT_SEPARATOR);
    // A text that forms no number is 0 by the C standard; some strtod versions
    // give -0 for "-.", which would show as "-0": go by the end pointer.
    char* end = nullptr;
    double value = RuntimeStrtod(c_text, &end);
    if (end == c_text) value = 0.0;
    FormatResult(value * MM_PER_INCH, mm, separator);
    FormatResult(INCH_PER_MM * value, inch, separator);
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
