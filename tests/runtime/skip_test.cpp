// The walk with and without passing over elements: for each element of a list
// that holds every type, a repaint clipped to what InvalidateElement asks for
// (and to two elements far apart, a region that is not its box) gives the same
// pixels, the same DC state, the same scroll bar records and the same hook calls.
#include "draw_testing.h"

#include <string.h>

namespace {

constexpr int WALK_WIDTH = 300, WALK_HEIGHT = 240;
// A window-table slot and a handle standing for the painted window.
constexpr int32_t WALK_SLOT = 7;
const HWND kWalkWindow = (HWND)(intptr_t)0x5150;
// Index of the groove box in the list.
constexpr int32_t WALK_FOCUS = 15;

int g_hook_calls;
void CountingHook(HDC dc, Element* e) {
    ++g_hook_calls;
    RECT r{e->x + 3, e->y + 3, e->x + 6, e->y + 6};
    FillRect(dc, &r, (HBRUSH)GetStockObject(BLACK_BRUSH));
}

Element Text(int32_t type, int32_t enabled, int32_t state, RECT r, const char* text) {
    Element e = Make(type, enabled, r.left, r.top, r.right, r.bottom);
    e.state = state;
    strcpy(e.text, text);
    return e;
}

// Every text element comes before the focused groove box and lies rows away from
// it, so when the box alone is repainted its dotted mark's gaps show whether the
// walk left the background mode as the skipped painters would have.
struct WalkList {
    Element e[20];
    int count;
};

WalkList BuildList() {
    WalkList l{};
    int n = 0;
    l.e[n++] = Make(EL_FRAME, 1, 0, 0, WALK_WIDTH, WALK_HEIGHT);
    l.e[n++] = Text(EL_LABEL, 1, 0, {4, 4, 120, 20}, "Grey text first");
    l.e[n++] = Text(EL_LABEL, 0, 1, {4, 26, 60, 20}, "A disabled label running out");
    l.e[n++] = Text(EL_LABEL, 1, 0, {130, 4, 40, 20}, "centred overrun");
    l.e[n++] = Make(EL_RIDGE_BOX, 0, 180, 4, 110, 40);
    l.e[n++] = Text(EL_PUSHBUTTON, 1, 0, {4, 52, 70, 22}, "Push");
    l.e[n++] = Text(EL_TOGGLEBUTTON, 1, 1, {80, 52, 70, 22}, "Down");
    l.e[n++] = Text(EL_CHECKBOX, 1, 1, {160, 52, 90, 8}, "Low box");
    l.e[n++] = Text(EL_RADIO, 1, 1, {160, 66, 90, 16}, "Radio");
    l.e[n++] = Make(EL_ARROW_UP, 1, 4, 84, 19, 19);
    l.e[n++] = Make(EL_VSCROLL, 1, 270, 84, 19, 120);
    l.e[n] = Make(EL_HSCROLL, 1, 30, 84, 200, 19);
    l.e[n].range_to = 100, l.e[n].view_from = 40, l.e[n++].view_to = 60;
    l.e[n++] = Make(EL_SUNKEN_PANEL, 1, 4, 110, 120, 40);
    l.e[n] = Make(EL_CUSTOM, 1, 130, 110, 40, 40);
    l.e[n++].paint_hook = CountingHook;
    l.e[n++] = Make(EL_RAISED_PANEL, 1, 180, 110, 60, 40);
    l.e[n++] = Make(EL_GROOVE_BOX, 0, 4, 160, 240, 40);  // the focus element
    l.e[n++] = Make(EL_SEPARATOR, 0, 4, 210, 240, 30);
    l.e[n++] = Make(EL_INERT_19, 1, 0, 0, 300, 240);
    l.e[n] = Make(EL_END, 0, 0, 0, 0, 0);
    l.count = n;
    l.e[10].range_to = 1000, l.e[10].view_from = 100, l.e[10].view_to = 300;
    return l;
}

struct WalkResult {
    int bk_mode;
    COLORREF text_colour;
    int hook_calls;
    int32_t skipped;
    int32_t aux[2][3];
};

class PaintWalkTest : public DrawTest {
public:
    DibCanvas other;
    void SetUp() override {
        DrawTest::SetUp();
        g_window_table[WALK_SLOT] = WindowSlot{kWalkWindow, WALK_FOCUS};
        DestroyDibCanvas(&canvas);
        ASSERT_TRUE(CreateDibCanvas(&canvas, WALK_WIDTH, WALK_HEIGHT, CANVAS_FILL));
        ASSERT_TRUE(CreateDibCanvas(&other, WALK_WIDTH, WALK_HEIGHT, CANVAS_FILL));
    }
    void TearDown() override {
        DeselectCacheObjects(other.dc);
        DestroyDibCanvas(&other);
        DeselectCacheObjects(canvas.dc);
        g_paint_skip = 1;
        DrawTest::TearDown();
    }
    // A fresh list painted into target, clipped to region, with or without the skip.
    WalkResult Paint(DibCanvas* target, HRGN region, int32_t skip) {
        for (int i = 0; i < target->width * target->height; ++i) target->bits[i] = 0x123456;
        WalkList list = BuildList();
        SelectClipRgn(target->dc, region);
        g_paint_skip = skip;
        g_hook_calls = 0;
        PaintWindowElements(kWalkWindow, target->dc, list.e);
        GdiFlush();
        WalkResult r{GetBkMode(target->dc), GetTextColor(target->dc), g_hook_calls,
                     g_paint_skipped, {}};
        for (int b = 0; b < 2; ++b) {
            const Element& bar = list.e[10 + b];
            r.aux[b][0] = bar.aux1, r.aux[b][1] = bar.aux2, r.aux[b][2] = bar.aux3;
        }
        SelectClipRgn(target->dc, nullptr);
        return r;
    }
    void ExpectSameBothWays(HRGN region, bool expect_skips) {
        WalkResult all = Paint(&other, region, 0);
        WalkResult skipping = Paint(&canvas, region, 1);
        EXPECT_TRUE(SameCanvas(other, canvas));
        EXPECT_EQ(skipping.bk_mode, all.bk_mode);
        EXPECT_EQ(skipping.text_colour, all.text_colour);
        EXPECT_EQ(skipping.hook_calls, 1) << "a paint hook is always called";
        EXPECT_EQ(all.hook_calls, 1);
        EXPECT_EQ(memcmp(skipping.aux, all.aux, sizeof all.aux), 0) << "scroll bar records";
        EXPECT_EQ(all.skipped, 0);
        if (expect_skips) {
            EXPECT_GT(skipping.skipped, 0);
        }
    }
};

// What InvalidateElement asks for: one more column and row than the element.
HRGN InvalidatedArea(const Element& e) {
    return CreateRectRgn(e.x, e.y, e.x + e.width + 1, e.y + e.height + 1);
}

TEST_F(PaintWalkTest, OneInvalidatedElementPaintsAsTheWholeList) {
    WalkList list = BuildList();
    for (int i = 1; i < list.count; ++i) {
        SCOPED_TRACE(testing::Message() << "element " << i << " type " << list.e[i].type);
        HRGN region = InvalidatedArea(list.e[i]);
        ExpectSameBothWays(region, true);
        DeleteObject(region);
    }
}

// Two elements far apart: the clip box spans most of the list, RectVisible
// decides for the elements between them.
TEST_F(PaintWalkTest, RegionOfTwoDistantElementsPaintsAsTheWholeList) {
    WalkList list = BuildList();
    const int pairs[][2] = {{1, 16}, {4, 12}, {2, 10}, {5, 15}};
    for (const auto& p : pairs) {
        SCOPED_TRACE(testing::Message() << "elements " << p[0] << " and " << p[1]);
        HRGN region = InvalidatedArea(list.e[p[0]]);
        HRGN second = InvalidatedArea(list.e[p[1]]);
        CombineRgn(region, region, second, RGN_OR);
        ExpectSameBothWays(region, true);
        DeleteObject(second);
        DeleteObject(region);
    }
}

// No clip at all: nothing lies outside, so nothing is passed over but what draws nothing.
TEST_F(PaintWalkTest, UnclippedPaintIsTheWholeList) {
    ExpectSameBothWays(nullptr, false);
    WalkResult r = Paint(&canvas, nullptr, 1);
    EXPECT_EQ(r.skipped, 2) << "the frame and the inert element only";
}

}  // namespace
