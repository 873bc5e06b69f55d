// Scroll bar pictures read back from a DIB section: arrows, dithered and held
// track, the raised thumb, the empty look, and what the painters leave in aux1
// to aux3. Pictures use the system legend plus '-' for untouched background.
#include "testbed.h"
#include "toolkit/runtime/runtime.h"
#include "toolkit/kinds/scroll/scroll.h"

#include <string.h>
#include <string>
#include <vector>

namespace {

// Canvas colour no system colour takes, so untouched pixels show as '-'.
constexpr COLORREF BACKGROUND = RGB(255, 0, 255);

PictureLegend ScrollLegend() {
    static PictureColour colours[16];
    int n = 0;
    for (const PictureColour* c = SystemLegend().colours; c->symbol && n < 14; ++c)
        colours[n++] = *c;
    colours[n++] = {'-', -1, BACKGROUND};
    colours[n] = {0, 0, 0};
    return PictureLegend{colours};
}

typedef std::vector<std::string> Rows;

std::string Join(const Rows& rows) {
    std::string out;
    for (const std::string& r : rows) out += r + "\n";
    return out;
}

Rows Append(Rows a, const Rows& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Every row followed by `tail`, e.g. the untouched column beside a bar.
Rows WithTail(Rows rows, const std::string& tail) {
    for (std::string& r : rows) r += tail;
    return rows;
}

Rows Solid(char symbol, int width, int height) { return Rows(height, std::string(width, symbol)); }

// The dither is aligned to the DC origin: highlight where X + Y is even.
Rows Dither(int x0, int y0, int width, int height) {
    Rows rows;
    for (int y = y0; y < y0 + height; ++y) {
        std::string r;
        for (int x = x0; x < x0 + width; ++x) r += (x + y) % 2 == 0 ? 'H' : 'F';
        rows.push_back(r);
    }
    return rows;
}

// The thumb's raised box: top and left highlight, bottom and right dark shadow
// (taking the top-right and bottom-left corners), inner bottom and right shadow.
Rows RaisedBox(int width, int height) {
    Rows rows;
    rows.push_back(std::string(width - 1, 'H') + "D");
    for (int i = 1; i < height - 2; ++i)
        rows.push_back("H" + std::string(width - 3, 'F') + "SD");
    rows.push_back("H" + std::string(width - 2, 'S') + "D");
    rows.push_back(std::string(width, 'D'));
    return rows;
}

enum ArrowDirection { ARROW_UP, ARROW_DOWN, ARROW_RIGHT, ARROW_LEFT };
enum ArrowLook { LOOK_NORMAL, LOOK_PRESSED, LOOK_GREY };

struct TriangleRow {
    int row, first, last;
};
struct Triangle {
    int count;
    TriangleRow rows[9];
};
// Triangle pixels of the normal and grey arrow glyphs.
const Triangle kTriangles[4] = {
    {5, {{7, 9, 9}, {8, 8, 10}, {9, 7, 11}, {10, 6, 12}, {11, 5, 13}}},
    {5, {{7, 5, 13}, {8, 6, 12}, {9, 7, 11}, {10, 8, 10}, {11, 9, 9}}},
    {9, {{5, 7, 7}, {6, 7, 8}, {7, 7, 9}, {8, 7, 10}, {9, 7, 11},
         {10, 7, 10}, {11, 7, 9}, {12, 7, 8}, {13, 7, 7}}},
    {9, {{5, 11, 11}, {6, 10, 11}, {7, 9, 11}, {8, 8, 11}, {9, 7, 11},
         {10, 8, 11}, {11, 9, 11}, {12, 10, 11}, {13, 11, 11}}},
};

// A 19 x 19 arrow glyph as the screen shows it.
Rows Arrow(ArrowDirection direction, ArrowLook look) {
    Rows rows;
    if (look == LOOK_PRESSED) {
        rows = Rows(19, "S" + std::string(17, 'F') + "S");
        rows[0] = rows[18] = std::string(19, 'S');
    } else {
        rows = Rows(19, "LH" + std::string(15, 'F') + "SD");
        rows[0] = std::string(18, 'L') + "D";
        rows[1] = "L" + std::string(16, 'H') + "SD";
        rows[17] = "L" + std::string(17, 'S') + "D";
        rows[18] = std::string(19, 'D');
    }
    int shift = look == LOOK_PRESSED ? 1 : 0;
    char ink = look == LOOK_GREY ? 'S' : 'T';
    const Triangle& t = kTriangles[direction];
    for (int i = 0; i < t.count; ++i)
        for (int c = t.rows[i].first; c <= t.rows[i].last; ++c)
            rows[t.rows[i].row + shift][c + shift] = ink;
    return rows;
}

Rows Slice(const Rows& rows, int first, int count) {
    return Rows(rows.begin() + first, rows.begin() + first + count);
}

// ---- the fixture ---------------------------------------------------------------------

Element VerticalBar(int32_t x, int32_t y, int32_t height) {
    Element bar = Make(EL_VSCROLL, 1, x, y, SCROLL_BAR_THICKNESS, height);
    bar.range_from = 0;
    bar.range_to = 1000;
    bar.view_from = 250;
    bar.view_to = 500;
    return bar;
}

// The same bar turned horizontal: along and across swapped.
Element Turned(Element bar) {
    bar.type = EL_HSCROLL;
    int32_t t = bar.x;
    bar.x = bar.y;
    bar.y = t;
    t = bar.width;
    bar.width = bar.height;
    bar.height = t;
    return bar;
}

class ScrollPaint : public ::testing::Test {
protected:
    DibCanvas canvas;
    void SetUp() override {
        BuildGlyphPalettes();
        EmptyGdiCaches(0);
        GetFont(8, 16, 100, 0, 0);
        ASSERT_TRUE(CreateDibCanvas(&canvas, 48, 180, BACKGROUND));
    }
    void TearDown() override { DestroyDibCanvas(&canvas); }

    void PaintInto(DibCanvas* target, Element* bar) {
        BeginPaintSession(nullptr, target->dc);
        if (bar->type == EL_HSCROLL)
            PaintHScrollBar(bar);
        else
            PaintVScrollBar(bar);
        EndPaintSession();
        GdiFlush();
    }
    void Paint(Element* bar) { PaintInto(&canvas, bar); }
    ::testing::AssertionResult Shows(int x, int y, const Rows& rows) {
        return PictureMatches(canvas, x, y, Join(rows).c_str(), ScrollLegend());
    }
    // Nothing drawn in the rectangle.
    ::testing::AssertionResult Untouched(int x, int y, int width, int height) {
        return Shows(x, y, Solid('-', width, height));
    }
};

// Canvases equal pixel for pixel, b read transposed when asked.
::testing::AssertionResult SameCanvas(const DibCanvas& a, const DibCanvas& b, bool transposed) {
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            COLORREF want = a.Pixel(x, y);
            COLORREF got = transposed ? b.Pixel(y, x) : b.Pixel(x, y);
            if (want != got)
                return ::testing::AssertionFailure()
                       << "first difference at (" << x << "," << y << ")"
                       << (transposed ? " (read transposed)" : "") << ": " << std::hex << want
                       << " against " << got;
        }
    return ::testing::AssertionSuccess();
}

// ---- the normal look -------------------------------------------------------------------

TEST_F(ScrollPaint, WorkedExample) {
    Element bar = VerticalBar(0, 0, 158);
    Paint(&bar);
    EXPECT_EQ(bar.aux1, 1);
    EXPECT_EQ(bar.aux2, 44);
    EXPECT_EQ(bar.aux3, 88);
    EXPECT_TRUE(Shows(0, 0, Arrow(ARROW_UP, LOOK_NORMAL)));
    EXPECT_TRUE(Shows(0, 139, Arrow(ARROW_DOWN, LOOK_NORMAL)));
    // The track's first rows under the arrow, and its last above the other.
    EXPECT_TRUE(Shows(0, 17, Append(Slice(Arrow(ARROW_UP, LOOK_NORMAL), 17, 2), Dither(0, 19, 19, 2))));
    EXPECT_TRUE(Shows(0, 137, Append(Dither(0, 137, 19, 2), Slice(Arrow(ARROW_DOWN, LOOK_NORMAL), 0, 2))));
    // The thumb on rows 44 to 88 with the track on either side.
    Rows thumb = Append(Append(Dither(0, 42, 19, 2), RaisedBox(19, 45)), Dither(0, 89, 19, 2));
    EXPECT_TRUE(Shows(0, 42, WithTail(thumb, "-")));
    // Nothing beside or below the bar.
    EXPECT_TRUE(Untouched(19, 0, canvas.width - 19, canvas.height));
    EXPECT_TRUE(Untouched(0, 158, 19, canvas.height - 158));
}

TEST_F(ScrollPaint, DrawnAtItsPosition) {
    Element bar = VerticalBar(7, 11, 158);
    Paint(&bar);
    EXPECT_EQ(bar.aux2, 44) << "offsets are measured from the bar's top";
    EXPECT_EQ(bar.aux3, 88);
    EXPECT_TRUE(Shows(7, 11, Arrow(ARROW_UP, LOOK_NORMAL)));
    EXPECT_TRUE(Shows(7, 11 + 139, Arrow(ARROW_DOWN, LOOK_NORMAL)));
    // The dither keeps to the DC origin, not to the bar's corner.
    Rows thumb = Append(Append(Dither(7, 53, 19, 2), RaisedBox(19, 45)), Dither(7, 100, 19, 2));
    EXPECT_TRUE(Shows(7, 53, WithTail(thumb, "-")));
    EXPECT_TRUE(Untouched(0, 0, 7, canvas.height));
    EXPECT_TRUE(Untouched(7, 0, 19, 11));
}

struct HeldCase {
    int32_t state;
    ArrowLook first, second;
    char before, after;   // track areas: 'd' dither, 'D' solid dark shadow
};

const HeldCase kHeldCases[] = {
    {0, LOOK_NORMAL, LOOK_NORMAL, 'd', 'd'},
    {1, LOOK_PRESSED, LOOK_NORMAL, 'd', 'd'},
    {2, LOOK_NORMAL, LOOK_NORMAL, 'D', 'd'},
    {3, LOOK_NORMAL, LOOK_NORMAL, 'd', 'd'},
    {4, LOOK_NORMAL, LOOK_NORMAL, 'd', 'D'},
    {5, LOOK_NORMAL, LOOK_PRESSED, 'd', 'd'},
    {6, LOOK_NORMAL, LOOK_NORMAL, 'd', 'd'},
    {-1, LOOK_NORMAL, LOOK_NORMAL, 'd', 'd'},
};

Rows Track(char kind, int y0, int height) {
    return kind == 'D' ? Solid('D', 19, height) : Dither(0, y0, 19, height);
}

// The part held shows; the thumb's box looks the same held or not.
TEST_F(ScrollPaint, HeldParts) {
    for (const HeldCase& c : kHeldCases) {
        SCOPED_TRACE(::testing::Message() << "state " << c.state);
        DestroyDibCanvas(&canvas);
        ASSERT_TRUE(CreateDibCanvas(&canvas, 20, 160, BACKGROUND));
        Element bar = VerticalBar(0, 0, 158);
        bar.state = c.state;
        Paint(&bar);
        EXPECT_EQ(bar.state, c.state) << "the painter changes no state";
        Rows whole = Arrow(ARROW_UP, c.first);
        whole = Append(whole, Track(c.before, 19, 25));
        whole = Append(whole, RaisedBox(19, 45));
        whole = Append(whole, Track(c.after, 89, 50));
        whole = Append(whole, Arrow(ARROW_DOWN, c.second));
        EXPECT_TRUE(Shows(0, 0, WithTail(whole, "-")));
        EXPECT_EQ(bar.aux1, 1);
        EXPECT_EQ(bar.aux2, 44);
        EXPECT_EQ(bar.aux3, 88);
    }
}

// Ends given in either order draw the same.
TEST_F(ScrollPaint, ReversedEndsDrawTheSame) {
    Element in_order = VerticalBar(0, 0, 158);
    Paint(&in_order);
    const Element variants[] = {
        [] { Element b = VerticalBar(0, 0, 158); b.range_from = 1000; b.range_to = 0; return b; }(),
        [] { Element b = VerticalBar(0, 0, 158); b.view_from = 500; b.view_to = 250; return b; }(),
        [] { Element b = VerticalBar(0, 0, 158); b.range_from = 1000; b.range_to = 0;
             b.view_from = 500; b.view_to = 250; return b; }(),
    };
    for (Element bar : variants) {
        DibCanvas other;
        ASSERT_TRUE(CreateDibCanvas(&other, canvas.width, canvas.height, BACKGROUND));
        PaintInto(&other, &bar);
        EXPECT_TRUE(SameCanvas(canvas, other, false))
            << "range " << bar.range_from << ".." << bar.range_to << " view " << bar.view_from
            << ".." << bar.view_to;
        EXPECT_EQ(bar.aux2, in_order.aux2);
        EXPECT_EQ(bar.aux3, in_order.aux3);
        DestroyDibCanvas(&other);
    }
}

struct ThumbPlaceCase {
    const char* name;
    int32_t view_from, view_to;
    int32_t lead, trail;   // rows of the thumb's box
};

const ThumbPlaceCase kThumbPlaces[] = {
    {"zero-length view: the least thumb", 300, 300, 49, 68},
    {"view at the low end: no track before", 0, 500, 19, 88},
    {"view at the high end: no track after", 500, 1000, 69, 138},
    {"view partly below the range", -50, 100, 19, 48},
    {"view wholly above the range: clamped to its end", 2000, 3000, 119, 138},
    {"view wholly below the range: clamped to its start", -300, -100, 19, 38},
};

TEST_F(ScrollPaint, ThumbPlaces) {
    for (const ThumbPlaceCase& c : kThumbPlaces) {
        SCOPED_TRACE(c.name);
        DestroyDibCanvas(&canvas);
        ASSERT_TRUE(CreateDibCanvas(&canvas, 20, 180, BACKGROUND));
        Element bar = VerticalBar(0, 0, 158);
        bar.view_from = c.view_from;
        bar.view_to = c.view_to;
        Paint(&bar);
        EXPECT_EQ(bar.aux1, 1);
        EXPECT_EQ(bar.aux2, c.lead);
        EXPECT_EQ(bar.aux3, c.trail);
        Rows whole = Arrow(ARROW_UP, LOOK_NORMAL);
        whole = Append(whole, Dither(0, 19, 19, c.lead - 19));
        whole = Append(whole, RaisedBox(19, c.trail - c.lead + 1));
        whole = Append(whole, Dither(0, c.trail + 1, 19, 138 - c.trail));
        whole = Append(whole, Arrow(ARROW_DOWN, LOOK_NORMAL));
        EXPECT_TRUE(Shows(0, 0, WithTail(whole, "-")));
        EXPECT_TRUE(Untouched(0, 158, 20, 22));
    }
}

// Range times view offset overflows 32 bits here; the thumb still lands in the middle.
TEST_F(ScrollPaint, WideRangeArithmetic) {
    Element bar = VerticalBar(0, 0, 158);
    bar.range_to = 100000000;
    bar.view_from = 50000000;
    bar.view_to = 75000000;
    Paint(&bar);
    EXPECT_EQ(bar.aux1, 1);
    EXPECT_EQ(bar.aux2, 69);
    EXPECT_EQ(bar.aux3, 113);
    EXPECT_TRUE(Shows(0, 68, Append(Dither(0, 68, 19, 1), Slice(RaisedBox(19, 45), 0, 2))));
}

// A vertical bar is 19 wide whatever its record says.
TEST_F(ScrollPaint, WideRecordDrawnNineteenWide) {
    Element bar = VerticalBar(0, 0, 158);
    bar.width = 40;
    Paint(&bar);
    EXPECT_TRUE(Shows(0, 44, Slice(RaisedBox(19, 45), 0, 1)));
    EXPECT_TRUE(Untouched(19, 0, 40 - 19, 158));
}

// ---- the empty look ---------------------------------------------------------------------

struct EmptyCase {
    const char* name;
    void (*adjust)(Element*);
};

const EmptyCase kEmptyCases[] = {
    {"equal range ends", [](Element* b) { b->range_from = b->range_to = 400; }},
    {"equal range ends, arrow held", [](Element* b) { b->range_to = 0; b->state = 1; }},
    {"view covers the range", [](Element* b) { b->view_from = 0; b->view_to = 1000; }},
    {"view beyond both ends", [](Element* b) { b->view_from = 1200; b->view_to = -5; }},
    {"disabled", [](Element* b) { b->enabled = 0; }},
    {"disabled, track held", [](Element* b) { b->enabled = 0; b->state = 2; }},
    {"enabled 2", [](Element* b) { b->enabled = 2; b->state = 5; }},
};

Rows EmptyLook(int length) {
    Rows whole = Arrow(ARROW_UP, LOOK_GREY);
    whole = Append(whole, Dither(0, 19, 19, length - 38));
    return Append(whole, Arrow(ARROW_DOWN, LOOK_GREY));
}

TEST_F(ScrollPaint, EmptyLook) {
    for (const EmptyCase& c : kEmptyCases) {
        SCOPED_TRACE(c.name);
        DestroyDibCanvas(&canvas);
        ASSERT_TRUE(CreateDibCanvas(&canvas, 20, 160, BACKGROUND));
        Element bar = VerticalBar(0, 0, 158);
        bar.aux1 = 1;
        bar.aux2 = 7;   // whatever the last thumb left
        bar.aux3 = 9;
        c.adjust(&bar);
        int32_t state = bar.state;
        Paint(&bar);
        EXPECT_EQ(bar.aux1, 0);
        EXPECT_EQ(bar.aux2, 7);
        EXPECT_EQ(bar.aux3, 9);
        EXPECT_EQ(bar.state, state);
        EXPECT_TRUE(Shows(0, 0, WithTail(EmptyLook(158), "-")));
    }
}

// 58 pixels leave no travel: the thumb would always fill the track.
TEST_F(ScrollPaint, FiftyEightPixelBar) {
    Element bar = VerticalBar(0, 0, 58);
    bar.view_from = bar.view_to = 0;
    Paint(&bar);
    EXPECT_EQ(bar.aux1, 0);
    EXPECT_TRUE(Shows(0, 0, WithTail(Append(EmptyLook(58), Solid('-', 19, 4)), "-")));
}

struct ShortCase {
    int32_t length;
    Rows (*picture)();   // rows y to y + 29 of the canvas around the bar at y = 20
};

// Bars too short for a thumb show the empty look and never draw beyond their ends;
// the second arrow, drawn last, covers the first where they overlap.
const ShortCase kShortCases[] = {
    {57, [] { return Append(EmptyLook(57), Solid('-', 19, 3)); }},
    {45, [] { return Append(EmptyLook(45), Solid('-', 19, 15)); }},
    {38, [] { return Append(EmptyLook(38), Solid('-', 19, 22)); }},
    {30, [] {
         Rows r = Append(Slice(Arrow(ARROW_UP, LOOK_GREY), 0, 11), Arrow(ARROW_DOWN, LOOK_GREY));
         return Append(r, Solid('-', 19, 30));
     }},
    {19, [] { return Append(Arrow(ARROW_DOWN, LOOK_GREY), Solid('-', 19, 41)); }},
    {10, [] { return Append(Slice(Arrow(ARROW_DOWN, LOOK_GREY), 9, 10), Solid('-', 19, 50)); }},
    {1, [] { return Append(Slice(Arrow(ARROW_DOWN, LOOK_GREY), 18, 1), Solid('-', 19, 59)); }},
    {0, [] { return Solid('-', 19, 60); }},
    {-5, [] { return Solid('-', 19, 60); }},
};

TEST_F(ScrollPaint, ShortBars) {
    for (const ShortCase& c : kShortCases) {
        SCOPED_TRACE(::testing::Message() << "length " << c.length);
        DestroyDibCanvas(&canvas);
        ASSERT_TRUE(CreateDibCanvas(&canvas, 20, 80, BACKGROUND));
        Element bar = VerticalBar(0, 20, c.length);
        bar.aux1 = 1;
        Paint(&bar);
        EXPECT_EQ(bar.aux1, 0);
        EXPECT_TRUE(Untouched(0, 0, 20, 20));
        EXPECT_TRUE(Shows(0, 20, WithTail(c.picture(), "-")));
    }
}

// ---- horizontal bars ------------------------------------------------------------------

TEST_F(ScrollPaint, HorizontalWorkedExample) {
    DestroyDibCanvas(&canvas);
    ASSERT_TRUE(CreateDibCanvas(&canvas, 170, 45, BACKGROUND));
    Element bar = Turned(VerticalBar(0, 0, 158));
    bar.height = 40;   // drawn 19 tall all the same
    Paint(&bar);
    EXPECT_EQ(bar.aux1, 1);
    EXPECT_EQ(bar.aux2, 44);
    EXPECT_EQ(bar.aux3, 88);
    EXPECT_TRUE(Shows(0, 0, Arrow(ARROW_LEFT, LOOK_NORMAL)));
    EXPECT_TRUE(Shows(139, 0, Arrow(ARROW_RIGHT, LOOK_NORMAL)));
    // Columns 42 to 90: track, the thumb on columns 44 to 88, track.
    Rows box = RaisedBox(45, 19);
    for (int y = 0; y < 19; ++y) {
        const char* d = (y % 2 == 0) ? "HF" : "FH";
        box[y] = std::string(d) + box[y] + ((y + 89) % 2 == 0 ? "HF" : "FH");
    }
    EXPECT_TRUE(Shows(42, 0, Append(box, Solid('-', 49, 1))));
    EXPECT_TRUE(Untouched(0, 19, canvas.width, canvas.height - 19));
    EXPECT_TRUE(Untouched(158, 0, canvas.width - 158, 19));
}

struct TurnCase {
    const char* name;
    void (*adjust)(Element*);
};

const TurnCase kTurnCases[] = {
    {"worked example", [](Element*) {}},
    {"first arrow held", [](Element* b) { b->state = 1; }},
    {"track before held", [](Element* b) { b->state = 2; }},
    {"thumb held", [](Element* b) { b->state = 3; }},
    {"track after held", [](Element* b) { b->state = 4; }},
    {"second arrow held", [](Element* b) { b->state = 5; }},
    {"zero-length view", [](Element* b) { b->view_from = b->view_to = 999; }},
    {"empty look", [](Element* b) { b->enabled = 0; }},
    {"view wholly outside", [](Element* b) { b->view_from = -9; b->view_to = -3; }},
    {"short bar", [](Element* b) { b->height = 30; }},
    {"bar shorter than an arrow", [](Element* b) { b->height = 12; }},
};

// A horizontal bar is the vertical one's picture mirrored on the diagonal.
TEST_F(ScrollPaint, HorizontalIsTheVerticalMirrored) {
    for (const TurnCase& c : kTurnCases) {
        SCOPED_TRACE(c.name);
        DibCanvas tall, wide;
        ASSERT_TRUE(CreateDibCanvas(&tall, 30, 175, BACKGROUND));
        ASSERT_TRUE(CreateDibCanvas(&wide, 175, 30, BACKGROUND));
        Element vertical = VerticalBar(4, 9, 158);
        c.adjust(&vertical);
        Element horizontal = Turned(vertical);
        PaintInto(&tall, &vertical);
        PaintInto(&wide, &horizontal);
        EXPECT_TRUE(SameCanvas(tall, wide, true));
        EXPECT_EQ(horizontal.aux1, vertical.aux1);
        EXPECT_EQ(horizontal.aux2, vertical.aux2);
        EXPECT_EQ(horizontal.aux3, vertical.aux3);
        DestroyDibCanvas(&tall);
        DestroyDibCanvas(&wide);
    }
}

// ---- what a press finds after a paint --------------------------------------------------

// The parts follow the thumb as last drawn, also through an empty-look paint.
TEST_F(ScrollPaint, PressesFollowTheLastThumbDrawn) {
    Element bar = VerticalBar(0, 10, 158);
    EXPECT_EQ(PressScrollPart(&bar, 1, 100), CHANGE_PRESSED);
    EXPECT_EQ(bar.state, SCROLL_PART_PAGE_AFTER) << "never drawn: between the arrows is after";
    bar.state = 0;
    Paint(&bar);
    EXPECT_EQ(ScrollPartAt(&bar, 54), SCROLL_PART_THUMB);
    bar.view_from = 0;
    bar.view_to = 1000;   // now the empty look
    Paint(&bar);
    EXPECT_EQ(bar.aux1, 0);
    EXPECT_EQ(PressScrollPart(&bar, 1, 54), CHANGE_PRESSED);
    EXPECT_EQ(bar.state, SCROLL_PART_THUMB);
}

// Track after the thumb held while the application pages down and repaints: the
// repeats go on until the repainted thumb reaches the pointer's row.
TEST_F(ScrollPaint, PagingStopsWhenTheThumbReachesThePointer) {
    Element bar = VerticalBar(0, 10, 158);
    Paint(&bar);
    const int32_t cx = 5, cy = 130;
    ASSERT_EQ(PressScrollPart(&bar, 1, cy), CHANGE_PRESSED);
    ASSERT_EQ(bar.state, SCROLL_PART_PAGE_AFTER);
    int repeats = 0;
    while (ScrollTickRule(&bar, cx, cy) == TICK_REPEAT_PRESS && repeats < 20) {
        ++repeats;
        bar.view_from += 100;   // one page
        bar.view_to += 100;
        Paint(&bar);
    }
    // The thumb's rows after each page: 64-108, 74-118, 84-128, 94-138. Row 128
    // belongs to the track after the third; the fourth has reached row 130.
    EXPECT_EQ(repeats, 4);
    EXPECT_EQ(bar.aux3, 88 + 40);
    EXPECT_EQ(ScrollTickRule(&bar, cx, cy), TICK_RELEASE);
}

}  // namespace
