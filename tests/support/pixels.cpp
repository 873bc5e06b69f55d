// Pixel read-back from DIB sections and windows, compared as ASCII pictures.
#include "testbed.h"

#include <stdio.h>
#include <string.h>
#include <string>

// Creates 32-bit top-down DIB sections, reads pixels straight from their memory and compares them
// with text pictures. CreateDibCanvas or ReadWindowClient fills a canvas, and comparing and
// rendering both read it through Pixel, which turns a stored 0x00RRGGBB into a COLORREF.
// PictureMatches compares colours, not symbols; only on a mismatch are pixels turned back into
// symbols for the report. A canvas owns its DC and bitmap, and its bits stay valid until
// DestroyDibCanvas.
COLORREF DibCanvas::Pixel(int x, int y) const {
    // CLR_INVALID equals no RGB() value, so a named symbol off the canvas fails to match and
    // RenderPicture shows '#' there.
    if (x < 0 || y < 0 || x >= width || y >= height) return CLR_INVALID;
    uint32_t v = bits[y * width + x] & 0x00FFFFFF;  // 0x00RRGGBB in memory order B,G,R
    // Red and blue change places: stored 0x00FF8000 becomes RGB(255,128,0), which is COLORREF
    // 0x000080FF.
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

bool CreateDibCanvas(DibCanvas* canvas, int width, int height, COLORREF fill) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down: row 0 first in memory
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    canvas->dc = CreateCompatibleDC(nullptr);
    canvas->bitmap = CreateDIBSection(canvas->dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // Both handles are stored before this test, so after a failure DestroyDibCanvas can still
    // release whichever was made.
    if (!canvas->dc || !canvas->bitmap) return false;
    canvas->old_bitmap = SelectObject(canvas->dc, canvas->bitmap);
    canvas->bits = (uint32_t*)bits;
    canvas->width = width;
    canvas->height = height;
    uint32_t v = (GetRValue(fill) << 16) | (GetGValue(fill) << 8) | GetBValue(fill);
    for (int i = 0; i < width * height; ++i) canvas->bits[i] = v;
    return true;
}

void DestroyDibCanvas(DibCanvas* canvas) {
    if (canvas->dc) {
        // A bitmap cannot be deleted while a DC holds it, so the old one goes back in first.
        SelectObject(canvas->dc, canvas->old_bitmap);
        DeleteDC(canvas->dc);
    }
    if (canvas->bitmap) DeleteObject(canvas->bitmap);
    *canvas = DibCanvas();
}

// Makes a new canvas without releasing what the old one held, so pass an empty one; it needs
// DestroyDibCanvas even when the copy fails.
bool ReadWindowClient(HWND window, int x, int y, int width, int height, DibCanvas* canvas) {
    if (!CreateDibCanvas(canvas, width, height, RGB(0, 0, 0))) return false;
    HDC dc = GetDC(window);
    BOOL ok = BitBlt(canvas->dc, 0, 0, width, height, dc, x, y, SRCCOPY);
    ReleaseDC(window, dc);
    // GDI may batch drawing calls; the flush completes the copy before Pixel reads the memory
    // directly.
    GdiFlush();
    return ok != 0;
}

// Right and bottom edges are excluded: area (0,0,4,4) with mask (1,1,3,3) compares 16 - 4 = 12
// pixels. A pixel outside both canvases counts as equal, outside just one as different.
int CountDifferences(const DibCanvas& a, const DibCanvas& b, RECT area, RECT mask) {
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            if (x >= mask.left && x < mask.right && y >= mask.top && y < mask.bottom) continue;
            n += a.Pixel(x, y) != b.Pixel(x, y);
        }
    return n;
}

static COLORREF LegendColour(const PictureColour& c) {
    return c.sys_colour >= 0 ? GetSysColor(c.sys_colour) : c.rgb;
}

static char SymbolFor(COLORREF colour, PictureLegend legend) {
    for (const PictureColour* c = legend.colours; c->symbol; ++c)
        if (LegendColour(*c) == colour) return c->symbol;
    return '#';
}

static const PictureColour* FindSymbol(char symbol, PictureLegend legend) {
    for (const PictureColour* c = legend.colours; c->symbol; ++c)
        if (c->symbol == symbol) return c;
    return nullptr;
}

void RenderPicture(const DibCanvas& canvas, int x0, int y0, int width, int height,
                   PictureLegend legend, char* out, int out_capacity) {
    int n = 0;
    for (int y = 0; y < height; ++y) {
        // Leaves room for a newline and the NUL: with capacity 8 and width 3, the second row stops
        // after two characters, its newline lands at index 6 and the NUL at index 7.
        for (int x = 0; x < width && n + 2 < out_capacity; ++x)
            out[n++] = SymbolFor(canvas.Pixel(x0 + x, y0 + y), legend);
        if (n + 1 < out_capacity) out[n++] = '\n';
    }
    out[n < out_capacity ? n : out_capacity - 1] = 0;
}

// Splits a picture into rows; returns the row count, widths in *width (the longest).
static int PictureSize(const char* picture, int* width) {
    int rows = 0, w = 0, longest = 0;
    for (const char* p = picture; *p; ++p) {
        if (*p == '\n') {
            // Empty rows are not counted, so a picture may begin or end with a newline;
            // PictureMatches advances y by the same rule.
            if (w) ++rows;
            longest = w > longest ? w : longest;
            w = 0;
        } else {
            ++w;
        }
    }
    if (w) ++rows;
    *width = w > longest ? w : longest;
    return rows;
}

static std::string UnknownColours(const DibCanvas& canvas, int x0, int y0, int width,
                                  int height, PictureLegend legend) {
    std::string out;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            COLORREF c = canvas.Pixel(x0 + x, y0 + y);
            // The length is tested before appending, so the list ends with the line that takes it
            // past 400 characters.
            if (SymbolFor(c, legend) != '#' || out.size() > 400) continue;
            char line[64];
            snprintf(line, sizeof line, "  # at (%d,%d) = RGB(%d,%d,%d)\n", x0 + x, y0 + y,
                     GetRValue(c), GetGValue(c), GetBValue(c));
            out += line;
        }
    return out;
}

::testing::AssertionResult PictureMatches(const DibCanvas& canvas, int x0, int y0,
                                          const char* picture, PictureLegend legend) {
    int width = 0;
    int height = PictureSize(picture, &width);
    bool same = true;
    int x = 0, y = 0;
    for (const char* p = picture; *p; ++p) {
        if (*p == '\n') {
            if (x) ++y;
            x = 0;
            continue;
        }
        // Wildcards skip the pixel read, so they pass even off the canvas.
        if (*p != '.' && *p != '?') {
            const PictureColour* c = FindSymbol(*p, legend);
            if (!c || LegendColour(*c) != canvas.Pixel(x0 + x, y0 + y)) same = false;
        }
        ++x;
    }
    if (same) return ::testing::AssertionSuccess();
    static char found[64 * 1024];
    RenderPicture(canvas, x0, y0, width, height, legend, found, sizeof found);
    std::string legend_text;
    for (const PictureColour* c = legend.colours; c->symbol; ++c) {
        char line[64];
        COLORREF v = LegendColour(*c);
        snprintf(line, sizeof line, "  %c = RGB(%d,%d,%d)\n", c->symbol, GetRValue(v),
                 GetGValue(v), GetBValue(v));
        legend_text += line;
    }
    return ::testing::AssertionFailure()
           << "picture at (" << x0 << "," << y0 << ") differs\nwanted:\n" << picture
           << "\nfound:\n" << found << "legend (first match wins when colours coincide):\n"
           << legend_text << UnknownColours(canvas, x0, y0, width, height, legend);
}

// The order is the priority in SymbolFor: where COLOR_BTNHIGHLIGHT is white, white pixels render
// as H, not W. The entry with symbol 0 ends the loops over the table.
static const PictureColour kSystemColours[] = {
    {'S', COLOR_BTNSHADOW, 0},    {'D', COLOR_3DDKSHADOW, 0}, {'H', COLOR_BTNHIGHLIGHT, 0},
    {'L', COLOR_3DLIGHT, 0},      {'F', COLOR_BTNFACE, 0},    {'T', COLOR_WINDOWTEXT, 0},
    {'G', COLOR_GRAYTEXT, 0},     {'W', -1, RGB(255, 255, 255)}, {'K', -1, RGB(0, 0, 0)},
    {0, 0, 0},
};

PictureLegend SystemLegend() { return PictureLegend{kSystemColours}; }
