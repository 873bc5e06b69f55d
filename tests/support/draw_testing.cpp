// Fixtures shared by the drawing tests: see draw_testing.h.
#include "draw_testing.h"

#include <string>

const SchemeColour kDistinctScheme[] = {
    {COLOR_BTNFACE, RGB(0xC0, 0xC8, 0xD0)},      {COLOR_BTNSHADOW, RGB(0x80, 0x70, 0x60)},
    {COLOR_3DDKSHADOW, RGB(0x30, 0x20, 0x10)},   {COLOR_BTNHIGHLIGHT, RGB(0xF8, 0xF0, 0xE8)},
    {COLOR_3DLIGHT, RGB(0xE0, 0xD0, 0xA0)},      {COLOR_WINDOWTEXT, RGB(0x10, 0x40, 0x20)},
    {COLOR_GRAYTEXT, RGB(0x90, 0x90, 0x40)},
};
const int kDistinctSchemeCount = sizeof(kDistinctScheme) / sizeof(kDistinctScheme[0]);

// Holds the user's colours in the order of kDistinctScheme, entry for entry; valid only while
// g_scheme_set is true.
static COLORREF g_saved_colours[sizeof(kDistinctScheme) / sizeof(kDistinctScheme[0])];
static bool g_scheme_set = false;

// The colours must be in the order of kDistinctScheme, since the indices are taken from there.
// SetSysColors changes the whole desktop, not just this process, so each change has to be undone
// by RestoreScheme.
static void ApplyColours(const COLORREF* colours) {
    INT indices[sizeof(kDistinctScheme) / sizeof(kDistinctScheme[0])];
    for (int i = 0; i < kDistinctSchemeCount; ++i) indices[i] = kDistinctScheme[i].index;
    SetSysColors(kDistinctSchemeCount, indices, colours);
}

void SetDistinctScheme() {
    // Only the first call saves. A second call before RestoreScheme would otherwise save the
    // distinct colours as if they were the user's.
    if (!g_scheme_set)
        for (int i = 0; i < kDistinctSchemeCount; ++i)
            g_saved_colours[i] = GetSysColor(kDistinctScheme[i].index);
    COLORREF colours[sizeof(kDistinctScheme) / sizeof(kDistinctScheme[0])];
    for (int i = 0; i < kDistinctSchemeCount; ++i) colours[i] = kDistinctScheme[i].colour;
    ApplyColours(colours);
    g_scheme_set = true;
    BuildGlyphPalettes();
}

void RestoreScheme() {
    // Without a scheme in force the saved array holds nothing to restore: before the first save it
    // is all zero, which would turn these colours black.
    if (!g_scheme_set) return;
    ApplyColours(g_saved_colours);
    g_scheme_set = false;
    BuildGlyphPalettes();
}

// An entry either names a system colour or has index -1 and a fixed RGB value. The entry with
// letter 0 closes the table.
static const PictureColour kDrawColours[] = {
    {'S', COLOR_BTNSHADOW, 0},  {'D', COLOR_3DDKSHADOW, 0},  {'H', COLOR_BTNHIGHLIGHT, 0},
    {'L', COLOR_3DLIGHT, 0},    {'F', COLOR_BTNFACE, 0},     {'T', COLOR_WINDOWTEXT, 0},
    {'G', COLOR_GRAYTEXT, 0},   {'W', -1, RGB(255, 255, 255)}, {'K', -1, RGB(0, 0, 0)},
    {'B', -1, CANVAS_FILL},     {'R', -1, RGB(255, 0, 0)},   {0, 0, 0},
};

PictureLegend DrawLegend() { return PictureLegend{kDrawColours}; }

// Digits 1 and 8 both stand for the button face colour, so a picture made from pixels cannot tell
// these two palette indices apart.
static const PictureColour kGlyphColours[] = {
    {'0', -1, RGB(255, 255, 255)}, {'1', COLOR_BTNFACE, 0},    {'2', COLOR_BTNHIGHLIGHT, 0},
    {'3', COLOR_3DLIGHT, 0},       {'4', COLOR_BTNSHADOW, 0},  {'5', COLOR_3DDKSHADOW, 0},
    {'6', -1, RGB(0, 0, 0)},       {'7', COLOR_WINDOWTEXT, 0}, {'8', COLOR_BTNFACE, 0},
    {'B', -1, CANVAS_FILL},        {0, 0, 0},
};

PictureLegend GlyphLegend() { return PictureLegend{kGlyphColours}; }

::testing::AssertionResult SameCanvas(const DibCanvas& wanted, const DibCanvas& found) {
    // GDI may hold drawing calls back in a batch. They must be finished before the bitmap's pixels
    // are read directly.
    GdiFlush();
    // Sizes are compared first because the loop reads both canvases within the bounds of the
    // wanted one.
    if (wanted.width != found.width || wanted.height != found.height)
        return ::testing::AssertionFailure() << "canvas sizes differ";
    int differing = 0;
    for (int y = 0; y < wanted.height; ++y)
        for (int x = 0; x < wanted.width; ++x)
            differing += wanted.Pixel(x, y) != found.Pixel(x, y);
    if (!differing) return ::testing::AssertionSuccess();
    // Static keeps these 128 KB off the stack; the next failing comparison overwrites them.
    static char a[64 * 1024], b[64 * 1024];
    RenderPicture(wanted, 0, 0, wanted.width, wanted.height, DrawLegend(), a, sizeof a);
    RenderPicture(found, 0, 0, found.width, found.height, DrawLegend(), b, sizeof b);
    return ::testing::AssertionFailure() << differing << " pixels differ\nwanted:\n"
                                         << a << "found:\n" << b;
}

// GDI does not delete a pen or brush that is still selected into a device context. Stock objects
// take their places and need no deletion themselves.
void DeselectCacheObjects(HDC dc) {
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
}

void FreeWindowTable() {
    for (WindowSlot& slot : g_window_table) slot = WindowSlot{FREE_SLOT_HWND, 0};
}

// ---- DrawTest ------------------------------------------------------------------------------

void DrawTest::SetUp() {
    // The order matters: the scheme is set before anything is built from its colours, the caches
    // are emptied before GetFont so that the toolkit font lands in entry 0, and the canvas must
    // exist before its DC can start the paint session.
    SetDistinctScheme();
    FreeWindowTable();
    EmptyGdiCaches(0);
    toolkit_font = GetFont(8, 16, 100, 0, 0);
    ASSERT_TRUE(CreateDibCanvas(&canvas, CANVAS_WIDTH, CANVAS_HEIGHT, CANVAS_FILL));
    BeginPaintSession(nullptr, canvas.dc);
}

// Undoes SetUp from the end: the session stops using the DC before the canvas goes, and the canvas
// goes before the caches are emptied, so no cached object is still selected into its DC.
void DrawTest::TearDown() {
    EndPaintSession();
    DestroyDibCanvas(&canvas);
    EmptyGdiCaches(1);
    RestoreScheme();
}

::testing::AssertionResult DrawTest::Shows(int x0, int y0, const char* picture) {
    GdiFlush();
    return PictureMatches(canvas, x0, y0, picture, DrawLegend());
}

int DrawTest::PaintedPixels() {
    GdiFlush();
    int n = 0;
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) n += canvas.Pixel(x, y) != CANVAS_FILL;
    return n;
}

COLORREF DrawTest::At(int x, int y) {
    GdiFlush();
    return canvas.Pixel(x, y);
}

// An exact match with the current system colour. It tells text from other parts only while the
// distinct scheme is set, where no other entry shares this colour.
bool IsText(DrawTest* t, int x, int y) { return t->At(x, y) == GetSysColor(COLOR_WINDOWTEXT); }

// The dot pattern itself is the pen's; what is fixed is where each side starts,
// that the sides start afresh, and which pixels can never be set.
void ExpectFocusMark(DrawTest* t, int left, int top, int right, int bottom, bool text_inside) {
    EXPECT_TRUE(IsText(t, left, top)) << "top and left sides start at the corner";
    EXPECT_TRUE(IsText(t, right, top)) << "right side starts at its own MoveToEx";
    EXPECT_TRUE(IsText(t, left, bottom)) << "bottom side starts at its own MoveToEx";
    EXPECT_FALSE(IsText(t, right, bottom)) << "corner (right, bottom) never set";
    int gaps = 0, strays = 0, unlike = 0;
    // The loop stops before right, because the corner there belongs to the right side. With left 2
    // and right 6 it compares x = 2 to 5. Gaps are counted on the top side only, since the bottom
    // one must be alike.
    for (int x = left; x < right; ++x) {
        unlike += IsText(t, x, top) != IsText(t, x, bottom);
        gaps += !IsText(t, x, top);
    }
    for (int y = top; y < bottom; ++y) {
        unlike += IsText(t, left, y) != IsText(t, right, y);
        gaps += !IsText(t, left, y);
    }
    EXPECT_EQ(unlike, 0) << "opposite sides start afresh at the same end";
    EXPECT_GT(gaps, 0) << "dotted, not solid";
    for (int y = 0; y < t->canvas.height; ++y)
        for (int x = 0; x < t->canvas.width; ++x) {
            // Here both ends of each side count, so the corner (right, bottom) is no stray; the
            // check above covers it. For a mark from (2, 1) to (6, 5), a text pixel at (4, 3) is a
            // stray unless text_inside is true, and one at (7, 3) is a stray either way.
            bool on_side = ((y == top || y == bottom) && x >= left && x <= right) ||
                           ((x == left || x == right) && y >= top && y <= bottom);
            bool inside = x > left && x < right && y > top && y < bottom;
            if (!on_side && !(inside && text_inside)) strays += IsText(t, x, y);
        }
    EXPECT_EQ(strays, 0) << "window-text pixels off the mark";
}

// ---- TestWindow -----------------------------------------------------------------------------

static LRESULT CALLBACK TestWindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    // Null until Create stores the pointer, so messages sent during window creation get default
    // processing and are not counted.
    TestWindow* w = (TestWindow*)GetWindowLongPtrA(hwnd, GWLP_USERDATA);
    if (w && message == WM_ERASEBKGND) ++w->erase_count;
    if (w && message == WM_PAINT) {
        ++w->paint_count;
        PAINTSTRUCT ps;
        // BeginPaint and EndPaint run even without elements, because they validate the window;
        // otherwise WM_PAINT would keep coming. BeginPaint can itself send WM_ERASEBKGND, which
        // raises erase_count within a paint.
        HDC dc = BeginPaint(hwnd, &ps);
        if (w->elements) PaintWindowElements(hwnd, dc, w->elements);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wparam, lparam);
}

bool TestWindow::Create(int width, int height, Element* list) {
    if (!RegisterTestClass("RulomaDrawTest", TestWindowProc, 0)) return false;
    elements = list;
    hwnd = CreateWindowExA(WS_EX_TOPMOST, "RulomaDrawTest", "draw test", WS_POPUP, 0, 0, width,
                           height, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!hwnd) return false;
    // Stored before the window is shown, so the first paint already finds the elements. The window
    // keeps this address: the object must not move, and Destroy must be called before it goes
    // away, as there is no destructor to do it.
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, (LONG_PTR)this);
    ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    Settle();
    return true;
}

void TestWindow::Destroy() {
    if (hwnd) DestroyWindow(hwnd);
    hwnd = nullptr;
    PumpMessages(0);
}

void TestWindow::Settle() {
    // UpdateWindow sends a pending WM_PAINT directly, and the pump handles what is queued. The
    // counts are cleared last so that none of this shows in a test's numbers.
    UpdateWindow(hwnd);
    PumpMessages(50);
    erase_count = 0;
    paint_count = 0;
}
