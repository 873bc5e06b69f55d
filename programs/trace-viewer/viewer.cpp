// Trace viewer: the outside window that the toolkit's debug channel posts its
// texts to. It shows the latest texts and, given a file name on the command
// line, appends every completed text to that file byte for byte.
//   trace-viewer.exe [file]
#include "ruloma/toolkit.h"

#include <string.h>

// Texts kept for showing; older ones are overwritten.
constexpr int VIEWER_TEXT_RING = 48;
// Characters of a text kept for showing: its start, as one line.
constexpr int VIEWER_LINE_CAPACITY = 128;
// Outer size of the viewer's window when it opens.
constexpr int VIEWER_WIDTH = 560;
constexpr int VIEWER_HEIGHT = 360;
// Left margin of the shown lines, in pixels.
constexpr int VIEWER_MARGIN = 4;

struct ViewerText {
    char bytes[DEBUG_TEXT_CAPACITY];
    int length;
};
struct ViewerLine {
    char bytes[VIEWER_LINE_CAPACITY];
    int length;
};

static ViewerText g_pending;
static ViewerLine g_ring[VIEWER_TEXT_RING];
static int g_ring_next = 0;
static int g_ring_count = 0;
static char g_log_path[MAX_PATH];

// ---- texts ------------------------------------------------------------------------------

// Appends with open, write, close for each text, so the file is complete at
// every moment, also when the viewer is killed.
static void AppendToLog(const ViewerText* text) {
    if (!g_log_path[0] || text->length == 0) return;
    HANDLE file = CreateFileA(g_log_path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, text->bytes, (DWORD)text->length, &written, nullptr);
    CloseHandle(file);
}

// The shown line: the text up to its first line break, as far as it fits.
static void KeepLine(const ViewerText* text, ViewerLine* line) {
    int n = 0;
    while (n < text->length && n < VIEWER_LINE_CAPACITY && text->bytes[n] != '\n' &&
           text->bytes[n] != '\r')
        ++n;
    memcpy(line->bytes, text->bytes, (size_t)n);
    line->length = n;
}

static void FinishText(HWND window) {
    AppendToLog(&g_pending);
    KeepLine(&g_pending, &g_ring[g_ring_next]);
    g_ring_next = (g_ring_next + 1) % VIEWER_TEXT_RING;
    if (g_ring_count < VIEWER_TEXT_RING) ++g_ring_count;
    g_pending.length = 0;
    InvalidateRect(window, nullptr, TRUE);
}

// A sender other than the toolkit might send longer texts: the rest is dropped.
static void AddCharacters(const char* chunk, int n) {
    for (int i = 0; i < n && g_pending.length < DEBUG_TEXT_CAPACITY - 1; ++i)
        g_pending.bytes[g_pending.length++] = chunk[i];
}

// ---- window ------------------------------------------------------------------------------

static void Paint(HWND window) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    HGDIOBJ old_font = SelectObject(dc, GetStockObject(ANSI_FIXED_FONT));
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    RECT client;
    GetClientRect(window, &client);
    int line_height = tm.tmHeight > 0 ? (int)tm.tmHeight : 1;
    int rows = client.bottom / line_height;
    int shown = rows < g_ring_count ? rows : g_ring_count;
    for (int row = 0; row < shown; ++row) {
        int index = (g_ring_next - shown + row + VIEWER_TEXT_RING) % VIEWER_TEXT_RING;
        TextOutA(dc, VIEWER_MARGIN, row * line_height, g_ring[index].bytes, g_ring[index].length);
    }
    SelectObject(dc, old_font);
    EndPaint(window, &ps);
}

static LRESULT CALLBACK ViewerProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    char chunk[DEBUG_CHUNK_MAX];
    int n = UnpackDebugChunk(message, wparam, lparam, chunk);
    if (n > 0) {
        AddCharacters(chunk, n);
        return 0;
    }
    if (n == 0) {
        FinishText(window);
        return 0;
    }
    switch (message) {
    case WM_PAINT:
        Paint(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(window, message, wparam, lparam);
    }
}

// ---- program -----------------------------------------------------------------------------

// The file name is the whole command line, with or without quotes.
static void ReadLogPath(const char* command_line) {
    while (*command_line == ' ' || *command_line == '\t') ++command_line;
    char end = 0;
    if (*command_line == '"') {
        end = '"';
        ++command_line;
    }
    int n = 0;
    while (command_line[n] && command_line[n] != end && n < MAX_PATH - 1) {
        g_log_path[n] = command_line[n];
        ++n;
    }
    while (n > 0 && end == 0 && (g_log_path[n - 1] == ' ' || g_log_path[n - 1] == '\t')) --n;
    g_log_path[n] = 0;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR command_line, int show) {
    ReadLogPath(command_line);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ViewerProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconA(instance, "ICON_MAIN");
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszClassName = DEBUG_VIEWER_CLASS;
    if (!RegisterClassA(&wc)) return 1;
    HWND window = CreateWindowExA(0, wc.lpszClassName, "Ruloma trace viewer",
                                  WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                  VIEWER_WIDTH, VIEWER_HEIGHT, nullptr, nullptr, instance,
                                  nullptr);
    if (!window) return 1;
    ShowWindow(window, show);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
