// FormatG against mingw's own C99 printf, which rounds from the exact binary
// value: fixed cases with their texts, the neighbours of every power of ten and
// of rounding ties, random bit patterns over the whole range, and the
// converter's own products of typed numbers.
#define __USE_MINGW_ANSI_STDIO 1  // the reference is mingw's "%g", not the runtime's
#include <float.h>
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <gtest/gtest.h>

#include "app/entry.h"
#include "app/format_g.h"

namespace {

// Random bit patterns tried over the whole range of doubles.
constexpr int RANDOM_PATTERNS = 200000;
// Random entry texts, each giving two products.
constexpr int RANDOM_ENTRIES = 150000;

// A small deterministic generator, so a failure replays the same way.
struct Random {
    uint64_t state;
    uint64_t Next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
};

double FromBits(uint64_t bits) {
    double value;
    memcpy(&value, &bits, sizeof value);
    return value;
}

uint64_t ToBits(double value) {
    uint64_t bits;
    memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Compares FormatG with mingw's snprintf; on a mismatch, the value's bits and both texts.
::testing::AssertionResult MatchesPrintf(double value) {
    char expected[64], actual[64];
    snprintf(expected, sizeof expected, "%g", value);
    memset(actual, 'x', sizeof actual);
    int length = FormatG(value, actual, FORMAT_G_BYTES);
    if (strcmp(expected, actual) == 0 && length == (int)strlen(expected))
        return ::testing::AssertionSuccess();
    char bits[24];
    snprintf(bits, sizeof bits, "%016llx", (unsigned long long)ToBits(value));
    return ::testing::AssertionFailure() << "bits " << bits << ": printf \"" << expected
                                         << "\", FormatG \"" << actual << "\" (" << length
                                         << ")";
}

TEST(FormatG, FixedCasesGiveTheC99Texts) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {1.0, "1"},
        {-1.5, "-1.5"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {0.000123456789, "0.000123457"},
        {123456.0, "123456"},
        {999999.0, "999999"},
        {999999.5, "1e+06"},    // a tie, the odd 999999 rounds up and carries
        {999998.5, "999998"},   // a tie to the even digit
        {9999995.0, "1e+07"},
        {1234565.0, "1.23456e+06"},  // an exact tie rounds to even ...
        {1234575.0, "1.23458e+06"},  // ... in both directions
        {0.0001234565, "0.000123457"},  // the double lies above the decimal tie
        {2.5, "2.5"},
        {0.5, "0.5"},
        {100.0, "100"},
        {1e15, "1e+15"},
        {1e16, "1e+16"},
        {1e100, "1e+100"},
        {861750 * 25.4, "2.18884e+07"},  // the product is exactly 21888450: a tie, to even
        {FromBits(0x4174dfdc20000001ull), "2.18885e+07"},  // the next double up
        {DBL_MAX, "1.79769e+308"},
        {-DBL_MAX, "-1.79769e+308"},
        {DBL_MIN, "2.22507e-308"},
        {FromBits(1), "4.94066e-324"},                     // the smallest subnormal
        {FromBits(0x000fffffffffffffull), "2.22507e-308"},  // the largest subnormal
        {HUGE_VAL, "inf"},
        {-HUGE_VAL, "-inf"},
        {NAN, "nan"},
        {-NAN, "nan"},                                // mingw prints no sign on a NaN
        {FromBits(0x7ff0000000000001ull), "nan"},     // a signalling NaN
    };
    for (const auto& c : cases) {
        char out[FORMAT_G_BYTES];
        int length = FormatG(c.value, out, sizeof out);
        EXPECT_STREQ(out, c.text);
        EXPECT_EQ(length, (int)strlen(c.text)) << c.text;
        EXPECT_TRUE(MatchesPrintf(c.value)) << c.text;
    }
}

TEST(FormatG, PowersOfTenAndTheirNeighbours) {
    for (int k = -324; k <= 308; ++k) {
        char text[16];
        snprintf(text, sizeof text, "1e%d", k);
        double power = strtod(text, nullptr);
        const double values[] = {power, nextafter(power, 0.0), nextafter(power, HUGE_VAL),
                                 -power};
        for (double v : values) EXPECT_TRUE(MatchesPrintf(v)) << text;
    }
}

// Where the seventh digit is a 5, only the exact value tells up from down.
TEST(FormatG, NeighboursOfDecimalTies) {
    Random random{0x9e3779b97f4a7c15ull};
    for (int i = 0; i < 20000; ++i) {
        char text[32];
        int digits = (int)(random.Next() % 900000) + 100000;
        int exponent = (int)(random.Next() % 640) - 330;
        snprintf(text, sizeof text, "%d5e%d", digits, exponent);
        double tie = strtod(text, nullptr);
        const double values[] = {tie, nextafter(tie, 0.0), nextafter(tie, HUGE_VAL)};
        for (double v : values) ASSERT_TRUE(MatchesPrintf(v)) << text;
    }
}

TEST(FormatG, RandomBitPatternsOverTheWholeRange) {
    Random random{88172645463325252ull};
    for (int i = 0; i < RANDOM_PATTERNS; ++i) {
        uint64_t bits = random.Next();
        // Every other one shifted down: small exponents and subnormals too.
        if (i % 2) bits >>= bits % 64;
        ASSERT_TRUE(MatchesPrintf(FromBits(bits)));
    }
}

// A text the entry line could hold: an optional minus, digits, at most one point.
void RandomEntryText(Random* random, char text[ENTRY_TEXT_BYTES]) {
    int length = 1 + (int)(random->Next() % ENTRY_CAPACITY);
    int point = (int)(random->Next() % (length + 4));  // sometimes no point
    int n = 0;
    if (random->Next() % 4 == 0) text[n++] = '-';
    for (; n < length; ++n) text[n] = n == point ? '.' : (char)('0' + random->Next() % 10);
    text[n] = 0;
}

TEST(FormatG, ProductsOfRandomEntryTexts) {
    Random random{0x2545f4914f6cdd1dull};
    for (int i = 0; i < RANDOM_ENTRIES; ++i) {
        char text[ENTRY_TEXT_BYTES];
        RandomEntryText(&random, text);
        double v = strtod(text, nullptr);
        ASSERT_TRUE(MatchesPrintf(v * MM_PER_INCH)) << text;
        ASSERT_TRUE(MatchesPrintf(INCH_PER_MM * v)) << text;
    }
}

TEST(FormatG, WritesOnlyWhatFitsInTheCapacity) {
    // The longest text, then buffers one byte too small and of no room at all.
    char out[FORMAT_G_BYTES + 2];
    memset(out, 'x', sizeof out);
    EXPECT_EQ(FormatG(-DBL_MAX, out, FORMAT_G_BYTES), FORMAT_G_MAX);
    EXPECT_STREQ(out, "-1.79769e+308");
    EXPECT_EQ(out[FORMAT_G_BYTES], 'x');

    memset(out, 'x', sizeof out);
    EXPECT_EQ(FormatG(123.25, out, 7), 6);
    EXPECT_STREQ(out, "123.25");
    memset(out, 'x', sizeof out);
    EXPECT_EQ(FormatG(123.25, out, 6), -1);
    EXPECT_STREQ(out, "");  // no cut-short number
    EXPECT_EQ(out[1], 'x');

    memset(out, 'x', sizeof out);
    EXPECT_EQ(FormatG(1.0, out, 0), -1);
    EXPECT_EQ(out[0], 'x');
}

}  // namespace
