// Glyphs: every record drawn 1:1 shows its picture in the current system
// colours; the radio mark is transparent in its corners over any background;
// the palettes follow a colour change only when rebuilt.
#include "draw_testing.h"

#include <string.h>

namespace {

// ---- the twenty pictures as seen on screen, one palette index per pixel ------------------
constexpr char kRadioMask[] =
    "000066660000\n"
    "006666666600\n"
    "066666666660\n"
    "066666666660\n"
    "666666666666\n"
    "666666666666\n"
    "666666666666\n"
    "666666666666\n"
    "066666666660\n"
    "066666666660\n"
    "006666666600\n"
    "000066660000\n"
    ;
// Index 6 stands just where kRadioMask has 0, so ring and mask complement each other: row 0 is
// 666644446666 here and 000066660000 there. The ring is ORed onto the canvas, so those corners
// must be black to leave the background alone. Whoever changes one outline has to change the other
// with it.
constexpr char kRadio[] =
    "666644446666\n"
    "664455554466\n"
    "645511115526\n"
    "645111111326\n"
    "451111111132\n"
    "451111111132\n"
    "451111111132\n"
    "451111111132\n"
    "645111111326\n"
    "643311113326\n"
    "662233332266\n"
    "666622226666\n"
    ;
// The ring is the same as in kRadio; only the middle differs, where rows 4 to 7 hold a dot of
// index 7 that is two, four, four and two pixels wide.
constexpr char kRadioDot[] =
    "666644446666\n"
    "664455554466\n"
    "645511115526\n"
    "645111111326\n"
    "451117711132\n"
    "451177771132\n"
    "451177771132\n"
    "451117711132\n"
    "645111111326\n"
    "643311113326\n"
    "662233332266\n"
    "666622226666\n"
    ;
// This matches kRadioDot with each 7 turned into a 4, so the grey state changes the colour of the
// dot and not its shape.
constexpr char kRadioDotGrey[] =
    "666644446666\n"
    "664455554466\n"
    "645511115526\n"
    "645111111326\n"
    "451114411132\n"
    "451144441132\n"
    "451144441132\n"
    "451114411132\n"
    "645111111326\n"
    "643311113326\n"
    "662233332266\n"
    "666622226666\n"
    ;
// Thirteen columns plus the newline make 14 characters a row, so row r starts at offset r * 14.
// The width is no multiple of four, which gives the stored record padding bytes that the picture
// does not show.
constexpr char kCheck[] =
    "4444444444442\n"
    "4555555555532\n"
    "4511111111132\n"
    "4511111111132\n"
    "4511111111132\n"
    "4511111111132\n"
    "4511111111132\n"
    "4511111111132\n"
    "4511111111132\n"
    "4511111111132\n"
    "4511111111132\n"
    "4333333333332\n"
    "2222222222222\n"
    ;
// The tick lies wholly inside the index 1 area of kCheck, in rows 3 to 9, so the bevel around it
// is the same in both pictures.
constexpr char kCheckTick[] =
    "4444444444442\n"
    "4555555555532\n"
    "4511111111132\n"
    "4511111117132\n"
    "4511111177132\n"
    "4517111777132\n"
    "4517717771132\n"
    "4517777711132\n"
    "4511777111132\n"
    "4511171111132\n"
    "4511111111132\n"
    "4333333333332\n"
    "2222222222222\n"
    ;
// The tick keeps the shape it has in kCheckTick and takes index 4 in place of 7. Index 4 also
// draws the outer top and left edges, so a palette change to it shows in both places.
constexpr char kCheckTickGrey[] =
    "4444444444442\n"
    "4555555555532\n"
    "4511111111132\n"
    "4511111114132\n"
    "4511111144132\n"
    "4514111444132\n"
    "4514414441132\n"
    "4514444411132\n"
    "4511444111132\n"
    "4511141111132\n"
    "4511111111132\n"
    "4333333333332\n"
    "2222222222222\n"
    ;
// The arrow grows from one pixel in row 7 to nine in row 11. The face around it is index 8, not
// the 1 of the check box and the rings, so the palette test has to probe arrows separately.
constexpr char kUp[] =
    "3333333333333333335\n"
    "3222222222222222245\n"
    "3288888888888888845\n"
    "3288888888888888845\n"
    "3288888888888888845\n"
    "3288888888888888845\n"
    "3288888888888888845\n"
    "3288888887888888845\n"
    "3288888877788888845\n"
    "3288888777778888845\n"
    "3288887777777888845\n"
    "3288877777777788845\n"
    "3288888888888888845\n"
    "3288888888888888845\n"
    "3288888888888888845\n"
    "3288888888888888845\n"
    "3288888888888888845\n"
    "3444444444444444445\n"
    "5555555555555555555\n"
    ;
// Pressed, the two-tone bevel gives way to a single frame of index 4 and the arrow moves one pixel
// right and down: its tip is at column 9, row 7 in kUp and at column 10, row 8 here.
constexpr char kUpPressed[] =
    "4444444444444444444\n"
    "4888888888888888884\n"
    "4888888888888888884\n"
    "4888888888888888884\n"
    "4888888888888888884\n"
    "4888888888888888884\n"
    "4888888888888888884\n"
    "4888888888888888884\n"
    "4888888888788888884\n"
    "4888888887778888884\n"
    "4888888877777888884\n"
    "4888888777777788884\n"
    "4888887777777778884\n"
    "4888888888888888884\n"
    "4888888888888888884\n"
    "4888888888888888884\n"
    "4888888888888888884\n"
    "4888888888888888884\n"
    "4444444444444444444\n"
    ;
// The bevel stays as in kUp, since only the arrow turns from 7 to 4; the arrow does not move as it
// does in the pressed picture.
constexpr char kUpGrey[] =
    "3333333333333333335\n"
    "3222222222222222245\n"
    "3288888888888888845\n"
    "3288888888888888845\n"
    "3288888888888888845\n"
    "3288888888888888845\n"
    "3288888888888888845\n"
    "3288888884888888845\n"
    "3288888844488888845\n"
    "3288888444448888845\n"
    "3288884444444888845\n"
    "3288844444444488845\n"
    "3288888888888888845\n"
    "3288888888888888845\n"
    "3288888888888888845\n"
    "3288888888888888845\n"
    "3288888888888888845\n"
    "3444444444444444445\n"
    "5555555555555555555\n"
    ;
constexpr char kDown[] =
    "3333333333333333335\n"
    "3222222222222222245\n"
    "3288888888888888845\n"
    "3288888888888888845\n"
    "3288888888888888845\n"
    "3288888888888888845\n"
    "3288888888888888845\n"
    "3288877777777788845\n"
    "3288887777777888845\n"
    "3288888777778888845\n"
    "3288888877788888845\n"
    "3288888887888888845\n"
    "3288888888888888845\n"
    "3288888888888888845\n"
    "3288888888888888845\n"
    "3288888888888888845\n"
    "3288888888888888845\n"
    "3444444444444444445\n"
    "5555555555555555555\n"
    ;
// The shift is the same as for the up arrow: the nine-pixel base covers columns 5 to 13 of row 7
// in kDown and columns 6 to 14 of row 8 here.
constexpr char kDownPressed[] =
    "4444444444444444444\n"
    "4888888888888888884\n"
    "4888888888888888884\n"
    "4888888888888888884\n"
    "4888888888888888884\n"
    "4888888888888888884\n"
    "4888888888888888884\n"
    "4888888888888888884\n"
    "4888887777777778884\n"
    "4888888777777788884\n"
    "4888888877777888884\n"
    "4888888887778888884\n"
    "4888888888788888884\n"
    "4888888888888888884\n"
    "4888888888888888884\n"
    "4888888888888888884\n"
    "4888888888888888884\n"
    "4888888888888888884\n"
    "4444444444444444444\n"
    ;
constexpr char kDownGrey[] =
    "3333333333333333335\n"
    "3222222222222222245\n"
    "3288888888888888845\n"
    "3288888888888888845\n"
    "3288888888888888845\n"
    "3288888888888888845\n"
    "3288888888888888845\n"
    "3288844444444488845\n"
    "3288884444444888845\n"
    "3288888444448888845\n"
    "3288888844488888845\n"
    "3288888884888888845\n"
    "3288888888888888845\n"
    "3288888888888888845\n"
    "3288888888888888845\n"
    "3288888888888888845\n"
    "3288888888888888845\n"
    "3444444444444444445\n"
    "5555555555555555555\n"
    ;
// The arrow is nine rows high and five columns wide, with its flat side at column 7 and its tip at
// column 11 of row 9. kLeft mirrors it within the same columns 7 to 11.
constexpr char kRight[] =
    "3333333333333333335\n"
    "3222222222222222245\n"
    "3288888888888888845\n"
    "3288888888888888845\n"
    "3288888888888888845\n"
    "3288888788888888845\n"
    "3288888778888888845\n"
    "3288888777888888845\n"
    "3288888777788888845\n"
    "3288888777778888845\n"
    "3288888777788888845\n"
    "3288888777888888845\n"
    "3288888778888888845\n"
    "3288888788888888845\n"
    "3288888888888888845\n"
    "3288888888888888845\n"
    "3288888888888888845\n"
    "3444444444444444445\n"
    "5555555555555555555\n"
    ;
constexpr char kRightPressed[] =
    "4444444444444444444\n"
    "4888888888888888884\n"
    "4888888888888888884\n"
    "4888888888888888884\n"
    "4888888888888888884\n"
    "4888888888888888884\n"
    "4888888878888888884\n"
    "4888888877888888884\n"
    "4888888877788888884\n"
    "4888888877778888884\n"
    "4888888877777888884\n"
    "4888888877778888884\n"
    "4888888877788888884\n"
    "4888888877888888884\n"
    "4888888878888888884\n"
    "4888888888888888884\n"
    "4888888888888888884\n"
    "4888888888888888884\n"
    "4444444444444444444\n"
    ;
constexpr char kRightGrey[] =
    "3333333333333333335\n"
    "3222222222222222245\n"
    "3288888888888888845\n"
    "3288888888888888845\n"
    "3288888888888888845\n"
    "3288888488888888845\n"
    "3288888448888888845\n"
    "3288888444888888845\n"
    "3288888444488888845\n"
    "3288888444448888845\n"
    "3288888444488888845\n"
    "3288888444888888845\n"
    "3288888448888888845\n"
    "3288888488888888845\n"
    "3288888888888888845\n"
    "3288888888888888845\n"
    "3288888888888888845\n"
    "3444444444444444445\n"
    "5555555555555555555\n"
    ;
constexpr char kLeft[] =
    "3333333333333333335\n"
    "3222222222222222245\n"
    "3288888888888888845\n"
    "3288888888888888845\n"
    "3288888888888888845\n"
    "3288888888878888845\n"
    "3288888888778888845\n"
    "3288888887778888845\n"
    "3288888877778888845\n"
    "3288888777778888845\n"
    "3288888877778888845\n"
    "3288888887778888845\n"
    "3288888888778888845\n"
    "3288888888878888845\n"
    "3288888888888888845\n"
    "3288888888888888845\n"
    "3288888888888888845\n"
    "3444444444444444445\n"
    "5555555555555555555\n"
    ;
constexpr char kLeftPressed[] =
    "4444444444444444444\n"
    "4888888888888888884\n"
    "4888888888888888884\n"
    "4888888888888888884\n"
    "4888888888888888884\n"
    "4888888888888888884\n"
    "4888888888887888884\n"
    "4888888888877888884\n"
    "4888888888777888884\n"
    "4888888887777888884\n"
    "4888888877777888884\n"
    "4888888887777888884\n"
    "4888888888777888884\n"
    "4888888888877888884\n"
    "4888888888887888884\n"
    "4888888888888888884\n"
    "4888888888888888884\n"
    "4888888888888888884\n"
    "4444444444444444444\n"
    ;
constexpr char kLeftGrey[] =
    "3333333333333333335\n"
    "3222222222222222245\n"
    "3288888888888888845\n"
    "3288888888888888845\n"
    "3288888888888888845\n"
    "3288888888848888845\n"
    "3288888888448888845\n"
    "3288888884448888845\n"
    "3288888844448888845\n"
    "3288888444448888845\n"
    "3288888844448888845\n"
    "3288888884448888845\n"
    "3288888888448888845\n"
    "3288888888848888845\n"
    "3288888888888888845\n"
    "3288888888888888845\n"
    "3288888888888888845\n"
    "3444444444444444445\n"
    "5555555555555555555\n"
    ;
// Index 2 stands where x + y is even and index 1 where it is odd. Eight is an even size, so copies
// laid side by side continue the checkerboard without a seam.
constexpr char kDither[] =
    "21212121\n"
    "12121212\n"
    "21212121\n"
    "12121212\n"
    "21212121\n"
    "12121212\n"
    "21212121\n"
    "12121212\n"
    ;

// Background a glyph is drawn over: its raster operation must leave it alone
// exactly where the picture says so (white under SRCAND, black under SRCPAINT).
constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF BLACK = RGB(0, 0, 0);

// One row describes how a record must look both in memory and on screen. The drawing test uses all
// the fields, while the record test needs only the id, name, picture and size.
struct GlyphCase {
    GlyphId id;
    const char* name;
    const char* picture;
    // Width and height in pixels, as the glyphs are square. It has to equal the rows and columns
    // of the picture, because the header checks, the stride and the offset of the last picture row
    // are computed from it.
    int size;
    // The operation is paired with the background so that the canvas ends up showing the source
    // itself: white AND p is p, black OR p is p, and SRCCOPY ignores what was there. This lets one
    // picture comparison serve all three operations.
    DWORD raster_op;
    COLORREF background;
};

const GlyphCase kGlyphCases[] = {
    {GLYPH_RADIO_MASK, "GLYPH_RADIO_MASK", kRadioMask, 12, SRCAND, WHITE},
    {GLYPH_RADIO, "GLYPH_RADIO", kRadio, 12, SRCPAINT, BLACK},
    {GLYPH_RADIO_DOT, "GLYPH_RADIO_DOT", kRadioDot, 12, SRCPAINT, BLACK},
    {GLYPH_RADIO_DOT_GREY, "GLYPH_RADIO_DOT_GREY", kRadioDotGrey, 12, SRCPAINT, BLACK},
    {GLYPH_CHECK, "GLYPH_CHECK", kCheck, 13, SRCCOPY, CANVAS_FILL},
    {GLYPH_CHECK_TICK, "GLYPH_CHECK_TICK", kCheckTick, 13, SRCCOPY, CANVAS_FILL},
    {GLYPH_CHECK_TICK_GREY, "GLYPH_CHECK_TICK_GREY", kCheckTickGrey, 13, SRCCOPY, CANVAS_FILL},
    {GLYPH_UP, "GLYPH_UP", kUp, 19, SRCCOPY, CANVAS_FILL},
    {GLYPH_UP_PRESSED, "GLYPH_UP_PRESSED", kUpPressed, 19, SRCCOPY, CANVAS_FILL},
    {GLYPH_UP_GREY, "GLYPH_UP_GREY", kUpGrey, 19, SRCCOPY, CANVAS_FILL},
    {GLYPH_DOWN, "GLYPH_DOWN", kDown, 19, SRCCOPY, CANVAS_FILL},
    {GLYPH_DOWN_PRESSED, "GLYPH_DOWN_PRESSED", kDownPressed, 19, SRCCOPY, CANVAS_FILL},
    {GLYPH_DOWN_GREY, "GLYPH_DOWN_GREY", kDownGrey, 19, SRCCOPY, CANVAS_FILL},
    {GLYPH_RIGHT, "GLYPH_RIGHT", kRight, 19, SRCCOPY, CANVAS_FILL},
    {GLYPH_RIGHT_PRESSED, "GLYPH_RIGHT_PRESSED", kRightPressed, 19, SRCCOPY, CANVAS_FILL},
    {GLYPH_RIGHT_GREY, "GLYPH_RIGHT_GREY", kRightGrey, 19, SRCCOPY, CANVAS_FILL},
    {GLYPH_LEFT, "GLYPH_LEFT", kLeft, 19, SRCCOPY, CANVAS_FILL},
    {GLYPH_LEFT_PRESSED, "GLYPH_LEFT_PRESSED", kLeftPressed, 19, SRCCOPY, CANVAS_FILL},
    {GLYPH_LEFT_GREY, "GLYPH_LEFT_GREY", kLeftGrey, 19, SRCCOPY, CANVAS_FILL},
    {GLYPH_DITHER, "GLYPH_DITHER", kDither, 8, SRCCOPY, CANVAS_FILL},
};
// A new id raises GLYPH_COUNT and stops the build until a row is added here. The assertion counts
// rows only, so each row still has to carry its own id.
static_assert(sizeof(kGlyphCases) / sizeof(kGlyphCases[0]) == GLYPH_COUNT, "every glyph");

// Where a glyph lands on its canvas: away from the edges so strays show.
constexpr int GLYPH_X = 3;
// On the 26 x 24 canvas the largest glyph, 19 pixels, covers columns 3 to 21 and rows 2 to 20.
// That leaves background on all four sides in which a misplaced pixel can be seen.
constexpr int GLYPH_Y = 2;

// Pixels outside the glyph's square that differ from the background.
int StraysAround(const DibCanvas& c, int size, COLORREF background) {
    int n = 0;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            // The square is half open: for size 12 it takes columns 3 to 14 and rows 2 to 13, and
            // column 15 already counts as outside.
            bool inside = x >= GLYPH_X && x < GLYPH_X + size && y >= GLYPH_Y && y < GLYPH_Y + size;
            n += !inside && c.Pixel(x, y) != background;
        }
    return n;
}

class GlyphTest : public DrawTest {};

TEST_F(GlyphTest, EveryGlyphDrawsItsPicturePixelForPixel) {
    for (const GlyphCase& g : kGlyphCases) {
        SCOPED_TRACE(g.name);
        DibCanvas c;
        ASSERT_TRUE(CreateDibCanvas(&c, 26, 24, g.background));
        // DrawGlyph takes no DC, so the session decides where it draws. Each pass has its own
        // canvas and must start a session on it before drawing.
        BeginPaintSession(nullptr, c.dc);
        DrawGlyph(Glyph(g.id), GLYPH_X, GLYPH_Y, g.raster_op);
        // GDI may hold drawing calls back in a batch, and the memory of a DIB section is only up
        // to date after a flush. Pixels read before it could still show the background.
        GdiFlush();
        EXPECT_TRUE(PictureMatches(c, GLYPH_X, GLYPH_Y, g.picture, GlyphLegend()));
        EXPECT_EQ(StraysAround(c, g.size, g.background), 0);
        DestroyDibCanvas(&c);
    }
}

// Padding and the unused tail are zero, so the record is a clean packed DIB
// for the pattern brush as well as for the blits.
TEST_F(GlyphTest, RecordsArePackedBottomUpDibsWithNineColours) {
    for (const GlyphCase& g : kGlyphCases) {
        SCOPED_TRACE(g.name);
        const GlyphRecord& r = *Glyph(g.id);
        EXPECT_EQ(r.header.biSize, 40u);
        EXPECT_EQ(r.header.biWidth, g.size);
        // A positive height marks a DIB as stored bottom row first; a negative one would mean top
        // row first and contradict the pixel check further down.
        EXPECT_EQ(r.header.biHeight, g.size);
        EXPECT_EQ(r.header.biPlanes, 1);
        EXPECT_EQ(r.header.biBitCount, 8);
        EXPECT_EQ(r.header.biCompression, (DWORD)BI_RGB);
        EXPECT_EQ(r.header.biSizeImage, 0u);
        EXPECT_EQ(r.header.biXPelsPerMeter, 0);
        EXPECT_EQ(r.header.biYPelsPerMeter, 0);
        // With a count given, the colour table of a packed DIB ends after nine entries and the
        // pixels follow at once. A zero would mean 256 entries at this depth, and GDI would look
        // for the pixels too far on.
        EXPECT_EQ(r.header.biClrUsed, 9u);
        EXPECT_EQ(r.header.biClrImportant, 9u);
        // DIB rows are rounded up to four bytes: 8 and 12 stay as they are, 13 becomes 16 and 19
        // becomes 20. At size 13 the loop below therefore checks three padding bytes in each row,
        // at size 12 none.
        int stride = (g.size + 3) / 4 * 4;
        int nonzero_padding = 0;
        for (int row = 0; row < g.size; ++row)
            for (int x = g.size; x < stride; ++x)
                nonzero_padding += r.pixels[row * stride + x] != 0;
        // The rows take size * stride bytes, 380 for a 19-pixel glyph, and whatever is left of the
        // fixed array must be zero too.
        for (int i = g.size * stride; i < GLYPH_PIXEL_CAPACITY; ++i)
            nonzero_padding += r.pixels[i] != 0;
        EXPECT_EQ(nonzero_padding, 0);
        // Stored bottom row first: the last picture row is the first stored row.
        const char* last_row = g.picture + (g.size - 1) * (g.size + 1);
        // For the check box the last row starts at offset 12 * 14 = 168 with '2', so the first
        // byte must be 2; stored top row first it would be 4.
        EXPECT_EQ(r.pixels[0], last_row[0] - '0');
        for (const RGBQUAD& q : r.colours) EXPECT_EQ(q.rgbReserved, 0);
    }
}

// A background in which every pixel differs from its neighbours.
void PaintGradient(DibCanvas* c) {
    // The bytes are written without GDI, so no flush is needed. On the 16 x 16 canvases x * 17
    // reaches 255 at most and stays within its byte; pixel (2, 3) becomes 0x222709.
    for (int y = 0; y < c->height; ++y)
        for (int x = 0; x < c->width; ++x)
            c->bits[y * c->width + x] = (uint32_t)((x * 17) << 16 | (y * 13) << 8 | (x ^ y) * 9);
}

TEST_F(GlyphTest, RadioMarkKeepsTheBackgroundInItsCorners) {
    const struct {
        GlyphId ring;
        const char* picture;
    } rings[] = {{GLYPH_RADIO, kRadio}, {GLYPH_RADIO_DOT, kRadioDot}};
    for (const auto& ring : rings) {
        DibCanvas c, before;
        ASSERT_TRUE(CreateDibCanvas(&c, 16, 16, 0));
        // This canvas gets the same gradient but no glyph, so it still knows the background after
        // the mark has been drawn on the other one.
        ASSERT_TRUE(CreateDibCanvas(&before, 16, 16, 0));
        PaintGradient(&c);
        PaintGradient(&before);
        BeginPaintSession(nullptr, c.dc);
        // The mask must come first: it blackens the disc and keeps the corners, and the ring is
        // then ORed into the black. In the reverse order the mask would wipe out the ring just
        // drawn.
        DrawGlyph(Glyph(GLYPH_RADIO_MASK), 2, 2, SRCAND);
        DrawGlyph(Glyph(ring.ring), 2, 2, SRCPAINT);
        GdiFlush();
        int wrong = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                bool in = x >= 2 && x < 14 && y >= 2 && y < 14;
                // A picture row is 12 characters and a newline, hence the factor 13. Canvas pixel
                // (6, 2) maps to offset 4, which is '6' in the mask and '4' in the ring; pixels
                // outside the square count as '0' and must keep the background.
                char mask = in ? kRadioMask[(y - 2) * 13 + x - 2] : '0';
                COLORREF want = before.Pixel(x, y);
                if (mask == '6') {
                    char index = ring.picture[(y - 2) * 13 + x - 2];
                    // The search has no end check, so it relies on the legend listing each index a
                    // ring shows inside the disc.
                    const PictureColour* p = GlyphLegend().colours;
                    while (p->symbol != index) ++p;
                    want = GetSysColor(p->sys_colour);
                }
                wrong += c.Pixel(x, y) != want;
            }
        EXPECT_EQ(wrong, 0) << "ring " << ring.ring;
        DestroyDibCanvas(&c);
        DestroyDibCanvas(&before);
    }
}

// Face areas use palette index 1 (boxes, rings, dither) and 8 (arrows): both follow.
TEST_F(GlyphTest, PalettesFollowAFaceColourChangeWhenRebuilt) {
    const COLORREF old_face = GetSysColor(COLOR_BTNFACE);
    const COLORREF new_face = RGB(0x21, 0x43, 0x65);
    INT index = COLOR_BTNFACE;
    SetSysColors(1, &index, &new_face);
    // The checks below mean something only if the system took the new colour, so the test stops
    // here if it did not.
    ASSERT_EQ(GetSysColor(COLOR_BTNFACE), new_face);

    // Nothing has been rebuilt yet, so this draws with the palette made before the change, and
    // pixel (6, 6) in the middle of the box shows the old face.
    DrawGlyph(Glyph(GLYPH_CHECK), 0, 0, SRCCOPY);
    EXPECT_EQ(At(6, 6), old_face) << "a glyph keeps the colours of the last build";

    BuildGlyphPalettes();
    EmptyGdiCaches(1);  // as the start-up after a colour change
    // The font is fetched again once the caches are empty, so that toolkit_font holds a handle
    // obtained after the emptying.
    toolkit_font = GetFont(8, 16, 100, 0, 0);
    DrawGlyph(Glyph(GLYPH_CHECK), 0, 0, SRCCOPY);
    DrawGlyph(Glyph(GLYPH_UP), 20, 0, SRCCOPY);
    DrawGlyph(Glyph(GLYPH_RIGHT_PRESSED), 40, 0, SRCCOPY);
    DrawGlyph(Glyph(GLYPH_RADIO_MASK), 60, 0, SRCAND);
    DrawGlyph(Glyph(GLYPH_RADIO_DOT), 60, 0, SRCPAINT);
    // The fill runs from 80 to 87 with both ends included. The pattern starts at the origin and 80
    // + 0 is even, so pixel 80 is highlight and pixel 81 is face.
    FillPattern(80, 0, 87, 7, Glyph(GLYPH_DITHER));
    EXPECT_EQ(At(6, 6), new_face) << "check box, index 1";
    EXPECT_EQ(At(20 + 3, 3), new_face) << "up arrow, index 8";
    EXPECT_EQ(At(40 + 2, 2), new_face) << "pressed arrow, index 8";
    EXPECT_EQ(At(60 + 3, 3), new_face) << "radio ring, index 1";
    EXPECT_EQ(At(81, 0), new_face) << "dither track, index 1";
    EXPECT_EQ(At(80, 0), GetSysColor(COLOR_BTNHIGHLIGHT));
}

}  // namespace
