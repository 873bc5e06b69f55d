// C99 "%g" from the exact decimal expansion of a double.
//
// [SECTION] exact decimal  Big, MulSmall, MulPower, ExactInteger
// [SECTION] rounding       LeadingDigits, RoundSignificant
// [SECTION] text           PutFixed, PutExponential, PutRounded, FormatG
#include "app/format_g.h"

#include <stdint.h>
#include <string.h>

// ---- [SECTION] exact decimal ------------------------------------------------------------

// One limb of a big number holds nine decimal digits.
constexpr uint32_t LIMB_BASE = 1000000000;
// Largest factor MulSmall takes: limb x factor + carry stays below 2^64.
constexpr uint32_t FACTOR_LIMIT = 1u << 31;
// Limbs of the largest exact integer, (2^53 - 1) x 5^1074 (767 digits), and one
// spare so the static_assert below can tell a full array from a lost carry.
constexpr int BIG_LIMBS = 87;

struct Big {
    uint32_t limb[BIG_LIMBS];  // least significant first, each below LIMB_BASE
    int count;
};

constexpr void MulSmall(Big* big, uint32_t factor) {
    uint64_t carry = 0;
    for (int i = 0; i < big->count; ++i) {
        uint64_t product = (uint64_t)big->limb[i] * factor + carry;
        big->limb[i] = (uint32_t)(product % LIMB_BASE);
        carry = product / LIMB_BASE;
    }
    for (; carry != 0 && big->count < BIG_LIMBS; carry /= LIMB_BASE)
        big->limb[big->count++] = (uint32_t)(carry % LIMB_BASE);
}

// Multiplies by base^count, as few times as the factor limit allows.
constexpr void MulPower(Big* big, uint32_t base, int count) {
    while (count > 0) {
        uint32_t factor = 1;
        for (; count > 0 && factor <= FACTOR_LIMIT / base; --count) factor *= base;
        MulSmall(big, factor);
    }
}

// m x 2^e exactly, as an integer: m x 2^e itself for e >= 0; for e < 0 it is
// m x 5^-e, which has the digits of m x 2^e = m x 5^-e / 10^-e.
constexpr Big ExactInteger(uint64_t m, int e) {
    Big big{};
    big.limb[0] = (uint32_t)(m % LIMB_BASE);
    big.limb[1] = (uint32_t)(m / LIMB_BASE);  // m < 2^53, below LIMB_BASE^2
    big.count = big.limb[1] != 0 ? 2 : 1;
    MulPower(&big, e >= 0 ? 2 : 5, e >= 0 ? e : -e);
    return big;
}

static_assert(ExactInteger((1ull << 53) - 1, -1074).count < BIG_LIMBS,
              "the smallest exponent's largest mantissa fits");
static_assert(ExactInteger((1ull << 53) - 1, 971).count < BIG_LIMBS, "DBL_MAX fits");

// ---- [SECTION] rounding -------------------------------------------------------------------

// Significant digits of "%g".
constexpr int SIGNIFICANT = 6;
// Leading digits kept: the significant ones and the one that decides the rounding.
constexpr int KEPT_DIGITS = SIGNIFICANT + 1;

struct Leading {
    int digit[KEPT_DIGITS];  // missing digits of short numbers stay 0
    int taken;
    int total;    // digits of the whole number
    bool sticky;  // a nonzero digit after the kept ones
};

static void TakeDigit(Leading* lead, int d) {
    if (lead->total == 0 && d == 0) return;  // a leading zero of the top limb
    if (lead->taken < KEPT_DIGITS)
        lead->digit[lead->taken++] = d;
    else if (d != 0)
        lead->sticky = true;
    ++lead->total;
}

static Leading LeadingDigits(const Big& big) {
    Leading lead{};
    for (int i = big.count - 1; i >= 0; --i)
        for (uint32_t unit = LIMB_BASE / 10; unit != 0; unit /= 10)
            TakeDigit(&lead, (int)(big.limb[i] / unit % 10));
    return lead;
}

struct Rounded {
    uint32_t digits;  // the significant digits as one number, 100000 to 999999
    int exponent;     // decimal exponent of the first of them
};

// Rounds to nearest, a tie to the even neighbour; the number is not zero.
static Rounded RoundSignificant(const Leading& lead, int point_shift) {
    Rounded rounded{0, lead.total - 1 - point_shift};
    for (int i = 0; i < SIGNIFICANT; ++i) rounded.digits = rounded.digits * 10 + lead.digit[i];
    int next = lead.digit[SIGNIFICANT];
    if (next > 5 || (next == 5 && (lead.sticky || rounded.digits % 2 != 0))) ++rounded.digits;
    if (rounded.digits == 1000000) {
        rounded.digits = 100000;
        ++rounded.exponent;
    }
    return rounded;
}

// ---- [SECTION] text -----------------------------------------------------------------------

// The n digits with the point after digit `exponent` (0 = the first), or
// behind "0." and zeros when the exponent is negative.
static char* PutFixed(char* at, const char* digit, int n, int exponent) {
    if (exponent < 0) {
        *at++ = '0';
        *at++ = '.';
        for (int i = -1; i > exponent; --i) *at++ = '0';
    }
    for (int i = 0; i < n; ++i) {
        *at++ = digit[i];
        if (i == exponent && i + 1 < n) *at++ = '.';
    }
    return at;
}

static char* PutExponential(char* at, const char* digit, int n, int exponent) {
    at = PutFixed(at, digit, n, 0);
    *at++ = 'e';
    *at++ = exponent < 0 ? '-' : '+';
    int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude >= 100) *at++ = (char)('0' + magnitude / 100);
    *at++ = (char)('0' + magnitude / 10 % 10);
    *at++ = (char)('0' + magnitude % 10);
    return at;
}

static char* PutRounded(char* at, Rounded rounded) {
    char digit[SIGNIFICANT];
    for (int i = SIGNIFICANT - 1; i >= 0; --i, rounded.digits /= 10)
        digit[i] = (char)('0' + rounded.digits % 10);
    bool fixed = rounded.exponent >= -4 && rounded.exponent < SIGNIFICANT;
    // Trailing zeros go, but not those in front of the point.
    int keep = fixed && rounded.exponent > 0 ? rounded.exponent + 1 : 1;
    int n = SIGNIFICANT;
    while (n > keep && digit[n - 1] == '0') --n;
    return fixed ? PutFixed(at, digit, n, rounded.exponent)
                 : PutExponential(at, digit, n, rounded.exponent);
}

static char* PutWord(char* at, const char* word) {
    while (*word) *at++ = *word++;
    return at;
}

// Writes the text (at most FORMAT_G_MAX characters, no NUL) and returns its end.
static char* PutG(char* at, double value) {
    uint64_t bits;
    memcpy(&bits, &value, sizeof bits);
    int biased = (int)(bits >> 52 & 0x7ff);
    uint64_t fraction = bits & ((1ull << 52) - 1);
    if (biased == 0x7ff && fraction != 0) return PutWord(at, "nan");
    if (bits >> 63) *at++ = '-';
    if (biased == 0x7ff) return PutWord(at, "inf");
    if (biased == 0 && fraction == 0) return PutWord(at, "0");
    uint64_t m = biased != 0 ? fraction | 1ull << 52 : fraction;
    int e = (biased != 0 ? biased : 1) - 1075;
    Leading lead = LeadingDigits(ExactInteger(m, e));
    return PutRounded(at, RoundSignificant(lead, e < 0 ? -e : 0));
}

int FormatG(double value, char* out, int capacity) {
    char text[FORMAT_G_BYTES];
    int length = (int)(PutG(text, value) - text);
    if (length >= capacity) {
        if (capacity > 0) out[0] = 0;
        return -1;
    }
    memcpy(out, text, (size_t)length);
    out[length] = 0;
    return length;
}
