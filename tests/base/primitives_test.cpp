// Drawing primitives: pixel maps of lines, outlines, fills, the dither and the
// focus mark in a DIB section; text colours; repaint requests on a real window.
#include "draw_testing.h"

#include <algorithm>
#include <string.h>
#include <string>

namespace {

class PrimitivesTest : public DrawTest {};

// ---- lines ----------------------------------------------------------------------------------

struct LineCase {
    const char* name;
    // A lambda without captures converts to this plain pointer, so each row carries its own call.
    // It takes no canvas and draws into whatever session the test has started.
    void (*draw)();
    const char* picture;  // canvas from (0, 0); S = BTNSHADOW
};

// The DrawHLine and DrawVLine results fit a line towards the second end plus one that leaves out
// its last pixel. From 2 to 2 it runs towards 3 and sets pixel 2; from 6 to 2 it also runs towards
// 3 and sets 6, 5 and 4; from 3 to 2 it starts where it ends and sets nothing.
const LineCase kLineCases[] = {
    {"DrawHLine x1 = x2 sets one pixel", [] { DrawHLine(2, 2, 1, COLOR_BTNSHADOW); },
     "BBBBBBBB\n"
     "BBSBBBBB\n"
     "BBBBBBBB\n"},
    {"DrawHLine includes both ends", [] { DrawHLine(1, 5, 1, COLOR_BTNSHADOW); },
     "BBBBBBBB\n"
     "BSSSSSBB\n"
     "BBBBBBBB\n"},
    {"DrawHLine reversed runs from x1 down to x2 + 2", [] { DrawHLine(6, 2, 1, COLOR_BTNSHADOW); },
     "BBBBBBBB\n"
     "BBBBSSSB\n"
     "BBBBBBBB\n"},
    {"DrawHLine reversed by one sets nothing", [] { DrawHLine(3, 2, 1, COLOR_BTNSHADOW); },
     "BBBBBBBB\n"
     "BBBBBBBB\n"
     "BBBBBBBB\n"},
    {"DrawVLine takes the range first, the column third",
     [] { DrawVLine(0, 2, 3, COLOR_BTNSHADOW); },
     "BBBSBBBB\n"
     "BBBSBBBB\n"
     "BBBSBBBB\n"},
    {"DrawVLine reversed runs from y1 down to y2 + 2", [] { DrawVLine(3, 0, 1, COLOR_BTNSHADOW); },
     "BBBBBBBB\n"
     "BBBBBBBB\n"
     "BSBBBBBB\n"
     "BSBBBBBB\n"},
    {"DrawLine equal points sets nothing", [] { DrawLine(3, 1, 3, 1, COLOR_BTNSHADOW); },
     "BBBBBBBB\n"
     "BBBBBBBB\n"
     "BBBBBBBB\n"},
    {"DrawLine leaves out its end point", [] { DrawLine(1, 1, 5, 1, COLOR_BTNSHADOW); },
     "BBBBBBBB\n"
     "BSSSSBBB\n"
     "BBBBBBBB\n"},
    {"DrawLine backwards leaves out its end point", [] { DrawLine(5, 1, 1, 1, COLOR_BTNSHADOW); },
     "BBBBBBBB\n"
     "BBSSSSBB\n"
     "BBBBBBBB\n"},
    {"DrawOutline is closed with all four corners",
     [] { DrawOutline(1, 0, 5, 3, COLOR_BTNSHADOW); },
     "BSSSSSBB\n"
     "BSBBBSBB\n"
     "BSBBBSBB\n"
     "BSSSSSBB\n"
     "BBBBBBBB\n"},
    {"FillSysColor includes right and bottom", [] { FillSysColor(1, 1, 3, 2, COLOR_3DLIGHT); },
     "BBBBBBBB\n"
     "BLLLBBBB\n"
     "BLLLBBBB\n"
     "BBBBBBBB\n"},
    {"FillSysColor with right = left - 1 fills nothing",
     [] { FillSysColor(3, 1, 2, 3, COLOR_3DLIGHT); },
     "BBBBBBBB\n"
     "BBBBBBBB\n"
     "BBBBBBBB\n"
     "BBBBBBBB\n"},
    {"FillSysColor with bottom = top - 1 fills nothing",
     [] { FillSysColor(1, 2, 4, 1, COLOR_3DLIGHT); },
     "BBBBBBBB\n"
     "BBBBBBBB\n"
     "BBBBBBBB\n"},
    {"FillPattern with right = left - 1 fills nothing",
     [] { FillPattern(3, 1, 2, 3, Glyph(GLYPH_DITHER)); },
     "BBBBBBBB\n"
     "BBBBBBBB\n"
     "BBBBBBBB\n"
     "BBBBBBBB\n"},
};

TEST_F(PrimitivesTest, LinesAndFillsFollowTheirEndPointRules) {
    for (const LineCase& c : kLineCases) {
        SCOPED_TRACE(c.name);
        // The fixture's own canvas is replaced for each row, because Shows and PaintedPixels look
        // at that member and must not see the previous row's drawing.
        DestroyDibCanvas(&canvas);
        ASSERT_TRUE(CreateDibCanvas(&canvas, 8, 5, CANVAS_FILL));
        BeginPaintSession(nullptr, canvas.dc);
        c.draw();
        EXPECT_TRUE(Shows(0, 0, c.picture));
        const char* end = c.picture + strlen(c.picture);
        // Most pictures are shorter than the five canvas rows, so the picture alone would miss
        // drawing below it. Counting its marks closes that gap: the outline has 5 + 2 + 2 + 5 =
        // 14, and the whole canvas must hold just as many painted pixels.
        int drawn = (int)(std::count(c.picture, end, 'S') + std::count(c.picture, end, 'L'));
        EXPECT_EQ(PaintedPixels(), drawn) << "nothing beyond the picture";
    }
}

// A picture of the canvas's top-left area with `symbol` where inside(x, y) holds.
std::string PictureOf(int width, int height, char symbol, bool (*inside)(int x, int y)) {
    std::string p;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) p += inside(x, y) ? symbol : 'B';
        p += '\n';
    }
    return p;
}

TEST_F(PrimitivesTest, OutlineOfTenTwentyThirtyForty) {
    DrawOutline(10, 20, 30, 40, COLOR_BTNSHADOW);
    // At 33 x 43 the picture reaches two columns and two rows past the far corner (30, 40), so a
    // side drawn one pixel too far would show up.
    std::string want = PictureOf(33, 43, 'S', [](int x, int y) {
        bool rows = (y == 20 || y == 40) && x >= 10 && x <= 30;
        bool columns = (x == 10 || x == 30) && y >= 20 && y <= 40;
        return rows || columns;
    });
    EXPECT_TRUE(Shows(0, 0, want.c_str()));
}

TEST_F(PrimitivesTest, FillOfTenTwentyThirtyFortyIsTwentyOneSquare) {
    FillSysColor(10, 20, 30, 40, COLOR_3DLIGHT);
    std::string want = PictureOf(33, 43, 'L', [](int x, int y) {
        return x >= 10 && x <= 30 && y >= 20 && y <= 40;
    });
    EXPECT_TRUE(Shows(0, 0, want.c_str()));
    // Both ends count, so each side is 30 - 10 + 1 = 21 pixels long.
    EXPECT_EQ(PaintedPixels(), 21 * 21);
}

// The pattern is aligned to the client origin wherever the fill starts.
TEST_F(PrimitivesTest, DitherFollowsTheOriginAtOddAndEvenCorners) {
    // These rectangles include right and bottom, unlike the usual RECT. The corners (22, 1) and
    // (27, 4) have an odd sum and must start with face; a pattern aligned to the fill's own corner
    // would start with highlight there.
    const RECT fills[] = {{2, 2, 9, 6}, {13, 3, 18, 8}, {22, 1, 22, 1}, {27, 4, 35, 12}};
    for (const RECT& f : fills) FillPattern(f.left, f.top, f.right, f.bottom, Glyph(GLYPH_DITHER));
    int wrong = 0, inside = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 40; ++x) {
            COLORREF want = CANVAS_FILL;
            for (const RECT& f : fills)
                if (x >= f.left && x <= f.right && y >= f.top && y <= f.bottom) {
                    want = GetSysColor((x + y) % 2 == 0 ? COLOR_BTNHIGHLIGHT : COLOR_BTNFACE);
                    // Each fill adds its pixels here, and the four do not overlap. The total of 8
                    // * 5, 6 * 6, 1 and 9 * 9 shows that the loop really visited all of them.
                    ++inside;
                }
            wrong += At(x, y) != want;
        }
    EXPECT_EQ(inside, 40 + 36 + 1 + 81);
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(Shows(13, 3, "HFHFHF\nFHFHFH\n")) << "odd corner starts with highlight at 13+3";
}

// ---- focus mark -------------------------------------------------------------------------------

TEST_F(PrimitivesTest, FocusMarkLeavesOutTheBottomRightCorner) {
    DrawFocusMark(10, 20, 30, 40);
    ExpectFocusMark(this, 10, 20, 30, 40, false);
}

TEST_F(PrimitivesTest, FocusMarkGapsAreOpaqueUntilTheTextColourIsSet) {
    Element enabled = {};
    enabled.enabled = 1;
    DrawFocusMark(2, 2, 20, 10);
    int white = 0;
    // The top side is read from column 2 to 19, without the right corner, which makes 18 pixels. A
    // new DC has an opaque white background, and that is what fills the gaps between the dots.
    for (int x = 2; x < 20; ++x) white += At(x, 2) == RGB(255, 255, 255);
    EXPECT_GT(white, 0) << "gaps in the DC's background colour";
    SetElementTextColour(&enabled);
    // The second mark has the size of the first and lies 28 columns further on, so the gaps of
    // both can be compared by number.
    DrawFocusMark(30, 2, 48, 10);
    int kept = 0, text = 0;
    for (int x = 30; x < 48; ++x) {
        kept += At(x, 2) == CANVAS_FILL;
        text += At(x, 2) == GetSysColor(COLOR_WINDOWTEXT);
    }
    EXPECT_EQ(kept, white) << "the same gaps, now transparent";
    // Every one of the 18 pixels must be either untouched canvas or text colour; a gap still
    // filled with white would make the sum too small.
    EXPECT_EQ(kept + text, 18);
}

TEST_F(PrimitivesTest, TextColourByEnabledFlag) {
    const struct {
        // The flag is compared with 1 and not tested for being nonzero, which is why 2 and -1 are
        // expected to give grey text.
        int32_t enabled;
        int colour;
    } cases[] = {
        {1, COLOR_WINDOWTEXT}, {0, COLOR_GRAYTEXT}, {2, COLOR_GRAYTEXT}, {-1, COLOR_GRAYTEXT},
    };
    for (const auto& c : cases) {
        Element e = {};
        e.enabled = c.enabled;
        // The mode is set back to opaque before each case, so that a transparent mode left by the
        // case before cannot satisfy the check.
        SetBkMode(canvas.dc, OPAQUE);
        SetElementTextColour(&e);
        EXPECT_EQ(GetBkMode(canvas.dc), TRANSPARENT) << "enabled " << c.enabled;
        EXPECT_EQ(GetTextColor(canvas.dc), GetSysColor(c.colour)) << "enabled " << c.enabled;
    }
}

// ---- repaint requests --------------------------------------------------------------------------

TEST(RepaintRequest, InvalidateElementAddsAColumnAndARowAndDoesNotErase) {
    TestWindow w;
    ASSERT_TRUE(w.Create(160, 60, nullptr));
    Element panel = {};
    panel.type = EL_SUNKEN_PANEL;
    panel.x = 0;
    panel.y = 5;
    panel.width = 140;
    panel.height = 25;
    InvalidateElement(w.hwnd, &panel);
    RECT r = {};
    // The FALSE asks for the rectangle without erasing, so the query does not itself cause the
    // erase that is counted below.
    ASSERT_TRUE(GetUpdateRect(w.hwnd, &r, FALSE));
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 5);
    EXPECT_EQ(r.right, 141) << "columns 0 to 140";
    EXPECT_EQ(r.bottom, 31) << "rows 5 to 30";
    UpdateWindow(w.hwnd);
    EXPECT_EQ(w.paint_count, 1);
    // The element paints over its own area, and the request asks for no erase; the count staying
    // at zero shows that the background was not drawn in between.
    EXPECT_EQ(w.erase_count, 0);

    // The area is relative to the element at (0, 5), and its right and bottom are left out: 5 + 3
    // gives top 8 and 5 + 12 gives bottom 17. No extra column or row is added here, unlike in
    // InvalidateElement.
    InvalidateElementArea(w.hwnd, &panel, 2, 3, 10, 12);
    ASSERT_TRUE(GetUpdateRect(w.hwnd, &r, FALSE));
    EXPECT_EQ(r.left, 2);
    EXPECT_EQ(r.top, 8);
    EXPECT_EQ(r.right, 10);
    EXPECT_EQ(r.bottom, 17);
    UpdateWindow(w.hwnd);
    EXPECT_EQ(w.erase_count, 1) << "the area is erased";
    w.Destroy();
}

}  // namespace
