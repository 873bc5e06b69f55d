// The box each element type can paint into: a table of cases with boxes worked
// out by hand for a fixed font cell, and the same cases painted for real into a
// DIB section, where no pixel may change outside the box.
#include "draw_testing.h"

#include <string.h>

namespace {

// The cell the hand-worked boxes use: 16 columns per byte at most, 16 rows, no overhang.
constexpr TextCell kCell{16, 16, 0};
// Where the real-paint check moves each case so that its box lies on the canvas.
constexpr int32_t SHIFT_X = 250, SHIFT_Y = 120;
constexpr int CHECK_WIDTH = 640, CHECK_HEIGHT = 300;

void Hook(HDC, Element*) {}

struct BoxCase {
    const char* name;
    Element element;
    int32_t focus;
    int32_t reach;
    PaintBox box;  // inclusive; only for REACH_BOX
};

Element With(Element e, int32_t state, const char* text, PaintHook hook = nullptr) {
    e.state = state;
    strcpy(e.text, text);
    e.paint_hook = hook;
    return e;
}

Element Bar(int32_t type, int32_t x, int32_t y, int32_t w, int32_t h) {
    Element e = Make(type, 1, x, y, w, h);
    e.range_from = 0, e.range_to = 1000, e.view_from = 250, e.view_to = 500;
    return e;
}

constexpr int32_t kBig = (1 << 27) - 1;

const BoxCase kCases[] = {
    // Labels: the fill, the text run over the edges, the centred focus mark.
    {"label, short centred text", With(Make(EL_LABEL, 1, 10, 20, 60, 20), 0, "ab"), 0,
     REACH_BOX, {7, 19, 71, 39}},
    {"label, left text running out, focused", With(Make(EL_LABEL, 1, 10, 20, 40, 20), 1,
     "abcdefghij"), 1, REACH_BOX, {-14, 18, 186, 39}},
    {"label, empty text, focused: the small mark", With(Make(EL_LABEL, 1, 0, 0, 20, 20), 0, ""),
     1, REACH_BOX, {0, -2, 19, 19}},
    {"label, negative width", With(Make(EL_LABEL, 1, 50, 50, -30, 10), 0, "abc"), 0,
     REACH_BOX, {-6, 44, 74, 64}},
    {"label lower than its text", With(Make(EL_LABEL, 0, 0, 100, 30, 4), 0, "Hg"), 0,
     REACH_BOX, {-18, 91, 46, 111}},
    // Panels and boxes: their rectangle; a paint hook makes the reach unknown.
    {"sunken panel, focused", Make(EL_SUNKEN_PANEL, 1, 0, 5, 140, 25), 1, REACH_BOX,
     {0, 5, 139, 29}},
    {"sunken panel with a hook", With(Make(EL_SUNKEN_PANEL, 1, 0, 5, 140, 25), 0, "", Hook), 0,
     REACH_ANYWHERE, {}},
    {"raised panel 1 x 1: lines pass its edges", Make(EL_RAISED_PANEL, 1, 10, 10, 1, 1), 0,
     REACH_BOX, {7, 7, 13, 13}},
    {"raised panel with a hook", With(Make(EL_RAISED_PANEL, 1, 0, 0, 9, 9), 0, "", Hook), 0,
     REACH_ANYWHERE, {}},
    {"custom element without hook", Make(EL_CUSTOM, 1, 0, 0, 20, 10), 0, REACH_NONE, {}},
    {"custom element without hook, focused", Make(EL_CUSTOM, 1, 0, 0, 20, 10), 1, REACH_BOX,
     {2, 2, 17, 7}},
    {"custom element with a hook", With(Make(EL_CUSTOM, 1, 0, 0, 20, 10), 0, "", Hook), 0,
     REACH_ANYWHERE, {}},
    {"ridge box", Make(EL_RIDGE_BOX, 0, 4, 4, 224, 96), 0, REACH_BOX, {4, 4, 227, 99}},
    {"groove box 3 x 3, focused", Make(EL_GROOVE_BOX, 0, 10, 10, 3, 3), 1, REACH_BOX,
     {7, 7, 15, 15}},
    // Buttons: the caption runs over both edges, one pixel lower right when pressed.
    {"push button up, focused", With(Make(EL_PUSHBUTTON, 1, 20, 20, 40, 20), 0, "abcdef"), 1,
     REACH_BOX, {-25, 18, 103, 39}},
    {"push button down, focused", With(Make(EL_PUSHBUTTON, 1, 20, 20, 40, 20), 1, "abcdef"), 1,
     REACH_BOX, {-24, 18, 104, 40}},
    {"toggle button down", With(Make(EL_TOGGLEBUTTON, 1, 20, 20, 40, 20), 1, "abcdef"), 0,
     REACH_BOX, {-24, 20, 104, 40}},
    // Check boxes and radio buttons: a glyph that can reach above and below.
    {"check box lower than its glyph, focused", With(Make(EL_CHECKBOX, 1, 10, 50, 80, 4), 1,
     "ab"), 1, REACH_BOX, {10, 40, 78, 61}},
    {"radio button without text, the flag ignored", With(Make(EL_RADIO, 0, 0, 0, 60, 12), 1,
     ""), 1, REACH_BOX, {0, -1, 12, 11}},
    // Scroll bars: 19 across whatever the record says, both arrows at any length.
    {"vertical bar 158 long", Bar(EL_VSCROLL, 0, 0, 19, 158), 0, REACH_BOX, {0, 0, 18, 157}},
    {"vertical bar 10 long", Bar(EL_VSCROLL, 5, 5, 19, 10), 0, REACH_BOX, {5, -4, 23, 23}},
    {"horizontal bar 40 high", Bar(EL_HSCROLL, 10, 100, 100, 40), 0, REACH_BOX,
     {10, 100, 109, 118}},
    {"arrow 5 x 5: the glyph is 19 x 19", Make(EL_ARROW_RIGHT, 1, 0, 0, 5, 5), 0, REACH_BOX,
     {0, 0, 18, 18}},
    // Separators: two rows along the top, whatever the height.
    {"separator 224 x 2", Make(EL_SEPARATOR, 0, 4, 106, 224, 2), 0, REACH_BOX,
     {4, 106, 227, 107}},
    {"separator 4 wide", Make(EL_SEPARATOR, 0, 10, 10, 4, 50), 0, REACH_BOX, {7, 7, 16, 14}},
    // Nothing painted.
    {"frame", Make(EL_FRAME, 1, 0, 0, 150, 115), 1, REACH_NONE, {}},
    {"inert element", Make(EL_INERT_20, 1, 0, 0, 50, 50), 0, REACH_NONE, {}},
    {"type code 30", Make(30, 1, 0, 0, 50, 50), 0, REACH_NONE, {}},
    // Coordinates past GDI's range, or sums past 32 bits: always painted.
    {"label whose right edge passes 32 bits", Make(EL_LABEL, 1, INT32_MAX - 10, 0, 100, 10), 0,
     REACH_ANYWHERE, {}},
    {"label at 2^27", Make(EL_LABEL, 1, 1 << 27, 0, 10, 10), 0, REACH_ANYWHERE, {}},
    {"panel of width INT32_MIN", Make(EL_SUNKEN_PANEL, 1, 0, 0, INT32_MIN, 10), 0,
     REACH_ANYWHERE, {}},
    {"scroll bar of height INT32_MAX", Bar(EL_VSCROLL, 0, 0, 19, INT32_MAX), 0, REACH_ANYWHERE,
     {}},
    {"label just inside the range: exact 64-bit sums", Make(EL_LABEL, 1, kBig, 0, kBig, 10), 0,
     REACH_BOX, {kBig, 0, 2 * (int64_t)kBig - 1, 9}},
};

::testing::AssertionResult SameBox(const PaintBox& wanted, const PaintBox& found) {
    if (wanted.left == found.left && wanted.top == found.top && wanted.right == found.right &&
        wanted.bottom == found.bottom)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "wanted " << wanted.left << "," << wanted.top << " .. " << wanted.right << ","
           << wanted.bottom << " found " << found.left << "," << found.top << " .. "
           << found.right << "," << found.bottom;
}

class PaintBoxTest : public DrawTest {};

TEST_F(PaintBoxTest, BoxOfEachTypeFromTable) {
    g_char_width = 8, g_char_height = 16;
    for (const BoxCase& c : kCases) {
        SCOPED_TRACE(c.name);
        ElementReach reach = ElementPaintReach(&c.element, c.focus, kCell);
        EXPECT_EQ(reach.reach, c.reach);
        if (c.reach == REACH_BOX) {
            EXPECT_TRUE(SameBox(c.box, reach.box));
        }
    }
}

// Every pixel a painter changes lies in the box computed with the paint font's real
// metrics; a painter whose reach is none changes nothing.
TEST_F(PaintBoxTest, PaintersStayInsideTheirBoxes) {
    DestroyDibCanvas(&canvas);
    ASSERT_TRUE(CreateDibCanvas(&canvas, CHECK_WIDTH, CHECK_HEIGHT, CANVAS_FILL));
    BeginPaintSession(nullptr, canvas.dc);
    TEXTMETRICA metrics;
    ASSERT_TRUE(GetTextMetricsA(canvas.dc, &metrics));
    TextCell cell{metrics.tmMaxCharWidth, metrics.tmHeight, metrics.tmOverhang};
    for (const BoxCase& c : kCases) {
        if (c.reach == REACH_ANYWHERE || c.element.x > CHECK_WIDTH) continue;
        SCOPED_TRACE(c.name);
        Element e = c.element;
        e.x += SHIFT_X, e.y += SHIFT_Y;
        for (int i = 0; i < CHECK_WIDTH * CHECK_HEIGHT; ++i) canvas.bits[i] = 0x123456;
        ElementReach reach = ElementPaintReach(&e, c.focus, cell);
        ASSERT_EQ(reach.reach, c.reach);
        PaintElement(&e, c.focus);
        GdiFlush();
        int painted = 0, outside = 0;
        for (int y = 0; y < CHECK_HEIGHT; ++y)
            for (int x = 0; x < CHECK_WIDTH; ++x) {
                if (canvas.Pixel(x, y) == CANVAS_FILL) continue;
                ++painted;
                outside += !(x >= reach.box.left && x <= reach.box.right &&
                             y >= reach.box.top && y <= reach.box.bottom);
            }
        EXPECT_EQ(outside, 0) << painted << " pixels painted";
        if (c.reach == REACH_NONE) {
            EXPECT_EQ(painted, 0);
        } else {
            EXPECT_GT(painted, 0) << "a case that paints nothing checks nothing";
        }
    }
}

TEST(PaintBoxClip, BoxesMeetAndClampLikeInclusiveRectangles) {
    const RECT area{10, 20, 30, 40};  // columns 10 to 29, rows 20 to 39
    struct {
        PaintBox box;
        bool meets;
        RECT clamped;
    } cases[] = {
        {{0, 0, 9, 100}, false, {}},             // ends one column short
        {{0, 0, 10, 100}, true, {10, 20, 11, 40}},
        {{29, 39, 500, 500}, true, {29, 39, 30, 40}},
        {{30, 0, 40, 100}, false, {}},           // starts at the excluded right
        {{0, 40, 100, 50}, false, {}},           // starts at the excluded bottom
        {{INT64_MIN / 2, INT64_MIN / 2, INT64_MAX / 2, INT64_MAX / 2}, true, {10, 20, 30, 40}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BoxMeetsRect(c.box, area), c.meets) << c.box.left << "," << c.box.top;
        if (!c.meets) continue;
        RECT r = ClampBoxTo(c.box, area);
        EXPECT_TRUE(EqualRect(&r, &c.clamped)) << r.left << "," << r.top << " " << r.right
                                               << "," << r.bottom;
    }
}

}  // namespace
