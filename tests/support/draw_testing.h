// Fixtures shared by the drawing tests: a colour scheme whose colours are all
// distinct (so a pixel in the wrong system colour cannot pass by coincidence),
// a DIB canvas that is the paint context, a legend, and a plain test window.
#pragma once

#include "testbed.h"
#include "toolkit/runtime/runtime.h"

// Background of every canvas: a colour none of the painters uses.
constexpr COLORREF CANVAS_FILL = RGB(0x12, 0x34, 0x56);

// The system colours the toolkit draws with, as the distinct scheme sets them.
struct SchemeColour {
    int index;
    COLORREF colour;
};
extern const SchemeColour kDistinctScheme[];
extern const int kDistinctSchemeCount;

// Sets the distinct scheme (restored by RestoreScheme) and rebuilds the glyph palettes.
void SetDistinctScheme();
void RestoreScheme();

// System legend plus B for CANVAS_FILL and R for the paint hooks' red.
PictureLegend DrawLegend();
// Palette index digits 0 to 8 in the colours of the current scheme.
PictureLegend GlyphLegend();

// Checks two canvases pixel for pixel; on a difference prints both as pictures.
::testing::AssertionResult SameCanvas(const DibCanvas& wanted, const DibCanvas& found);

// Puts every object the paint selected out of the canvas so the caches may delete them.
void DeselectCacheObjects(HDC dc);

// Empties the window table (all slots free, no focus element).
void FreeWindowTable();

// The toolkit as a paint sees it: distinct scheme, glyph palettes, empty caches
// with the toolkit font in entry 0, and a canvas as the paint context.
class DrawTest : public ::testing::Test {
public:
    DibCanvas canvas;
    HFONT toolkit_font = nullptr;
    static constexpr int CANVAS_WIDTH = 160;
    static constexpr int CANVAS_HEIGHT = 48;

    void SetUp() override;
    void TearDown() override;
    // Flushes GDI and compares a picture at (x0, y0) of the canvas.
    ::testing::AssertionResult Shows(int x0, int y0, const char* picture);
    // Pixels of the canvas that are not CANVAS_FILL.
    int PaintedPixels();
    COLORREF At(int x, int y);
};

// Checks a focus mark drawn from (left, top) to (right, bottom): each side starts
// at its own corner, opposite sides alike, corner (right, bottom) unset, and no
// window-text pixel off the sides (inside the mark too unless text_inside).
void ExpectFocusMark(DrawTest* t, int left, int top, int right, int bottom, bool text_inside);
bool IsText(DrawTest* t, int x, int y);

// A visible top-level test window whose WM_PAINT paints `elements` with the toolkit.
struct TestWindow {
    HWND hwnd = nullptr;
    Element* elements = nullptr;
    int erase_count = 0;
    int paint_count = 0;
    bool Create(int width, int height, Element* list);
    void Destroy();
    // Paints what is pending, then forgets counts.
    void Settle();
};
