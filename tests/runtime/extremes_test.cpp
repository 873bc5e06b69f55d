// Elements at the ends of the 32-bit range: painting, hit-testing, repaint
// requests and the release pass form their sums without overflow (the ubsan
// build traps on any), and what they draw or ask to repaint is what the
// element's true rectangle, clamped to the range, holds.
#include "draw_testing.h"
#include "toolkit/runtime/runtime.h"
#include "toolkit/kinds/label.h"
#include "toolkit/kinds/panels.h"

#include <string>

namespace {

constexpr int32_t MAX = INT32_MAX;
constexpr int32_t MIN = INT32_MIN;

// Rectangles wholly off a canvas at the origin, at every end of the range.
struct FarRect {
    const char* name;
    int32_t x, y, width, height;
};
const FarRect kFarRects[] = {
    {"right end", MAX - 5, 10, 10, 20},
    {"bottom end", 10, MAX - 100, 20, 150},
    {"both ends", MAX - 1, MAX - 1, MAX, MAX},
    {"left end", MIN, 10, 10, 20},
    {"top end", 10, MIN, 20, 10},
    {"widest at the left", MIN, MIN, MAX, MAX},
    {"negative sizes", MIN + 3, MIN + 3, MIN, MIN},
    {"no size at the right end", MAX, MAX, 0, 0},
};

// An element of every type at rect, a scroll bar with a thumb to draw. No text: where
// DrawTextA centres a text this far out is GDI's own arithmetic (Wine's wraps round).
Element FarElement(int32_t type, const FarRect& r) {
    Element e = Make(type, 1, r.x, r.y, r.width, r.height);
    e.range_to = 100, e.view_from = 10, e.view_to = 30;
    return e;
}

class ExtremeGeometry : public DrawTest {
public:
    void ClearCanvas() {
        GdiFlush();
        for (int i = 0; i < canvas.width * canvas.height; ++i) canvas.bits[i] = CANVAS_FILL_BITS;
    }
    // CANVAS_FILL as the DIB stores it (0x00RRGGBB).
    static constexpr uint32_t CANVAS_FILL_BITS =
        (uint32_t)GetRValue(CANVAS_FILL) << 16 | (uint32_t)GetGValue(CANVAS_FILL) << 8 |
        GetBValue(CANVAS_FILL);
};

TEST_F(ExtremeGeometry, ElementsAtTheEndsOfTheRangePaintNothingOnTheCanvas) {
    for (const FarRect& r : kFarRects) {
        for (int32_t type = EL_CUSTOM; type <= EL_LAST_TYPE; ++type) {
            for (int32_t state : {0, 1, 4}) {
                SCOPED_TRACE(std::string(r.name) + ", type " + std::to_string(type) +
                             ", state " + std::to_string(state));
                Element e = FarElement(type, r);
                e.state = state;
                ClearCanvas();
                PaintElement(&e, 1);  // with the focus mark where the type has one
                EXPECT_EQ(PaintedPixels(), 0);
            }
        }
    }
}

TEST_F(ExtremeGeometry, ElementsReachingFromTheCanvasToTheEndOfTheRangePaintTheirPart) {
    // From (10, 10) on for ever: the painters draw the element's top-left corner.
    Element label = FarElement(EL_LABEL, FarRect{"", 10, 10, MAX, MAX});
    PaintLabel(&label, 0);
    EXPECT_EQ(At(9, 20), CANVAS_FILL);
    EXPECT_EQ(At(10, 10), GetSysColor(COLOR_3DLIGHT)) << "the fill reaches the corner";
    EXPECT_EQ(At(CANVAS_WIDTH - 1, CANVAS_HEIGHT - 1), GetSysColor(COLOR_3DLIGHT));

    Element panel = FarElement(EL_SUNKEN_PANEL, FarRect{"", 10, 10, MAX, MAX});
    PaintSunkenPanel(&panel, 0);
    EXPECT_EQ(At(10, 10), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(At(CANVAS_WIDTH - 1, 10), GetSysColor(COLOR_BTNSHADOW)) << "the top edge runs on";
    EXPECT_EQ(At(11, CANVAS_HEIGHT - 1), GetSysColor(COLOR_3DDKSHADOW)) << "the left edge runs on";
    EXPECT_EQ(At(20, 20), GetSysColor(COLOR_BTNHIGHLIGHT)) << "and the inside is filled";
}

TEST_F(ExtremeGeometry, HitTestsFindNothingThatLiesBeyondTheRange) {
    Element list[sizeof kFarRects / sizeof kFarRects[0] + 2];
    int n = 0;
    list[n++] = Make(EL_FRAME, 0, 0, 0, 0, 0);
    for (const FarRect& r : kFarRects) list[n++] = FarElement(EL_PUSHBUTTON, r);
    list[n] = Make(EL_END, 0, 0, 0, 0, 0);
    for (POINT p : {POINT{0, 0}, POINT{20, 20}, POINT{65535, 65535}, POINT{0, 65535}})
        EXPECT_EQ(HitTestElements(list, p.x, p.y), HIT_NONE) << p.x << "," << p.y;
    list[1] = FarElement(EL_PUSHBUTTON, FarRect{"", 10, 10, MAX, MAX});
    EXPECT_EQ(HitTestElements(list, 65535, 65535), 1) << "a huge element is hit far out";
    EXPECT_EQ(HitTestElements(list, 9, 65535), HIT_NONE);
}

// The update region of a window after the requests, as one bounding box.
RECT UpdateBox(HWND window) {
    RECT box = {0, 0, 0, 0};
    GetUpdateRect(window, &box, FALSE);
    return box;
}

TEST_F(ExtremeGeometry, RepaintRequestsAndTheReleasePassStayInTheRange) {
    TestWindow w;
    ASSERT_TRUE(w.Create(120, 80, nullptr));
    w.Settle();
    RECT client;
    GetClientRect(w.hwnd, &client);
    for (const FarRect& r : kFarRects) {
        SCOPED_TRACE(r.name);
        Element e = FarElement(EL_PUSHBUTTON, r);
        InvalidateElement(w.hwnd, &e);
        InvalidateElementArea(w.hwnd, &e, -2, -2, 20, 20);
        RECT box = UpdateBox(w.hwnd);
        EXPECT_TRUE(IsRectEmpty(&box)) << "nothing of the client area to repaint";
        // Pressed elements of every kind a release pass lets go of.
        Element list[] = {Make(EL_FRAME, 0, 0, 0, 0, 0), FarElement(EL_PUSHBUTTON, r),
                          FarElement(EL_ARROW_UP, r), FarElement(EL_VSCROLL, r),
                          FarElement(EL_HSCROLL, r), Make(EL_END, 0, 0, 0, 0, 0)};
        for (int i = 1; i <= 4; ++i) list[i].state = 1;
        FrameCancelPress(w.hwnd, list);
        for (int i = 1; i <= 4; ++i) EXPECT_EQ(list[i].state, 0) << "element " << i;
        box = UpdateBox(w.hwnd);
        EXPECT_TRUE(IsRectEmpty(&box));
        ValidateRect(w.hwnd, nullptr);
    }
    // From (10, 10) on for ever: everything right of and below the corner.
    Element huge = FarElement(EL_PUSHBUTTON, FarRect{"", 10, 10, MAX, MAX});
    InvalidateElement(w.hwnd, &huge);
    RECT box = UpdateBox(w.hwnd);
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.top, 10);
    EXPECT_EQ(box.right, client.right);
    EXPECT_EQ(box.bottom, client.bottom);
    ValidateRect(w.hwnd, nullptr);
    w.Destroy();
}

}  // namespace
