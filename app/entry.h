// The converter's entry line: the typed number, its caret and its two modes,
// and the conversion of the number into the two result labels.
//
// The editing itself is pure (EntryLine + ApplyEntryKey / ApplyEntryChar, which
// report what changed); the Win32 side (caret calls, repaint requests on
// g_main_window) only applies those reports.
#pragma once

#include "ruloma/toolkit.h"

// Characters the entry line holds.
constexpr int ENTRY_CAPACITY = 15;
// Bytes of the entry text: the characters and their NUL.
constexpr int ENTRY_TEXT_BYTES = ENTRY_CAPACITY + 1;
// Characters of a result text shown in a result label.
constexpr int RESULT_MAX = 12;
// Bytes of a result text.
constexpr int RESULT_TEXT_BYTES = RESULT_MAX + 1;
static_assert(RESULT_TEXT_BYTES <= ELEMENT_TEXT_CAPACITY, "a result fits a label's text");

// Inches to millimetres.
constexpr double MM_PER_INCH = 25.4;
// Millimetres to inches: the double nearest to 1/25.4.
constexpr double INCH_PER_MM = 0.03937007874015748;

// Offset of the entry text's top-left corner inside the entry panel.
constexpr int32_t ENTRY_TEXT_DX = 4;
constexpr int32_t ENTRY_TEXT_DY = 6;
// Height of the insert-mode bar caret, in pixels.
constexpr int32_t INSERT_CARET_HEIGHT = 3;

// The two decimal separators a line and its results can show: the point, and the
// comma of the regional formats that write one.
constexpr char POINT_SEPARATOR = '.';
constexpr char COMMA_SEPARATOR = ',';

extern char g_entry_text[ENTRY_TEXT_BYTES];
extern int32_t g_caret_index;
extern int32_t g_insert_mode;
// The user's decimal separator, read when the window is created and when the
// regional format changes; never on a keystroke.
extern char g_decimal_separator;

// ---- pure editing ------------------------------------------------------------------

struct EntryLine {
    char text[ENTRY_TEXT_BYTES];
    int32_t caret_index;
    int32_t insert_mode;  // 1 insert, 0 overwrite
};

// What an edit asks its caller to do, as bits; applied in this order:
// recompute the results and repaint the panel, then move or reshape the caret
// (a move with a repaint hides the caret, moves it, and shows it after the paint).
enum EntryEffect : int {
    ENTRY_NO_EFFECT = 0,
    ENTRY_RECOMPUTE = 1 << 0,   // ConvertEntry and repaint the panel (text may be unchanged)
    ENTRY_CARET_MOVED = 1 << 1, // PlaceEntryCaret
    ENTRY_CARET_SHAPE = 1 << 2, // CreateEntryCaret (the mode changed)
    ENTRY_REFUSED = 1 << 3,     // nothing changed, and the user hears so (a refused paste)
};

// Every edit takes the line's decimal separator, POINT_SEPARATOR or COMMA_SEPARATOR.

// WM_KEYDOWN editing with a virtual key code; the numeric keypad's decimal key
// (VK_DECIMAL) types the separator, whatever character its layout gives it.
int ApplyEntryKey(EntryLine* line, int32_t key, char separator);
// WM_CHAR editing with a character code (Enter and Escape never reach it). With
// the comma as separator both ',' and '.' type it; with the point, ',' is no
// part of a number (it groups thousands there).
int ApplyEntryChar(EntryLine* line, int32_t c, char separator);

// Pastes text (length characters, not NUL-terminated) at the caret: blanks
// (space, tab, CR, LF) at both ends are dropped, then the text goes in, in the
// line's mode, only if the whole line then holds at most 15 characters of
// digits, one leading minus and one decimal point; the caret ends after it.
// Both '.' and the separator count as the point, and go in as the separator.
// Anything else, an empty text included, changes nothing and gives ENTRY_REFUSED.
int ApplyEntryPaste(EntryLine* line, const wchar_t* text, size_t length, char separator);

// The WM_CHAR a keypad decimal key's WM_KEYDOWN may bring (',' or '.', by layout
// and NumLock state): the key already typed the separator, so it is dropped.
bool IsDecimalKeyChar(int32_t c);

// The separator of a regional format's LOCALE_SDECIMAL: the comma when it is
// exactly ",", else the point (other and non-ASCII separators read as a point).
char SeparatorOf(const wchar_t* sdecimal);
// Writes the separator over every decimal point or comma of a line or result
// text, as a change of the regional format shows it.
void ShowSeparator(char* text, char separator);

// ---- pure conversion ----------------------------------------------------------------

// "%g" of value with the separator for its point, cut to RESULT_MAX characters.
void FormatResult(double value, char out[RESULT_TEXT_BYTES], char separator);
// Both results of an entry text written with the separator, as ConvertEntry shows them.
void ConvertText(const char* text, char mm[RESULT_TEXT_BYTES], char inch[RESULT_TEXT_BYTES],
                 char separator);

// ---- caret geometry -----------------------------------------------------------------

struct CaretBox {
    int32_t x, y, width, height;
};
// The caret for a caret index and mode, as created (moved 0) or as moved (moved 1).
CaretBox EntryCaretBox(const Element* panel, int32_t caret_index, int32_t insert_mode,
                       int32_t moved, int32_t cell_width, int32_t cell_height);

// ---- the entry line in the converter window ---------------------------------------------

void PaintEntryLine(HDC dc, Element* element);
void CreateEntryCaret();
void PlaceEntryCaret();
// Shows the caret that a keystroke's move hid until its repaint; the window
// procedure calls it after each WM_PAINT. Does nothing when no caret is held.
void ShowEntryCaretAfterPaint();
void EntryKeyDown(int32_t key);
void EntryChar(int32_t c);
// The user's decimal separator now (GetLocaleInfoEx of the user default locale,
// so a Control Panel override counts).
char UserDecimalSeparator();
// Takes the separator into the line and both results at once; with repaint, as a
// running window shows a change of the regional format (repaints, and tells a
// screen reader the line's new value).
void UseDecimalSeparator(char separator, int32_t repaint);
void ConvertEntry();
// A paste into the converter's entry line: applied as typed text is, or a beep.
void EntryPaste(const wchar_t* text, size_t length);
// A whole new line from a screen reader, by the paste rules on an empty line: 1 when
// they take it (and, with commit, it is now the line), 0 when they refuse it.
int32_t EntrySetLine(const wchar_t* text, size_t length, int32_t commit);
