// Ten thousand system colour changes while two frame windows run: the caches
// delete what they drop, stay small, the window table keeps both windows with
// their focus elements, and the next paint shows the new colours.
#include "testbed.h"
#include "soak_progress.h"
#include "toolkit/runtime/runtime.h"

namespace {

// System colour changes in the soak.
constexpr int COLOUR_CHANGES = 10000;
// Changes between paints that check the new colours on screen.
constexpr int PAINT_CHECK_EVERY = 500;

// The frame is 200 wide from x 20 and the other one starts at x 260, so the two windows stand side
// by side. CheckPaint samples fixed pixels of this list, so moving the panel or the label means
// moving those points too.
Element g_outer[] = {
    {EL_FRAME, 1, 1, 20, 20, 200, 120, 0, 0, 0, 0, nullptr, "outer", 0, 0, 0},
    {EL_SUNKEN_PANEL, 1, 0, 10, 10, 60, 30, 0, 0, 0, 0, nullptr, "", 0, 0, 0},
    {EL_LABEL, 1, 0, 80, 10, 60, 30, 0, 0, 0, 0, nullptr, "a", 0, 0, 0},
    {EL_END, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, "", 0, 0, 0},
};
Element g_inner[] = {
    {EL_FRAME, 1, 1, 260, 20, 200, 120, 0, 0, 0, 0, nullptr, "inner", 0, 0, 0},
    {EL_RAISED_PANEL, 1, 0, 10, 10, 60, 30, 0, 0, 0, 0, nullptr, "", 0, 0, 0},
    {EL_LABEL, 1, 0, 80, 10, 60, 30, 0, 0, 0, 0, nullptr, "b", 0, 0, 0},
    {EL_END, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, "", 0, 0, 0},
};
HWND g_outer_window, g_inner_window;

// Shared by both window procedures, which differ only in the list they pass. A non-zero answer
// from FramePreHandler ends the message here.
LRESULT PaintOrDefault(HWND w, UINT m, WPARAM wp, LPARAM lp, Element* list) {
    int32_t hit;
    // The message and its parameters go by pointer, so the code below works with whatever values
    // the handler leaves in them.
    LRESULT r = FramePreHandler(w, &m, &wp, &lp, list, &hit);
    if (r) return r;
    if (m == WM_PAINT) {
        PaintFrameWindow(w, list);
        return 0;
    }
    // Each of the two windows posts its own WM_QUIT when destroyed, one for each of the nested
    // RunFrame calls.
    if (m == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcA(w, m, wp, lp);
}
LRESULT CALLBACK OuterProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    return PaintOrDefault(w, m, wp, lp, g_outer);
}
LRESULT CALLBACK InnerProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    return PaintOrDefault(w, m, wp, lp, g_inner);
}

struct Colours {
    // The order matters: SetSysColors pairs each index with the value at the same position, both
    // when changing and when restoring.
    int indices[2] = {COLOR_BTNFACE, COLOR_BTNHIGHLIGHT};
    COLORREF original[2];
};

// Shared by the window callbacks and the test body: the soak only records here, and the test
// asserts once both windows are gone.
struct SoakState {
    Colours colours;
    int failures = 0;
    char first[200] = "";
    int max_pens = 0, max_brushes = 0, max_patterns = 0, max_fonts = 0;
};
SoakState g_soak;

// Counts every failure but keeps the text of the first, since later ones are often its
// consequences.
void Fail(int step, const char* what) {
    if (g_soak.failures++ == 0) snprintf(g_soak.first, sizeof g_soak.first, "change %d: %s", step, what);
}

// A handle the caches no longer list must be gone, unless GDI handed the same
// value to a new object.
void ExpectDeleted(int step, HGDIOBJ old, HGDIOBJ now, const char* what) {
    // GetObjectType returns 0 for a handle that no longer names a GDI object.
    if (old != now && GetObjectType(old) != 0) Fail(step, what);
}

// The expected focus indices, 1 and 2, are those RunColourSoak sets. They differ so that swapped
// slots would show up.
void CheckTable(int step) {
    int outer = FindWindowSlot(g_outer_window), inner = FindWindowSlot(g_inner_window);
    if (g_window_table[outer].hwnd != g_outer_window) Fail(step, "outer window lost its slot");
    if (g_window_table[inner].hwnd != g_inner_window) Fail(step, "inner window lost its slot");
    if (g_window_table[outer].focus_element != 1) Fail(step, "outer focus element lost");
    if (g_window_table[inner].focus_element != 2) Fail(step, "inner focus element lost");
}

void TrackCounts() {
    GdiCacheCounts c = GetGdiCacheCounts();
    g_soak.max_pens = c.pens > g_soak.max_pens ? c.pens : g_soak.max_pens;
    g_soak.max_brushes = c.solid_brushes > g_soak.max_brushes ? c.solid_brushes : g_soak.max_brushes;
    g_soak.max_patterns = c.pattern_brushes > g_soak.max_patterns ? c.pattern_brushes : g_soak.max_patterns;
    g_soak.max_fonts = c.fonts > g_soak.max_fonts ? c.fonts : g_soak.max_fonts;
}

// The highlight fill of the outer window's sunken panel, as painted now.
void CheckPaint(int step) {
    // RDW_UPDATENOW makes the paint happen before the call returns, so the read-back sees the
    // current colours.
    RedrawWindow(g_outer_window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    DibCanvas shown;
    if (!ReadWindowClient(g_outer_window, 0, 0, 150, 50, &shown)) return Fail(step, "no read-back");
    // The panel covers x 10 to 69 and y 10 to 39, so (20, 20) is inside it, while (5, 45) lies
    // left of and below it on bare background.
    if (shown.Pixel(20, 20) != GetSysColor(COLOR_BTNHIGHLIGHT)) Fail(step, "panel not in new highlight");
    COLORREF background = shown.Pixel(5, 45);
    if (background != GetSysColor(COLOR_BTNFACE)) Fail(step, "background not in new face colour");
    DestroyDibCanvas(&shown);
}

void ChangeColours(int step) {
    COLORREF values[2];
    for (int i = 0; i < 2; ++i) {
        // Levels stay within 100 to 249 and so fit a byte. Step 0 gives 100 and 150, step 1 gives
        // 107 and 157; every step therefore changes both colours.
        BYTE level = (BYTE)(100 + (step * 7 + i * 50) % 150);
        values[i] = RGB(level, 255 - level, (level * 3) & 0xFF);
    }
    SetSysColors(2, g_soak.colours.indices, values);
}

// Runs inside the inner window's RunFrame, while both windows exist. It gives up after ten
// failures.
void RunColourSoak() {
    SetFocusElement(g_outer_window, g_outer, 1);
    SetFocusElement(g_inner_window, g_inner, 2);
    for (int step = 0; step < COLOUR_CHANGES && g_soak.failures < 10; ++step) {
        // Taken before the change, so that the old handles can be compared with what the caches
        // return afterwards.
        HGDIOBJ pen = GetPen(COLOR_BTNSHADOW, PS_SOLID), brush = GetSolidBrush(COLOR_BTNFACE);
        HGDIOBJ pattern = GetPatternBrush(Glyph(GLYPH_DITHER)), font = GetPaintFont();
        ChangeColours(step);  // WM_SYSCOLORCHANGE arrives synchronously, in this thread
        // These repeated requests also refill the caches, so TrackCounts below measures them with
        // the new entries present.
        ExpectDeleted(step, pen, GetPen(COLOR_BTNSHADOW, PS_SOLID), "dropped pen not deleted");
        ExpectDeleted(step, brush, GetSolidBrush(COLOR_BTNFACE), "dropped brush not deleted");
        ExpectDeleted(step, pattern, GetPatternBrush(Glyph(GLYPH_DITHER)), "dropped pattern not deleted");
        ExpectDeleted(step, font, GetPaintFont(), "dropped font not deleted");
        CheckTable(step);
        TrackCounts();
        if (step % PAINT_CHECK_EVERY == 0) CheckPaint(step);
        PumpMessages(0);
        SoakProgress("ColourSoak", step + 1, COLOUR_CHANGES, "colour changes");
    }
    // The loop last checks a paint at step 9500, so this one covers the final colours.
    CheckPaint(COLOUR_CHANGES);
    DestroyWindow(g_inner_window);
}

// Called from the outer window's RunFrame, it starts a second one nested inside. The outer window
// is destroyed only after the inner call has returned.
void OpenInner() {
    RunFrame("RulomaColourInner", &g_inner_window, GetModuleHandleA(nullptr), g_inner, InnerProc,
             RunColourSoak, nullptr, nullptr, 0, COLOR_BTNFACE, "ICON_MAIN", nullptr);
    DestroyWindow(g_outer_window);
}

}  // namespace

TEST(ColourSoak, TenThousandColourChangesLeakNothingAndKeepTheWindows) {
    for (int i = 0; i < 2; ++i) g_soak.colours.original[i] = GetSysColor(g_soak.colours.indices[i]);
    ToolkitStartup();
    RunFrame("RulomaColourOuter", &g_outer_window, GetModuleHandleA(nullptr), g_outer, OuterProc,
             OpenInner, nullptr, nullptr, 0, COLOR_BTNFACE, "ICON_MAIN", nullptr);
    ToolkitShutdown();
    // System colours belong to the whole desktop, so they are put back before the expectations;
    // recorded failures do not skip this.
    SetSysColors(2, g_soak.colours.indices, g_soak.colours.original);
    EXPECT_EQ(g_soak.failures, 0) << g_soak.first;
    // Only a handful of keys are ever in use: the caches must not grow per change.
    EXPECT_LE(g_soak.max_pens, 8);
    EXPECT_LE(g_soak.max_brushes, 8);
    EXPECT_LE(g_soak.max_patterns, 1);
    EXPECT_LE(g_soak.max_fonts, 1);
}
