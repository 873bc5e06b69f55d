// What every element kind and the runtime build on: the window table, element
// geometry, glyph bitmaps and their system-colour palettes, the GDI object cache
// and paint context, the drawing primitives, and the boxes a painter can reach.
#pragma once

#include "ruloma/toolkit.h"

// ---- window table ------------------------------------------------------------------

// Bytes of a value a client sets that waits for its posted commit.
constexpr int ACCESS_VALUE_CAPACITY = 128;
// Elements per window whose state, text and value the server follows for events.
constexpr int ACCESS_WATCH_CAPACITY = 128;

// What the screen reader server last saw of an element, to raise an event only for
// a real change.
struct AccessWatch {
    uint32_t text;  // hash of the text
    uint8_t state;
    uint8_t enabled;
    uint8_t value;  // scroll position
    uint8_t seen;
};

// A value a client set, waiting for its window's posted commit (a later one replaces it).
struct AccessPending {
    wchar_t text[ACCESS_VALUE_CAPACITY];
    int32_t length;
};

// What the screen reader server keeps of a window from its WM_CREATE to its WM_DESTROY.
struct AccessPart {
    Element* elements;  // nullptr: the window is gone
    uint32_t serial;    // changes whenever the slot is taken or freed
    AccessHooks hooks;
    int32_t watching;   // 1 once a client has asked for the window
    AccessPending pending;
    AccessWatch watch[ACCESS_WATCH_CAPACITY];
};

// One record per frame window, from its WM_CREATE (or its run, for a window that
// never passes a WM_CREATE to the pre-handler) until it is destroyed or its run ends.
struct WindowSlot {
    HWND hwnd;
    int32_t focus_element;
    AccessPart access = {};
};

// Marks a free window-table slot.
#define FREE_SLOT_HWND ((HWND)(intptr_t)-1)

extern WindowSlot g_window_table[WINDOW_SLOT_COUNT];
// Slots whose access part is watched, so an unwatched program's repaints look no slot up.
extern int32_t g_watched_slots;

void MarkAllSlotsFree();
// The window's slot, or the first free one taken for it; -1 when the table is full.
int32_t TakeSlot(HWND window);
void FreeSlotOf(HWND window);
// The focus element of a window-table slot; 0 (none) for a slot out of range.
int32_t SlotFocusElement(int32_t slot);

// ---- the frame record's repeat words ------------------------------------------------

// The auto-repeat keeps its state in the frame record (element 0): aux3 says whether
// the repeat timer runs, aux1 names the element it repeats.
inline bool RepeatRunning(const Element* elements) { return elements[0].aux3 != 0; }
inline int32_t RepeatTarget(const Element* elements) { return elements[0].aux1; }
inline void SetRepeatRunning(Element* elements, bool running) { elements[0].aux3 = running ? 1 : 0; }
inline void SetRepeatTarget(Element* elements, int32_t index) { elements[0].aux1 = index; }

// ---- element geometry --------------------------------------------------------------

// An element's rightmost column and bottom row, and the floor of value / 2 (also
// below zero) that centres are taken with, which takes a wide sum and gives it
// back clamped.
int32_t RightColumn(const Element* element);
int32_t BottomRow(const Element* element);
int32_t FloorHalf(int64_t value);
int64_t FloorHalfWide(int64_t value);  // the same, unclamped
// Bytes of an element's text up to its NUL, never beyond its buffer.
int32_t TextLength(const Element* element);
// Columns from a check box's or radio button's left edge to its text.
constexpr int32_t BOX_TEXT_OFFSET = 20;
// The focus mark around an element's text, sized from the character cell times
// the character count, centred on the element; widened by the extras.
RECT TextFocusCorners(const Element* element, int32_t left_extra, int32_t right_extra);
// The focus mark two pixels inside an element's edges (panels, boxes, custom).
RECT InsetFocusCorners(const Element* element);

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

extern GlyphRecord g_glyphs[GLYPH_COUNT];

// The three looks of one arrow direction, for arrow buttons and scroll bar arrows.
struct ArrowGlyphs {
    GlyphId normal, pressed, grey;
};
enum ArrowDirection : int32_t { ARROW_RIGHT, ARROW_LEFT, ARROW_UP, ARROW_DOWN, ARROW_DIRECTION_COUNT };
const ArrowGlyphs& ArrowGlyphSet(ArrowDirection direction);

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

// Whether the handle is a screen or memory device context (not a metafile, not junk).
bool IsDeviceContext(HDC dc);
void BeginPaintSession(HWND window, HDC dc);
void EndPaintSession();

// ---- primitives -------------------------------------------------------------------

// Line, fill, focus mark, raised box and text colour primitives: in ruloma/toolkit.h.
void FillPattern(int32_t left, int32_t top, int32_t right, int32_t bottom,
                 const GlyphRecord* glyph);
// DrawFocusMark at the corners a kind's focus function gives.
void DrawFocusCorners(const RECT& corners);
// The element's text on one line of the rectangle, in its text colour (DrawTextA).
void DrawElementText(const Element* element, int32_t left, int32_t top, int32_t right,
                     int32_t bottom, UINT format);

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
bool BoxMeetsRect(const PaintBox& box, const RECT& area);
// The part of the box inside area, as a RECT (right and bottom excluded).
RECT ClampBoxTo(const PaintBox& box, const RECT& area);


// Builders of the boxes each kind's reach is made of, all in 64 bits.
// Meets nothing, and leaves any box it is joined with as it is.
constexpr PaintBox kNoBox{INT64_MAX, INT64_MAX, INT64_MIN, INT64_MIN};
PaintBox UnionBox(const PaintBox& a, const PaintBox& b);
// Corners l..r, t..b in either order, widened by margin.
PaintBox AroundBox(int64_t l, int64_t t, int64_t r, int64_t b, int64_t margin);
PaintBox ExactBox(int64_t l, int64_t t, int64_t r, int64_t b);
PaintBox CornersBox(const RECT& corners);
// In an element narrower or lower than this a line's end or a fill's corner
// (x + 2, r - 2 and the like) passes the opposite edge.
constexpr int64_t PAINT_EXACT_SIZE = 5;
// The margin around an element of this size that its lines and fills can reach.
int64_t BoxMarginFor(int64_t width, int64_t height);
// The element's own columns x .. x + width - 1 and rows y .. y + height - 1.
PaintBox ElementRectBox(const Element* e);
// An unclipped single-line text in the rectangle (left, top, right, bottom),
// centred or starting at left, vertically centred.
PaintBox TextRunBox(const Element* e, const TextCell& cell, int64_t left, int64_t top,
                    int64_t right, int64_t bottom, bool centred);
// Whether the element's coordinates and sizes lie inside GDI's device range.
bool GeometryInRange(const Element* e);
inline ElementReach Reach(int32_t reach, PaintBox box) { return ElementReach{reach, box}; }
