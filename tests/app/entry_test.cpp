// The entry line's editing and conversion as pure functions, from tables.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "app/entry.h"
#include "app_cases.h"
#include "app_keys.h"
#include "testbed.h"

namespace {

// Runs the entry line's functions with no window. The editing tests start each case from a fresh
// EmptyLine and send every character of a key string through EntryKeyOf: a nonzero result goes to
// ApplyEntryKey, zero means the character is typed with ApplyEntryChar. The resulting text, caret
// and mode are compared with a table, and ConvertText turns the text into both results. The
// formatting and caret tests call FormatResult and EntryCaretBox directly and need no line.
EntryLine EmptyLine() {
    EntryLine line;
    memset(&line, 0, sizeof line);
    // Insert mode is the one field that does not start at zero; the expected modes and caret
    // shapes in the tables count from it.
    line.insert_mode = 1;
    return line;
}

}  // namespace

TEST(EntryEditing, KeySequencesGiveTextCaretModeAndResults) {
    for (const EntryCase& c : kEntryCases) {
        SCOPED_TRACE(testing::Message() << "keys \"" << c.keys << "\" separator " << c.separator);
        EntryLine line = EmptyLine();
        for (const char* k = c.keys; *k; ++k) {
            int32_t key = EntryKeyOf(*k);
            if (key) ApplyEntryKey(&line, key, c.separator);
            else ApplyEntryChar(&line, (unsigned char)*k, c.separator);
        }
        EXPECT_STREQ(line.text, c.text);
        EXPECT_EQ(line.caret_index, c.caret);
        EXPECT_EQ(line.insert_mode, c.insert_mode);
        char mm[RESULT_TEXT_BYTES], inch[RESULT_TEXT_BYTES];
        ConvertText(line.text, mm, inch, c.separator);
        EXPECT_STREQ(mm, c.mm);
        EXPECT_STREQ(inch, c.inch);
    }
}

// What each edit asks of the window: the columns a Win32 caller acts on.
TEST(EntryEditing, EffectsTellWhatToRedo) {
    struct EffectCase {
        const char* before;  // keys that set the line up
        char key;
        int effect;
    };
    const int both = ENTRY_RECOMPUTE | ENTRY_CARET_MOVED;
    const EffectCase cases[] = {
        {"", '7', both},           {"1", 'a', ENTRY_NO_EFFECT},
        {"123456789012345", '1', ENTRY_NO_EFFECT},
        {"12", '<', ENTRY_CARET_MOVED}, {"12", '>', ENTRY_NO_EFFECT},
        {"", '<', ENTRY_NO_EFFECT},      {"12<", '>', ENTRY_CARET_MOVED},
        {"12", 'B', both},         {"12<<", 'B', ENTRY_RECOMPUTE},
        {"", 'B', ENTRY_NO_EFFECT}, {"12", 'D', ENTRY_RECOMPUTE},
        {"", 'D', ENTRY_NO_EFFECT}, {"", 'H', both},
        {"12", 'C', both},         {"1", 'I', ENTRY_CARET_SHAPE},
        {"1", 'E', ENTRY_NO_EFFECT}, {"1", 'R', ENTRY_NO_EFFECT},
    };
    for (const EffectCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "\"" << c.before << "\" then '" << c.key << "'");
        EntryLine line = EmptyLine();
        for (const char* k = c.before; *k; ++k) {
            int32_t key = EntryKeyOf(*k);
            if (key) ApplyEntryKey(&line, key, POINT_SEPARATOR);
            else ApplyEntryChar(&line, *k, POINT_SEPARATOR);
        }
        int32_t key = EntryKeyOf(c.key);
        int effect = key ? ApplyEntryKey(&line, key, POINT_SEPARATOR)
                         : ApplyEntryChar(&line, c.key, POINT_SEPARATOR);
        EXPECT_EQ(effect, c.effect);
    }
}

// The "%g" text written with the separator, as the results show it.
static void Separated(char* text, char separator) {
    for (char* c = text; *c; ++c)
        if (*c == '.') *c = separator;
}

// Builds every text of a pattern family that the line accepts at its full
// length (with and without a sign, the separator anywhere or nowhere, in both
// formats) and checks that the uncut "%g" already fits the result label, so the
// cut never bites.
TEST(EntryConversion, NoAcceptedTextNeedsTheCut) {
    const char* digit_patterns[] = {"999999999999999", "100000000000000", "000000000000001",
                                    "123456789012345", "000000000000005", "987654321098765"};
    int checked = 0;
    for (char separator : {POINT_SEPARATOR, COMMA_SEPARATOR})
    for (const char* digits : digit_patterns)
        for (int sign = 0; sign < 2; ++sign)
            for (int point = -1; point <= ENTRY_CAPACITY; ++point) {
                char text[ENTRY_TEXT_BYTES + 2] = {};
                int n = 0, d = 0;
                if (sign) text[n++] = '-';
                while (n < ENTRY_CAPACITY) {
                    if (n - sign == point) text[n++] = separator;
                    else text[n++] = digits[d++];
                }
                if (point > n - sign) continue;
                // Type it, to be sure the line takes it as it stands.
                EntryLine line = EmptyLine();
                for (int i = 0; text[i]; ++i) ApplyEntryChar(&line, text[i], separator);
                ASSERT_STREQ(line.text, text);
                char c_text[ENTRY_TEXT_BYTES + 2];
                memcpy(c_text, text, sizeof c_text);
                for (char* c = c_text; *c; ++c)
                    if (*c == separator) *c = '.';
                double v = strtod(c_text, nullptr);
                const double products[2] = {v * MM_PER_INCH, INCH_PER_MM * v};
                char cut[2][RESULT_TEXT_BYTES];
                ConvertText(text, cut[0], cut[1], separator);
                for (int i = 0; i < 2; ++i) {
                    char whole[64];
                    snprintf(whole, sizeof whole, "%g", products[i]);
                    Separated(whole, separator);
                    EXPECT_LE(strlen(whole), (size_t)RESULT_MAX) << text << " gives " << whole;
                    EXPECT_STREQ(cut[i], whole) << text;
                }
                ++checked;
            }
    EXPECT_GT(checked, 300);
}

TEST(EntryConversion, FormatIsC99WithTwoDigitExponentsAndCutsAtTwelve) {
    const struct {
        double value;
        const char* text;
        char separator = '.';
    } cases[] = {
        {1e15, "1e+15"},
        {-3.93701e-15, "-3.93701e-15"},
        {123456.0, "123456"},
        {1234567.0, "1.23457e+06"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {-1.7976931348623157e308, "-1.79769e+30"},  // 13 characters, cut to 12
        {-0.0, "-0"},
        {645.16, "645,16", ','},
        {3.1358e15, "3,1358e+15", ','},
        {1e15, "1e+15", ','},
        {-1.7976931348623157e308, "-1,79769e+30", ','},
        {-0.0, "-0", ','},
    };
    for (const auto& c : cases) {
        char out[RESULT_TEXT_BYTES];
        memset(out, 'x', sizeof out);
        FormatResult(c.value, out, c.separator);
        EXPECT_STREQ(out, c.text);
    }
}

// Only a format whose separator is exactly the ASCII comma writes one; every
// other (a point, a longer text, another script's separator) keeps the point.
TEST(EntryFormat, SeparatorFromTheRegionalFormat) {
    const struct {
        const wchar_t* sdecimal;
        char separator;
    } cases[] = {
        {L",", ','},          {L".", '.'},      {L"", '.'},          {L",,", '.'},
        {L" ,", '.'},         {L", ", '.'},     {L"\x066B", '.'},    // Arabic decimal separator
        {L"\xFF0C", '.'},     // full-width comma
        {L"\x201A", '.'},     // low quotation mark, a comma look-alike
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        EXPECT_EQ(SeparatorOf(c.sdecimal), c.separator);
    }
}

// A change of format writes the new separator over the old in the line and the
// results, and leaves every other character as it was.
TEST(EntryFormat, ShowSeparatorSwapsOnlyTheSeparator) {
    const struct {
        const char* before;
        char separator;
        const char* after;
    } cases[] = {
        {"-12.5", ',', "-12,5"}, {"-12,5", '.', "-12.5"}, {"3.1358e+15", ',', "3,1358e+15"},
        {"", ',', ""},           {"125", ',', "125"},     {"1,5", ',', "1,5"},
    };
    for (const auto& c : cases) {
        char text[RESULT_TEXT_BYTES];
        strcpy(text, c.before);
        ShowSeparator(text, c.separator);
        EXPECT_STREQ(text, c.after);
    }
}

// In these cases x is 4 plus index times cell width, so index 3 at width 8 gives 28. The block
// starts at row 11; the three-row bar sits at the cell's bottom, 11 + 16 - 3 = 24, and one row
// lower after a move.
TEST(EntryCaret, ShapesAndRowsFromTheCell) {
    const Element panel = {EL_SUNKEN_PANEL, 1, 0, 0, 5, 140, 25, 0, 0, 0, 0, nullptr, "", 0, 0, 0};
    const struct {
        int32_t index, insert_mode, moved, cw, ch;
        CaretBox box;
    } cases[] = {
        {0, 1, 0, 8, 16, {4, 24, 8, 3}},    // bar, rows 24 to 26 when created
        {0, 1, 1, 8, 16, {4, 25, 8, 3}},    // rows 25 to 27 after a move
        {3, 1, 1, 8, 16, {28, 25, 8, 3}},
        {15, 1, 1, 8, 16, {124, 25, 8, 3}},
        {0, 0, 0, 8, 16, {4, 11, 8, 16}},   // block over the cell, created or moved
        {2, 0, 1, 8, 16, {20, 11, 8, 16}},
        {2, 1, 0, 10, 20, {24, 28, 10, 3}}, // another cell
        {2, 0, 1, 10, 20, {24, 11, 10, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << c.index << " mode " << c.insert_mode
                                        << " moved " << c.moved << " cell " << c.cw);
        CaretBox b = EntryCaretBox(&panel, c.index, c.insert_mode, c.moved, c.cw, c.ch);
        EXPECT_EQ(b.x, c.box.x);
        EXPECT_EQ(b.y, c.box.y);
        EXPECT_EQ(b.width, c.box.width);
        EXPECT_EQ(b.height, c.box.height);
    }
}

