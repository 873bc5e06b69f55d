// Drawing: glyph bitmaps and their system-colour palettes, the GDI object cache
// and paint context, the drawing primitives, and the painting walk.
#pragma once

#include "toolkit/runtime/element.h"

// ---- glyphs ----------------------------------------------------------------------

// Colour entries of every glyph palette.
constexpr int GLYPH_PALETTE_SIZE = 9;
// Bytes reserved for a glyph's pixel rows.
constexpr int GLYPH_PIXEL_CAPACITY = 400;

// A packed 8-bit DIB: header, nine colours, pixel rows bottom row first.
struct GlyphRecord {
    BITMAPINFOHEADER header;
    RGBQUAD colours[GLYPH_PALETTE_SIZE];
    BYTE pixels[GLYPH_PIXEL_CAPACITY];
};
static_assert(offsetof(GlyphRecord, pixels) == 76, "pixel rows start 76 bytes in");

enum GlyphId : int {
    GLYPH_RADIO_MASK,
    GLYPH_RADIO,
    GLYPH_RADIO_DOT,
    GLYPH_RADIO_DOT_GREY,
    GLYPH_CHECK,
    GLYPH_CHECK_TICK,
    GLYPH_CHECK_TICK_GREY,
    GLYPH_UP,
    GLYPH_UP_PRESSED,
    GLYPH_UP_GREY,
    GLYPH_DOWN,
    GLYPH_DOWN_PRESSED,
    GLYPH_DOWN_GREY,
    GLYPH_RIGHT,
    GLYPH_RIGHT_PRESSED,
    GLYPH_RIGHT_GREY,
    GLYPH_LEFT,
    GLYPH_LEFT_PRESSED,
    GLYPH_LEFT_GREY,
    GLYPH_DITHER,
    GLYPH_COUNT
};
static_assert(GLYPH_COUNT == 20, "twenty glyphs");

extern GlyphRecord g_glyphs[GLYPH_COUNT];

inline GlyphRecord* Glyph(GlyphId id) { return &g_glyphs[id]; }
void BuildGlyphPalettes();
// One StretchDIBits of the glyph at its own size into g_paint_dc.
void DrawGlyph(const GlyphRecord* glyph, int32_t x, int32_t y, DWORD raster_op);

// ---- GDI object cache --------------------------------------------------------------

// Weight of the toolkit font, the paint font of every window.
constexpr int32_t TOOLKIT_FONT_WEIGHT = 100;
// Capacities of the four caches.
constexpr int PEN_CACHE_CAPACITY = 500;
constexpr int SOLID_BRUSH_CACHE_CAPACITY = 500;
constexpr int PATTERN_BRUSH_CACHE_CAPACITY = 500;
constexpr int FONT_CACHE_CAPACITY = 100;

// A request for a new key when its cache is full creates nothing, traces
// "error ... cache full" and returns a null handle.
HPEN GetPen(int32_t colour, int32_t style);
HBRUSH GetSolidBrush(int32_t colour);
HBRUSH GetPatternBrush(const GlyphRecord* glyph);
HFONT GetFont(int32_t width, int32_t height, int32_t weight, int32_t italic, int32_t underline);
// Entry 0 of the font cache; null while the font cache is empty.
HFONT GetPaintFont();
void ReleasePens();
void ReleaseSolidBrushes();
void ReleasePatternBrushes();
void ReleaseFonts();
// Sets all four counts to 0; with delete_objects, deletes every listed object first.
void EmptyGdiCaches(int delete_objects);

// Entry counts, for tests and the soak runs.
struct GdiCacheCounts {
    int pens, solid_brushes, pattern_brushes, fonts;
};
GdiCacheCounts GetGdiCacheCounts();
// Objects created through the caches since program start (never decreases).
int32_t GdiObjectsCreated();

// Cache entries, in creation order; the lookups below search them.
struct PenEntry {
    int32_t colour;  // system colour index
    int32_t style;   // pen style
    HPEN pen;
};
struct SolidBrushEntry {
    int32_t colour;  // system colour index
    HBRUSH brush;
};
struct PatternBrushEntry {
    const GlyphRecord* glyph;
    HBRUSH brush;
};
struct FontKey {
    int32_t width, height, weight, italic, underline;
};
struct FontEntry {
    FontKey key;
    HFONT font;
};

// Result of a lookup that found no entry with the key.
constexpr int CACHE_MISS = -1;
// Index of the first of entries[0 .. count - 1] with the key, or CACHE_MISS.
int FindPenEntry(const PenEntry* entries, int count, int32_t colour, int32_t style);
int FindSolidBrushEntry(const SolidBrushEntry* entries, int count, int32_t colour);
int FindPatternBrushEntry(const PatternBrushEntry* entries, int count, const GlyphRecord* glyph);
int FindFontEntry(const FontEntry* entries, int count, const FontKey& key);

// ---- paint context and character cell ----------------------------------------------

extern HDC g_paint_dc;
extern HWND g_paint_window;
extern int32_t g_paint_slot;
extern int32_t g_char_width;
extern int32_t g_char_height;

void BeginPaintSession(HWND window, HDC dc);
void EndPaintSession();
int32_t CharCellWidth();
int32_t CharCellHeight();
void SetCharCell(int32_t width, int32_t height);

// ---- primitives -------------------------------------------------------------------

void SetElementTextColour(const Element* element);
void InvalidateElement(HWND window, const Element* element);
void InvalidateElementArea(HWND window, const Element* element,
                           int32_t left, int32_t top, int32_t right, int32_t bottom);
void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour);
void DrawHLine(int32_t x1, int32_t x2, int32_t y, int32_t colour);
void DrawVLine(int32_t y1, int32_t y2, int32_t x, int32_t colour);
void DrawOutline(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t colour);
void FillSysColor(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t colour);
void FillPattern(int32_t left, int32_t top, int32_t right, int32_t bottom,
                 const GlyphRecord* glyph);
void DrawFocusMark(int32_t left, int32_t top, int32_t right, int32_t bottom);
// The raised 3D box of push buttons and scroll bar thumbs: highlight top and left,
// dark shadow bottom and right, shadow just inside those, face inside (inclusive).
void DrawRaisedBox(int32_t left, int32_t top, int32_t right, int32_t bottom);

// ---- painting walk and passive painters ------------------------------------------------

void PaintElements(Element* elements);
void PaintElement(Element* element, int32_t second);
void SetFocusElement(HWND window, Element* elements, int32_t index);
// Geometry shared by the painters: an element's rightmost column and bottom row,
// and the floor of value / 2 (also below zero) that centres are taken with, which
// takes a wide sum and gives it back clamped.
int32_t RightColumn(const Element* element);
int32_t BottomRow(const Element* element);
int32_t FloorHalf(int64_t value);
int64_t FloorHalfWide(int64_t value);  // the same, unclamped
// Bytes of an element's text up to its NUL, never beyond its buffer.
int32_t TextLength(const Element* element);
// The element's focus mark when focus is 1 and its type shows one.
void DrawElementFocus(const Element* element, int32_t focus);
// Corners of the dotted focus mark an element of this type shows, as DrawFocusMark
// takes them; false for the types that never show one.
bool FocusMarkCorners(const Element* element, RECT* corners);
// Paints a whole list into any DC: the WM_PAINT and WM_PRINTCLIENT protocol. A
// handle that is no device context (GetObjectType: not OBJ_DC or OBJ_MEMDC) paints nothing.
void PaintWindowElements(HWND window, HDC dc, Element* elements);
// Whether the handle is a screen or memory device context (not a metafile, not junk).
bool IsDeviceContext(HDC dc);
// A frame window's whole WM_PAINT: BeginPaint, the list, EndPaint.
void PaintFrameWindow(HWND window, Element* elements);

// ---- what a partial repaint passes over ---------------------------------------------------

// An inclusive box in 64-bit coordinates, so no sum of element fields overflows.
struct PaintBox {
    int64_t left, top, right, bottom;
};
enum PaintReach : int32_t {
    REACH_NONE,      // the painter draws nothing
    REACH_BOX,       // the painter draws inside the box only
    REACH_ANYWHERE,  // not known (a paint hook, coordinates past GDI's range): always painted
};
struct ElementReach {
    int32_t reach;  // PaintReach
    PaintBox box;
};
// What bounds an unclipped text run in the paint font: its widest glyph, its
// height and its overhang (GetTextMetrics).
struct TextCell {
    int32_t max_width, height, overhang;
};
// Where the painter of the element's type can draw, its focus mark and text run included.
ElementReach ElementPaintReach(const Element* element, int32_t focus, const TextCell& cell);
bool BoxMeetsRect(const PaintBox& box, const RECT& area);
// The part of the box inside area, as a RECT (right and bottom excluded).
RECT ClampBoxTo(const PaintBox& box, const RECT& area);

// One walk's skipping: the paint's clip box, the font cell, and the text colour
// and background mode a skipped element would have left in the DC.
struct PaintSkip {
    int32_t active;        // 0: every element is painted
    int32_t complex_clip;  // the clip is more than its box: ask RectVisible
    RECT clip;
    int32_t cell_known;    // 0 not read yet, 1 read, -1 unknown
    TextCell cell;
    const Element* pending_text;
};
// 1 (the default): partial repaints pass over what they cannot reach; 0 paints all.
extern int32_t g_paint_skip;
// Elements the last walk passed over.
extern int32_t g_paint_skipped;
void BeginPaintSkip(PaintSkip* skip);
// True when the element is passed over; otherwise the DC is ready for its painter.
bool SkipElement(PaintSkip* skip, Element* element, int32_t focus);
void FlushPaintSkip(PaintSkip* skip);

void PaintCustom(Element* element, int32_t focus);
void PaintSunkenPanel(Element* element, int32_t focus);
void PaintRaisedPanel(Element* element, int32_t focus);
void PaintRidgeBox(Element* element, int32_t focus);
void PaintGrooveBox(Element* element, int32_t focus);
void PaintLabel(Element* element, int32_t focus);
void PaintSeparator(Element* element);
void PaintInert(Element* element);
