// GDI object caches: one object per key, created in the colours of the moment,
// the toolkit font in entry 0, full caches, release and emptying; the paint
// context and the character cell.
#include "draw_testing.h"

namespace {

// ---- pure lookups ---------------------------------------------------------------------------

HPEN FakePen(int n) { return (HPEN)(intptr_t)(0x100 + n); }

// The lookup functions take the array and its count as arguments, so these cases run on local
// arrays and never touch the real caches. The fake pens are made-up handle values that are stored
// but never passed to GDI.
TEST(CacheLookup, FindsTheFirstEntryWithTheWholeKeyAmongTheCounted) {
    // Entries 0 and 3 share the key of colour 16 and PS_SOLID. Getting 0 for that key therefore
    // shows that the earliest match wins, not the latest.
    const PenEntry pens[] = {
        {16, PS_SOLID, FakePen(0)}, {16, PS_DOT, FakePen(1)},
        {20, PS_SOLID, FakePen(2)}, {16, PS_SOLID, FakePen(3)},
    };
    // The count bounds the search, not the array size: with count 2, the key of colour 20 and
    // PS_SOLID is missed although it stands at index 2.
    const struct {
        int count;
        int32_t colour, style;
        int want;
    } cases[] = {
        {4, 16, PS_SOLID, 0},          // first of two equal keys
        {4, 16, PS_DOT, 1},            // style is part of the key
        {4, 20, PS_SOLID, 2},
        {4, 20, PS_DOT, CACHE_MISS},   // colour and style must both match
        {2, 20, PS_SOLID, CACHE_MISS}, // entries beyond the count do not exist
        {0, 16, PS_SOLID, CACHE_MISS},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindPenEntry(pens, c.count, c.colour, c.style), c.want)
            << "count " << c.count << " colour " << c.colour << " style " << c.style;

    const SolidBrushEntry brushes[] = {{15, nullptr}, {16, nullptr}};
    EXPECT_EQ(FindSolidBrushEntry(brushes, 2, 16), 1);
    EXPECT_EQ(FindSolidBrushEntry(brushes, 1, 16), CACHE_MISS);

    // The copy has equal contents but its own address, so a lookup that compared contents would
    // wrongly return 0 for it.
    GlyphRecord copy = *Glyph(GLYPH_DITHER);
    const PatternBrushEntry patterns[] = {{Glyph(GLYPH_DITHER), nullptr}};
    EXPECT_EQ(FindPatternBrushEntry(patterns, 1, Glyph(GLYPH_DITHER)), 0);
    EXPECT_EQ(FindPatternBrushEntry(patterns, 1, &copy), CACHE_MISS) << "keyed by address";
}

TEST(CacheLookup, FontKeysDifferInAnyOfTheirFiveNumbers) {
    const FontEntry fonts[] = {{{8, 16, 100, 0, 0}, nullptr}};
    // The first five keys each change one number of the stored key. The last swaps width and
    // height, which a lookup that mixed up the two would accept.
    const FontKey misses[] = {
        {9, 16, 100, 0, 0}, {8, 17, 100, 0, 0}, {8, 16, 400, 0, 0},
        {8, 16, 100, 1, 0}, {8, 16, 100, 0, 1}, {16, 8, 100, 0, 0},
    };
    EXPECT_EQ(FindFontEntry(fonts, 1, FontKey{8, 16, 100, 0, 0}), 0);
    for (const FontKey& k : misses)
        EXPECT_EQ(FindFontEntry(fonts, 1, k), CACHE_MISS)
            << k.width << "," << k.height << "," << k.weight << "," << k.italic << ","
            << k.underline;
}

// ---- the caches with real objects ------------------------------------------------------------

class CacheTest : public DrawTest {};

TEST_F(CacheTest, OneObjectPerKeyInTheColourOfItsIndex) {
    // The creation counter is read as a baseline because the fixture has already made the toolkit
    // font. Only differences from here on are meaningful.
    int32_t created = GdiObjectsCreated();
    HPEN solid = GetPen(COLOR_BTNSHADOW, PS_SOLID);
    HPEN dot = GetPen(COLOR_BTNSHADOW, PS_DOT);
    EXPECT_NE(solid, dot) << "PS_SOLID and PS_DOT are two pens";
    EXPECT_EQ(GetPen(COLOR_BTNSHADOW, PS_SOLID), solid);
    EXPECT_EQ(GetPen(COLOR_BTNSHADOW, PS_DOT), dot);
    LOGPEN pen = {};
    // GetObjectA returns the number of bytes it stored, so comparing with the full size proves
    // that the whole structure was filled in.
    ASSERT_EQ(GetObjectA(dot, sizeof pen, &pen), (int)sizeof pen);
    EXPECT_EQ(pen.lopnStyle, (UINT)PS_DOT);
    EXPECT_EQ(pen.lopnWidth.x, 0) << "cosmetic";
    EXPECT_EQ(pen.lopnColor, GetSysColor(COLOR_BTNSHADOW));

    HBRUSH face = GetSolidBrush(COLOR_BTNFACE);
    EXPECT_EQ(GetSolidBrush(COLOR_BTNFACE), face);
    LOGBRUSH brush = {};
    ASSERT_EQ(GetObjectA(face, sizeof brush, &brush), (int)sizeof brush);
    EXPECT_EQ(brush.lbStyle, (UINT)BS_SOLID);
    EXPECT_EQ(brush.lbColor, GetSysColor(COLOR_BTNFACE));

    HBRUSH dither = GetPatternBrush(Glyph(GLYPH_DITHER));
    EXPECT_EQ(GetPatternBrush(Glyph(GLYPH_DITHER)), dither);
    EXPECT_EQ(GetObjectType(dither), (DWORD)OBJ_BRUSH);

    // Two pens, one solid brush and one pattern brush make 4; the repeated requests add nothing.
    // The font counted below was created before the baseline.
    EXPECT_EQ(GdiObjectsCreated() - created, 4);
    GdiCacheCounts counts = GetGdiCacheCounts();
    EXPECT_EQ(counts.pens, 2);
    EXPECT_EQ(counts.solid_brushes, 1);
    EXPECT_EQ(counts.pattern_brushes, 1);
    EXPECT_EQ(counts.fonts, 1);
}

TEST_F(CacheTest, ANewStartAfterAColourChangeMakesBrushesInTheNewColour) {
    COLORREF changed = RGB(0x44, 0x55, 0x66);
    HBRUSH before = GetSolidBrush(COLOR_BTNFACE);
    INT index = COLOR_BTNFACE;
    SetSysColors(1, &index, &changed);
    // The system colour has changed, but the key is the colour index, which is the same. The
    // lookup therefore hits and returns the brush made in the old colour.
    EXPECT_EQ(GetSolidBrush(COLOR_BTNFACE), before) << "a cached brush keeps its colour";
    // GDI does not delete a pen or brush that is still selected into a device context, so the
    // canvas must let go of the cached objects before they are emptied.
    DeselectCacheObjects(canvas.dc);
    EmptyGdiCaches(1);
    // The first font requested after emptying takes entry 0, so the 8 by 16 font has to come
    // before any other to be the paint font again.
    GetFont(8, 16, 100, 0, 0);
    LOGBRUSH brush = {};
    ASSERT_TRUE(GetObjectA(GetSolidBrush(COLOR_BTNFACE), sizeof brush, &brush));
    EXPECT_EQ(brush.lbColor, changed);
}

TEST_F(CacheTest, ThePaintFontIsEntryZeroAnEightBySixteenCell) {
    // Two further fonts are added after the fixture's, one differing in size and one only in
    // weight, to show that later entries do not displace entry 0.
    HFONT later = GetFont(10, 20, 100, 0, 0);
    GetFont(8, 16, 700, 0, 0);
    EXPECT_NE(later, toolkit_font);
    EXPECT_EQ(GetPaintFont(), toolkit_font);
    EXPECT_EQ(GetFont(8, 16, 100, 0, 0), toolkit_font);

    BeginPaintSession(nullptr, canvas.dc);
    EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_FONT), (HGDIOBJ)toolkit_font);
    TEXTMETRICA tm = {};
    ASSERT_TRUE(GetTextMetricsA(canvas.dc, &tm));
    EXPECT_EQ(tm.tmHeight, 16);
    EXPECT_EQ(tm.tmAveCharWidth, 8);
    EXPECT_EQ(tm.tmCharSet, SHIFTJIS_CHARSET) << "needs fonts-ipafont-gothic";
    // Letters that differ greatly in width in a proportional font must measure the same here: 4
    // characters of 8 pixels give 32 for both strings.
    SIZE narrow = {}, wide = {};
    GetTextExtentPoint32A(canvas.dc, "iiii", 4, &narrow);
    GetTextExtentPoint32A(canvas.dc, "WWWW", 4, &wide);
    EXPECT_EQ(narrow.cx, 32) << "every character one cell";
    EXPECT_EQ(wide.cx, 32);
    EXPECT_EQ(wide.cy, 16);
}

TEST_F(CacheTest, NoPaintFontWhileTheFontCacheIsEmpty) {
    DeselectCacheObjects(canvas.dc);
    EmptyGdiCaches(1);
    EXPECT_EQ(GetPaintFont(), nullptr) << "entry 0 holds a deleted handle";
}

// ---- full caches ---------------------------------------------------------------------------

// Distinct pattern keys: the cache is keyed by a record's address.
GlyphRecord g_pattern_keys[PATTERN_BRUSH_CACHE_CAPACITY + 1];

// One row per cache. Keys 0 to capacity - 1 must be distinct and still fit, and key capacity is
// the first one too many. The count must cover only entries made through the row's own requests.
struct FullCacheCase {
    const char* name;
    int capacity;
    HGDIOBJ (*request)(int key);
    int (*count)();
};

const FullCacheCase kFullCaches[] = {
    {"pens", PEN_CACHE_CAPACITY, [](int k) -> HGDIOBJ { return GetPen(k, PS_SOLID); },
     [] { return GetGdiCacheCounts().pens; }},
    {"solid brushes", SOLID_BRUSH_CACHE_CAPACITY,
     [](int k) -> HGDIOBJ { return GetSolidBrush(k); },
     [] { return GetGdiCacheCounts().solid_brushes; }},
    {"pattern brushes", PATTERN_BRUSH_CACHE_CAPACITY,
     [](int k) -> HGDIOBJ { return GetPatternBrush(&g_pattern_keys[k]); },
     [] { return GetGdiCacheCounts().pattern_brushes; }},
    // Key 0 of the fonts is the toolkit font the fixture made: start at height 17.
    {"fonts", FONT_CACHE_CAPACITY - 1,
     [](int k) -> HGDIOBJ { return GetFont(8, 17 + k, 100, 0, 0); },
     [] { return GetGdiCacheCounts().fonts - 1; }},
};

TEST_F(CacheTest, AFullCacheCreatesNothingTracesAndGivesANullHandle) {
    // Every record gets a real pattern so that a brush can be made from it. Only the addresses
    // differ, and the extra element supplies the key that no longer fits.
    for (GlyphRecord& r : g_pattern_keys) r = *Glyph(GLYPH_DITHER);
    static TraceCatcher catcher;
    // A failed start is reported without ending the test, so the cache checks still run and only
    // the trace check is skipped.
    bool tracing = catcher.Start();
    EXPECT_TRUE(tracing) << "debug channel";
    // All rows reuse this array, so it must be at least as long as the largest capacity in the
    // table.
    static HGDIOBJ handles[PEN_CACHE_CAPACITY];
    for (const FullCacheCase& c : kFullCaches) {
        SCOPED_TRACE(c.name);
        for (int k = 0; k < c.capacity; ++k) handles[k] = c.request(k);
        // This equality also relies on the cache having been empty at the start, apart from the
        // toolkit font that the fonts row subtracts.
        ASSERT_EQ(c.count(), c.capacity);
        int32_t created = GdiObjectsCreated();
        // Traces of earlier rows are dropped, so the text found below must come from this row's
        // overflowing request.
        catcher.Clear();
        EXPECT_EQ(c.request(c.capacity), nullptr);
        EXPECT_EQ(c.count(), c.capacity) << "nothing written past the array";
        EXPECT_EQ(GdiObjectsCreated(), created);
        // Trace texts arrive as window messages, so they have to be pumped before the catcher can
        // hold them.
        PumpMessages(0);
        if (tracing) {
            EXPECT_TRUE(catcher.Contains("error ... cache full\n"));
        }
        EXPECT_EQ(c.request(c.capacity - 1), handles[c.capacity - 1]) << "known keys still found";
        EXPECT_EQ(c.request(0), handles[0]);
    }
    catcher.Stop();
    DeselectCacheObjects(canvas.dc);
    EmptyGdiCaches(1);
    int alive = 0;
    // The fonts row runs last, so the array's first FONT_CACHE_CAPACITY - 1 elements now hold font
    // handles. GetObjectType gives 0 for a handle that no longer names an object.
    for (int k = 0; k < FONT_CACHE_CAPACITY - 1; ++k) alive += GetObjectType(handles[k]) != 0;
    EXPECT_EQ(alive, 0) << "the fonts of the full cache were deleted";
}

// ---- release and emptying -----------------------------------------------------------------

struct CachedSet {
    // The order is two pens, solid brush, pattern brush, font; the release test relies on the pens
    // being at 0 and 1.
    HGDIOBJ objects[5];
};

// The font is passed in because the caller decides whether it is the fixture's font or one newly
// made after emptying.
CachedSet MakeOneOfEach(HFONT font) {
    return CachedSet{{GetPen(COLOR_BTNSHADOW, PS_SOLID), GetPen(COLOR_WINDOWTEXT, PS_DOT),
                      GetSolidBrush(COLOR_3DLIGHT), GetPatternBrush(Glyph(GLYPH_DITHER)), font}};
}

int Alive(const CachedSet& s) {
    int n = 0;
    for (HGDIOBJ h : s.objects) n += GetObjectType(h) != 0;
    return n;
}

// Releasing deletes the objects but leaves the counts alone, so the entries go on holding dead
// handles until the caches are emptied. The final call with 0 resets the counts without deleting
// the same handles a second time.
TEST_F(CacheTest, ReleaseDeletesEveryEntryAndKeepsTheCount) {
    CachedSet set = MakeOneOfEach(toolkit_font);
    ASSERT_EQ(Alive(set), 5);
    DeselectCacheObjects(canvas.dc);
    ReleasePens();
    EXPECT_EQ(GetObjectType(set.objects[0]), 0u);
    EXPECT_EQ(GetObjectType(set.objects[1]), 0u);
    EXPECT_EQ(Alive(set), 3);
    ReleaseSolidBrushes();
    ReleasePatternBrushes();
    ReleaseFonts();
    EXPECT_EQ(Alive(set), 0);
    GdiCacheCounts counts = GetGdiCacheCounts();
    EXPECT_EQ(counts.pens, 2);
    EXPECT_EQ(counts.solid_brushes, 1);
    EXPECT_EQ(counts.pattern_brushes, 1);
    EXPECT_EQ(counts.fonts, 1);
    EmptyGdiCaches(0);  // forget the deleted handles
}

// The argument decides who owns the objects afterwards: 0 only forgets them and leaves them to the
// caller, 1 deletes them as well. Both ways bring all four counts to 0.
TEST_F(CacheTest, EmptyingDeletesEverythingOnlyWhenAsked) {
    CachedSet kept = MakeOneOfEach(toolkit_font);
    DeselectCacheObjects(canvas.dc);
    EmptyGdiCaches(0);
    GdiCacheCounts counts = GetGdiCacheCounts();
    EXPECT_EQ(counts.pens + counts.solid_brushes + counts.pattern_brushes + counts.fonts, 0);
    EXPECT_EQ(Alive(kept), 5) << "forgotten, not deleted";
    int32_t created = GdiObjectsCreated();
    // The font is requested after the baseline was read, so it is one of the 5 creations counted
    // next.
    CachedSet fresh = MakeOneOfEach(GetFont(8, 16, 100, 0, 0));
    EXPECT_EQ(GdiObjectsCreated() - created, 5) << "forgotten keys are created again";
    // No cache knows these objects any more, so the test has to delete them itself. The fixture's
    // toolkit font is among them.
    for (HGDIOBJ h : kept.objects) DeleteObject(h);

    DeselectCacheObjects(canvas.dc);
    EmptyGdiCaches(1);
    EXPECT_EQ(Alive(fresh), 0);
    counts = GetGdiCacheCounts();
    EXPECT_EQ(counts.pens + counts.solid_brushes + counts.pattern_brushes + counts.fonts, 0);
    // The fixture's member named a deleted font, so it is given a live one, which is entry 0
    // again.
    toolkit_font = GetFont(8, 16, 100, 0, 0);
}

// ---- paint context and character cell -------------------------------------------------------

TEST_F(CacheTest, BeginPaintSessionSetsTheContextOfTheWindowsSlot) {
    TestWindow w;
    ASSERT_TRUE(w.Create(60, 40, nullptr));
    g_window_table[5].hwnd = w.hwnd;
    // A mapping mode other than MM_TEXT is set first, so that the check below proves the session
    // resets it.
    SetMapMode(canvas.dc, MM_ISOTROPIC);
    BeginPaintSession(w.hwnd, canvas.dc);
    EXPECT_EQ(g_paint_window, w.hwnd);
    EXPECT_EQ(g_paint_dc, canvas.dc);
    EXPECT_EQ(g_paint_slot, 5);
    EXPECT_EQ(GetMapMode(canvas.dc), MM_TEXT);
    EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_FONT), (HGDIOBJ)GetPaintFont());
    EndPaintSession();
    EXPECT_EQ(g_paint_window, w.hwnd) << "kept after the paint";
    // The slot was 5 from the first session, so reading 0 now shows that it is set anew and not
    // left over.
    BeginPaintSession(nullptr, canvas.dc);
    EXPECT_EQ(g_paint_slot, 0) << "no slot: slot 0";
    w.Destroy();
}

TEST_F(CacheTest, SetCharCellAddsAFontAndPostsASizeToTheCurrentFrame) {
    TestWindow w;
    ASSERT_TRUE(w.Create(70, 45, nullptr));
    HWND saved_frame = g_current_frame;
    g_current_frame = w.hwnd;
    BeginPaintSession(w.hwnd, canvas.dc);
    // Messages already queued are drained, so the WM_SIZE found below is the one posted by
    // SetCharCell.
    PumpMessages(0);
    int fonts = GetGdiCacheCounts().fonts;
    SetCharCell(10, 20);
    EXPECT_EQ(CharCellWidth(), 10);
    EXPECT_EQ(CharCellHeight(), 20);
    EXPECT_EQ(GetGdiCacheCounts().fonts, fonts + 1);
    EXPECT_EQ(GetPaintFont(), toolkit_font) << "the new cell's font waits for the next start";
    MSG msg;
    // The message is taken straight from the queue without being dispatched. Its lParam carries
    // the window's 70 by 45 size, not the 10 by 20 cell.
    ASSERT_TRUE(PeekMessageA(&msg, w.hwnd, WM_SIZE, WM_SIZE, PM_REMOVE));
    EXPECT_EQ(msg.wParam, (WPARAM)SIZE_RESTORED);
    EXPECT_EQ(msg.lParam, MAKELPARAM(70, 45));
    // The cell size and current frame are globals that outlive this test, so they are put back for
    // the tests that follow.
    g_char_width = 8;
    g_char_height = 16;
    g_current_frame = saved_frame;
    w.Destroy();
}

}  // namespace
