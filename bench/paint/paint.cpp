// Paint benchmark: what a repaint costs the toolkit against a bare Win32 window
// that paints the same picture with plain GDI calls, side by side in this process.
//   - one invalidated label of a list of 1000 (and of 100) labels, 480 x 20 each,
//     stacked in a 500 x 640 client area; the bare window walks its list too,
//     FillRect + DrawText for each label that RectVisible does not reject;
//   - the whole client area of the same windows;
//   - one vertical scroll bar (arrows, dithered track, raised thumb) against the
//     same picture drawn with StretchDIBits, FillRect and LineTo.
// Before timing each figure both windows are painted, blackened, repainted the
// timed way and their client pixels compared; the bench refuses to time a figure
// whose pictures differ.
// Times come from many short rounds that take turns (A B, then B A), after
// warm-up rounds on each side; the figure is the median of the per-round ratios,
// with the quartiles and the extremes. Prints "figure NAME VALUE" lines.
//
// [SECTION] scenes        the element lists and the bare window's drawing objects
// [SECTION] windows       the two window procedures
// [SECTION] pixels        the pictures compared before timing
// [SECTION] timing        rounds, ratios, figures
// [SECTION] main
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "bench/stats.h"
#include "toolkit/runtime/runtime.h"
#include "toolkit/kinds/scroll/scroll.h"

// Client area of both windows.
constexpr int CLIENT_WIDTH = 500, CLIENT_HEIGHT = 640;
// The list: labels stacked from the top, most of them below the client area.
constexpr int MAX_LABELS = 1000;
constexpr int LABEL_X = 10, LABEL_WIDTH = 480, LABEL_HEIGHT = 20;
// Labels invalidated in turn by the partial repaint, all inside the client area.
constexpr int FIRST_REPAINTED = 4, REPAINTED_LABELS = 24;
// The scroll bar scene.
constexpr int BAR_X = 240, BAR_Y = 20, BAR_LENGTH = 600;
// Rounds: measured, warm-up before them, repaints per side in each.
constexpr int ROUNDS = 201;
constexpr int WARMUP_ROUNDS = 5;
constexpr int REPAINTS_PER_ROUND = 10;
// Targets, as ratios toolkit / bare of the median round: one label, the whole
// window, the scroll bar (at least on par).
constexpr double TARGET_ONE_LABEL = 1.2, TARGET_WHOLE = 1.1, TARGET_SCROLL_BAR = 1.0;
// Label text format, as the list is built.
constexpr char LABEL_FORMAT[] = "Item %d of the list";

// ---- [SECTION] scenes -----------------------------------------------------------------

enum Scene { SCENE_LABELS, SCENE_SCROLL_BAR };

Element g_labels[MAX_LABELS + 2];
Element g_bar_list[3];
Scene g_scene;
int g_label_count;

// The bare window's own objects, made once like the toolkit's caches.
struct BareObjects {
    HFONT font;
    HBRUSH light, face, dither;
    HPEN highlight, dark, shadow;
    COLORREF text;
} g_bare;

void BuildLabels(int count) {
    g_label_count = count;
    g_labels[0] = Element{EL_FRAME, 1, 0, 0, 0, CLIENT_WIDTH, CLIENT_HEIGHT, 0, 0, 0, 0,
                          nullptr, "", 0, 0, 0};
    for (int i = 1; i <= count; ++i) {
        Element& e = g_labels[i];
        e = Element{EL_LABEL, 1, 0, LABEL_X, (i - 1) * LABEL_HEIGHT, LABEL_WIDTH, LABEL_HEIGHT,
                    0, 0, 0, 0, nullptr, "", 0, 0, 0};
        snprintf(e.text, sizeof e.text, LABEL_FORMAT, i);
    }
    g_labels[count + 1] = Element{};
}

void BuildBar() {
    g_bar_list[0] = Element{EL_FRAME, 1, 0, 0, 0, CLIENT_WIDTH, CLIENT_HEIGHT, 0, 0, 0, 0,
                            nullptr, "", 0, 0, 0};
    g_bar_list[1] = Element{EL_VSCROLL, 1, 0, BAR_X, BAR_Y, SCROLL_BAR_THICKNESS, BAR_LENGTH,
                            0, 1000, 300, 400, nullptr, "", 0, 0, 0};
    g_bar_list[2] = Element{};
}

// The toolkit font's request, made by the bare window itself.
void MakeBareObjects() {
    g_bare.font = CreateFontA(16, 8, 0, 0, TOOLKIT_FONT_WEIGHT, 0, 0, 0, SHIFTJIS_CHARSET,
                              OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                              FIXED_PITCH | FF_DONTCARE, nullptr);
    g_bare.light = CreateSolidBrush(GetSysColor(COLOR_3DLIGHT));
    g_bare.face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    g_bare.dither = CreateDIBPatternBrushPt(Glyph(GLYPH_DITHER), DIB_RGB_COLORS);
    g_bare.highlight = CreatePen(PS_SOLID, 0, GetSysColor(COLOR_BTNHIGHLIGHT));
    g_bare.dark = CreatePen(PS_SOLID, 0, GetSysColor(COLOR_3DDKSHADOW));
    g_bare.shadow = CreatePen(PS_SOLID, 0, GetSysColor(COLOR_BTNSHADOW));
    g_bare.text = GetSysColor(COLOR_WINDOWTEXT);
}

// ---- [SECTION] windows ------------------------------------------------------------------

LRESULT CALLBACK KitProc(HWND w, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message != WM_PAINT) return DefWindowProcA(w, message, wparam, lparam);
    PaintFrameWindow(w, g_scene == SCENE_LABELS ? g_labels : g_bar_list);
    return 0;
}

void BareLabels(HDC dc) {
    SelectObject(dc, g_bare.font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, g_bare.text);
    for (int i = 1; i <= g_label_count; ++i) {
        const Element& e = g_labels[i];
        RECT area{e.x, e.y, e.x + e.width, e.y + e.height};
        if (!RectVisible(dc, &area)) continue;
        FillRect(dc, &area, g_bare.light);
        RECT text{e.x, e.y, e.x + e.width - 1, e.y + e.height - 1};
        DrawTextA(dc, e.text, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
    }
}

void Line(HDC dc, HPEN pen, int x1, int y1, int x2, int y2) {
    SelectObject(dc, pen);
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

void Glyph19(HDC dc, GlyphId id, int x, int y) {
    const GlyphRecord* g = Glyph(id);
    StretchDIBits(dc, x, y, 19, 19, 0, 0, 19, 19, g->pixels, (const BITMAPINFO*)&g->header,
                  DIB_RGB_COLORS, SRCCOPY);
}

// The bar as its painter draws it, with the thumb where the bar's range puts it.
void BareBar(HDC dc) {
    const int x = BAR_X, y = BAR_Y, r = x + 18;
    ThumbGeometry thumb = ComputeThumb(&g_bar_list[1]);
    int t = y + thumb.lead, b = y + thumb.trail;
    Glyph19(dc, GLYPH_UP, x, y);
    Glyph19(dc, GLYPH_DOWN, x, y + BAR_LENGTH - 19);
    RECT before{x, y + 19, r + 1, t + 1}, after{x, b, r + 1, y + BAR_LENGTH - 19};
    FillRect(dc, &before, g_bare.dither);
    FillRect(dc, &after, g_bare.dither);
    Line(dc, g_bare.highlight, x, t, r + 1, t);
    MoveToEx(dc, x, t, nullptr);
    LineTo(dc, x, b + 1);
    Line(dc, g_bare.dark, x, b, r + 1, b);
    MoveToEx(dc, r, t, nullptr);
    LineTo(dc, r, b + 1);
    Line(dc, g_bare.shadow, x + 1, b - 1, r, b - 1);
    MoveToEx(dc, r - 1, t + 1, nullptr);
    LineTo(dc, r - 1, b);
    RECT face{x + 1, t + 1, r - 1, b - 1};
    FillRect(dc, &face, g_bare.face);
}

LRESULT CALLBACK BareProc(HWND w, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message != WM_PAINT) return DefWindowProcA(w, message, wparam, lparam);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(w, &ps);
    if (g_scene == SCENE_LABELS)
        BareLabels(dc);
    else
        BareBar(dc);
    EndPaint(w, &ps);
    return 0;
}

// Same class style as a frame window, no erase: both repaint without WM_ERASEBKGND.
HWND OpenWindow(const char* class_name, WNDPROC proc, int left) {
    WNDCLASSA wc = {};
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, (LPCSTR)IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    wc.lpszClassName = class_name;
    RegisterClassA(&wc);
    return CreateWindowExA(0, class_name, class_name, WS_POPUP | WS_VISIBLE, left, 0,
                           CLIENT_WIDTH, CLIENT_HEIGHT, nullptr, nullptr, wc.hInstance, nullptr);
}

// ---- [SECTION] pixels ---------------------------------------------------------------------

// The client area as shown, 0x00RRGGBB per pixel, into pixels (CLIENT_WIDTH x CLIENT_HEIGHT).
bool ReadClient(HWND w, uint32_t* pixels) {
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), CLIENT_WIDTH, -CLIENT_HEIGHT, 1, 32, BI_RGB,
                      0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) return false;
    HGDIOBJ old = SelectObject(memory, bitmap);
    HDC dc = GetDC(w);
    BOOL ok = BitBlt(memory, 0, 0, CLIENT_WIDTH, CLIENT_HEIGHT, dc, 0, 0, SRCCOPY);
    ReleaseDC(w, dc);
    GdiFlush();
    for (int i = 0; i < CLIENT_WIDTH * CLIENT_HEIGHT; ++i)
        pixels[i] = ((const uint32_t*)bits)[i] & 0x00FFFFFF;
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    return ok != 0;
}

uint32_t g_kit_pixels[CLIENT_WIDTH * CLIENT_HEIGHT];
uint32_t g_bare_pixels[CLIENT_WIDTH * CLIENT_HEIGHT];

// Pixels that differ between the two windows' client areas, or -1 if unreadable.
long DifferingPixels(HWND kit, HWND bare) {
    if (!ReadClient(kit, g_kit_pixels) || !ReadClient(bare, g_bare_pixels)) return -1;
    long n = 0;
    for (int i = 0; i < CLIENT_WIDTH * CLIENT_HEIGHT; ++i) n += g_kit_pixels[i] != g_bare_pixels[i];
    return n;
}

// ---- [SECTION] timing ---------------------------------------------------------------------

typedef void (*Invalidate)(HWND w, int k);

void InvalidateLabel(HWND w, int k) {
    const Element& e = g_labels[FIRST_REPAINTED + k % REPAINTED_LABELS];
    RECT area{e.x, e.y, e.x + e.width + 1, e.y + e.height + 1};  // as InvalidateElement
    InvalidateRect(w, &area, FALSE);
}

void InvalidateAll(HWND w, int) { InvalidateRect(w, nullptr, FALSE); }

void InvalidateBar(HWND w, int) {
    const Element& e = g_bar_list[1];
    RECT area{e.x, e.y, e.x + e.width + 1, e.y + e.height + 1};
    InvalidateRect(w, &area, FALSE);
}

// Microseconds per repaint over one round of one window.
double Round(HWND w, Invalidate invalidate) {
    double start = BenchMicroseconds();
    for (int k = 0; k < REPAINTS_PER_ROUND; ++k) {
        invalidate(w, k);
        UpdateWindow(w);
    }
    return (BenchMicroseconds() - start) / REPAINTS_PER_ROUND;
}

void Report(const char* name, double target, double* ratios, double* kit, double* bare) {
    qsort(ratios, ROUNDS, sizeof(double), CompareDoubles);
    qsort(kit, ROUNDS, sizeof(double), CompareDoubles);
    qsort(bare, ROUNDS, sizeof(double), CompareDoubles);
    printf("%s: ratio median %.3f (quartiles %.3f .. %.3f, extremes %.3f .. %.3f); "
           "toolkit %.1f us, bare %.1f us per repaint (medians)\n",
           name, SortedQuantile(ratios, ROUNDS, 0.5), SortedQuantile(ratios, ROUNDS, 0.25),
           SortedQuantile(ratios, ROUNDS, 0.75), ratios[0], ratios[ROUNDS - 1],
           SortedQuantile(kit, ROUNDS, 0.5), SortedQuantile(bare, ROUNDS, 0.5));
    double median = SortedQuantile(ratios, ROUNDS, 0.5);
    if (target > 0)
        printf("%s: target <= %.2f: %s\n", name, target, median <= target ? "met" : "NOT MET");
    printf("figure %s_ratio %.4f\n", name, median);
    printf("figure %s_ratio_q1 %.4f\n", name, SortedQuantile(ratios, ROUNDS, 0.25));
    printf("figure %s_ratio_q3 %.4f\n", name, SortedQuantile(ratios, ROUNDS, 0.75));
    printf("figure %s_kit_us %.2f\n", name, SortedQuantile(kit, ROUNDS, 0.5));
    printf("figure %s_bare_us %.2f\n", name, SortedQuantile(bare, ROUNDS, 0.5));
}

// Black over the whole client area, drawn past the window's paint handling, so
// only what a repaint paints again can match between the windows.
void Blacken(HWND w) {
    RECT client{0, 0, CLIENT_WIDTH, CLIENT_HEIGHT};
    HDC dc = GetDC(w);
    FillRect(dc, &client, (HBRUSH)GetStockObject(BLACK_BRUSH));
    ReleaseDC(w, dc);
}

// Both windows painted whole, blackened and repainted the timed way, then
// compared; false refuses the figure.
bool SamePictures(const char* name, HWND kit, HWND bare, Invalidate invalidate) {
    HWND both[] = {kit, bare};
    for (HWND w : both) {
        InvalidateRect(w, nullptr, TRUE);  // nothing left of the scene before
        UpdateWindow(w);
        Blacken(w);
        for (int k = 0; k < REPAINTED_LABELS; ++k) {
            invalidate(w, k);
            UpdateWindow(w);
        }
    }
    long differing = DifferingPixels(kit, bare);
    if (differing == 0) return true;
    printf("error %s: the two windows' pictures differ in %ld pixels; not timed\n", name,
           differing);
    return false;
}

bool Measure(const char* name, double target, HWND kit, HWND bare, Invalidate invalidate) {
    if (!SamePictures(name, kit, bare, invalidate)) return false;
    static double ratios[ROUNDS], kit_us[ROUNDS], bare_us[ROUNDS];
    for (int round = -WARMUP_ROUNDS; round < ROUNDS; ++round) {
        double a, b;
        if (round & 1) {
            b = Round(bare, invalidate);
            a = Round(kit, invalidate);
        } else {
            a = Round(kit, invalidate);
            b = Round(bare, invalidate);
        }
        if (round < 0) continue;
        ratios[round] = a / b, kit_us[round] = a, bare_us[round] = b;
    }
    Report(name, target, ratios, kit_us, bare_us);
    return true;
}

// ---- [SECTION] main -----------------------------------------------------------------------

void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

bool MeasureLists(HWND kit, HWND bare) {
    bool ok = true;
    g_scene = SCENE_LABELS;
    const int counts[] = {1000, 100};
    for (int count : counts) {
        BuildLabels(count);
        char name[64];
        snprintf(name, sizeof name, "paint_one_label_of_%d", count);
        ok &= Measure(name, TARGET_ONE_LABEL, kit, bare, InvalidateLabel);
        // For comparison, no target: the same repaint walking every label.
        g_paint_skip = 0;
        snprintf(name, sizeof name, "paint_one_label_of_%d_painting_all", count);
        ok &= Measure(name, 0, kit, bare, InvalidateLabel);
        g_paint_skip = 1;
        snprintf(name, sizeof name, "paint_whole_list_of_%d", count);
        ok &= Measure(name, TARGET_WHOLE, kit, bare, InvalidateAll);
    }
    return ok;
}

int main() {
    ToolkitStartup();
    MakeBareObjects();
    BuildBar();
    BuildLabels(MAX_LABELS);
    HWND kit = OpenWindow("RulomaPaintBenchKit", KitProc, 0);
    HWND bare = OpenWindow("RulomaPaintBenchBare", BareProc, CLIENT_WIDTH + 10);
    if (!kit || !bare) {
        printf("error: the windows could not be created\n");
        return 1;
    }
    Pump();
    bool ok = MeasureLists(kit, bare);
    g_scene = SCENE_SCROLL_BAR;
    ok &= Measure("paint_scroll_bar", TARGET_SCROLL_BAR, kit, bare, InvalidateBar);
    printf("figure paint_rounds %d\n", ROUNDS);
    DestroyWindow(kit);
    DestroyWindow(bare);
    ToolkitShutdown();
    return ok ? 0 : 1;
}
