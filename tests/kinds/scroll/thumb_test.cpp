// Thumb arithmetic from range and view, one table for both bar types.
#include "testbed.h"
#include "toolkit/kinds/scroll/scroll.h"

#include <stdint.h>

namespace {

// One row of the thumb table. The same row runs on both bar types, so length is the size along the
// axis, whichever field that becomes.
struct ThumbCase {
    const char* name;
    int32_t length;                   // along the bar
    // Only exactly 1 gives a thumb: the rows with 2 and -1 expect none, unlike a hit test that
    // takes any non-zero value.
    int32_t enabled;
    // The ends of the range, and those of the view, may come in either order; reversed rows expect
    // the same thumb as ordered ones.
    int32_t range_from, range_to;
    int32_t view_from, view_to;
    // Offsets from the bar's leading edge, not client coordinates; trail is the last pixel of the
    // thumb, so its size is trail - lead + 1.
    ThumbGeometry want;
};

// Stands for no thumb. Its two zero offsets are never compared, because the check stops at shown.
constexpr ThumbGeometry EMPTY = {0, 0, 0};

// With travel T = length - 58 and the view clamped to the range, lead is 19 + T x (start - lo) /
// (hi - lo) and trail is 38 + T x (end - lo) / (hi - lo), both truncated. For length 158, T is
// 100, so a view of 250 to 500 in 0 to 1000 gives 19 + 25 = 44 and 38 + 50 = 88.
const ThumbCase kThumbCases[] = {
    {"worked example", 158, 1, 0, 1000, 250, 500, {1, 44, 88}},
    {"range reversed", 158, 1, 1000, 0, 250, 500, {1, 44, 88}},
    {"view reversed", 158, 1, 0, 1000, 500, 250, {1, 44, 88}},
    {"both reversed", 158, 1, 1000, 0, 500, 250, {1, 44, 88}},
    {"truncated thirds", 158, 1, 0, 3, 1, 2, {1, 19 + 33, 38 + 66}},
    {"negative range", 158, 1, -1000, 0, -750, -500, {1, 44, 88}},
    {"view at the low end", 158, 1, 0, 1000, 0, 500, {1, 19, 88}},
    {"view at the high end", 158, 1, 0, 1000, 500, 1000, {1, 69, 138}},
    {"zero-length view", 158, 1, 0, 1000, 300, 300, {1, 49, 68}},
    {"view partly below the range", 158, 1, 0, 1000, -50, 100, {1, 19, 48}},
    {"view partly above the range", 158, 1, 0, 1000, 900, 1200, {1, 109, 138}},
    {"view wholly above the range", 158, 1, 0, 1000, 2000, 3000, {1, 119, 138}},
    {"view wholly below the range", 158, 1, 0, 1000, -300, -100, {1, 19, 38}},
    {"equal range ends", 158, 1, 500, 500, 250, 500, EMPTY},
    {"equal range ends, view elsewhere", 158, 1, 7, 7, 0, 0, EMPTY},
    {"view covers the range", 158, 1, 0, 1000, 0, 1000, EMPTY},
    {"view beyond both ends", 158, 1, 0, 1000, -10, 2000, EMPTY},
    {"disabled", 158, 0, 0, 1000, 250, 500, EMPTY},
    {"enabled other than 1", 158, 2, 0, 1000, 250, 500, EMPTY},
    {"enabled negative", 158, -1, 0, 1000, 250, 500, EMPTY},
    {"58 long: no travel", 58, 1, 0, 1000, 250, 500, EMPTY},
    {"58 long, zero view", 58, 1, 0, 1000, 0, 0, EMPTY},
    {"59 long: one pixel of travel", 59, 1, 0, 1000, 250, 500, {1, 19, 38}},
    {"57 long: negative travel", 57, 1, 0, 1000, 250, 500, EMPTY},
    {"shorter than both arrows", 30, 1, 0, 1000, 250, 500, EMPTY},
    {"shorter than one arrow", 10, 1, 0, 1000, 0, 0, EMPTY},
    {"no length", 0, 1, 0, 1000, 250, 500, EMPTY},
    {"negative length", -40, 1, 0, 1000, 250, 500, EMPTY},
    // T x (start - lo) = 100 x 5e7 does not fit 32 bits.
    {"wide product", 158, 1, 0, 100000000, 50000000, 75000000, {1, 69, 113}},
    // hi - lo = 2^32 - 1 does not fit 32 bits either.
    {"widest range", 158, 1, INT32_MIN, INT32_MAX, 0, INT32_MAX, {1, 69, 138}},
    {"widest range reversed, all in view", 158, 1, INT32_MAX, INT32_MIN, INT32_MIN, INT32_MAX,
     EMPTY},
    {"long bar, wide range", 30000, 1, 0, INT32_MAX, INT32_MAX / 2, INT32_MAX,
     {1, 19 + 14970, 29980}},
};

Element MakeBar(int32_t type, const ThumbCase& c) {
    // The size across is deliberately long: only the length along the axis counts.
    bool horizontal = type == EL_HSCROLL;
    // The origin 3, 5 is non-zero so that offsets wrongly including the bar's position would fail
    // the table.
    Element bar = Make(type, c.enabled, 3, 5, horizontal ? c.length : 200,
                       horizontal ? 200 : c.length);
    bar.range_from = c.range_from;
    bar.range_to = c.range_to;
    bar.view_from = c.view_from;
    bar.view_to = c.view_to;
    return bar;
}

void CheckThumbTable(int32_t type) {
    for (const ThumbCase& c : kThumbCases) {
        Element bar = MakeBar(type, c);
        ThumbGeometry got = ComputeThumb(&bar);
        EXPECT_EQ(got.shown, c.want.shown) << c.name;
        // A hidden thumb has no offsets to check, and the bounds below would fail on a short bar.
        if (!c.want.shown) continue;
        EXPECT_EQ(got.lead, c.want.lead) << c.name;
        EXPECT_EQ(got.trail, c.want.trail) << c.name;
        // Both ends are drawn, hence the + 1: the zero-length view spans 49 to 68, which is 20
        // pixels.
        EXPECT_GE(got.trail - got.lead + 1, SCROLL_THUMB_MIN) << c.name;
        EXPECT_LE(got.trail, c.length - 20) << c.name << ": thumb leaves the track";
    }
}

TEST(ScrollThumb, VerticalTable) { CheckThumbTable(EL_VSCROLL); }
TEST(ScrollThumb, HorizontalTableMirrored) { CheckThumbTable(EL_HSCROLL); }

TEST(ScrollThumb, StateDoesNotMoveTheThumb) {
    // Covers each held part, nothing held, and the stray values 9 and -3.
    for (int32_t state : {0, 1, 2, 3, 4, 5, 9, -3}) {
        // Relies on the worked example staying first in the table, since 44 and 88 are written out
        // below.
        Element bar = MakeBar(EL_VSCROLL, kThumbCases[0]);
        bar.state = state;
        ThumbGeometry got = ComputeThumb(&bar);
        EXPECT_EQ(got.shown, 1) << "state " << state;
        EXPECT_EQ(got.lead, 44) << "state " << state;
        EXPECT_EQ(got.trail, 88) << "state " << state;
    }
}

}  // namespace
