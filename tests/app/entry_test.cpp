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
        SCOPED_TRACE(testing::Message() << "keys \"" << c.keys << "\"");
        EntryLine line = EmptyLine();
        for (const char* k = c.keys; *k; ++k) {
            int32_t key = EntryKeyOf(*k);
            if (key) ApplyEntryKey(&line, key);
            else ApplyEntryChar(&line, (unsigned char)*k);
        }
        EXPECT_STREQ(line.text, c.text);
        EXPECT_EQ(line.caret_index, c.caret);
        EXPECT_EQ(line.insert_mode, c.insert_mode);
        char mm[RESULT_TEXT_BYTES], inch[RESULT_TEXT_BYTES];
        ConvertText(line.text, mm, inch);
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
    // The caret's place decides the flags. After "12<<" it has gone from 2 to 0, so 'B' still
    // changes the text but has no caret to move, and only ENTRY_RECOMPUTE is expected. A
    // fifteen-character line refuses another digit with no effect.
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
            if (key) ApplyEntryKey(&line, key);
            else ApplyEntryChar(&line, *k);
        }
        int32_t key = EntryKeyOf(c.key);
        // Only this last key's effect is compared; those of the set-up keys are dropped.
        int effect = key ? ApplyEntryKey(&line, key) : ApplyEntryChar(&line, c.key);
        EXPECT_EQ(effect, c.effect);
    }
}

// Builds every text of a pattern family that the line accepts at its full
// length (with and without a sign, the point anywhere or nowhere) and checks
// that the uncut "%g" already fits the result label, so the cut never bites.
TEST(EntryConversion, NoAcceptedTextNeedsTheCut) {
    const char* digit_patterns[] = {"999999999999999", "100000000000000", "000000000000001",
                                    "123456789012345", "000000000000005", "987654321098765"};
    int checked = 0;
    for (const char* digits : digit_patterns)
        for (int sign = 0; sign < 2; ++sign)
            for (int point = -1; point <= ENTRY_CAPACITY; ++point) {
                // The zero fill also ends the string, since the loop below writes no terminator.
                char text[ENTRY_TEXT_BYTES + 2] = {};
                int n = 0, d = 0;
                if (sign) text[n++] = '-';
                while (n < ENTRY_CAPACITY) {
                    // Positions count from after the minus, so point 0 gives ".999..." or
                    // "-.999...".
                    if (n - sign == point) text[n++] = '.';
                    else text[n++] = digits[d++];
                }
                if (point > n - sign) continue;
                // Type it, to be sure the line takes it as it stands.
                EntryLine line = EmptyLine();
                for (int i = 0; text[i]; ++i) ApplyEntryChar(&line, text[i]);
                ASSERT_STREQ(line.text, text);
                double v = strtod(text, nullptr);
                // Millimetres first, then inches, the order in which ConvertText fills cut.
                const double products[2] = {v * MM_PER_INCH, INCH_PER_MM * v};
                char cut[2][RESULT_TEXT_BYTES];
                ConvertText(text, cut[0], cut[1]);
                for (int i = 0; i < 2; ++i) {
                    char whole[64];
                    // Six significant digits keep this short: "-3.93701e-15" is a sign, seven
                    // characters of number and four of exponent, twelve in all.
                    snprintf(whole, sizeof whole, "%g", products[i]);
                    EXPECT_LE(strlen(whole), (size_t)RESULT_MAX) << text << " gives " << whole;
                    EXPECT_STREQ(cut[i], whole) << text;
                }
                ++checked;
            }
    // Guards against loops that skip nearly everything. With fifteen places, each of the six
    // patterns gives 17 unsigned and 16 signed passes, 198 together.
    EXPECT_GT(checked, 150);
}

TEST(EntryConversion, FormatIsC99WithTwoDigitExponentsAndCutsAtTwelve) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1e15, "1e+15"},
        {-3.93701e-15, "-3.93701e-15"},
        {123456.0, "123456"},
        {1234567.0, "1.23457e+06"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {-1.7976931348623157e308, "-1.79769e+30"},  // 13 characters, cut to 12
        {-0.0, "-0"},
    };
    for (const auto& c : cases) {
        char out[RESULT_TEXT_BYTES];
        // The filler makes a missing terminator show up in the comparison.
        memset(out, 'x', sizeof out);
        FormatResult(c.value, out);
        EXPECT_STREQ(out, c.text);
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

