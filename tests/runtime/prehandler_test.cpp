// The frame message pre-handler on real windows: what the window procedure receives
// after it, in which form and with which hit index, what it returns at once, where
// focus and activation go, and the trace lines it writes.
#include <stdio.h>
#include <string.h>

#include "input_window.h"
#include "toolkit/runtime/runtime.h"

namespace {

struct FrameList {
    Element items[4];
    void Build() {
        items[0] = Make(EL_FRAME, 0, 0, 0, 0, 0);
        items[1] = Make(EL_PUSHBUTTON, 1, 10, 10, 60, 25);
        items[2] = Make(EL_ARROW_UP, 1, 10, 50, 19, 19);
        items[3] = Make(EL_END, 0, 0, 0, 0, 0);
    }
};

MessageRecorder g_outer_log, g_inner_log;
FrameList g_outer_list, g_inner_list;

// Stands for "this window" and "the other window" in the tables below.
constexpr WPARAM SELF = 0x5E1F, OTHER = 0x07E4;
// WM_MOUSEACTIVATE's lParam for a left click in the client area.
const LPARAM kClientClick = MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN);

// One message sent to a frame window, the result it must return, and, when the
// window procedure is to see it, the form it must see it in.
struct PreHandlerRow {
    UINT message;
    WPARAM wparam;
    LPARAM lparam;
    LRESULT result;
    bool reaches_procedure;
    UINT seen_as;
    int32_t hit;
};

class PreHandler : public ::testing::Test {
protected:
    InputTestFrame outer, inner;
    void SetUp() override {
        ParkCursor();
        g_outer_list.Build();
        g_inner_list.Build();
        g_outer_log.Clear();
        g_inner_log.Clear();
    }
    void TearDown() override {
        DestroyInputTestFrame(&inner);
        DestroyInputTestFrame(&outer);
    }
    void CreateOuter() {
        ASSERT_TRUE(CreateInputTestFrame(&outer, g_outer_list.items, &g_outer_log, 100, 100, 240,
                                         180, nullptr));
    }
    void CreateInner() {
        ASSERT_TRUE(CreateInputTestFrame(&inner, g_inner_list.items, &g_inner_log, 400, 150,
                                         200, 160, outer.hwnd));
    }
    WPARAM Resolve(WPARAM wp, HWND self, HWND other) const {
        return wp == SELF ? (WPARAM)self : wp == OTHER ? (WPARAM)other : wp;
    }
    // Sends every row to window and checks the results and the recorded sequence.
    void RunRows(const PreHandlerRow* rows, int count, InputTestFrame* target, HWND other,
                 const char* context) {
        MessageRecorder* log = target->recorder;
        log->Clear();
        ExpectedMessage expected[32];
        int n = 0;
        for (int i = 0; i < count; ++i) {
            const PreHandlerRow& r = rows[i];
            WPARAM wp = Resolve(r.wparam, target->hwnd, other);
            LRESULT result = SendMessageA(target->hwnd, r.message, wp, r.lparam);
            // What the procedure returned at once, or else the pre-handler's own result.
            if (r.reaches_procedure) result = target->last_result;
            EXPECT_EQ(result, r.result) << context << ": row " << i + 1 << " "
                                        << MessageName(r.message);
            if (r.reaches_procedure)
                expected[n++] = ExpectedMessage{r.seen_as, CHECK_ALL, wp, r.lparam, r.hit};
        }
        EXPECT_TRUE(CheckSequence(*log, expected, n, context));
    }
};

// With one frame window running, it is the current frame: everything passes through
// untouched apart from the hit index, and an activating click is swallowed.
const PreHandlerRow kCurrentFrameRows[] = {
    {WM_MOUSEMOVE, 0, MAKELPARAM(20, 20), 0, true, WM_MOUSEMOVE, 1},
    {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20), 0, true, WM_LBUTTONDOWN, 1},
    {WM_LBUTTONUP, 0, MAKELPARAM(20, 20), 0, true, WM_LBUTTONUP, 1},
    {WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(150, 100), 0, true, WM_LBUTTONDBLCLK, -1},
    {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 100), 0, true, WM_LBUTTONDOWN, -1},
    {WM_KEYDOWN, 'A', 0x001E0001, 0, true, WM_KEYDOWN, -1},
    {WM_CHAR, 'a', 0x001E0001, 0, true, WM_CHAR, -1},
    {0x0313, 0, MAKELPARAM(5, 6), 0, true, 0x0313, -1},
    {WM_SETFOCUS, 0, 0, 0, true, WM_SETFOCUS, -1},
    {WM_MOUSEACTIVATE, SELF, kClientClick, MA_ACTIVATEANDEAT, false, 0, 0},
    {WM_MOUSEACTIVATE, OTHER, kClientClick, 0, true, WM_MOUSEACTIVATE, -1},
    {WM_TIMER, 77, 0, 0, true, WM_TIMER, -1},
    {WM_SYSCOLORCHANGE, 0, 0, 0, true, WM_SYSCOLORCHANGE, -1},
    {WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(15, 55), 0, true, WM_MOUSEMOVE, 2},
};

TEST_F(PreHandler, CurrentFrameMessages) {
    CreateOuter();
    ASSERT_EQ(g_current_frame, outer.hwnd);
    RunRows(kCurrentFrameRows, (int)(sizeof(kCurrentFrameRows) / sizeof(kCurrentFrameRows[0])),
            &outer, GetDesktopWindow(), "current frame");
}

// An outer frame while an inner one runs: its system menu is suppressed, a click on it
// neither activates it nor reaches it.
const PreHandlerRow kOuterFrameRows[] = {
    {0x0313, 0, MAKELPARAM(5, 6), 0, true, WM_NULL, -1},
    {WM_MOUSEACTIVATE, SELF, kClientClick, MA_NOACTIVATEANDEAT, false, 0, 0},
    {WM_MOUSEACTIVATE, OTHER, kClientClick, 0, true, WM_MOUSEACTIVATE, -1},
    {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20), 0, true, WM_LBUTTONDOWN, 1},
    {WM_LBUTTONUP, 0, MAKELPARAM(20, 20), 0, true, WM_LBUTTONUP, 1},
};
const PreHandlerRow kInnerFrameRows[] = {
    {0x0313, 0, MAKELPARAM(5, 6), 0, true, 0x0313, -1},
    {WM_MOUSEACTIVATE, SELF, kClientClick, MA_ACTIVATEANDEAT, false, 0, 0},
};

TEST_F(PreHandler, OuterAndInnerFrames) {
    CreateOuter();
    CreateInner();
    ASSERT_EQ(g_current_frame, inner.hwnd);  // the later WM_CREATE makes it current
    RunRows(kOuterFrameRows, (int)(sizeof(kOuterFrameRows) / sizeof(kOuterFrameRows[0])), &outer,
            inner.hwnd, "outer frame");
    EXPECT_EQ(GetFocus(), inner.hwnd) << "the refused activation hands the focus on";
    RunRows(kInnerFrameRows, (int)(sizeof(kInnerFrameRows) / sizeof(kInnerFrameRows[0])), &inner,
            outer.hwnd, "inner frame");
}

TEST_F(PreHandler, FocusIsSteeredToTheCurrentFrame) {
    CreateOuter();
    CreateInner();
    SetForegroundWindow(inner.hwnd);
    PumpMessages(20);
    SetFocus(outer.hwnd);
    EXPECT_EQ(GetFocus(), inner.hwnd);
    SetFocus(inner.hwnd);
    EXPECT_EQ(GetFocus(), inner.hwnd);
    // With the inner frame gone and the outer made current again, focus stays put.
    DestroyInputTestFrame(&inner);
    g_current_frame = outer.hwnd;
    SetFocus(outer.hwnd);
    EXPECT_EQ(GetFocus(), outer.hwnd);
}

// A stopped repeat: a click outside this window's activation stops it.
TEST_F(PreHandler, MouseActivateForAnotherWindowStopsTheRepeat) {
    CreateOuter();
    SendMessageA(outer.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(15, 55));
    ASSERT_EQ(g_outer_list.items[0].aux3, 1);
    SendMessageA(outer.hwnd, WM_MOUSEACTIVATE, (WPARAM)outer.hwnd, kClientClick);
    EXPECT_EQ(g_outer_list.items[0].aux3, 1);
    SendMessageA(outer.hwnd, WM_MOUSEACTIVATE, (WPARAM)GetDesktopWindow(), kClientClick);
    EXPECT_EQ(g_outer_list.items[0].aux3, 0);
    EXPECT_EQ(g_outer_list.items[2].state, 1) << "stopping the timer releases nothing";
}

TEST_F(PreHandler, KeyDownReleasesAndStops) {
    CreateOuter();
    SendMessageA(outer.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(15, 55));
    g_outer_log.Clear();
    SendMessageA(outer.hwnd, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(g_outer_list.items[2].state, 0);
    EXPECT_EQ(g_outer_list.items[0].aux3, 0);
    static const ExpectedMessage expected[] = {{WM_KEYDOWN, CHECK_ALL, VK_RETURN, 0, -1}};
    EXPECT_SEQUENCE(g_outer_log, expected, "key down");
}

TEST_F(PreHandler, DestroyStopsTheRepeat) {
    CreateOuter();
    SendMessageA(outer.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(15, 55));
    ASSERT_EQ(g_outer_list.items[0].aux3, 1);
    g_outer_log.Clear();
    DestroyInputTestFrame(&outer);
    EXPECT_EQ(g_outer_list.items[0].aux3, 0);
    static const ExpectedMessage expected[] = {{WM_DESTROY, CHECK_HIT, 0, 0, -1}};
    EXPECT_SEQUENCE(g_outer_log, expected, "destroy");
}

TEST_F(PreHandler, ColourChangeRestartsTheToolkit) {
    CreateOuter();
    ToolkitStartup();
    GetPen(COLOR_BTNSHADOW, PS_SOLID);
    GetSolidBrush(COLOR_BTNFACE);
    ASSERT_GE(GetGdiCacheCounts().pens, 1);
    SendMessageA(outer.hwnd, WM_SYSCOLORCHANGE, 0, 0);
    GdiCacheCounts counts = GetGdiCacheCounts();
    EXPECT_EQ(counts.pens, 0);
    EXPECT_EQ(counts.solid_brushes, 0);
    EXPECT_EQ(counts.fonts, 1) << "the toolkit font is made again";
}

// ---- traces ------------------------------------------------------------------------------

TraceCatcher g_catcher;

std::string HandleText(HWND window, const char* what) {
    char text[64];
    snprintf(text, sizeof text, "%08lX %s\n", (unsigned long)(uintptr_t)window, what);
    return text;
}

int IndexOf(const TraceCatcher& c, const std::string& text, int from) {
    for (int i = from; i < c.count; ++i)
        if (text == c.texts[i]) return i;
    return -1;
}

std::string AllTraces(const TraceCatcher& c) {
    std::string s;
    for (int i = 0; i < c.count; ++i) s += std::string("  ") + c.texts[i];
    return s;
}

TEST_F(PreHandler, TraceLines) {
    ASSERT_TRUE(g_catcher.Start());
    CreateOuter();
    HWND window = outer.hwnd;
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
    SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(20, 20));
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 150));
    SendMessageA(window, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(15, 55));
    SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(200, 150));
    DestroyInputTestFrame(&outer);
    PumpMessages(50);
    // In this order, each after the one before.
    std::string sequence[] = {
        HandleText(window, "create"), HandleText(window, "button"), "BD..1\n", "BU..1\n",
        HandleText(window, "button"), "BD..-1\n", "BDC..2\n", "BU..-1\n",
        HandleText(window, "destroy"),
    };
    int at = 0;
    for (const std::string& text : sequence) {
        int found = IndexOf(g_catcher, text, at);
        EXPECT_GE(found, 0) << "missing or out of order: " << text << "traces:\n"
                            << AllTraces(g_catcher);
        if (found >= 0) at = found + 1;
    }
    // The handle is shown as eight upper-case hexadecimal digits.
    std::string create = HandleText(window, "create");
    EXPECT_EQ(create.size(), 8u + strlen(" create\n"));
    g_catcher.Stop();
}

TEST_F(PreHandler, CoveringFrameRecordGivesZeroInTheTrace) {
    ASSERT_TRUE(g_catcher.Start());
    g_outer_list.items[0] = Make(EL_FRAME, 1, 0, 0, 150, 115);
    CreateOuter();
    SendMessageA(outer.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
    SendMessageA(outer.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(20, 20));
    PumpMessages(50);
    EXPECT_TRUE(g_catcher.Contains("BD..0\n")) << AllTraces(g_catcher);
    EXPECT_TRUE(g_catcher.Contains("BU..0\n")) << AllTraces(g_catcher);
    EXPECT_EQ(g_outer_list.items[1].state, 0);
    g_catcher.Stop();
}

// ---- real clicks -------------------------------------------------------------------------

void ClickAt(POINT screen) {
    MoveCursorAndSettle(screen.x, screen.y);
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, input, sizeof(INPUT));
    PumpMessages(150);
}

int CountRecorded(const MessageRecorder& log, UINT message) { return log.CountOf(message); }

TEST_F(PreHandler, ClickOnTheInactiveCurrentFrameActivatesItAndIsSwallowed) {
    CreateOuter();
    // Some other top-level window of no frame takes the activation away.
    HWND other = CreateWindowA("STATIC", "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 600, 400,
                               150, 100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(other, nullptr);
    SetForegroundWindow(other);
    PumpMessages(50);
    ASSERT_NE(GetActiveWindow(), outer.hwnd);
    g_outer_log.Clear();
    ClickAt(ClientPointOnScreen(outer.hwnd, 20, 20));
    EXPECT_EQ(GetActiveWindow(), outer.hwnd);
    EXPECT_EQ(CountRecorded(g_outer_log, WM_LBUTTONDOWN), 0) << "the activating press is eaten";
    EXPECT_EQ(CountRecorded(g_outer_log, WM_LBUTTONUP), 1);
    EXPECT_EQ(g_outer_list.items[1].state, 0);
    // Once active, the next click arrives whole (away from the first, or it would be
    // a double click).
    g_outer_log.Clear();
    ClickAt(ClientPointOnScreen(outer.hwnd, 150, 100));
    EXPECT_EQ(CountRecorded(g_outer_log, WM_LBUTTONDOWN), 1);
    EXPECT_EQ(CountRecorded(g_outer_log, WM_LBUTTONUP), 1);
    DestroyWindow(other);
    ParkCursor();
}

TEST_F(PreHandler, ClickOnAnOuterFrameReachesNothing) {
    CreateOuter();
    CreateInner();
    SetForegroundWindow(inner.hwnd);
    PumpMessages(50);
    g_outer_log.Clear();
    ClickAt(ClientPointOnScreen(outer.hwnd, 20, 20));
    EXPECT_EQ(CountRecorded(g_outer_log, WM_LBUTTONDOWN), 0);
    EXPECT_EQ(g_outer_list.items[1].state, 0);
    EXPECT_NE(GetActiveWindow(), outer.hwnd);
    EXPECT_EQ(GetFocus(), inner.hwnd);
    ParkCursor();
}

}  // namespace
