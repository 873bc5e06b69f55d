// Scroll bars on a real frame window: the press the window procedure receives,
// the repeat ticks rewritten by the bar's state, and the picture on screen as
// the parts are held and let go. The application here pages its view on each
// press of a track part, as a real one would.
#include "input_window.h"
#include "toolkit/runtime/runtime.h"
#include "toolkit/kinds/scroll/scroll.h"

#include <string.h>

namespace {

constexpr char kClassName[] = "RulomaScrollTestFrame";
// Index of the vertical and the horizontal bar in the list.
constexpr int32_t VBAR = 1;
constexpr int32_t HBAR = 2;

Element g_list[4];
MessageRecorder g_recorder;
bool g_paging = false;   // whether the application pages on track presses

Element MakeWithView(int32_t type, int32_t x, int32_t y, int32_t w, int32_t h) {
    Element e = Make(type, 1, x, y, w, h);
    e.range_from = 0;
    e.range_to = 1000;
    e.view_from = 250;
    e.view_to = 500;
    return e;
}

void BuildList() {
    g_list[0] = MakeWithView(EL_FRAME, 0, 0, 0, 0);
    g_list[0].enabled = 0;   // hides nothing
    g_list[VBAR] = MakeWithView(EL_VSCROLL, 20, 10, 19, 158);
    g_list[HBAR] = MakeWithView(EL_HSCROLL, 60, 20, 158, 19);
    g_list[3] = Element{};
}

// The application's part: one page per track press, then a repaint request.
void Page(HWND window, int32_t hit) {
    Element* bar = &g_list[hit];
    int32_t step = bar->state == SCROLL_PART_PAGE_AFTER ? 100
                 : bar->state == SCROLL_PART_PAGE_BEFORE ? -100 : 0;
    if (!step) return;
    bar->view_from += step;
    bar->view_to += step;
    InvalidateElement(window, bar);
}

LRESULT CALLBACK ScrollTestProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    UINT original = message;
    int32_t hit = HIT_NONE;
    LRESULT result = FramePreHandler(window, &message, &wparam, &lparam, g_list, &hit);
    if (result != 0) return result;
    switch (original) {
    case WM_TIMER: case WM_MOUSEMOVE: case WM_LBUTTONDOWN: case WM_LBUTTONUP:
        g_recorder.Record(message, wparam, lparam, hit);
        break;
    }
    if (message == WM_LBUTTONDOWN && g_paging && hit > 0) Page(window, hit);
    if (message == WM_PAINT) {
        PaintFrameWindow(window, g_list);
        return 0;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

PictureLegend ScreenLegend() { return SystemLegend(); }

class ScrollWindow : public ::testing::Test {
protected:
    HWND hwnd = nullptr;
    void SetUp() override {
        BuildGlyphPalettes();
        EmptyGdiCaches(0);
        GetFont(8, 16, 100, 0, 0);
        ParkCursor();
        BuildList();
        g_paging = false;
        ASSERT_TRUE(RegisterTestClass(kClassName, ScrollTestProc, 0));
        hwnd = CreateWindowA(kClassName, "scroll test", WS_OVERLAPPEDWINDOW, 200, 150, 260, 230,
                             nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_TRUE(hwnd != nullptr);
        ShowWindow(hwnd, SW_SHOW);
        SetForegroundWindow(hwnd);
        UpdateWindow(hwnd);
        PumpMessages(20);
        g_recorder.Clear();
    }
    void TearDown() override {
        if (hwnd) {
            KillTimer(hwnd, RepeatTimerId(hwnd));
            DestroyWindow(hwnd);
        }
        PumpMessages(0);
        ParkCursor();
    }
    void PointCursorAt(int x, int y) {
        POINT p = ClientPointOnScreen(hwnd, x, y);
        MoveCursorAndSettle(p.x, p.y);
        PumpMessages(20);
        g_recorder.Clear();
    }
    // One repeat tick, as the timer delivers it; returns what the application got.
    RecordedMessage Tick() {
        g_recorder.Clear();
        SendMessageA(hwnd, WM_TIMER, RepeatTimerId(hwnd), 0);
        UpdateWindow(hwnd);
        RecordedMessage none = {0xFFFF, 0, 0, -2};
        return g_recorder.count == 1 ? g_recorder.items[0] : none;
    }
    ::testing::AssertionResult ScreenShows(int x, int y, const char* picture, int w, int h) {
        UpdateWindow(hwnd);
        DibCanvas shot;
        if (!ReadWindowClient(hwnd, x, y, w, h, &shot))
            return ::testing::AssertionFailure() << "could not read the window";
        ::testing::AssertionResult r = PictureMatches(shot, 0, 0, picture, ScreenLegend());
        DestroyDibCanvas(&shot);
        return r;
    }
};

// Rows 11 and 12 of the down arrow, at its triangle's tip: pressed, the triangle sits
// one row lower and one column further right, inside a single shadow border.
const char kDownArrowTip[] =
    "LHFFFFFFFTFFFFFFFSD\n"
    "LHFFFFFFFFFFFFFFFSD\n";
const char kDownArrowPressedTip[] =
    "SFFFFFFFFTTTFFFFFFS\n"
    "SFFFFFFFFFTFFFFFFFS\n";
// Client row of those two rows.
constexpr int kTipRow = 10 + 139 + 11;

TEST_F(ScrollWindow, HeldSecondArrowRepeatsAndIsDrawnPressed) {
    PointCursorAt(25, 160);
    ASSERT_TRUE(ScreenShows(20, kTipRow, kDownArrowTip, 19, 2));
    SendPointer(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 25, 160);
    const ExpectedMessage press[] = {{WM_LBUTTONDOWN, CHECK_ALL, MK_LBUTTON, MAKELPARAM(25, 160), VBAR}};
    EXPECT_SEQUENCE(g_recorder, press, "the system's press");
    EXPECT_EQ(g_list[VBAR].state, SCROLL_PART_SECOND_ARROW);
    EXPECT_EQ(g_list[0].aux1, VBAR) << "the bar is the repeat target";
    EXPECT_EQ(g_list[0].aux3, 1) << "the repeat timer runs";
    EXPECT_TRUE(ScreenShows(20, kTipRow, kDownArrowPressedTip, 19, 2));
    for (int i = 0; i < 3; ++i) {
        RecordedMessage m = Tick();
        EXPECT_EQ(m.message, (UINT)WM_LBUTTONDOWN);
        EXPECT_EQ(m.wparam, 0u);
        EXPECT_EQ(m.lparam, MAKELPARAM(25, 160));
        EXPECT_EQ(m.hit, VBAR);
    }
    SendPointer(hwnd, WM_LBUTTONUP, 0, 25, 160);
    EXPECT_EQ(g_list[VBAR].state, 0);
    EXPECT_EQ(g_list[0].aux3, 0);
    EXPECT_TRUE(ScreenShows(20, kTipRow, kDownArrowTip, 19, 2)) << "drawn unpressed again";
}

// Slid off the held arrow onto the track: the next tick lets go and stops the repeat.
// The cursor goes to its last place first: moving it makes the system send a move
// without the button, which would let go before the tick.
TEST_F(ScrollWindow, TickOffTheHeldArrowReleases) {
    PointCursorAt(25, 140);
    SendPointer(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 25, 160);
    EXPECT_TRUE(ScreenShows(20, kTipRow, kDownArrowPressedTip, 19, 2));
    SendPointer(hwnd, WM_MOUSEMOVE, MK_LBUTTON, 25, 140);
    EXPECT_EQ(g_list[VBAR].state, SCROLL_PART_SECOND_ARROW) << "held until the tick";
    RecordedMessage m = Tick();
    EXPECT_EQ(m.message, (UINT)WM_NULL);
    EXPECT_EQ(m.hit, HIT_NONE);
    EXPECT_EQ(g_list[VBAR].state, 0);
    EXPECT_EQ(g_list[0].aux3, 0);
    EXPECT_TRUE(ScreenShows(20, kTipRow, kDownArrowTip, 19, 2));
    // Sliding back onto the arrow does not press it again.
    SendPointer(hwnd, WM_MOUSEMOVE, MK_LBUTTON, 25, 160);
    EXPECT_EQ(g_list[VBAR].state, 0);
}

// A held thumb reports the pointer at every tick, wherever it rests in the window.
TEST_F(ScrollWindow, HeldThumbReportsMoves) {
    PointCursorAt(150, 120);   // off the bar, where the press is followed by no move
    SendPointer(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 25, 70);
    ASSERT_EQ(g_list[VBAR].state, SCROLL_PART_THUMB);
    RecordedMessage m = Tick();
    EXPECT_EQ(m.message, (UINT)WM_MOUSEMOVE);
    EXPECT_EQ(m.wparam, (WPARAM)MK_LBUTTON);
    EXPECT_EQ(m.lparam, MAKELPARAM(150, 120));
    EXPECT_EQ(m.hit, 0);
    EXPECT_EQ(g_list[VBAR].state, SCROLL_PART_THUMB);
    EXPECT_EQ(g_list[0].aux3, 1);
    SendPointer(hwnd, WM_MOUSEMOVE, MK_LBUTTON, 150, 120);   // now the move itself arrives
    EXPECT_EQ(g_list[VBAR].state, 0) << "leaving the bar with the button held lets go";
}

// The application pages down on each repeat; the repeats stop at the first tick
// after the repainted thumb has reached the pointer's row.
TEST_F(ScrollWindow, PagingStopsAtThePointer) {
    g_paging = true;
    PointCursorAt(25, 140);
    SendPointer(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 25, 140);
    ASSERT_EQ(g_list[VBAR].state, SCROLL_PART_PAGE_AFTER);
    UpdateWindow(hwnd);
    int repeats = 0;
    RecordedMessage m;
    while ((m = Tick()).message == WM_LBUTTONDOWN && repeats < 20) ++repeats;
    // Thumb rows after the first press's page: 64-108, then 74-118, 84-128, 94-138,
    // 104-148; row 140 lies on the thumb after the fourth repeat's page.
    EXPECT_EQ(repeats, 4);
    EXPECT_EQ(m.message, (UINT)WM_NULL);
    EXPECT_EQ(m.hit, HIT_NONE);
    EXPECT_EQ(g_list[VBAR].state, 0);
    EXPECT_EQ(g_list[VBAR].aux2, 94);
    EXPECT_EQ(g_list[VBAR].aux3, 138);
}

// Horizontal bars answer the pointer along their columns, mirrored.
TEST_F(ScrollWindow, HorizontalBarHoldsItsParts) {
    PointCursorAt(65, 25);
    SendPointer(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 65, 25);
    EXPECT_EQ(g_list[HBAR].state, SCROLL_PART_FIRST_ARROW);
    EXPECT_EQ(g_recorder.items[0].hit, HBAR);
    RecordedMessage m = Tick();
    EXPECT_EQ(m.message, (UINT)WM_LBUTTONDOWN);
    EXPECT_EQ(m.hit, HBAR);
    SendPointer(hwnd, WM_LBUTTONUP, 0, 65, 25);
    // Columns 60 + 44 to 60 + 88 hold the thumb; its last drawn column is the track after.
    SendPointer(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 60 + 87, 25);
    EXPECT_EQ(g_list[HBAR].state, SCROLL_PART_THUMB);
    // Held track, pointer on its columns but below the bar's rows: let go.
    PointCursorAt(60 + 100, 20 + 19);
    SendPointer(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 60 + 88, 25);
    EXPECT_EQ(g_list[HBAR].state, SCROLL_PART_PAGE_AFTER);
    m = Tick();
    EXPECT_EQ(m.message, (UINT)WM_NULL);
    EXPECT_EQ(g_list[HBAR].state, 0);
}

}  // namespace
