// The picture the benchmark peer paints: the converter's entry well and two
// result texts, with stock system-colour brushes and the DC's own font.
#pragma once

#include <windows.h>

// One band in a system colour, inclusive corners.
inline void BareBand(HDC dc, int left, int top, int right, int bottom, int colour) {
    RECT r = {left, top, right + 1, bottom + 1};
    FillRect(dc, &r, GetSysColorBrush(colour));
}

// The same well as the converter's entry panel: columns 0..139, rows 5..29.
inline void BarePaintWell(HDC dc) {
    const int x = 0, y = 5, r = 139, b = 29;
    BareBand(dc, x, y, r, y, COLOR_BTNSHADOW);
    BareBand(dc, x + 1, y + 1, r - 1, y + 1, COLOR_3DDKSHADOW);
    BareBand(dc, x, y, x, b, COLOR_BTNSHADOW);
    BareBand(dc, x + 1, y + 1, x + 1, b - 1, COLOR_3DDKSHADOW);
    BareBand(dc, x, b, r, b, COLOR_BTNHIGHLIGHT);
    BareBand(dc, r, y, r, b, COLOR_BTNHIGHLIGHT);
    BareBand(dc, x + 2, y + 2, r - 2, b - 2, COLOR_BTNHIGHLIGHT);
}

inline void BarePaintResults(HDC dc) {
    RECT mm = {5, 30, 105, 55}, inch = {5, 55, 105, 80};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    DrawTextA(dc, "0", 1, &mm, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    DrawTextA(dc, "0", 1, &inch, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

inline void BarePaint(HWND window) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    BarePaintWell(dc);
    BarePaintResults(dc);
    EndPaint(window, &ps);
}
