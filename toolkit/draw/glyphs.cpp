// PLACEHOLDER: replaced by the real implementation.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "toolkit/draw/draw.h"
#include "toolkit/draw/draw.h"

void BuildGlyphPalettes() {}
void DrawGlyph(const GlyphRecord* glyph, int32_t x, int32_t y, DWORD raster_op) {}
GlyphRecord g_glyphs[GLYPH_COUNT];
