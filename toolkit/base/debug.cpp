// Debug output channel: trace texts posted to an outside viewer window as
// chunk messages of up to six characters, then an end message.
//   [SECTION] wire format   PackDebugChunk, UnpackDebugChunk
//   [SECTION] channel       DebugConnect, DebugPrint
#include "toolkit/base/base.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

// First chunk message; WM_USER + n - 1 carries n characters.
constexpr UINT DEBUG_CHUNK_FIRST = WM_USER;
static_assert(DEBUG_END_MESSAGE == DEBUG_CHUNK_FIRST + DEBUG_CHUNK_MAX,
              "the end message follows the six chunk messages");

HWND g_debug_window = nullptr;

// ---- [SECTION] wire format ---------------------------------------------------------

int PackDebugChunk(const char* text, int length, int position, DebugChunk* out) {
    int n = length - position;
    if (n <= 0) return 0;
    if (n > DEBUG_CHUNK_MAX) n = DEBUG_CHUNK_MAX;
    // Bytes as unsigned values, zero beyond the chunk, so a character above 127
    // does not spread its sign into the neighbouring bytes.
    uint32_t c[DEBUG_CHUNK_MAX] = {};
    for (int i = 0; i < n; ++i) c[i] = (unsigned char)text[position + i];
    out->message = DEBUG_CHUNK_FIRST + (UINT)n - 1;
    out->wparam = (WPARAM)(c[0] | c[1] << 8);
    out->lparam = (LPARAM)(uint32_t)(c[2] | c[3] << 8 | c[4] << 16 | c[5] << 24);
    return n;
}

int UnpackDebugChunk(UINT message, WPARAM wparam, LPARAM lparam, char out[DEBUG_CHUNK_MAX]) {
    if (message == DEBUG_END_MESSAGE) return 0;
    if (message < DEBUG_CHUNK_FIRST || message > DEBUG_CHUNK_FIRST + DEBUG_CHUNK_MAX - 1)
        return -1;
    uint32_t low = (uint32_t)(wparam & 0xFFFF);
    uint32_t high = (uint32_t)((uint64_t)lparam & 0xFFFFFFFFu);
    char bytes[DEBUG_CHUNK_MAX] = {
        (char)(low & 0xFF), (char)(low >> 8),
        (char)(high & 0xFF), (char)(high >> 8 & 0xFF),
        (char)(high >> 16 & 0xFF), (char)(high >> 24),
    };
    int n = (int)(message - DEBUG_CHUNK_FIRST) + 1;
    memcpy(out, bytes, (size_t)n);
    return n;
}

// ---- [SECTION] channel --------------------------------------------------------------

int DebugConnect() {
    if (g_debug_window) return 1;
    g_debug_window = FindWindowA(DEBUG_VIEWER_CLASS, nullptr);
    return g_debug_window ? 1 : 0;
}

// Formats into buffer, cutting a longer text at capacity - 1 characters; returns the
// length. The C runtime's _vsnprintf neither terminates a cut text nor reports its
// length (it gives -1), so the terminator is forced here and the length measured.
static int FormatBounded(char* buffer, int capacity, const char* format, va_list args) {
    buffer[0] = 0;
    int written = _vsnprintf(buffer, (size_t)(capacity - 1), format, args);
    buffer[capacity - 1] = 0;
    if (written < 0 || written > capacity - 1) return (int)strlen(buffer);
    return written;
}

void DebugPrint(const char* format, ...) {
    // No viewer: not even formatted, so tracing costs nothing in normal use.
    if (!g_debug_window) return;
    char text[DEBUG_TEXT_CAPACITY];
    va_list args;
    va_start(args, format);
    int length = FormatBounded(text, DEBUG_TEXT_CAPACITY, format, args);
    va_end(args);
    DebugChunk chunk;
    for (int position = 0, n; (n = PackDebugChunk(text, length, position, &chunk)) > 0;
         position += n)
        PostMessageA(g_debug_window, chunk.message, chunk.wparam, chunk.lparam);
    PostMessageA(g_debug_window, DEBUG_END_MESSAGE, 0, 0);
}
