// PLACEHOLDER: replaced by the real implementation.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "toolkit/draw/draw.h"
#include "toolkit/draw/draw.h"

// Takes the drawing and repaint calls with empty bodies: no argument is read, no pixel or update
// region changes, and the paint DC keeps the text colour and background mode it had.
void SetElementTextColour(const Element* element) {}
void InvalidateElement(HWND window, const Element* element) {}
void InvalidateElementArea(HWND window, const Element* element, int32_t left, int32_t top, int32_t right, int32_t bottom) {}
void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour) {}
void DrawHLine(int32_t x1, int32_t x2, int32_t y, int32_t colour) {}
// Both ends come first and the fixed column last, so PaintButtonDown passes Y, B, X for its left
// edge; swapping them still compiles.
void DrawVLine(int32_t y1, int32_t y2, int32_t x, int32_t colour) {}
void DrawOutline(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t colour) {}
void FillSysColor(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t colour) {}
void FillPattern(int32_t left, int32_t top, int32_t right, int32_t bottom, const GlyphRecord* glyph) {}
void DrawFocusMark(int32_t left, int32_t top, int32_t right, int32_t bottom) {}
