// Glyph bitmaps: the twenty packed 8-bit DIBs the painters blit, built at compile
// time from their pictures, and their palettes filled from the system colours.
//
//   [SECTION] pictures        the glyphs as seen on screen, top row first
//   [SECTION] builders        constexpr picture -> packed record
//   [SECTION] records         g_glyphs, the arrow glyph sets
//   [SECTION] palettes        BuildGlyphPalettes
//   [SECTION] drawing         DrawGlyph
#include "toolkit/base/base.h"

namespace {

// ---- [SECTION] pictures ---------------------------------------------------------------
// One digit per pixel, the palette index. The arrow pictures hold the up
// triangle; the other arrows are derived from their faces below.

// Side of the radio glyphs.
constexpr int RADIO_SIZE = 12;
// Side of the check box glyphs.
constexpr int CHECK_SIZE = 13;
// Side of the arrow glyphs.
constexpr int ARROW_SIZE = 19;
// Side of the dither pattern.
constexpr int DITHER_SIZE = 8;
// Largest glyph area, for the working pixel grid.
constexpr int GLYPH_MAX_PIXELS = ARROW_SIZE * ARROW_SIZE;

constexpr char kRadioMaskPicture[] =
    "000066660000"
    "006666666600"
    "066666666660"
    "066666666660"
    "666666666666"
    "666666666666"
    "666666666666"
    "666666666666"
    "066666666660"
    "066666666660"
    "006666666600"
    "000066660000";

constexpr char kRadioPicture[] =
    "666644446666"
    "664455554466"
    "645511115526"
    "645111111326"
    "451111111132"
    "451111111132"
    "451111111132"
    "451111111132"
    "645111111326"
    "643311113326"
    "662233332266"
    "666622226666";

constexpr char kCheckPicture[] =
    "4444444444442"
    "4555555555532"
    "4511111111132"
    "4511111111132"
    "4511111111132"
    "4511111111132"
    "4511111111132"
    "4511111111132"
    "4511111111132"
    "4511111111132"
    "4511111111132"
    "4333333333332"
    "2222222222222";

constexpr char kUpPicture[] =
    "3333333333333333335"
    "3222222222222222245"
    "3288888888888888845"
    "3288888888888888845"
    "3288888888888888845"
    "3288888888888888845"
    "3288888888888888845"
    "3288888887888888845"
    "3288888877788888845"
    "3288888777778888845"
    "3288887777777888845"
    "3288877777777788845"
    "3288888888888888845"
    "3288888888888888845"
    "3288888888888888845"
    "3288888888888888845"
    "3288888888888888845"
    "3444444444444444445"
    "5555555555555555555";

constexpr char kUpPressedPicture[] =
    "4444444444444444444"
    "4888888888888888884"
    "4888888888888888884"
    "4888888888888888884"
    "4888888888888888884"
    "4888888888888888884"
    "4888888888888888884"
    "4888888888888888884"
    "4888888888788888884"
    "4888888887778888884"
    "4888888877777888884"
    "4888888777777788884"
    "4888887777777778884"
    "4888888888888888884"
    "4888888888888888884"
    "4888888888888888884"
    "4888888888888888884"
    "4888888888888888884"
    "4444444444444444444";

constexpr char kDitherPicture[] =
    "21212121"
    "12121212"
    "21212121"
    "12121212"
    "21212121"
    "12121212"
    "21212121"
    "12121212";

static_assert(sizeof(kRadioMaskPicture) == RADIO_SIZE * RADIO_SIZE + 1, "12 x 12");
static_assert(sizeof(kRadioPicture) == RADIO_SIZE * RADIO_SIZE + 1, "12 x 12");
static_assert(sizeof(kCheckPicture) == CHECK_SIZE * CHECK_SIZE + 1, "13 x 13");
static_assert(sizeof(kUpPicture) == ARROW_SIZE * ARROW_SIZE + 1, "19 x 19");
static_assert(sizeof(kUpPressedPicture) == ARROW_SIZE * ARROW_SIZE + 1, "19 x 19");
static_assert(sizeof(kDitherPicture) == DITHER_SIZE * DITHER_SIZE + 1, "8 x 8");

// Palette indices the derivations paint with.
constexpr BYTE INDEX_SHADOW = 4;
constexpr BYTE INDEX_TEXT = 7;
constexpr BYTE INDEX_ARROW_FACE = 8;

// One row of a mark: row, first and last column, inclusive.
struct PixelRun {
    int row, first, last;
};

constexpr PixelRun kRadioDot[] = {{4, 5, 6}, {5, 4, 7}, {6, 4, 7}, {7, 5, 6}};
constexpr PixelRun kCheckTick[] = {{3, 9, 9}, {4, 8, 9}, {5, 3, 3}, {5, 7, 9}, {6, 3, 4},
                                   {6, 6, 8}, {7, 3, 7}, {8, 4, 6}, {9, 5, 5}};
constexpr PixelRun kTriangleUp[] = {{7, 9, 9}, {8, 8, 10}, {9, 7, 11}, {10, 6, 12}, {11, 5, 13}};
constexpr PixelRun kTriangleDown[] = {{7, 5, 13}, {8, 6, 12}, {9, 7, 11}, {10, 8, 10}, {11, 9, 9}};
constexpr PixelRun kTriangleRight[] = {{5, 7, 7},  {6, 7, 8},  {7, 7, 9},  {8, 7, 10}, {9, 7, 11},
                                       {10, 7, 10}, {11, 7, 9}, {12, 7, 8}, {13, 7, 7}};
constexpr PixelRun kTriangleLeft[] = {{5, 11, 11}, {6, 10, 11}, {7, 9, 11},  {8, 8, 11}, {9, 7, 11},
                                      {10, 8, 11}, {11, 9, 11}, {12, 10, 11}, {13, 11, 11}};
static_assert(sizeof(kRadioDot) / sizeof(kRadioDot[0]) == 4, "twelve dot pixels in four rows");
static_assert(sizeof(kCheckTick) / sizeof(kCheckTick[0]) == 9, "tick rows 3 to 9");

// ---- [SECTION] builders -----------------------------------------------------------------

// A glyph's pixels while it is being derived, top row first.
struct PixelGrid {
    int width, height;
    BYTE index[GLYPH_MAX_PIXELS];
};

constexpr PixelGrid GridFromPicture(const char* picture, int width, int height) {
    PixelGrid grid{width, height, {}};
    for (int i = 0; i < width * height; ++i) grid.index[i] = (BYTE)(picture[i] - '0');
    return grid;
}

constexpr PixelGrid Recolour(PixelGrid grid, BYTE from, BYTE to) {
    for (int i = 0; i < grid.width * grid.height; ++i)
        if (grid.index[i] == from) grid.index[i] = to;
    return grid;
}

// Paints runs shifted by (shift, shift): the pressed arrows move one right and one down.
template <int N>
constexpr PixelGrid PaintRuns(PixelGrid grid, const PixelRun (&runs)[N], int shift, BYTE colour) {
    for (int r = 0; r < N; ++r)
        for (int column = runs[r].first; column <= runs[r].last; ++column)
            grid.index[(runs[r].row + shift) * grid.width + column + shift] = colour;
    return grid;
}

constexpr bool SameGrid(const PixelGrid& a, const PixelGrid& b) {
    if (a.width != b.width || a.height != b.height) return false;
    for (int i = 0; i < a.width * a.height; ++i)
        if (a.index[i] != b.index[i]) return false;
    return true;
}

constexpr int RowStride(int width) { return (width + 3) / 4 * 4; }

// Until the first palette build: white in entry 0, black elsewhere.
constexpr RGBQUAD InitialColour(int entry) {
    BYTE v = entry == 0 ? 255 : 0;
    return RGBQUAD{v, v, v, 0};
}

constexpr BITMAPINFOHEADER GlyphHeader(int width, int height) {
    BITMAPINFOHEADER h{};
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = width;
    h.biHeight = height;  // positive: the bottom row is stored first
    h.biPlanes = 1;
    h.biBitCount = 8;
    h.biCompression = BI_RGB;
    h.biClrUsed = GLYPH_PALETTE_SIZE;
    h.biClrImportant = GLYPH_PALETTE_SIZE;
    return h;
}

constexpr GlyphRecord RecordFromGrid(const PixelGrid& grid) {
    GlyphRecord record{};
    record.header = GlyphHeader(grid.width, grid.height);
    for (int entry = 0; entry < GLYPH_PALETTE_SIZE; ++entry)
        record.colours[entry] = InitialColour(entry);
    int stride = RowStride(grid.width);
    for (int row = 0; row < grid.height; ++row) {
        int stored = grid.height - 1 - row;
        for (int column = 0; column < grid.width; ++column)
            record.pixels[stored * stride + column] = grid.index[row * grid.width + column];
    }
    return record;
}

constexpr PixelGrid kRadioMask = GridFromPicture(kRadioMaskPicture, RADIO_SIZE, RADIO_SIZE);
constexpr PixelGrid kRadio = GridFromPicture(kRadioPicture, RADIO_SIZE, RADIO_SIZE);
constexpr PixelGrid kCheck = GridFromPicture(kCheckPicture, CHECK_SIZE, CHECK_SIZE);
constexpr PixelGrid kUp = GridFromPicture(kUpPicture, ARROW_SIZE, ARROW_SIZE);
constexpr PixelGrid kUpPressed = GridFromPicture(kUpPressedPicture, ARROW_SIZE, ARROW_SIZE);
constexpr PixelGrid kRaisedFace = Recolour(kUp, INDEX_TEXT, INDEX_ARROW_FACE);
constexpr PixelGrid kPressedFace = Recolour(kUpPressed, INDEX_TEXT, INDEX_ARROW_FACE);

template <int N>
constexpr GlyphRecord Dotted(const PixelGrid& base, const PixelRun (&mark)[N], BYTE colour) {
    return RecordFromGrid(PaintRuns(base, mark, 0, colour));
}

template <int N>
constexpr GlyphRecord Arrow(const PixelRun (&triangle)[N]) {
    return RecordFromGrid(PaintRuns(kRaisedFace, triangle, 0, INDEX_TEXT));
}

template <int N>
constexpr GlyphRecord ArrowPressed(const PixelRun (&triangle)[N]) {
    return RecordFromGrid(PaintRuns(kPressedFace, triangle, 1, INDEX_TEXT));
}

template <int N>
constexpr GlyphRecord ArrowGrey(const PixelRun (&triangle)[N]) {
    return RecordFromGrid(PaintRuns(kRaisedFace, triangle, 0, INDEX_SHADOW));
}

// The ring shows through (6 is its transparent surround) exactly outside the mask's disc.
constexpr bool RingSurroundMatchesMask() {
    for (int i = 0; i < RADIO_SIZE * RADIO_SIZE; ++i)
        if ((kRadioMask.index[i] == 0) != (kRadio.index[i] == 6)) return false;
    return true;
}
static_assert(RingSurroundMatchesMask(), "radio ring has 6 exactly where the mask has 0");
// The up triangle rule reproduces both up pictures, so the other arrows follow it too.
static_assert(SameGrid(PaintRuns(kRaisedFace, kTriangleUp, 0, INDEX_TEXT), kUp), "up rule");
static_assert(SameGrid(PaintRuns(kPressedFace, kTriangleUp, 1, INDEX_TEXT), kUpPressed),
              "pressed up rule");

}  // namespace

// ---- [SECTION] records -----------------------------------------------------------------

GlyphRecord g_glyphs[GLYPH_COUNT] = {
    RecordFromGrid(kRadioMask),                 // GLYPH_RADIO_MASK
    RecordFromGrid(kRadio),                     // GLYPH_RADIO
    Dotted(kRadio, kRadioDot, INDEX_TEXT),      // GLYPH_RADIO_DOT
    Dotted(kRadio, kRadioDot, INDEX_SHADOW),    // GLYPH_RADIO_DOT_GREY
    RecordFromGrid(kCheck),                     // GLYPH_CHECK
    Dotted(kCheck, kCheckTick, INDEX_TEXT),     // GLYPH_CHECK_TICK
    Dotted(kCheck, kCheckTick, INDEX_SHADOW),   // GLYPH_CHECK_TICK_GREY
    Arrow(kTriangleUp),                         // GLYPH_UP
    ArrowPressed(kTriangleUp),                  // GLYPH_UP_PRESSED
    ArrowGrey(kTriangleUp),                     // GLYPH_UP_GREY
    Arrow(kTriangleDown),                       // GLYPH_DOWN
    ArrowPressed(kTriangleDown),                // GLYPH_DOWN_PRESSED
    ArrowGrey(kTriangleDown),                   // GLYPH_DOWN_GREY
    Arrow(kTriangleRight),                      // GLYPH_RIGHT
    ArrowPressed(kTriangleRight),               // GLYPH_RIGHT_PRESSED
    ArrowGrey(kTriangleRight),                  // GLYPH_RIGHT_GREY
    Arrow(kTriangleLeft),                       // GLYPH_LEFT
    ArrowPressed(kTriangleLeft),                // GLYPH_LEFT_PRESSED
    ArrowGrey(kTriangleLeft),                   // GLYPH_LEFT_GREY
    RecordFromGrid(GridFromPicture(kDitherPicture, DITHER_SIZE, DITHER_SIZE)),  // GLYPH_DITHER
};
static_assert(sizeof(g_glyphs) / sizeof(g_glyphs[0]) == GLYPH_COUNT, "one record per glyph");
static_assert(RowStride(ARROW_SIZE) * ARROW_SIZE <= GLYPH_PIXEL_CAPACITY, "arrow rows fit");
static_assert(RowStride(CHECK_SIZE) == 16 && RowStride(RADIO_SIZE) == 12 &&
                  RowStride(ARROW_SIZE) == 20 && RowStride(DITHER_SIZE) == 8,
              "rows padded to 4 bytes");

// Indexed by ArrowDirection: arrow buttons and scroll bar arrows draw from these.
constexpr ArrowGlyphs kArrowGlyphs[] = {
    {GLYPH_RIGHT, GLYPH_RIGHT_PRESSED, GLYPH_RIGHT_GREY},  // ARROW_RIGHT
    {GLYPH_LEFT, GLYPH_LEFT_PRESSED, GLYPH_LEFT_GREY},     // ARROW_LEFT
    {GLYPH_UP, GLYPH_UP_PRESSED, GLYPH_UP_GREY},           // ARROW_UP
    {GLYPH_DOWN, GLYPH_DOWN_PRESSED, GLYPH_DOWN_GREY},     // ARROW_DOWN
};
static_assert(sizeof(kArrowGlyphs) / sizeof(kArrowGlyphs[0]) == ARROW_DIRECTION_COUNT,
              "one glyph set per arrow direction");

const ArrowGlyphs& ArrowGlyphSet(ArrowDirection direction) { return kArrowGlyphs[direction]; }

// ---- [SECTION] palettes ------------------------------------------------------------------

namespace {

// Where each palette entry takes its colour from: a system colour index, or a constant.
struct PaletteSource {
    int sys_colour;     // -1: use constant
    COLORREF constant;
};

constexpr PaletteSource kPaletteSources[GLYPH_PALETTE_SIZE] = {
    {-1, RGB(255, 255, 255)},     // 0 white: the radio mask's clear area
    {COLOR_BTNFACE, 0},           // 1 face of boxes, rings and dither
    {COLOR_BTNHIGHLIGHT, 0},      // 2
    {COLOR_3DLIGHT, 0},           // 3
    {COLOR_BTNSHADOW, 0},         // 4
    {COLOR_3DDKSHADOW, 0},        // 5
    {-1, RGB(0, 0, 0)},           // 6 black: mask disc and ring surround
    {COLOR_WINDOWTEXT, 0},        // 7
    {COLOR_BTNFACE, 0},           // 8 face of the arrows
};
static_assert(sizeof(kPaletteSources) / sizeof(kPaletteSources[0]) == GLYPH_PALETTE_SIZE,
              "nine palette entries");

}  // namespace

void BuildGlyphPalettes() {
    RGBQUAD palette[GLYPH_PALETTE_SIZE];
    for (int entry = 0; entry < GLYPH_PALETTE_SIZE; ++entry) {
        const PaletteSource& source = kPaletteSources[entry];
        COLORREF c = source.sys_colour >= 0 ? GetSysColor(source.sys_colour) : source.constant;
        palette[entry] = RGBQUAD{GetBValue(c), GetGValue(c), GetRValue(c), 0};
    }
    for (GlyphRecord& glyph : g_glyphs)
        for (int entry = 0; entry < GLYPH_PALETTE_SIZE; ++entry) {
            glyph.colours[entry].rgbBlue = palette[entry].rgbBlue;
            glyph.colours[entry].rgbGreen = palette[entry].rgbGreen;
            glyph.colours[entry].rgbRed = palette[entry].rgbRed;
        }
}

// ---- [SECTION] drawing ---------------------------------------------------------------------

void DrawGlyph(const GlyphRecord* glyph, int32_t x, int32_t y, DWORD raster_op) {
    int width = glyph->header.biWidth;
    int height = glyph->header.biHeight;
    // The header and the colours that follow it are laid out as a BITMAPINFO.
    StretchDIBits(g_paint_dc, x, y, width, height, 0, 0, width, height, glyph->pixels,
                  reinterpret_cast<const BITMAPINFO*>(&glyph->header), DIB_RGB_COLORS,
                  raster_op);
}
