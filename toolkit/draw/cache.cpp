// PLACEHOLDER: replaced by the real implementation.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "toolkit/draw/draw.h"
#include "toolkit/draw/draw.h"

HPEN GetPen(int32_t colour, int32_t style) { return {}; }
HBRUSH GetSolidBrush(int32_t colour) { return {}; }
HBRUSH GetPatternBrush(const GlyphRecord* glyph) { return {}; }
HFONT GetFont(int32_t width, int32_t height, int32_t weight, int32_t italic, int32_t underline) { return {}; }
HFONT GetPaintFont() { return {}; }
void ReleasePens() {}
void ReleaseSolidBrushes() {}
void ReleasePatternBrushes() {}
void ReleaseFonts() {}
void EmptyGdiCaches(int delete_objects) {}
GdiCacheCounts GetGdiCacheCounts() { return {}; }
int32_t GdiObjectsCreated() { return {}; }
void BeginPaintSession(HWND window, HDC dc) {}
void EndPaintSession() {}
int32_t CharCellWidth() { return {}; }
int32_t CharCellHeight() { return {}; }
void SetCharCell(int32_t width, int32_t height) {}
// Null until assigned, having static storage. DrawGlyph and the primitives take no DC argument and
// draw into this one, so it must be set before they run.
HDC g_paint_dc;
HWND g_paint_window;
int32_t g_paint_slot;
// TextFocusCorners reads this directly: five characters at 8 give FloorHalf(5 * 8 + 4) = 22
// columns either side of the centre.
int32_t g_char_width = 8;
// With 16 the mark's half height is FloorHalf(16 + 4) = 10 rows.
int32_t g_char_height = 16;
