// Button, check box, radio and arrow painters, drawn into a DIB section and read
// back pixel by pixel as ASCII pictures.
#include <string.h>
#include <string>

#include "testbed.h"
#include "toolkit/runtime/runtime.h"
#include "toolkit/kinds/arrows.h"
#include "toolkit/kinds/button.h"
#include "toolkit/kinds/switches.h"

namespace {

// What lies below the painted element; two of them make a non-uniform background.
const COLORREF kBackground = RGB(0x20, 0x80, 0x40);
const COLORREF kOtherBackground = RGB(0x90, 0x10, 0x70);

const PictureColour kColours[] = {
    {'S', COLOR_BTNSHADOW, 0},  {'D', COLOR_3DDKSHADOW, 0}, {'H', COLOR_BTNHIGHLIGHT, 0},
    {'L', COLOR_3DLIGHT, 0},    {'F', COLOR_BTNFACE, 0},    {'T', COLOR_WINDOWTEXT, 0},
    {'G', COLOR_GRAYTEXT, 0},   {'b', -1, kBackground},     {'c', -1, kOtherBackground},
    {0, 0, 0},
};
const PictureLegend kLegend = {kColours};

// The test bed's maker, with a state and a text besides.
Element Make(int32_t type, int32_t enabled, int32_t state, int32_t x, int32_t y, int32_t w,
             int32_t h, const char* text) {
    Element e = ::Make(type, enabled, x, y, w, h);
    e.state = state;
    strncpy(e.text, text, ELEMENT_TEXT_CAPACITY - 1);
    return e;
}

class Painters : public ::testing::Test {
protected:
    static constexpr int kWidth = 80, kHeight = 48;
    DibCanvas canvas;
    void SetUp() override {
        BuildGlyphPalettes();
        EmptyGdiCaches(0);
        GetFont(8, 16, 100, 0, 0);
        ASSERT_TRUE(CreateDibCanvas(&canvas, kWidth, kHeight, kBackground));
        BeginPaintSession(nullptr, canvas.dc);
    }
    void TearDown() override {
        EndPaintSession();
        DestroyDibCanvas(&canvas);
    }
    void Reset(COLORREF fill) {
        for (int i = 0; i < kWidth * kHeight; ++i)
            canvas.bits[i] = (GetRValue(fill) << 16) | (GetGValue(fill) << 8) | GetBValue(fill);
    }
    void Checker() {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                COLORREF c = (x + y) % 2 ? kOtherBackground : kBackground;
                canvas.bits[y * kWidth + x] =
                    (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
            }
    }
    // Pixels of one system colour inside a rectangle (inclusive corners).
    int Count(int colour, int left, int top, int right, int bottom) const {
        GdiFlush();
        int n = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) n += canvas.Pixel(x, y) == GetSysColor(colour);
        return n;
    }
    // The smallest rectangle holding every pixel of the colour inside a region.
    RECT Box(int colour, int left, int top, int right, int bottom) const {
        GdiFlush();
        RECT r = {INT32_MAX, INT32_MAX, -1, -1};
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) {
                if (canvas.Pixel(x, y) != GetSysColor(colour)) continue;
                r.left = x < r.left ? x : r.left;
                r.top = y < r.top ? y : r.top;
                r.right = x > r.right ? x : r.right;
                r.bottom = y > r.bottom ? y : r.bottom;
            }
        return r;
    }
    ::testing::AssertionResult Shows(int x0, int y0, const std::string& picture) {
        GdiFlush();
        return PictureMatches(canvas, x0, y0, picture.c_str(), kLegend);
    }
};

std::string BoxText(RECT r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " - " + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

// ---- push and toggle buttons --------------------------------------------------------------

const char kRaised[] = R"(
bbbbbbbbbbbb
bHHHHHHHHHDb
bHFFFFFFFSDb
bHFFFFFFFSDb
bHFFFFFFFSDb
bHFFFFFFFSDb
bHSSSSSSSSDb
bDDDDDDDDDDb
bbbbbbbbbbbb
)";

// The strip inside the bottom and right highlight lines is face too, so nothing of
// the raised look survives a repaint that does not erase.
const char kSunken[] = R"(
bbbbbbbbbbbb
bSSSSSSSSSHb
bSDDDDDDDDHb
bSDFFFFFFFHb
bSDFFFFFFFHb
bSDFFFFFFFHb
bSDFFFFFFFHb
bHHHHHHHHHHb
bbbbbbbbbbbb
)";

TEST_F(Painters, RaisedAndSunkenButtons) {
    Element e = Make(EL_PUSHBUTTON, 1, 0, 1, 1, 10, 7, "");
    PaintButtonUp(&e, 0);
    EXPECT_TRUE(Shows(0, 0, kRaised));
    PaintButtonDown(&e, 0);
    EXPECT_TRUE(Shows(0, 0, kSunken)) << "sunken over raised";
    Reset(kBackground);
    PaintButtonDown(&e, 0);
    EXPECT_TRUE(Shows(0, 0, kSunken)) << "sunken on the background";
}

TEST_F(Painters, PaintButtonChoosesTheLookByState) {
    struct {
        int32_t type, state;
        const char* picture;
    } cases[] = {
        {EL_PUSHBUTTON, 0, kRaised}, {EL_PUSHBUTTON, 1, kSunken},
        {EL_TOGGLEBUTTON, 0, kRaised}, {EL_TOGGLEBUTTON, 1, kSunken},
        {EL_TOGGLEBUTTON, 2, kSunken}, {EL_PUSHBUTTON, -1, kSunken},
    };
    for (auto& c : cases) {
        Reset(kBackground);
        Element e = Make(c.type, 1, c.state, 1, 1, 10, 7, "");
        PaintButton(&e, 0);
        EXPECT_TRUE(Shows(0, 0, c.picture)) << "type " << c.type << " state " << c.state;
    }
}

// Text colour by enabled value, and the caption's one-pixel move when sunken.
TEST_F(Painters, ButtonTextColourAndPlace) {
    struct {
        int32_t enabled;
        int colour, other;
    } cases[] = {
        {1, COLOR_WINDOWTEXT, COLOR_GRAYTEXT},
        {0, COLOR_GRAYTEXT, COLOR_WINDOWTEXT},
        {2, COLOR_GRAYTEXT, COLOR_WINDOWTEXT},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "enabled " << c.enabled);
        RECT boxes[2];
        for (int32_t state = 0; state < 2; ++state) {
            Reset(kBackground);
            Element e = Make(EL_PUSHBUTTON, c.enabled, state, 4, 4, 60, 30, "Ab");
            PaintButton(&e, 0);
            // Inside the edges only: the edge colours may equal a text colour.
            EXPECT_GT(Count(c.colour, 6, 6, 61, 31), 10);
            EXPECT_EQ(Count(c.other, 6, 6, 61, 31), 0);
            boxes[state] = Box(c.colour, 6, 6, 61, 31);
        }
        EXPECT_EQ(boxes[1].left, boxes[0].left + 1) << BoxText(boxes[0]) << " / " << BoxText(boxes[1]);
        EXPECT_EQ(boxes[1].top, boxes[0].top + 1);
        EXPECT_EQ(boxes[1].right, boxes[0].right + 1);
        EXPECT_EQ(boxes[1].bottom, boxes[0].bottom + 1);
    }
}

TEST_F(Painters, ButtonCaptionIsCentred) {
    Element e = Make(EL_PUSHBUTTON, 1, 0, 4, 4, 60, 30, "AB");
    PaintButtonUp(&e, 0);
    // Drawn in the rectangle 4..62 x 4..32 (right and bottom excluded): centre 33, 18.
    RECT r = Box(COLOR_WINDOWTEXT, 6, 6, 61, 31);
    int centre_x2 = r.left + r.right, centre_y2 = r.top + r.bottom;
    EXPECT_NEAR(centre_x2, 2 * 33, 4) << BoxText(r);
    EXPECT_NEAR(centre_y2, 2 * 18, 6) << BoxText(r);
}

// A text that fills its whole buffer ends there: the aux words after it are never
// drawn as characters, whatever they hold (a centred caption would move with them).
TEST_F(Painters, CaptionWithoutTerminatorStopsAtItsBuffer) {
    for (int32_t type : {EL_PUSHBUTTON, EL_LABEL}) {
        SCOPED_TRACE(::testing::Message() << "type " << type);
        uint32_t pictures[2][kWidth * kHeight];
        for (int i = 0; i < 2; ++i) {
            Reset(kBackground);
            Element e = Make(type, 1, 0, 4, 4, 60, 30, "");
            for (int k = 0; k < ELEMENT_TEXT_CAPACITY; ++k) e.text[k] = (char)('a' + k % 26);
            e.aux1 = i == 0 ? 0 : 0x41414141;  // "AAAA" right after the text's last byte
            PaintElement(&e, 0);
            GdiFlush();
            memcpy(pictures[i], canvas.bits, sizeof pictures[i]);
        }
        EXPECT_EQ(memcmp(pictures[0], pictures[1], sizeof pictures[0]), 0);
    }
}

// The focus mark's extent, from its dotted lines: every line starts with a dot at its
// MoveToEx point, so the dots' bounding box is the mark's rectangle less the never-set
// corner.
struct FocusCase {
    const char* name;
    int32_t type, state;
    const char* text;
    RECT mark;  // left, top, right, bottom as drawn
};

TEST_F(Painters, FocusMarks) {
    const FocusCase cases[] = {
        // Push button 21 x 30 at (2, 2): centre (12, 16); empty text: 7 pixels wide.
        {"push, empty text", EL_PUSHBUTTON, 0, "", {9, 5, 15, 26}},
        {"push, sunken: the mark does not move", EL_PUSHBUTTON, 1, "", {9, 5, 15, 26}},
        {"toggle", EL_TOGGLEBUTTON, 0, "", {9, 5, 15, 26}},
    };
    for (const FocusCase& c : cases) {
        SCOPED_TRACE(c.name);
        Reset(kBackground);
        Element e = Make(c.type, 1, c.state, 2, 2, 21, 30, c.text);
        PaintButton(&e, 1);
        RECT r = Box(COLOR_WINDOWTEXT, 4, 4, 20, 29);
        EXPECT_EQ(BoxText(r), BoxText(c.mark));
        EXPECT_EQ(r.right - r.left + 1, 7);
        EXPECT_NE(canvas.Pixel(c.mark.left, c.mark.top), GetSysColor(COLOR_BTNFACE));
        EXPECT_EQ(canvas.Pixel(c.mark.right, c.mark.bottom), GetSysColor(COLOR_BTNFACE))
            << "the bottom right corner is never set";
    }
    // With two characters the mark is as wide as two cells plus its margins.
    Reset(kBackground);
    Element wide = Make(EL_PUSHBUTTON, 1, 0, 2, 2, 60, 30, "AB");
    PaintButton(&wide, 1);
    EXPECT_EQ(BoxText(Box(COLOR_WINDOWTEXT, 4, 4, 59, 29)), BoxText(RECT{20, 5, 42, 26}));
    // No flag, no mark.
    Reset(kBackground);
    Element plain = Make(EL_PUSHBUTTON, 1, 0, 2, 2, 21, 30, "");
    PaintButton(&plain, 0);
    EXPECT_EQ(Count(COLOR_WINDOWTEXT, 4, 4, 20, 29), 0);
    PaintButton(&plain, 2);  // only the value 1 is the flag
    EXPECT_EQ(Count(COLOR_WINDOWTEXT, 4, 4, 20, 29), 0);
}

// ---- check boxes ---------------------------------------------------------------------

// Glyph pictures in the legend's letters (palette 4 S, 5 D, 1 F, 3 L, 2 H, 7 T).
const char kCheckOff[] = R"(
SSSSSSSSSSSSH
SDDDDDDDDDDLH
SDFFFFFFFFFLH
SDFFFFFFFFFLH
SDFFFFFFFFFLH
SDFFFFFFFFFLH
SDFFFFFFFFFLH
SDFFFFFFFFFLH
SDFFFFFFFFFLH
SDFFFFFFFFFLH
SDFFFFFFFFFLH
SLLLLLLLLLLLH
HHHHHHHHHHHHH
)";
const char kCheckTick[] = R"(
SSSSSSSSSSSSH
SDDDDDDDDDDLH
SDFFFFFFFFFLH
SDFFFFFFFTFLH
SDFFFFFFTTFLH
SDFTFFFTTTFLH
SDFTTFTTTFFLH
SDFTTTTTFFFLH
SDFFTTTFFFFLH
SDFFFTFFFFFLH
SDFFFFFFFFFLH
SLLLLLLLLLLLH
HHHHHHHHHHHHH
)";

std::string Recolour(const char* picture, char from, char to) {
    std::string s = picture;
    for (char& ch : s)
        if (ch == from) ch = to;
    return s;
}

TEST_F(Painters, CheckBoxGlyphByStateAndEnabled) {
    const std::string grey = Recolour(kCheckTick, 'T', 'S');
    struct {
        int32_t enabled, state;
        const std::string picture;
    } cases[] = {
        {1, 0, kCheckOff}, {1, 1, kCheckTick}, {1, 2, kCheckTick}, {1, -1, kCheckTick},
        {0, 0, kCheckOff}, {0, 1, grey},       {2, 2, grey},
    };
    for (auto& c : cases) {
        Reset(kBackground);
        // 13 rows high at y 3: the glyph's top row is (3 + 15) / 2 - 6 = 3.
        Element e = Make(EL_CHECKBOX, c.enabled, c.state, 5, 3, 40, 13, "");
        PaintCheckBox(&e, 0);
        EXPECT_TRUE(Shows(5, 3, c.picture)) << "enabled " << c.enabled << " state " << c.state;
        EXPECT_EQ(canvas.Pixel(5, 2), kBackground);
        EXPECT_EQ(canvas.Pixel(18, 9), kBackground) << "nothing drawn right of the box";
    }
}

TEST_F(Painters, CheckBoxGlyphIsCentredOnTheMiddleRow) {
    struct {
        int32_t y, height, glyph_top;
    } cases[] = {
        {3, 13, 3},
        {2, 30, 10},   // (2 + 31) / 2 - 6
        {20, 5, 16},   // lower than the glyph: it runs out above and below
        {20, 6, 16},
        {20, 7, 17},
    };
    for (auto& c : cases) {
        Reset(kBackground);
        Element e = Make(EL_CHECKBOX, 1, 0, 5, c.y, 40, c.height, "");
        PaintCheckBoxOff(&e, 0);
        EXPECT_TRUE(Shows(5, c.glyph_top, kCheckOff)) << "y " << c.y << " height " << c.height;
        EXPECT_EQ(canvas.Pixel(5, c.glyph_top - 1), kBackground);
        EXPECT_EQ(canvas.Pixel(5, c.glyph_top + 13), kBackground);
    }
}

TEST_F(Painters, CheckBoxTextColourAndPlace) {
    for (int32_t enabled : {1, 0}) {
        Reset(kBackground);
        Element e = Make(EL_CHECKBOX, enabled, 0, 2, 2, 70, 20, "Ab");
        PaintCheckBox(&e, 0);
        int colour = enabled == 1 ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT;
        int other = enabled == 1 ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT;
        EXPECT_GT(Count(colour, 15, 0, kWidth - 1, kHeight - 1), 10);
        EXPECT_EQ(Count(other, 15, 0, kWidth - 1, kHeight - 1), 0);
        RECT r = Box(colour, 15, 0, kWidth - 1, kHeight - 1);
        EXPECT_GE(r.left, 22) << "text starts 20 columns in";
        EXPECT_LE(r.left, 24);
    }
}

TEST_F(Painters, CheckBoxFocusMarkSurroundsTheTextOnly) {
    struct {
        const char* text;
        RECT mark;
    } cases[] = {
        // At (2, 2), 30 high: middle row 16; mark from x + 18 to x + 24 + n * 8.
        {"", {20, 5, 26, 26}},
        {"AB", {20, 5, 42, 26}},
    };
    for (auto& c : cases) {
        Reset(kBackground);
        Element e = Make(EL_CHECKBOX, 1, 1, 2, 2, 70, 30, c.text);
        PaintCheckBox(&e, 1);
        // Right of the box (columns 2 to 14), which has window-text pixels of its own.
        EXPECT_EQ(BoxText(Box(COLOR_WINDOWTEXT, 15, 0, kWidth - 1, kHeight - 1)),
                  BoxText(c.mark))
            << "text '" << c.text << "'";
    }
    Reset(kBackground);
    Element e = Make(EL_CHECKBOX, 1, 0, 2, 2, 70, 30, "");
    PaintCheckBox(&e, 0);
    EXPECT_EQ(Count(COLOR_WINDOWTEXT, 15, 0, kWidth - 1, kHeight - 1), 0);
}

// ---- radio buttons ------------------------------------------------------------------------

const char kRadioMask[] = R"(
000066660000
006666666600
066666666660
066666666660
666666666666
666666666666
666666666666
666666666666
066666666660
066666666660
006666666600
000066660000
)";
// The ring in the legend's letters; '6' where the mask keeps the background.
const char kRadioRing[] = R"(
6666SSSS6666
66SSDDDDSS66
6SDDFFFFDDH6
6SDFFFFFFLH6
SDFFFFFFFFLH
SDFFFFFFFFLH
SDFFFFFFFFLH
SDFFFFFFFFLH
6SDFFFFFFLH6
6SLLFFFFLLH6
66HHLLLLHH66
6666HHHH6666
)";

// The expected picture at (x0, y0) over the checker: corners keep what lies below.
std::string RadioOverChecker(int x0, int y0, const char* dot_colour) {
    std::string mask = kRadioMask + 1, ring = kRadioRing + 1, out;
    for (size_t i = 0, x = 0, y = 0; i < ring.size(); ++i) {
        char ch = ring[i];
        if (ch == '\n') {
            out += ch;
            x = 0, ++y;
            continue;
        }
        if (mask[i] == '0') ch = (x0 + x + y0 + y) % 2 ? 'c' : 'b';
        bool dot = (y == 4 || y == 7) ? (x == 5 || x == 6) : (y == 5 || y == 6) && x >= 4 && x <= 7;
        if (dot && dot_colour) ch = *dot_colour;
        out += ch;
        ++x;
    }
    return out;
}

TEST_F(Painters, RadioKeepsTheBackgroundInItsCorners) {
    struct {
        int32_t enabled, state;
        const char* dot;  // colour of the dot, or none
    } cases[] = {
        {1, 0, nullptr}, {1, 1, "T"}, {1, 2, "T"}, {0, 0, nullptr}, {0, 1, "S"}, {2, 3, "S"},
    };
    for (auto& c : cases) {
        Checker();
        // 12 rows high at y 7: the glyph's top row is (7 + 18) / 2 - 6 = 6.
        Element e = Make(EL_RADIO, c.enabled, c.state, 3, 7, 40, 12, "");
        PaintRadio(&e);
        EXPECT_TRUE(Shows(3, 6, RadioOverChecker(3, 6, c.dot)))
            << "enabled " << c.enabled << " state " << c.state;
    }
}

TEST_F(Painters, RadioTextAndNoFocusMark) {
    Reset(kBackground);
    Element e = Make(EL_RADIO, 0, 1, 2, 2, 70, 30, "Ab");
    PaintRadioOn(&e);
    EXPECT_GT(Count(COLOR_GRAYTEXT, 15, 0, kWidth - 1, kHeight - 1), 10);
    EXPECT_EQ(Count(COLOR_WINDOWTEXT, 15, 0, kWidth - 1, kHeight - 1), 0);
    Reset(kBackground);
    Element empty = Make(EL_RADIO, 1, 1, 2, 2, 70, 30, "");
    PaintRadio(&empty);
    EXPECT_EQ(Count(COLOR_WINDOWTEXT, 15, 0, kWidth - 1, kHeight - 1), 0);
}

// ---- arrow buttons -------------------------------------------------------------------------

// Triangle rows of the normal and grey glyphs: row, first and last column.
struct TriangleRow {
    int row, first, last;
};
struct Triangle {
    TriangleRow rows[9];
    int count;
};
const Triangle kUp = {{{7, 9, 9}, {8, 8, 10}, {9, 7, 11}, {10, 6, 12}, {11, 5, 13}}, 5};
const Triangle kDown = {{{7, 5, 13}, {8, 6, 12}, {9, 7, 11}, {10, 8, 10}, {11, 9, 9}}, 5};
const Triangle kRight = {{{5, 7, 7}, {6, 7, 8}, {7, 7, 9}, {8, 7, 10}, {9, 7, 11},
                          {10, 7, 10}, {11, 7, 9}, {12, 7, 8}, {13, 7, 7}}, 9};
const Triangle kLeft = {{{5, 11, 11}, {6, 10, 11}, {7, 9, 11}, {8, 8, 11}, {9, 7, 11},
                         {10, 8, 11}, {11, 9, 11}, {12, 10, 11}, {13, 11, 11}}, 9};

enum ArrowLook { NORMAL, PRESSED, GREY };

std::string ArrowPicture(const Triangle& t, ArrowLook look) {
    char p[19][20];
    for (int y = 0; y < 19; ++y) {
        for (int x = 0; x < 19; ++x) {
            char ch;
            if (look == PRESSED) {
                ch = (x == 0 || y == 0 || x == 18 || y == 18) ? 'S' : 'F';
            } else if (y == 18 || x == 18) {
                ch = 'D';
            } else if (y == 0 || x == 0) {
                ch = 'L';
            } else if (y == 17 || x == 17) {
                ch = 'S';
            } else if (y == 1 || x == 1) {
                ch = 'H';
            } else {
                ch = 'F';
            }
            p[y][x] = ch;
        }
        p[y][19] = 0;
    }
    int shift = look == PRESSED ? 1 : 0;
    for (int i = 0; i < t.count; ++i)
        for (int x = t.rows[i].first; x <= t.rows[i].last; ++x)
            p[t.rows[i].row + shift][x + shift] = look == GREY ? 'S' : 'T';
    std::string out;
    for (auto& row : p) out += std::string(row) + "\n";
    return out;
}

TEST_F(Painters, ArrowGlyphsByVariantAndLook) {
    struct {
        int32_t type, variant;
        const Triangle* triangle;
    } arrows[] = {
        {EL_ARROW_RIGHT, 0, &kRight},
        {EL_ARROW_LEFT, 1, &kLeft},
        {EL_ARROW_UP, 2, &kUp},
        {EL_ARROW_DOWN, 3, &kDown},
    };
    struct {
        int32_t enabled, state;
        ArrowLook look;
    } looks[] = {
        {1, 0, NORMAL}, {1, 1, PRESSED}, {1, 2, NORMAL},  // pressed only at exactly 1
        {0, 0, GREY},   {0, 1, GREY},    {2, 1, GREY},
    };
    for (auto& a : arrows) {
        for (auto& l : looks) {
            Reset(kBackground);
            // The glyph is 19 x 19 whatever width and height say.
            Element e = Make(a.type, l.enabled, l.state, 6, 5, 30, 10, "");
            PaintArrowButton(&e, a.variant);
            EXPECT_TRUE(Shows(6, 5, ArrowPicture(*a.triangle, l.look)))
                << "variant " << a.variant << " enabled " << l.enabled << " state " << l.state;
            EXPECT_EQ(canvas.Pixel(25, 5), kBackground);
            EXPECT_EQ(canvas.Pixel(6, 24), kBackground);
            EXPECT_EQ(canvas.Pixel(5, 4), kBackground);
        }
    }
}

TEST_F(Painters, ArrowVariantOutsideTheTableDrawsNothing) {
    Element e = Make(EL_ARROW_UP, 1, 0, 6, 5, 19, 19, "");
    PaintArrowButton(&e, 4);
    PaintArrowButton(&e, -1);
    EXPECT_EQ(Count(COLOR_BTNFACE, 0, 0, kWidth - 1, kHeight - 1), 0);
    EXPECT_EQ(Count(COLOR_WINDOWTEXT, 0, 0, kWidth - 1, kHeight - 1), 0);
}

}  // namespace
