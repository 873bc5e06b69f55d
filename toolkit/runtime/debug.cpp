// PLACEHOLDER: replaced by the real implementation.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "toolkit/runtime/element.h"
#include "toolkit/draw/draw.h"

// Keeps the debug channel silent: trace texts are dropped and each int result is 0.
int DebugConnect() { return {}; }
void DebugPrint(const char* format, ...) {}
// The 0 reads as end of text at any position, and out stays unwritten.
int PackDebugChunk(const char* text, int length, int position, DebugChunk* out) { return {}; }
int UnpackDebugChunk(UINT message, WPARAM wparam, LPARAM lparam, char out[DEBUG_CHUNK_MAX]) { return {}; }
HWND g_debug_window;
