// The painting walk and the passive painters: pictures in a DIB section,
// labels against a plain GDI rendering of the same text, focus marks, and the
// repaint requests of SetFocusElement on a real window.
#include "draw_testing.h"
#include "toolkit/runtime/runtime.h"
#include "toolkit/kinds/scroll/scroll.h"
#include "toolkit/kinds/arrows.h"
#include "toolkit/kinds/button.h"
#include "toolkit/kinds/panels.h"
#include "toolkit/kinds/switches.h"

#include <string.h>

namespace {

// The tests hand window-table slots to their windows by hand: each leaves the table
// free, as the frame tests of this program expect it.
class PaintTest : public DrawTest {
public:
    // gtest runs this even when an ASSERT_ has ended the test body early, so slots 0, 4 and 7,
    // which the tests below fill, are released in any case. The base class still has its own work
    // to do and must be called.
    void TearDown() override {
        MarkAllSlotsFree();
        DrawTest::TearDown();
    }
};

// ---- panels and boxes ------------------------------------------------------------------------

struct PainterCase {
    const char* name;
    int32_t type;
    // Nine rows of twelve letters, one letter for a pixel, read from canvas (0, 0): a 10 by 7
    // element plus one pixel on each side. A painter that draws outside its rectangle therefore
    // spoils the outer ring of B.
    const char* picture;  // the 10 x 7 element at (1, 1) with a frame of background
};

// A raised panel of 10 x 7, with a frame of background one pixel wide.
constexpr char kRaisedPanelPicture[] =
    "BBBBBBBBBBBB\n"
     "BHHHHHHHHHSB\n"
     "BHHHHHHHHHSB\n"
     "BHHHHHHHHHSB\n"
     "BHHHHHHHHHSB\n"
     "BHHHHHHHHHSB\n"
     "BHHHHHHHHHSB\n"
     "BSSSSSSSSSSB\n"
     "BBBBBBBBBBBB\n";

// The two boxes keep B in the middle because they draw just their two-pixel edges. The separator
// stops short of its width: for 10 it draws 8 light pixels from x, and below them 7 shadow pixels
// from x + 1.
const PainterCase kPainterCases[] = {
    {"sunken panel", EL_SUNKEN_PANEL,
     "BBBBBBBBBBBB\n"
     "BSSSSSSSSSHB\n"
     "BSDDDDDDDDHB\n"
     "BSDHHHHHHBHB\n"
     "BSDHHHHHHBHB\n"
     "BSDHHHHHHBHB\n"
     "BSDBBBBBBBHB\n"
     "BHHHHHHHHHHB\n"
     "BBBBBBBBBBBB\n"},
    {"raised panel", EL_RAISED_PANEL, kRaisedPanelPicture},
    {"ridge box", EL_RIDGE_BOX,
     "BBBBBBBBBBBB\n"
     "BLLLLLLLLLSB\n"
     "BLSSSSSSSLSB\n"
     "BLSBBBBBBLSB\n"
     "BLSBBBBBBLSB\n"
     "BLSBBBBBBLSB\n"
     "BLLLLLLLLLSB\n"
     "BSSSSSSSSSSB\n"
     "BBBBBBBBBBBB\n"},
    {"groove box", EL_GROOVE_BOX,
     "BBBBBBBBBBBB\n"
     "BSSSSSSSSSLB\n"
     "BSLLLLLLLSLB\n"
     "BSLBBBBBBSLB\n"
     "BSLBBBBBBSLB\n"
     "BSLBBBBBBSLB\n"
     "BSSSSSSSSSLB\n"
     "BLLLLLLLLLLB\n"
     "BBBBBBBBBBBB\n"},
    {"separator 10 wide", EL_SEPARATOR,
     "BBBBBBBBBBBB\n"
     "BLLLLLLLLBBB\n"
     "BBSSSSSSSBBB\n"
     "BBBBBBBBBBBB\n"
     "BBBBBBBBBBBB\n"
     "BBBBBBBBBBBB\n"
     "BBBBBBBBBBBB\n"
     "BBBBBBBBBBBB\n"
     "BBBBBBBBBBBB\n"},
};

// Paints each case on a canvas of 12 by 9, exactly the size of the picture, so that the comparison
// covers every pixel there is.
TEST_F(PaintTest, PanelsBoxesAndSeparatorAtTenBySeven) {
    for (const PainterCase& c : kPainterCases) {
        SCOPED_TRACE(c.name);
        DestroyDibCanvas(&canvas);
        ASSERT_TRUE(CreateDibCanvas(&canvas, 12, 9, CANVAS_FILL));
        // The painters take no DC and draw to the one the session names. The old canvas is gone at
        // this point, so the session has to be moved to the new DC before anything paints.
        BeginPaintSession(nullptr, canvas.dc);
        Element e = Make(c.type, 1, 1, 1, 10, 7);
        PaintElement(&e, 0);
        EXPECT_TRUE(Shows(0, 0, c.picture));
    }
}

// The light line is width - 2 long and the shadow line width - 3. At x = 3 with width 4 this gives
// light pixels at 3 and 4 in row 2 and a single shadow pixel at 4 in row 3.
TEST_F(PaintTest, SeparatorFourWideAndHeightUnused) {
    Element e = Make(EL_SEPARATOR, 1, 3, 2, 4, 30);
    PaintSeparator(&e);
    EXPECT_TRUE(Shows(2, 1,
                      "BBBBBB\n"
                      "BLLBBB\n"
                      "BBSBBB\n"
                      "BBBBBB\n"));
    // The picture covers four rows while the element claims 30, so the count over the whole canvas
    // shows that nothing is drawn further down.
    EXPECT_EQ(PaintedPixels(), 3);
}

// ---- paint hooks ----------------------------------------------------------------------------

struct HookLog {
    // What the last hook call received, and how often it was called since the log was reset.
    int calls;
    HDC dc;
    Element* element;
};
// A global, because a hook is a plain function that receives just the DC and the element and has
// no place for a pointer to test data.
HookLog g_hook;

// Draws red at the element's (2, 2) and (3, 3): the fill comes before it, the mark after.
void RedDotsHook(HDC dc, Element* element) {
    ++g_hook.calls;
    g_hook.dc = dc;
    g_hook.element = element;
    SetPixel(dc, element->x + 2, element->y + 2, RGB(255, 0, 0));
    SetPixel(dc, element->x + 3, element->y + 3, RGB(255, 0, 0));
}

// The two red dots tell the order of the steps. If the fill came after the hook, both would
// vanish; the dot at (2, 2) lies under the corner of the focus mark, so its colour shows whether
// the mark was drawn later.
TEST_F(PaintTest, PaintHooksRunAfterTheFillAndBeforeTheFocusMark) {
    const int32_t types[] = {EL_CUSTOM, EL_SUNKEN_PANEL, EL_RAISED_PANEL};
    for (int32_t type : types) {
        for (int32_t focus = 0; focus <= 1; ++focus) {
            SCOPED_TRACE(testing::Message() << "type " << type << " focus " << focus);
            DestroyDibCanvas(&canvas);
            ASSERT_TRUE(CreateDibCanvas(&canvas, 20, 16, CANVAS_FILL));
            BeginPaintSession(nullptr, canvas.dc);
            Element e = Make(type, 1, 2, 1, 12, 10);
            e.paint_hook = RedDotsHook;
            // Cleared for each round, so that the call count below belongs to one paint.
            g_hook = HookLog{};
            PaintElement(&e, focus);
            EXPECT_EQ(g_hook.calls, 1);
            EXPECT_EQ(g_hook.dc, canvas.dc);
            EXPECT_EQ(g_hook.element, &e);
            // The element is at (2, 1), so the hook's dot at offset (3, 3) lands on (5, 4), inside
            // the mark's outline and untouched by it.
            EXPECT_EQ(At(5, 4), RGB(255, 0, 0)) << "not painted over by the fill";
            // Offset (2, 2) is pixel (4, 3), the first dot of the mark: text colour with focus,
            // still the hook's red without it.
            EXPECT_EQ(At(4, 3), focus ? GetSysColor(COLOR_WINDOWTEXT) : RGB(255, 0, 0));
        }
    }
}

// The mark lies two pixels inside the element: for (2, 1) with size 12 by 10 its corners are
// columns 4 and 11 and rows 3 and 8. Three corners carry a dot and the bottom right one does not.
TEST_F(PaintTest, CustomElementPaintsOnlyItsHookAndMark) {
    Element e = Make(EL_CUSTOM, 1, 2, 1, 12, 10);
    PaintElement(&e, 0);
    EXPECT_EQ(PaintedPixels(), 0) << "no hook, no background";
    PaintElement(&e, 1);
    EXPECT_EQ(At(4, 3), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_NE(At(11, 8), GetSysColor(COLOR_WINDOWTEXT)) << "corner (r - 2, b - 2)";
    EXPECT_EQ(At(11, 3), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(At(4, 8), GetSysColor(COLOR_WINDOWTEXT));
}

// ---- labels ---------------------------------------------------------------------------------

// The same text as plain GDI draws it at (text_x, text_y) in the toolkit font,
// over a LIGHT fill of the element.
void ReferenceLabel(DibCanvas* ref, const Element& e, int text_x, int text_y, int colour,
                    HFONT font) {
    // ASSERT_TRUE works only in a function that returns void, so the canvas comes back through
    // ref. The caller owns it and destroys it.
    ASSERT_TRUE(CreateDibCanvas(ref, DrawTest::CANVAS_WIDTH, DrawTest::CANVAS_HEIGHT, CANVAS_FILL));
    HBRUSH light = CreateSolidBrush(GetSysColor(COLOR_3DLIGHT));
    RECT area{e.x, e.y, e.x + e.width, e.y + e.height};
    FillRect(ref->dc, &area, light);
    DeleteObject(light);
    HGDIOBJ old = SelectObject(ref->dc, font);
    SetBkMode(ref->dc, TRANSPARENT);
    SetTextColor(ref->dc, GetSysColor(colour));
    // With the default alignment of a DC, (text_x, text_y) is the top left of the first character
    // cell. No clip region is set, so long text runs on beyond the element as it does in the
    // toolkit.
    TextOutA(ref->dc, text_x, text_y, e.text, (int)strlen(e.text));
    SelectObject(ref->dc, old);
    // GDI may batch its calls, and the pixels are compared by reading memory, so the drawing has
    // to be finished first.
    GdiFlush();
}

struct LabelCase {
    const char* name;
    // The text rectangle is one pixel smaller than the element and a character is 8 wide. For x 20
    // and width 61, "abc" starts at 20 + (60 - 24) / 2 = 38. For x 40 and width 41, ten digits
    // start at 40 + (40 - 80) / 2 = 20, left of the element.
    int32_t x, width, state, enabled;
    const char* text;
    int text_x;  // where the text starts; rows: the text rectangle is 20 high, the cell 16
    int colour;
};

// Sizes keep (rectangle - text) even, so centring has no rounding to argue about.
const LabelCase kLabelCases[] = {
    {"centred", 20, 61, 0, 1, "abc", 38, COLOR_WINDOWTEXT},
    {"left", 20, 61, 1, 1, "abc", 20, COLOR_WINDOWTEXT},
    {"any state but 0 is left", 20, 61, 7, 1, "abc", 20, COLOR_WINDOWTEXT},
    {"disabled is grey", 20, 61, 0, 0, "abc", 38, COLOR_GRAYTEXT},
    {"centred runs over both edges", 40, 41, 0, 1, "0123456789", 20, COLOR_WINDOWTEXT},
    {"left runs over the right edge", 40, 41, 1, 1, "0123456789", 40, COLOR_WINDOWTEXT},
    {"empty text is only the fill", 20, 61, 0, 1, "", 38, COLOR_WINDOWTEXT},
};

// Draws each label twice, once by the toolkit and once by plain GDI, and compares whole canvases,
// so that text outside the element counts too.
TEST_F(PaintTest, LabelTextMatchesPlainGdiInTheToolkitFont) {
    for (const LabelCase& c : kLabelCases) {
        SCOPED_TRACE(c.name);
        DestroyDibCanvas(&canvas);
        ASSERT_TRUE(CreateDibCanvas(&canvas, CANVAS_WIDTH, CANVAS_HEIGHT, CANVAS_FILL));
        BeginPaintSession(nullptr, canvas.dc);
        Element e = Make(EL_LABEL, 1, c.x, 10, c.width, 21);
        e.state = c.state;
        e.enabled = c.enabled;
        strcpy(e.text, c.text);
        PaintElement(&e, 0);
        DibCanvas ref;
        // Height 21 gives a text rectangle of 20 rows, so the 16-row cell starts at 10 + (20 - 16)
        // / 2 = 12.
        ReferenceLabel(&ref, e, c.text_x, 12, c.colour, toolkit_font);
        EXPECT_TRUE(SameCanvas(ref, canvas));
        // These counts are taken from the reference and guard the comparison above, which would
        // also hold if neither side drew any text.
        int text_pixels = 0, outside = 0;
        for (int y = 0; y < CANVAS_HEIGHT; ++y)
            for (int x = 0; x < CANVAS_WIDTH; ++x) {
                bool is_text = ref.Pixel(x, y) == GetSysColor(c.colour);
                text_pixels += is_text;
                outside += is_text && (x < e.x || x >= e.x + e.width);
            }
        EXPECT_EQ(text_pixels > 0, c.text[0] != 0) << "the reference shows the text";
        // Just the two cases of width 41 have text wider than the element. Their ten digits cover
        // columns 20 to 99 or 40 to 119, while the element ends at 80.
        EXPECT_EQ(outside > 0, c.width == 41) << "unclipped text outside the element";
        DestroyDibCanvas(&ref);
    }
}

// Empty text still gets a mark of a least size. Around centre column 20 it runs from 20 - 3 = 17
// to 20 + 2 = 22, and around row 22 from 22 - 11 = 11 to 22 + 10 = 32.
TEST_F(PaintTest, LabelFocusMarkForEmptyTextSpansSixColumnsAndTwentyTwoRows) {
    Element e = Make(EL_LABEL, 1, 10, 10, 21, 25);  // centre (20, 22)
    PaintElement(&e, 1);
    ExpectFocusMark(this, 17, 11, 22, 32, false);
}

// Four characters are 32 pixels wide, half of that plus 2 is the 18 named below, and the mark runs
// from 40 - 18 - 1 = 21 to 40 + 18 = 58. Left-aligned text moves away from the centre, but the
// mark does not follow it.
TEST_F(PaintTest, LabelFocusMarkForFourCharactersStaysCentredWhateverTheAlignment) {
    // Kept across both rounds, because the comparison after the loop needs the rows of each
    // alignment.
    DibCanvas marks[2];
    for (int32_t state = 0; state <= 1; ++state) {
        SCOPED_TRACE(testing::Message() << "state " << state);
        DestroyDibCanvas(&canvas);
        ASSERT_TRUE(CreateDibCanvas(&canvas, CANVAS_WIDTH, CANVAS_HEIGHT, CANVAS_FILL));
        BeginPaintSession(nullptr, canvas.dc);
        Element e = Make(EL_LABEL, 1, 10, 10, 61, 25);  // centre (40, 22), hw 18
        e.state = state;
        strcpy(e.text, "abcd");
        PaintElement(&e, 1);
        if (state == 0) ExpectFocusMark(this, 21, 11, 58, 32, true);
        // The rows of the mark's top and bottom sides, which the text does not reach.
        ASSERT_TRUE(CreateDibCanvas(&marks[state], CANVAS_WIDTH, 2, 0));
        // The text fills rows 14 to 29 at most, so rows 11 and 32 hold nothing but mark and fill.
        // They go into rows 0 and 1 of the small canvas.
        BitBlt(marks[state].dc, 0, 0, CANVAS_WIDTH, 1, canvas.dc, 0, 11, SRCCOPY);
        BitBlt(marks[state].dc, 0, 1, CANVAS_WIDTH, 1, canvas.dc, 0, 32, SRCCOPY);
        EXPECT_TRUE(IsText(this, 58, 11));
        EXPECT_TRUE(IsText(this, 21, 32));
        EXPECT_FALSE(IsText(this, 58, 32));
    }
    EXPECT_TRUE(SameCanvas(marks[0], marks[1])) << "the same mark rows for both alignments";
    DestroyDibCanvas(&marks[0]);
    DestroyDibCanvas(&marks[1]);
}

// ---- the walk -------------------------------------------------------------------------------

TEST_F(PaintTest, AListOfOnlyTheFramePaintsNothing) {
    // Entry 0 of a list is the frame and EL_END closes it. The frame is given the size of a real
    // element here, so that painting it by mistake would show.
    Element list[] = {Make(EL_FRAME, 1, 0, 0, 160, 48), Make(EL_END, 1, 0, 0, 0, 0)};
    PaintElements(list);
    EXPECT_EQ(PaintedPixels(), 0);
}

// A second frame entry, the inert types and codes outside the known range, negative ones included,
// must neither draw nor stop the walk before the panel.
TEST_F(PaintTest, CodesWithoutAPainterArePassedOverAndTheWalkGoesOn) {
    Element list[] = {
        Make(EL_FRAME, 1, 0, 0, 160, 48),  Make(EL_FRAME, 1, 0, 0, 40, 20),
        Make(EL_INERT_19, 1, 0, 0, 40, 20), Make(EL_INERT_20, 1, 0, 0, 40, 20),
        Make(EL_INERT_21, 1, 0, 0, 40, 20), Make(22, 1, 0, 0, 40, 20),
        Make(-1, 1, 0, 0, 40, 20),          Make(1000, 1, 0, 0, 40, 20),
        Make(EL_RAISED_PANEL, 1, 50, 4, 10, 7), Make(EL_END, 1, 0, 0, 0, 0),
    };
    // With text in every entry, a label or button painter reached by a wrong code would leave
    // pixels behind.
    for (Element& e : list) strcpy(e.text, "text");
    PaintElements(list);
    EXPECT_TRUE(Shows(49, 3, kRaisedPanelPicture));
    // 10 by 7 is 70, and no pixel of a raised panel has the background colour, so the count leaves
    // no room for anything else.
    EXPECT_EQ(PaintedPixels(), 70) << "only the panel after them";
}

TEST_F(PaintTest, OnlyTheFocusElementOfTheSlotGetsTheMark) {
    Element list[] = {
        Make(EL_FRAME, 1, 0, 0, 160, 48),       Make(EL_SUNKEN_PANEL, 1, 0, 32, 40, 14),
        Make(EL_RAISED_PANEL, 1, 50, 32, 40, 14), Make(EL_SUNKEN_PANEL, 1, 0, 5, 140, 25),
        Make(EL_END, 1, 0, 0, 0, 0),
    };
    // PaintElements takes no focus argument; the index comes from the slot of the session and
    // counts from the frame at 0. Entry 3 is the panel at (0, 5) of 140 by 25, whose mark runs
    // from (2, 7) to (137, 27).
    g_window_table[0].focus_element = 3;  // a paint without a slot uses slot 0
    BeginPaintSession(nullptr, canvas.dc);
    PaintElements(list);
    ExpectFocusMark(this, 2, 7, 137, 27, false);
    // Other tests paint without a window too and share slot 0. Index 0 is the frame, which gets no
    // mark.
    g_window_table[0].focus_element = 0;
}

// The active types go to the painters of their own subsystems, with the focus
// flag or, for arrow buttons, the fixed glyph variant of the type.
struct DispatchCase {
    int32_t type;
    // Lambdas without captures convert to this plain pointer, so each row can fix the second
    // argument its painter takes, or leave it out where there is none.
    void (*direct)(Element* e);
};

const DispatchCase kDispatchCases[] = {
    {EL_PUSHBUTTON, [](Element* e) { PaintButton(e, 1); }},
    {EL_TOGGLEBUTTON, [](Element* e) { PaintButton(e, 1); }},
    {EL_CHECKBOX, [](Element* e) { PaintCheckBox(e, 1); }},
    {EL_RADIO, [](Element* e) { PaintRadio(e); }},
    {EL_VSCROLL, [](Element* e) { PaintVScrollBar(e); }},
    {EL_HSCROLL, [](Element* e) { PaintHScrollBar(e); }},
    {EL_ARROW_UP, [](Element* e) { PaintArrowButton(e, 2); }},
    {EL_ARROW_DOWN, [](Element* e) { PaintArrowButton(e, 3); }},
    {EL_ARROW_LEFT, [](Element* e) { PaintArrowButton(e, 1); }},
    {EL_ARROW_RIGHT, [](Element* e) { PaintArrowButton(e, 0); }},
};

// Paints each element once by a direct call and once through PaintElement with focus 1, then
// compares the two canvases. A wrong painter, a lost focus flag or a swapped glyph variant makes
// them differ.
TEST_F(PaintTest, ActiveTypesReachTheirPaintersWithFocusOrVariant) {
    for (const DispatchCase& c : kDispatchCases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        Element e = Make(c.type, 1, 3, 2, 40, 19);
        if (c.type == EL_VSCROLL) e.width = 19, e.height = 44;
        strcpy(e.text, "ab");
        DibCanvas direct;
        ASSERT_TRUE(CreateDibCanvas(&direct, CANVAS_WIDTH, CANVAS_HEIGHT, CANVAS_FILL));
        // Each of the two paintings needs its own session, since the session decides which canvas
        // the painter reaches.
        BeginPaintSession(nullptr, direct.dc);
        c.direct(&e);
        DestroyDibCanvas(&canvas);
        ASSERT_TRUE(CreateDibCanvas(&canvas, CANVAS_WIDTH, CANVAS_HEIGHT, CANVAS_FILL));
        BeginPaintSession(nullptr, canvas.dc);
        PaintElement(&e, 1);
        // Two canvases left blank would also be equal, so this makes sure that something was
        // drawn.
        EXPECT_GT(PaintedPixels(), 0);
        EXPECT_TRUE(SameCanvas(direct, canvas));
        // Has to come while the DC still exists, because destroying the canvas ends its handle.
        DeselectCacheObjects(direct.dc);
        DestroyDibCanvas(&direct);
    }
}

// Whatever lies inside a box stays visible: it neither fills nor erases.
TEST_F(PaintTest, AnElementInsideABoxShowsInEitherOrder) {
    // The label covers columns 10 to 49 and rows 8 to 27, clear of the box's edge lines. If the
    // box filled its inside, the list with the box after the label would lose the label and the
    // canvases would differ.
    const int32_t boxes[] = {EL_RIDGE_BOX, EL_GROOVE_BOX};
    for (int32_t box : boxes) {
        Element inside = Make(EL_LABEL, 1, 10, 8, 40, 20);
        strcpy(inside.text, "in");
        Element frame = Make(EL_FRAME, 1, 0, 0, 0, 0), end = Make(EL_END, 1, 0, 0, 0, 0);
        Element around = Make(box, 1, 4, 4, 60, 30);
        Element before[] = {frame, inside, around, end};
        Element after[] = {frame, around, inside, end};
        DibCanvas first;
        ASSERT_TRUE(CreateDibCanvas(&first, CANVAS_WIDTH, CANVAS_HEIGHT, CANVAS_FILL));
        PaintWindowElements(nullptr, first.dc, before);
        DestroyDibCanvas(&canvas);
        ASSERT_TRUE(CreateDibCanvas(&canvas, CANVAS_WIDTH, CANVAS_HEIGHT, CANVAS_FILL));
        PaintWindowElements(nullptr, canvas.dc, after);
        EXPECT_TRUE(SameCanvas(first, canvas)) << "box " << box;
        // The two characters of "in" are centred from about column 21, so column 20 shows the fill
        // and not the text.
        EXPECT_EQ(At(20, 15), GetSysColor(COLOR_3DLIGHT)) << "the label's fill shows";
        DestroyDibCanvas(&first);
    }
}

// ---- real windows ---------------------------------------------------------------------------

// The update region of the window is exactly the union of the elements' repaint areas.
::testing::AssertionResult UpdateRegionIs(HWND hwnd, const Element* elements, const int* indices,
                                          int count) {
    HRGN actual = CreateRectRgn(0, 0, 0, 0);
    HRGN wanted = CreateRectRgn(0, 0, 0, 0);
    // GetUpdateRgn writes into a region that must already exist, hence the empty one made above.
    // FALSE leaves the background unerased, so looking does not disturb the window.
    GetUpdateRgn(hwnd, actual, FALSE);
    for (int i = 0; i < count; ++i) {
        const Element& e = elements[indices[i]];
        // A repaint area is one pixel wider and higher than the element: the label at (100, 40) of
        // 60 by 25 asks for (100, 40) to (161, 66). Region ends are exclusive, so this takes in
        // column 160 and row 65.
        HRGN one = CreateRectRgn(e.x, e.y, e.x + e.width + 1, e.y + e.height + 1);
        CombineRgn(wanted, wanted, one, RGN_OR);
        DeleteObject(one);
    }
    // Compares shapes and not just bounding boxes. Two elements apart from each other have a gap
    // between them that a box would hide.
    bool same = EqualRgn(actual, wanted) != 0;
    RECT box = {};
    // Read before the region is deleted; the failure message needs it.
    GetRgnBox(actual, &box);
    DeleteObject(actual);
    DeleteObject(wanted);
    if (same) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "update region differs; its box is (" << box.left
                                         << "," << box.top << ")-(" << box.right << ","
                                         << box.bottom << ")";
}

Element g_focus_list[] = {
    Make(EL_FRAME, 1, 0, 0, 200, 100),        Make(EL_RAISED_PANEL, 1, 5, 5, 30, 20),
    Make(EL_SUNKEN_PANEL, 1, 50, 5, 40, 20),  Make(EL_LABEL, 1, 100, 40, 60, 25),
    Make(EL_END, 1, 0, 0, 0, 0),
};

TEST_F(PaintTest, SetFocusElementInvalidatesExactlyTheOldAndTheNewElement) {
    TestWindow w;
    ASSERT_TRUE(w.Create(200, 100, g_focus_list));
    // SetFocusElement is given the window, and the result is read back from this slot. The slot
    // must therefore name the window before the first call.
    g_window_table[7].hwnd = w.hwnd;

    SetFocusElement(w.hwnd, g_focus_list, 3);
    EXPECT_EQ(g_window_table[7].focus_element, 3);
    const int only3[] = {3};
    // The old index is 0, the frame, which spans the whole window. Had it been invalidated as
    // well, the region would be the full client area.
    EXPECT_TRUE(UpdateRegionIs(w.hwnd, g_focus_list, only3, 1)) << "0 -> 3";
    // Empties the update region, so that the next check sees the requests of the next call alone.
    ValidateRect(w.hwnd, nullptr);

    SetFocusElement(w.hwnd, g_focus_list, 2);
    const int both[] = {2, 3};
    EXPECT_TRUE(UpdateRegionIs(w.hwnd, g_focus_list, both, 2)) << "3 -> 2";
    // Sends WM_PAINT at once instead of waiting for the message loop, so the window can be read
    // straight away.
    UpdateWindow(w.hwnd);
    DibCanvas shown;
    ASSERT_TRUE(ReadWindowClient(w.hwnd, 0, 0, 200, 100, &shown));
    // Element 2 starts at (50, 5) and its mark two pixels further in, at (52, 7).
    EXPECT_EQ(shown.Pixel(52, 7), GetSysColor(COLOR_WINDOWTEXT)) << "the repaint shows the mark";
    EXPECT_EQ(shown.Pixel(102 + 20, 41), GetSysColor(COLOR_3DLIGHT)) << "and not on the old one";
    DestroyDibCanvas(&shown);

    RECT r;
    SetFocusElement(w.hwnd, g_focus_list, 2);
    EXPECT_FALSE(GetUpdateRect(w.hwnd, &r, FALSE)) << "2 -> 2 invalidates nothing";

    SetFocusElement(w.hwnd, g_focus_list, 0);
    EXPECT_EQ(g_window_table[7].focus_element, 0);
    const int only2[] = {2};
    EXPECT_TRUE(UpdateRegionIs(w.hwnd, g_focus_list, only2, 1)) << "2 -> 0";
    w.Destroy();
}

Element g_stale_list[] = {
    Make(EL_FRAME, 1, 0, 0, 240, 100),
    Make(EL_CHECKBOX, 1, 10, 10, 80, 16),     // its mark reaches above and past it
    Make(EL_RIDGE_BOX, 1, 100, 10, 40, 30),   // fills nothing inside
    Make(EL_LABEL, 1, 160, 50, 20, 25),       // "Overflow" runs past both edges
    Make(EL_END, 1, 0, 0, 0, 0),
};

// Where a mark moved away from was drawn, the screen shows what it showed before.
TEST_F(PaintTest, AMovedFocusMarkLeavesNothingBehind) {
    // The texts are set before the window exists, so that the picture taken as the baseline
    // already shows them.
    strcpy(g_stale_list[1].text, "Check");
    strcpy(g_stale_list[3].text, "Overflow");
    TestWindow w;
    ASSERT_TRUE(w.Create(240, 100, g_stale_list));
    g_window_table[7].hwnd = w.hwnd;
    // Starts without a mark: the baseline has to show the window as it must look again after each
    // move.
    g_window_table[7].focus_element = 0;
    DibCanvas before, marked, after;
    ASSERT_TRUE(ReadWindowClient(w.hwnd, 0, 0, 240, 100, &before));
    // Gives the mark to each element in turn and takes it away again. Going back to index 0 marks
    // no other element, so any difference from the baseline was left by the mark.
    for (int32_t index = 1; index <= 3; ++index) {
        SCOPED_TRACE(::testing::Message() << "element " << index);
        RECT c;
        ASSERT_TRUE(FocusMarkCorners(&g_stale_list[index], &c));
        SetFocusElement(w.hwnd, g_stale_list, index);
        UpdateWindow(w.hwnd);
        ASSERT_TRUE(ReadWindowClient(w.hwnd, 0, 0, 240, 100, &marked));
        // Each side starts with a dot, also the parts outside the element.
        EXPECT_EQ(marked.Pixel(c.left, c.top), GetSysColor(COLOR_WINDOWTEXT));
        EXPECT_EQ(marked.Pixel(c.right, c.top), GetSysColor(COLOR_WINDOWTEXT));
        SetFocusElement(w.hwnd, g_stale_list, 0);
        UpdateWindow(w.hwnd);
        ASSERT_TRUE(ReadWindowClient(w.hwnd, 0, 0, 240, 100, &after));
        int differing = 0;
        // The mask drops the top byte of a 32-bit pixel, which holds no colour and may differ:
        // 0xFF00FF00 and 0x0000FF00 count as equal.
        for (int i = 0; i < 240 * 100; ++i) differing += (before.bits[i] ^ after.bits[i]) & 0xFFFFFF ? 1 : 0;
        EXPECT_EQ(differing, 0) << "pixels still differ after the mark moved away";
        // These two are made anew in each round, while the baseline lives until the loop is done.
        DestroyDibCanvas(&marked);
        DestroyDibCanvas(&after);
    }
    DestroyDibCanvas(&before);
    g_window_table[7].hwnd = FREE_SLOT_HWND;
    w.Destroy();
}

// The dot lies at offset (4, 4), inside the focus mark that starts at (2, 2), so hook and mark can
// both be checked on one element.
void RedDotHook(HDC dc, Element* element) {
    SetPixel(dc, element->x + 4, element->y + 4, RGB(255, 0, 0));
}

// The tests address entries by position, for hooks, texts and the focus index. An entry inserted
// in the middle shifts those after it, and the numbers used below must follow.
Element g_passive_list[] = {
    Make(EL_FRAME, 1, 0, 0, 200, 120),
    Make(EL_CUSTOM, 1, 2, 2, 20, 12),           // 1, hook set below
    Make(EL_SUNKEN_PANEL, 1, 26, 2, 60, 20),    // 2, hook, focus
    Make(EL_RAISED_PANEL, 1, 90, 2, 40, 20),    // 3
    Make(EL_RIDGE_BOX, 1, 2, 26, 90, 40),       // 4
    Make(EL_LABEL, 1, 8, 32, 60, 21),           // 5 inside the ridge
    Make(EL_GROOVE_BOX, 1, 100, 26, 90, 40),    // 6
    Make(EL_LABEL, 1, 104, 72, 41, 21),         // 7 left, disabled, running over
    Make(EL_SEPARATOR, 1, 2, 70, 90, 5),        // 8
    Make(EL_INERT_19, 1, 2, 80, 20, 20),
    Make(EL_INERT_20, 1, 30, 80, 20, 20),
    Make(EL_INERT_21, 1, 60, 80, 20, 20),
    Make(EL_LABEL, 1, 2, 96, 80, 21),           // 12 centred
    Make(EL_END, 1, 0, 0, 0, 0),
};

// Fills in what Make is not given here. It writes the same values each time, so calling it again
// changes nothing, but it has to run before the list is painted.
void PreparePassiveList() {
    g_passive_list[1].paint_hook = RedDotHook;
    g_passive_list[2].paint_hook = RedDotHook;
    strcpy(g_passive_list[5].text, "ridge");
    strcpy(g_passive_list[7].text, "grey text long");
    g_passive_list[7].state = 1;
    g_passive_list[7].enabled = 0;
    strcpy(g_passive_list[12].text, "Ruloma");
}

TEST_F(PaintTest, AWindowShowsWhatTheListPaintsIntoAMemoryDc) {
    PreparePassiveList();
    TestWindow w;
    ASSERT_TRUE(w.Create(200, 120, nullptr));
    // The second value is the focus index. The slot is filled and the list attached before the
    // window is invalidated, so the paint that follows finds both.
    g_window_table[4] = WindowSlot{w.hwnd, 2};  // element 2 carries the focus mark
    w.elements = g_passive_list;
    InvalidateRect(w.hwnd, nullptr, TRUE);
    w.Settle();

    DibCanvas shown, painted;
    ASSERT_TRUE(ReadWindowClient(w.hwnd, 0, 0, 200, 120, &shown));
    // The memory canvas starts in the button face colour, which stands for the window's own
    // background wherever no element paints.
    ASSERT_TRUE(CreateDibCanvas(&painted, 200, 120, GetSysColor(COLOR_BTNFACE)));
    // Passes the same window, so this painting finds slot 4 and puts the mark on element 2 as the
    // real paint did.
    PaintWindowElements(w.hwnd, painted.dc, g_passive_list);
    EXPECT_TRUE(SameCanvas(painted, shown));
    EXPECT_EQ(painted.Pixel(28, 4), GetSysColor(COLOR_WINDOWTEXT)) << "the focus element's mark";
    // Element 2 is at (26, 2), so its hook's dot falls on (30, 6) and the first dot of its mark on
    // (28, 4).
    EXPECT_EQ(painted.Pixel(30, 6), RGB(255, 0, 0)) << "its hook";

    // Every object the paint needs is cached by now: a repaint makes none.
    int32_t created = GdiObjectsCreated();
    InvalidateRect(w.hwnd, nullptr, TRUE);
    UpdateWindow(w.hwnd);
    EXPECT_EQ(w.paint_count, 1);
    // Pens, brushes and fonts are reused between paints, so an unchanged count after a full
    // repaint shows that repainting does not use up GDI handles.
    EXPECT_EQ(GdiObjectsCreated(), created);
    DestroyDibCanvas(&shown);
    ASSERT_TRUE(ReadWindowClient(w.hwnd, 0, 0, 200, 120, &shown));
    EXPECT_TRUE(SameCanvas(painted, shown)) << "the repaint";

    DeselectCacheObjects(painted.dc);
    DestroyDibCanvas(&shown);
    DestroyDibCanvas(&painted);
    w.Destroy();
}
}  // namespace
