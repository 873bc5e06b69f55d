// The benchmarks' peer: a plain Win32 window that shows the converter's picture
// pixel for pixel with direct GDI calls - the sunken entry well, the entry text,
// two result labels and two unit labels in the same rectangles, system colours
// and fixed-pitch font, and the same insert-mode bar caret, created on the focus
// and moved one row lower by a keystroke. It edits what the benchmarks type
// (digits and Backspace), converts with the C runtime (strtod, "%g"), and
// repaints the same areas. A plain program's care is taken: one font made at
// the start, parts the update region misses are skipped (RectVisible), and a
// keystroke hides the caret once and shows it after its paint.
#pragma once

#include <windows.h>
#include <string.h>

#include "app/entry.h"

// The C runtime's own strtod and sprintf, named by their imports (mingw's headers
// would map them to mingw's larger versions): what a plain program converts with.
extern "C" __declspec(dllimport) double __cdecl PeerStrtod(const char* text, char** end)
    __asm__("strtod");
extern "C" __declspec(dllimport) int __cdecl PeerSprintf(char* out, const char* format, ...)
    __asm__("sprintf");

// Outer size of the window, as the converter's frame record asks.
constexpr int PEER_WIDTH = 150;
constexpr int PEER_HEIGHT = 115;
// The class style of the toolkit's frame windows.
constexpr UINT PEER_CLASS_STYLE = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
// The toolkit font: cell, weight.
constexpr int PEER_CELL_WIDTH = 8;
constexpr int PEER_CELL_HEIGHT = 16;
constexpr int PEER_FONT_WEIGHT = 100;
// The entry well (inclusive corners) and the entry text's origin.
constexpr int WELL_LEFT = 0, WELL_TOP = 5, WELL_RIGHT = 139, WELL_BOTTOM = 29;
constexpr int PEER_TEXT_X = WELL_LEFT + 4, PEER_TEXT_Y = WELL_TOP + 6;
// The bar caret: 3 rows at the foot of the cell, one row lower once moved.
constexpr int PEER_CARET_HEIGHT = 3;
constexpr int PEER_CARET_CREATED_Y = WELL_TOP + PEER_CELL_HEIGHT + 3;
// Characters the entry holds.
constexpr int PEER_CAPACITY = 15;

// One label: its fill (exclusive right and bottom), the DrawText box, and the
// box its unclipped text can reach, which RectVisible is asked about.
struct PeerLabel {
    RECT fill, text, reach;
};
// Result labels at (5, 30) and (5, 55), 100 x 25; unit labels at (115, ...), 20 x 25,
// whose 4-character words run over their box (DT_NOCLIP).
constexpr PeerLabel PEER_LABELS[] = {
    {{5, 30, 105, 55}, {5, 30, 104, 54}, {5, 30, 105, 55}},
    {{5, 55, 105, 80}, {5, 55, 104, 79}, {5, 55, 105, 80}},
    {{115, 30, 135, 55}, {115, 30, 134, 54}, {100, 30, 150, 55}},
    {{115, 55, 135, 80}, {115, 55, 134, 79}, {100, 55, 150, 80}},
};
constexpr int PEER_LABEL_COUNT = 4;
static_assert(sizeof PEER_LABELS / sizeof PEER_LABELS[0] == PEER_LABEL_COUNT, "four labels");
// What a keystroke repaints: the well and both results, one column and row larger each.
constexpr RECT PEER_EDITED_AREAS[] = {{0, 5, 141, 31}, {5, 30, 106, 56}, {5, 55, 106, 81}};

struct PeerState {
    HFONT font;
    char text[PEER_CAPACITY + 1];
    char results[2][RESULT_TEXT_BYTES];
    int caret_index;
    int caret_held;  // 1 from a keystroke's caret move to the end of its paint
    int quits;       // 1 when the window's end ends the program
};
static PeerState g_peer;

inline const char* PeerLabelText(int label) {
    static const char* const units[] = {"mm  ", "inch"};
    return label < 2 ? g_peer.results[label] : units[label - 2];
}

// ---- painting ---------------------------------------------------------------------------

// One band in a system colour, inclusive corners.
inline void PeerBand(HDC dc, int left, int top, int right, int bottom, int colour) {
    RECT r = {left, top, right + 1, bottom + 1};
    FillRect(dc, &r, GetSysColorBrush(colour));
}

inline void PeerPaintWell(HDC dc) {
    const int x = WELL_LEFT, y = WELL_TOP, r = WELL_RIGHT, b = WELL_BOTTOM;
    RECT well = {x, y, r + 1, b + 1};
    if (!RectVisible(dc, &well)) return;
    PeerBand(dc, x, y, r, y, COLOR_BTNSHADOW);
    PeerBand(dc, x + 1, y + 1, r - 1, y + 1, COLOR_3DDKSHADOW);
    PeerBand(dc, x, y, x, b, COLOR_BTNSHADOW);
    PeerBand(dc, x + 1, y + 1, x + 1, b - 1, COLOR_3DDKSHADOW);
    PeerBand(dc, x, b, r, b, COLOR_BTNHIGHLIGHT);
    PeerBand(dc, r, y, r, b, COLOR_BTNHIGHLIGHT);
    PeerBand(dc, x + 2, y + 2, r - 2, b - 2, COLOR_BTNHIGHLIGHT);
    TextOutA(dc, PEER_TEXT_X, PEER_TEXT_Y, g_peer.text, (int)strlen(g_peer.text));
}

inline void PeerPaintLabels(HDC dc) {
    for (int i = 0; i < PEER_LABEL_COUNT; i++) {
        const PeerLabel& label = PEER_LABELS[i];
        if (!RectVisible(dc, &label.reach)) continue;
        FillRect(dc, &label.fill, GetSysColorBrush(COLOR_3DLIGHT));
        RECT box = label.text;
        const char* text = PeerLabelText(i);
        DrawTextA(dc, text, (int)strlen(text), &box,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
    }
}

// The whole picture but the background, into any DC (also a bitmap's).
inline void PeerDraw(HDC dc) {
    SelectObject(dc, g_peer.font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    PeerPaintWell(dc);
    PeerPaintLabels(dc);
}

inline void PeerPaint(HWND window) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    PeerDraw(dc);
    EndPaint(window, &ps);
    if (g_peer.caret_held) ShowCaret(window);
    g_peer.caret_held = 0;
}

// ---- editing and the caret ------------------------------------------------------------------

inline void PeerCreateCaret(HWND window) {
    g_peer.caret_held = 0;
    CreateCaret(window, nullptr, PEER_CELL_WIDTH, PEER_CARET_HEIGHT);
    SetCaretPos(PEER_TEXT_X + PEER_CELL_WIDTH * g_peer.caret_index, PEER_CARET_CREATED_Y);
    ShowCaret(window);
}

// "%g" of both products of the text's value, cut to a result's length; a
// text that is no number is 0.
inline void PeerConvert() {
    char* end = nullptr;
    double value = PeerStrtod(g_peer.text, &end);
    if (end == g_peer.text) value = 0.0;
    char formatted[2][32];
    PeerSprintf(formatted[0], "%g", value * MM_PER_INCH);
    PeerSprintf(formatted[1], "%g", INCH_PER_MM * value);
    for (int i = 0; i < 2; i++) {
        memcpy(g_peer.results[i], formatted[i], RESULT_MAX);
        g_peer.results[i][RESULT_MAX] = 0;
    }
}

// The text changed: convert, ask for the repaint, and move the hidden caret.
inline void PeerEdited(HWND window) {
    PeerConvert();
    for (const RECT& area : PEER_EDITED_AREAS) InvalidateRect(window, &area, FALSE);
    if (!g_peer.caret_held) HideCaret(window);
    g_peer.caret_held = 1;
    SetCaretPos(PEER_TEXT_X + PEER_CELL_WIDTH * g_peer.caret_index, PEER_CARET_CREATED_Y + 1);
}

// Digits go in at the caret (the caret stays at the end: nothing else moves it).
inline void PeerChar(HWND window, WPARAM c) {
    int length = (int)strlen(g_peer.text);
    if (c < '0' || c > '9' || length >= PEER_CAPACITY) return;
    g_peer.text[length] = (char)c;
    g_peer.text[length + 1] = 0;
    g_peer.caret_index = length + 1;
    PeerEdited(window);
}

inline void PeerBackspace(HWND window) {
    int length = (int)strlen(g_peer.text);
    if (length == 0) return;
    g_peer.text[length - 1] = 0;
    g_peer.caret_index = length - 1;
    PeerEdited(window);
}

inline LRESULT CALLBACK PeerWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_PAINT: PeerPaint(window); return 0;
    case WM_SETFOCUS: PeerCreateCaret(window); return 0;
    case WM_KILLFOCUS: DestroyCaret(); return 0;
    case WM_CHAR: PeerChar(window, wparam); return 0;
    case WM_KEYDOWN:
        if (wparam == VK_BACK) PeerBackspace(window);
        return 0;
    case WM_DESTROY:
        if (g_peer.quits) PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

// ---- the window ----------------------------------------------------------------------------

// Registers the class and opens the window at (left, 0), shown, painted and topmost.
// The toolkit's font request: no face name, a fixed-pitch Shift-JIS face of the cell.
inline bool PeerCreateFont() {
    g_peer.font = CreateFontA(PEER_CELL_HEIGHT, PEER_CELL_WIDTH, 0, 0, PEER_FONT_WEIGHT, 0, 0, 0,
                              SHIFTJIS_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                              DEFAULT_QUALITY, FIXED_PITCH | FF_DONTCARE, nullptr);
    return g_peer.font != nullptr;
}

inline HWND OpenPeerWindow(HINSTANCE instance, const char* class_name, int left) {
    if (!PeerCreateFont()) return nullptr;
    WNDCLASSA wc = {};
    wc.style = PEER_CLASS_STYLE;
    wc.lpfnWndProc = PeerWndProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconA(instance, "ICON_MAIN");
    wc.hCursor = LoadCursorA(nullptr, (LPCSTR)IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    wc.lpszClassName = class_name;
    if (!RegisterClassA(&wc)) return nullptr;
    HWND window = CreateWindowExA(0, class_name, "Ruloma", WS_OVERLAPPEDWINDOW, left, 0,
                                  PEER_WIDTH, PEER_HEIGHT, nullptr, nullptr, instance, nullptr);
    if (!window) return nullptr;
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    return window;
}
