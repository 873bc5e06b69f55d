// The GDI object caches (pens, solid brushes, pattern brushes, fonts), the paint
// context every primitive draws into, and the character cell.
//
//   [SECTION] lookups         pure key searches over entry arrays
//   [SECTION] caches          lookup-or-create, release, empty
//   [SECTION] paint context   BeginPaintSession, EndPaintSession
//   [SECTION] character cell  CharCellWidth, CharCellHeight, SetCharCell
#include "toolkit/base/base.h"

HDC g_paint_dc;
HWND g_paint_window;
int32_t g_paint_slot;
int32_t g_char_width = 8;
int32_t g_char_height = 16;

// ---- [SECTION] lookups ------------------------------------------------------------------

int FindPenEntry(const PenEntry* entries, int count, int32_t colour, int32_t style) {
    for (int i = 0; i < count; ++i)
        if (entries[i].colour == colour && entries[i].style == style) return i;
    return CACHE_MISS;
}

int FindSolidBrushEntry(const SolidBrushEntry* entries, int count, int32_t colour) {
    for (int i = 0; i < count; ++i)
        if (entries[i].colour == colour) return i;
    return CACHE_MISS;
}

int FindPatternBrushEntry(const PatternBrushEntry* entries, int count, const GlyphRecord* glyph) {
    for (int i = 0; i < count; ++i)
        if (entries[i].glyph == glyph) return i;
    return CACHE_MISS;
}

static bool SameFontKey(const FontKey& a, const FontKey& b) {
    return a.width == b.width && a.height == b.height && a.weight == b.weight &&
           a.italic == b.italic && a.underline == b.underline;
}

int FindFontEntry(const FontEntry* entries, int count, const FontKey& key) {
    for (int i = 0; i < count; ++i)
        if (SameFontKey(entries[i].key, key)) return i;
    return CACHE_MISS;
}

// ---- [SECTION] caches ---------------------------------------------------------------------

static PenEntry g_pens[PEN_CACHE_CAPACITY];
static int g_pen_count;
static SolidBrushEntry g_solid_brushes[SOLID_BRUSH_CACHE_CAPACITY];
static int g_solid_brush_count;
static PatternBrushEntry g_pattern_brushes[PATTERN_BRUSH_CACHE_CAPACITY];
static int g_pattern_brush_count;
static FontEntry g_fonts[FONT_CACHE_CAPACITY];
static int g_font_count;
static int32_t g_objects_created;

// A full cache makes nothing: an object made here could never be found or deleted
// again, and one made per paint would leak without bound. The caller gets the
// null handle a failed creation would give, which GDI calls reject harmlessly.
static HGDIOBJ CacheFull() {
    DebugPrint("error ... cache full\n");
    return nullptr;
}

HPEN GetPen(int32_t colour, int32_t style) {
    int i = FindPenEntry(g_pens, g_pen_count, colour, style);
    if (i != CACHE_MISS) return g_pens[i].pen;
    if (g_pen_count >= PEN_CACHE_CAPACITY) return (HPEN)CacheFull();
    PenEntry& entry = g_pens[g_pen_count];
    entry.colour = colour;
    entry.style = style;
    entry.pen = CreatePen(style, 0, GetSysColor(colour));
    ++g_pen_count;
    ++g_objects_created;
    return entry.pen;
}

HBRUSH GetSolidBrush(int32_t colour) {
    int i = FindSolidBrushEntry(g_solid_brushes, g_solid_brush_count, colour);
    if (i != CACHE_MISS) return g_solid_brushes[i].brush;
    if (g_solid_brush_count >= SOLID_BRUSH_CACHE_CAPACITY) return (HBRUSH)CacheFull();
    SolidBrushEntry& entry = g_solid_brushes[g_solid_brush_count];
    entry.colour = colour;
    entry.brush = CreateSolidBrush(GetSysColor(colour));
    ++g_solid_brush_count;
    ++g_objects_created;
    return entry.brush;
}

HBRUSH GetPatternBrush(const GlyphRecord* glyph) {
    int i = FindPatternBrushEntry(g_pattern_brushes, g_pattern_brush_count, glyph);
    if (i != CACHE_MISS) return g_pattern_brushes[i].brush;
    if (g_pattern_brush_count >= PATTERN_BRUSH_CACHE_CAPACITY) return (HBRUSH)CacheFull();
    PatternBrushEntry& entry = g_pattern_brushes[g_pattern_brush_count];
    entry.glyph = glyph;
    // The brush copies the record's colours as they are now.
    entry.brush = CreateDIBPatternBrushPt(glyph, DIB_RGB_COLORS);
    ++g_pattern_brush_count;
    ++g_objects_created;
    return entry.brush;
}

HFONT GetFont(int32_t width, int32_t height, int32_t weight, int32_t italic, int32_t underline) {
    FontKey key{width, height, weight, italic, underline};
    int i = FindFontEntry(g_fonts, g_font_count, key);
    if (i != CACHE_MISS) return g_fonts[i].font;
    if (g_font_count >= FONT_CACHE_CAPACITY) return (HFONT)CacheFull();
    FontEntry& entry = g_fonts[g_font_count];
    entry.key = key;
    // No face name: the mapper picks a fixed-pitch Shift-JIS face of this cell.
    entry.font = CreateFontA(height, width, 0, 0, weight, (DWORD)italic, (DWORD)underline, 0,
                             SHIFTJIS_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                             DEFAULT_QUALITY, FIXED_PITCH | FF_DONTCARE, nullptr);
    ++g_font_count;
    ++g_objects_created;
    return entry.font;
}

// Entry 0 is the toolkit font once the start-up has made it; before that (or after
// the caches were emptied) entry 0 may hold a forgotten handle, so none is given.
HFONT GetPaintFont() { return g_font_count > 0 ? g_fonts[0].font : nullptr; }

void ReleasePens() {
    for (int i = 0; i < g_pen_count; ++i) DeleteObject(g_pens[i].pen);
}

void ReleaseSolidBrushes() {
    for (int i = 0; i < g_solid_brush_count; ++i) DeleteObject(g_solid_brushes[i].brush);
}

void ReleasePatternBrushes() {
    for (int i = 0; i < g_pattern_brush_count; ++i) DeleteObject(g_pattern_brushes[i].brush);
}

void ReleaseFonts() {
    for (int i = 0; i < g_font_count; ++i) DeleteObject(g_fonts[i].font);
}

void EmptyGdiCaches(int delete_objects) {
    if (delete_objects) {
        ReleaseFonts();
        ReleasePens();
        ReleaseSolidBrushes();
        ReleasePatternBrushes();
    }
    g_pen_count = 0;
    g_solid_brush_count = 0;
    g_pattern_brush_count = 0;
    g_font_count = 0;
}

GdiCacheCounts GetGdiCacheCounts() {
    return GdiCacheCounts{g_pen_count, g_solid_brush_count, g_pattern_brush_count, g_font_count};
}

int32_t GdiObjectsCreated() { return g_objects_created; }

// ---- [SECTION] paint context ------------------------------------------------------------------

bool IsDeviceContext(HDC dc) {
    DWORD type = GetObjectType(dc);
    return type == OBJ_DC || type == OBJ_MEMDC;
}

void BeginPaintSession(HWND window, HDC dc) {
    g_paint_window = window;
    g_paint_dc = dc;
    g_paint_slot = FindWindowSlot(window);
    SetMapMode(dc, MM_TEXT);
    SelectObject(dc, GetPaintFont());
}

// Whatever the paint selected stays in the device context; EndPaint releases it.
void EndPaintSession() {}

// ---- [SECTION] character cell -------------------------------------------------------------------

int32_t CharCellWidth() { return g_char_width; }

int32_t CharCellHeight() { return g_char_height; }

void SetCharCell(int32_t width, int32_t height) {
    g_char_width = width;
    g_char_height = height;
    // Joins the cache behind the paint font; it becomes entry 0 at the next start-up.
    GetFont(width, height, TOOLKIT_FONT_WEIGHT, 0, 0);
    RECT client{0, 0, 0, 0};
    GetClientRect(g_paint_window, &client);
    PostMessageA(g_current_frame, WM_SIZE, SIZE_RESTORED,
                 MAKELPARAM((WORD)client.right, (WORD)client.bottom));
}
