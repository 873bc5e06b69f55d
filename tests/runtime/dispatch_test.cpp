// The pointer, key and timer handlers on a real frame window: what each message
// does to the elements' states, the repeat target and the timer, which element
// the window procedure is told about, which areas are asked to repaint, and the
// repeat ticks, driven both by hand and by the real timer.
#include <string.h>
#include <string>

#include "input_window.h"
#include <windowsx.h>
#include "toolkit/runtime/runtime.h"

namespace {

std::string BoxOf(RECT r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " - " + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

// Elements 1 to 9 of the test list; the frame record is disabled, so it hides nothing.
constexpr int kElementCount = 9;
Element g_list[kElementCount + 2];

void BuildList() {
    g_list[0] = Make(EL_FRAME, 0, 200, 150, 260, 230);
    g_list[1] = Make(EL_PUSHBUTTON, 1, 10, 10, 60, 25);
    g_list[2] = Make(EL_TOGGLEBUTTON, 1, 80, 10, 60, 25);
    g_list[3] = Make(EL_ARROW_UP, 1, 10, 50, 19, 19);
    g_list[4] = Make(EL_ARROW_DOWN, 1, 40, 50, 19, 19);
    g_list[5] = Make(EL_PUSHBUTTON, 0, 70, 50, 40, 25);   // disabled
    g_list[6] = Make(EL_PUSHBUTTON, 1, 100, 90, 40, 25);
    g_list[7] = Make(EL_ARROW_RIGHT, 1, 130, 100, 19, 19);  // overlaps 6
    g_list[8] = Make(EL_CHECKBOX, 1, 10, 130, 80, 16);
    g_list[9] = Make(EL_RADIO, 1, 100, 130, 80, 16);
    g_list[10] = Make(EL_END, 0, 0, 0, 0, 0);
    strcpy(g_list[1].text, "Push");
    strcpy(g_list[2].text, "Tog");
}

MessageRecorder g_recorder;

class InputHandlers : public ::testing::Test {
protected:
    InputTestFrame frame;
    void SetUp() override {
        ParkCursor();
        BuildList();
        g_recorder.Clear();
        ASSERT_TRUE(CreateInputTestFrame(&frame, g_list, &g_recorder, 200, 150, 260, 230,
                                         nullptr));
        SetForegroundWindow(frame.hwnd);
        PumpMessages(20);
        g_recorder.Clear();
    }
    void TearDown() override {
        KillTimer(frame.hwnd, RepeatTimerId(frame.hwnd));
        DestroyInputTestFrame(&frame);
        ParkCursor();
    }
    const RecordedMessage& Last() const { return g_recorder.items[g_recorder.count - 1]; }
    void SetStates(const char* states) {
        for (int i = 0; i < kElementCount; ++i) g_list[i + 1].state = states[i] - '0';
    }
    std::string States() const {
        std::string s;
        for (int i = 0; i < kElementCount; ++i) s += (char)('0' + g_list[i + 1].state);
        return s;
    }
    void PointCursorAt(int client_x, int client_y) {
        POINT p = ClientPointOnScreen(frame.hwnd, client_x, client_y);
        MoveCursorAndSettle(p.x, p.y);
        PumpMessages(50);
        g_recorder.Clear();
    }
};

// ---- element passes, step by step ----------------------------------------------------

// One message and what must hold after it: the hit index the window procedure got,
// the states of elements 1 to 9, the timer's running flag and the repeat target.
struct Step {
    UINT message;
    WPARAM wparam;
    int x, y;
    int32_t hit;
    const char* states;
    int32_t timer;
    int32_t target;
};

struct Scenario {
    const char* name;
    const char* initial;
    const Step* steps;
    int count;
};

constexpr WPARAM HELD = MK_LBUTTON;
constexpr UINT DOWN = WM_LBUTTONDOWN, UP = WM_LBUTTONUP, MOVE = WM_MOUSEMOVE,
               DBL = WM_LBUTTONDBLCLK, KEY = WM_KEYDOWN;

//                                          hit  elements 1-9  timer target
const Step kSlide[] = {
    {DOWN, HELD, 20, 20,                      1, "100000000", 1, 1},
    {MOVE, HELD, 20, 40,                     -1, "000000000", 0, 1},  // off: released, stopped
    {MOVE, HELD, 25, 15,                      1, "100000000", 1, 1},  // back on: pressed again
    {MOVE, HELD, 15, 55,                      3, "001000000", 1, 3},  // onto the up arrow
    {MOVE, HELD, 45, 55,                      4, "000100000", 1, 4},  // onto the down arrow
    {UP, 0, 45, 55,                           4, "000000000", 0, 4},
};
const Step kReleaseOutside[] = {
    {DOWN, HELD, 69, 34,                      1, "100000000", 1, 1},  // bottom right pixel
    {UP, 0, 70, 34,                          -1, "000000000", 0, 1},  // right edge: outside
};
const Step kMoveWithoutButton[] = {
    {DOWN, HELD, 15, 55,                      3, "001000000", 1, 3},
    {MOVE, 0, 15, 55,                         3, "000000000", 0, 3},
};
const Step kKeyCancels[] = {
    {DOWN, HELD, 15, 55,                      3, "001000000", 1, 3},
    {KEY, VK_SPACE, 0, 0,                    -1, "000000000", 0, 3},
};
const Step kSecondPressMovesTarget[] = {
    {DOWN, HELD, 20, 20,                      1, "100000000", 1, 1},
    {DOWN, HELD, 15, 55,                      3, "001000000", 1, 3},
    {DOWN, HELD, 200, 20,                    -1, "000000000", 0, 3},  // nothing held: timer stopped
};
const Step kToggle[] = {
    {DOWN, HELD, 90, 20,                      2, "000000000", 0, 0},  // pressing does nothing
    {MOVE, HELD, 95, 25,                      2, "000000000", 0, 0},
    {UP, 0, 90, 20,                           2, "010000000", 0, 0},  // release flips it
    {DOWN, HELD, 20, 20,                      1, "110000000", 1, 1},
    {UP, 0, 90, 20,                           2, "000000000", 0, 1},  // wherever the press began
    {UP, 0, 20, 20,                           1, "000000000", 0, 1},
};
const Step kDisabled[] = {
    {DOWN, HELD, 80, 55,                     -1, "000010000", 0, 0},  // never hit
    {MOVE, HELD, 80, 55,                     -1, "000010000", 0, 0},
    {MOVE, 0, 80, 55,                        -1, "000010000", 0, 0},  // pass skips it
    {UP, 0, 80, 55,                          -1, "000010000", 0, 0},
    {KEY, 'A', 0, 0,                         -1, "000010000", 0, 0},
};
const Step kOverlap[] = {
    {DOWN, HELD, 135, 105,                    6, "000001000", 1, 6},  // lower index wins
    {MOVE, HELD, 145, 105,                    7, "000000100", 1, 7},  // only 7 lies here
    {UP, 0, 145, 105,                         7, "000000000", 0, 7},
};
const Step kBoxesUntouched[] = {
    {DOWN, HELD, 15, 135,                     8, "000000012", 0, 0},
    {UP, 0, 15, 135,                          8, "000000012", 0, 0},
    {DOWN, HELD, 105, 135,                    9, "000000012", 0, 0},
    {MOVE, 0, 105, 135,                       9, "000000012", 0, 0},
    {UP, 0, 105, 135,                         9, "000000012", 0, 0},
    {KEY, VK_ESCAPE, 0, 0,                   -1, "000000012", 0, 0},
};

#define SCENARIO(name, initial, steps) {name, initial, steps, (int)(sizeof(steps) / sizeof(steps[0]))}
const Scenario kScenarios[] = {
    SCENARIO("slide off, on and across", "000000000", kSlide),
    SCENARIO("release outside", "000000000", kReleaseOutside),
    SCENARIO("move without button", "000000000", kMoveWithoutButton),
    SCENARIO("key cancels", "000000000", kKeyCancels),
    SCENARIO("second press moves target", "000000000", kSecondPressMovesTarget),
    SCENARIO("toggle", "000000000", kToggle),
    SCENARIO("disabled keeps its state", "000010000", kDisabled),
    SCENARIO("overlap", "000000000", kOverlap),
    SCENARIO("check box and radio untouched", "000000012", kBoxesUntouched),
};

TEST_F(InputHandlers, ElementPassesStepByStep) {
    for (const Scenario& s : kScenarios) {
        SetStates(s.initial);
        g_list[0].aux1 = g_list[0].aux3 = 0;
        for (int i = 0; i < s.count; ++i) {
            const Step& st = s.steps[i];
            SCOPED_TRACE(::testing::Message() << s.name << ", step " << i + 1 << " "
                                              << MessageName(st.message));
            g_recorder.Clear();
            if (st.message == KEY)
                SendMessageA(frame.hwnd, KEY, st.wparam, 0);
            else
                SendPointer(frame.hwnd, st.message, st.wparam, st.x, st.y);
            ASSERT_EQ(g_recorder.count, 1);
            EXPECT_EQ(Last().message, st.message);  // pointer messages pass unchanged
            EXPECT_EQ(Last().wparam, st.wparam);
            EXPECT_EQ(Last().hit, st.hit);
            EXPECT_EQ(States(), st.states);
            EXPECT_EQ(g_list[0].aux3, st.timer);
            EXPECT_EQ(g_list[0].aux1, st.target);
        }
        SendMessageA(frame.hwnd, KEY, VK_SPACE, 0);
    }
}

// ---- double clicks ------------------------------------------------------------------------

// A quick pair of clicks arrives as down, up, double click, up. Over a push, toggle
// or arrow button or a scroll bar the double click presses as a button-down does and
// reaches the window procedure as WM_LBUTTONDOWN with FRAME_DOUBLE_CLICK in wParam.
struct DoubleClickCase {
    const char* name;
    int x, y;
    int32_t hit;
    bool presses;             // the double click reaches the procedure as a press
    int32_t state_after_pair;  // the element's state after the double click
    int32_t state_at_end;      // and after the last release
    int32_t timer_after_pair;  // the repeat timer after the double click
};

const DoubleClickCase kDoubleClicks[] = {
    {"push button", 90, 20, 2, true, 1, 0, 1},    // sunken again, released again
    {"toggle button", 160, 20, 3, true, 1, 0, 0},  // flips once per click: on, then off
    {"arrow", 15, 55, 4, true, 1, 0, 1},           // pressed, repeating
    {"scroll bar arrow", 205, 45, 5, true, 1, 0, 1},
    {"scroll bar track", 205, 150, 5, true, 4, 0, 1},
    {"label", 20, 20, 1, false, 0, 0, 0},          // as before: nothing pressed
    {"check box", 20, 100, 6, false, 0, 0, 0},
    {"no element", 120, 70, -1, false, 0, 0, 0},
};

TEST(InputDoubleClick, SecondClickOfAPairPressesAsAButtonDown) {
    Element list[] = {
        Make(EL_FRAME, 0, 0, 0, 0, 0),
        Make(EL_LABEL, 1, 10, 10, 60, 25),
        Make(EL_PUSHBUTTON, 1, 80, 10, 60, 25),
        Make(EL_TOGGLEBUTTON, 1, 150, 10, 40, 25),
        Make(EL_ARROW_RIGHT, 1, 10, 50, 19, 19),
        Make(EL_VSCROLL, 1, 200, 40, 19, 150),
        Make(EL_CHECKBOX, 1, 10, 95, 80, 16),
        Make(EL_END, 0, 0, 0, 0, 0),
    };
    list[5].range_to = 100, list[5].view_to = 10;
    list[5].aux1 = 1, list[5].aux2 = 19, list[5].aux3 = 60;  // the thumb as a paint left it
    ParkCursor();
    g_recorder.Clear();
    InputTestFrame f;
    ASSERT_TRUE(CreateInputTestFrame(&f, list, &g_recorder, 200, 150, 260, 260, nullptr));
    for (const DoubleClickCase& c : kDoubleClicks) {
        SCOPED_TRACE(c.name);
        g_recorder.Clear();
        SendPointer(f.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, c.x, c.y);
        SendPointer(f.hwnd, WM_LBUTTONUP, 0, c.x, c.y);
        SendPointer(f.hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, c.x, c.y);
        Element* e = c.hit >= 1 ? &list[c.hit] : nullptr;
        if (e) {
            EXPECT_EQ(e->state, c.state_after_pair) << "after the double click";
        }
        EXPECT_EQ(list[0].aux3, c.timer_after_pair);
        if (c.timer_after_pair) {
            EXPECT_EQ(list[0].aux1, c.hit) << "the repeat target";
        }
        SendPointer(f.hwnd, WM_LBUTTONUP, 0, c.x, c.y);
        if (e) {
            EXPECT_EQ(e->state, c.state_at_end) << "after the last release";
        }
        EXPECT_EQ(list[0].aux3, 0);
        const ExpectedMessage pressed[] = {
            {WM_LBUTTONDOWN, CHECK_ALL, MK_LBUTTON, MAKELPARAM(c.x, c.y), c.hit},
            {WM_LBUTTONUP, CHECK_ALL, 0, MAKELPARAM(c.x, c.y), c.hit},
            {WM_LBUTTONDOWN, CHECK_ALL, MK_LBUTTON | FRAME_DOUBLE_CLICK, MAKELPARAM(c.x, c.y), c.hit},
            {WM_LBUTTONUP, CHECK_ALL, 0, MAKELPARAM(c.x, c.y), c.hit},
        };
        const ExpectedMessage unchanged[] = {
            {WM_LBUTTONDOWN, CHECK_ALL, MK_LBUTTON, MAKELPARAM(c.x, c.y), c.hit},
            {WM_LBUTTONUP, CHECK_ALL, 0, MAKELPARAM(c.x, c.y), c.hit},
            {WM_LBUTTONDBLCLK, CHECK_ALL, MK_LBUTTON, MAKELPARAM(c.x, c.y), c.hit},
            {WM_LBUTTONUP, CHECK_ALL, 0, MAKELPARAM(c.x, c.y), c.hit},
        };
        if (c.presses) {
            EXPECT_SEQUENCE(g_recorder, pressed, c.name);
        } else {
            EXPECT_SEQUENCE(g_recorder, unchanged, c.name);
        }
        for (Element& reset : list) reset.state = 0;
    }
    DestroyInputTestFrame(&f);
}

// The real thing: two quick clicks of the pointer on the up arrow. The system makes
// the second press a WM_LBUTTONDBLCLK (the class asks for double clicks); the
// procedure sees two presses of the arrow, the second one flagged.
void Click(DWORD flags) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof input);
}

bool FourButtonMessages(void*) {
    return g_recorder.CountOf(WM_LBUTTONDOWN) + g_recorder.CountOf(WM_LBUTTONUP) +
               g_recorder.CountOf(WM_LBUTTONDBLCLK) >= 4;
}

TEST_F(InputHandlers, AQuickPairOfRealClicksStepsAnArrowTwice) {
    PointCursorAt(15, 55);
    for (DWORD flags : {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN,
                        MOUSEEVENTF_LEFTUP})
        Click(flags);
    ASSERT_TRUE(PumpUntil(FourButtonMessages, nullptr, 5000)) << "the clicks did not arrive";
    static const ExpectedMessage expected[] = {
        {WM_LBUTTONDOWN, CHECK_WPARAM | CHECK_HIT, MK_LBUTTON, 0, 3},
        {WM_LBUTTONUP, CHECK_HIT, 0, 0, 3},
        {WM_LBUTTONDOWN, CHECK_WPARAM | CHECK_HIT, MK_LBUTTON | FRAME_DOUBLE_CLICK, 0, 3},
        {WM_LBUTTONUP, CHECK_HIT, 0, 0, 3},
    };
    static MessageRecorder buttons;
    buttons.Clear();
    for (int i = 0; i < g_recorder.count; ++i) {
        const RecordedMessage& m = g_recorder.items[i];
        if (m.message != WM_MOUSEMOVE) buttons.Record(m.message, m.wparam, m.lparam, m.hit);
    }
    EXPECT_SEQUENCE(buttons, expected, "two quick clicks");
    EXPECT_EQ(g_list[3].state, 0);
    EXPECT_EQ(g_list[0].aux3, 0);
}

// ---- a frame record that covers the client area ------------------------------------------

TEST(InputFrameRecord, CoveringFrameHidesEveryElement) {
    // Like the converter's: an enabled frame at 0,0 with the outer size 150 x 115.
    Element list[] = {
        Make(EL_FRAME, 1, 0, 0, 150, 115),
        Make(EL_PUSHBUTTON, 1, 10, 10, 40, 20),
        Make(EL_ARROW_UP, 1, 60, 10, 19, 19),
        Make(EL_ARROW_DOWN, 1, 160, 10, 19, 19),  // beyond the frame's rectangle
        Make(EL_END, 0, 0, 0, 0, 0),
    };
    ParkCursor();
    MessageRecorder* rec = &g_recorder;
    rec->Clear();
    InputTestFrame f;
    ASSERT_TRUE(CreateInputTestFrame(&f, list, rec, 200, 150, 260, 200, nullptr));
    rec->Clear();
    SendPointer(f.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 20, 20);
    SendPointer(f.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 65, 15);
    EXPECT_EQ(list[1].state + list[2].state, 0);
    EXPECT_EQ(list[0].aux3, 0);
    // The one element outside the frame is pressed; a move back over the frame stops
    // the timer and lets it go.
    SendPointer(f.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 165, 15);
    EXPECT_EQ(list[3].state, 1);
    EXPECT_EQ(list[0].aux3, 1);
    SendPointer(f.hwnd, WM_MOUSEMOVE, MK_LBUTTON, 65, 15);
    EXPECT_EQ(list[3].state, 0);
    EXPECT_EQ(list[0].aux3, 0);
    SendPointer(f.hwnd, WM_LBUTTONUP, 0, 20, 20);
    SendPointer(f.hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, 20, 20);
    static const ExpectedMessage expected[] = {
        {WM_LBUTTONDOWN, CHECK_HIT, 0, 0, 0},
        {WM_LBUTTONDOWN, CHECK_HIT, 0, 0, 0},
        {WM_LBUTTONDOWN, CHECK_HIT, 0, 0, 3},
        {WM_MOUSEMOVE, CHECK_HIT, 0, 0, 0},
        {WM_LBUTTONUP, CHECK_HIT, 0, 0, 0},
        {WM_LBUTTONDBLCLK, CHECK_HIT, 0, 0, 0},
    };
    EXPECT_SEQUENCE(*rec, expected, "covering frame");
    DestroyInputTestFrame(&f);
}

// ---- repaint requests ------------------------------------------------------------------

// The update region after one message, compared with the rectangles it should be made of.
struct RepaintCase {
    const char* name;
    const char* initial;
    UINT message;
    WPARAM wparam;
    int x, y;
    int elements[2];  // elements whose rectangle (+1 column and row) is invalid; 0: none
};

const RepaintCase kRepaintCases[] = {
    {"push pressed", "000000000", DOWN, HELD, 20, 20, {1, 0}},
    {"toggle flipped", "000000000", UP, 0, 90, 20, {2, 0}},
    {"slide from push to arrow", "100000000", MOVE, HELD, 15, 55, {1, 3}},
    {"release of a pressed arrow", "000100000", UP, 0, 200, 20, {4, 0}},
    {"already pressed", "100000000", DOWN, HELD, 20, 20, {0, 0}},
    {"check box clicked", "000000000", DOWN, HELD, 15, 135, {0, 0}},
    {"disabled pressed element", "000010000", UP, 0, 80, 55, {0, 0}},
};

TEST_F(InputHandlers, RepaintRequestsCoverExactlyTheChangedElements) {
    for (const RepaintCase& c : kRepaintCases) {
        SCOPED_TRACE(c.name);
        SetStates(c.initial);
        PumpMessages(0);
        ValidateRect(frame.hwnd, nullptr);
        SendPointer(frame.hwnd, c.message, c.wparam, c.x, c.y);
        HRGN want = CreateRectRgn(0, 0, 0, 0);
        for (int index : c.elements) {
            if (!index) continue;
            const Element& e = g_list[index];
            HRGN r = CreateRectRgn(e.x, e.y, e.x + e.width + 1, e.y + e.height + 1);
            CombineRgn(want, want, r, RGN_OR);
            DeleteObject(r);
        }
        HRGN got = CreateRectRgn(0, 0, 0, 0);
        int kind = GetUpdateRgn(frame.hwnd, got, FALSE);
        RECT box;
        GetRgnBox(got, &box);
        EXPECT_TRUE(EqualRgn(want, got)) << "update box " << box.left << "," << box.top << " - "
                                         << box.right << "," << box.bottom;
        if (c.elements[0] == 0) {
            EXPECT_EQ(kind, NULLREGION);
        }
        DeleteObject(want);
        DeleteObject(got);
        SendMessageA(frame.hwnd, KEY, VK_SPACE, 0);
    }
}

TEST_F(InputHandlers, RepaintRequestDoesNotErase) {
    PumpMessages(0);
    ValidateRect(frame.hwnd, nullptr);
    SendPointer(frame.hwnd, DOWN, HELD, 20, 20);
    // BeginPaint reports whether the background still has to be erased.
    PAINTSTRUCT ps;
    BeginPaint(frame.hwnd, &ps);
    EXPECT_FALSE(ps.fErase);
    EXPECT_EQ(ps.rcPaint.left, 10);
    EXPECT_EQ(ps.rcPaint.top, 10);
    EXPECT_EQ(ps.rcPaint.right, 71);
    EXPECT_EQ(ps.rcPaint.bottom, 36);
    EndPaint(frame.hwnd, &ps);
}

// ---- repeat ticks, sent by hand --------------------------------------------------------

// Where the cursor is when the tick comes.
enum CursorPlace { OVER_TARGET, ELSEWHERE_IN_CLIENT, LEFT_BORDER, OUTSIDE_WINDOW };

struct TickCase {
    const char* name;
    int press_x, press_y;    // the press that makes the target
    int32_t target;
    CursorPlace place;
    UINT message;             // what the window procedure receives in place of the tick
    int32_t hit;
    int32_t target_state;     // afterwards
    int32_t timer;
};

const TickCase kTickCases[] = {
    {"arrow, pointer on it", 15, 55, 3, OVER_TARGET, WM_LBUTTONDOWN, 3, 1, 1},
    {"arrow, pointer elsewhere", 15, 55, 3, ELSEWHERE_IN_CLIENT, WM_LBUTTONDOWN, 3, 1, 1},
    {"arrow, pointer on the left border", 15, 55, 3, LEFT_BORDER, WM_LBUTTONDOWN, 3, 1, 1},
    {"arrow, pointer outside", 15, 55, 3, OUTSIDE_WINDOW, WM_TIMER, -1, 0, 0},
    {"push button does not repeat", 20, 20, 1, OVER_TARGET, WM_NULL, -1, 1, 0},
    {"push button, pointer outside", 20, 20, 1, OUTSIDE_WINDOW, WM_TIMER, -1, 0, 0},
};

TEST_F(InputHandlers, RepeatTickTable) {
    RECT outer;
    GetWindowRect(frame.hwnd, &outer);
    POINT origin = ClientPointOnScreen(frame.hwnd, 0, 0);
    ASSERT_LT(outer.left, origin.x) << "the window needs a left border";
    for (const TickCase& c : kTickCases) {
        SCOPED_TRACE(c.name);
        POINT at = {0, 0};  // screen position of the cursor
        switch (c.place) {
        case OVER_TARGET: at = ClientPointOnScreen(frame.hwnd, c.press_x + 2, c.press_y + 1); break;
        case ELSEWHERE_IN_CLIENT: at = ClientPointOnScreen(frame.hwnd, 200, 150); break;
        case LEFT_BORDER: at = POINT{outer.left, origin.y + 40}; break;
        case OUTSIDE_WINDOW: at = POINT{outer.right + 30, outer.top + 30}; break;
        }
        MoveCursorAndSettle(at.x, at.y);
        SendPointer(frame.hwnd, DOWN, HELD, c.press_x, c.press_y);
        ASSERT_EQ(g_list[0].aux1, c.target);
        g_recorder.Clear();
        SendMessageA(frame.hwnd, WM_TIMER, RepeatTimerId(frame.hwnd), 0);
        ASSERT_EQ(g_recorder.count, 1);
        const RecordedMessage& m = Last();
        EXPECT_EQ(m.message, c.message);
        EXPECT_EQ(m.hit, c.hit);
        if (c.message == WM_LBUTTONDOWN) {
            EXPECT_EQ(m.wparam, 0u);  // tells the repeats from the system's own press
            int32_t cx = at.x - origin.x, cy = at.y - origin.y;
            EXPECT_EQ(m.lparam, MAKELPARAM(cx, cy));
            EXPECT_EQ(GET_Y_LPARAM(m.lparam), cy);  // a negative x does not spoil y
            if (c.place == LEFT_BORDER) {
                EXPECT_LT(GET_X_LPARAM(m.lparam), 0);
            }
        }
        if (c.message == WM_TIMER) {
            EXPECT_EQ(m.wparam, RepeatTimerId(frame.hwnd));
        }
        EXPECT_EQ(g_list[c.target].state, c.target_state);
        EXPECT_EQ(g_list[0].aux3, c.timer);
        SendMessageA(frame.hwnd, KEY, VK_SPACE, 0);
        KillTimer(frame.hwnd, RepeatTimerId(frame.hwnd));
    }
}

TEST_F(InputHandlers, TickForTheFrameRecordEndsTheRepeat) {
    PointCursorAt(200, 150);
    SendPointer(frame.hwnd, DOWN, HELD, 15, 55);
    g_list[0].aux1 = 0;  // the runner's initial target
    SendMessageA(frame.hwnd, WM_TIMER, RepeatTimerId(frame.hwnd), 0);
    ASSERT_EQ(g_recorder.count, 2);
    EXPECT_EQ(Last().message, (UINT)WM_NULL);
    EXPECT_EQ(Last().hit, -1);
    EXPECT_EQ(g_list[0].aux3, 0);
    EXPECT_EQ(g_list[3].state, 1);  // nothing released
}

// Sliding from a held arrow onto an element that takes no press lets go of the
// arrow and stops the timer; a tick already queued must not step the arrow.
TEST_F(InputHandlers, SlidingOffTheArrowOntoAnotherElementEndsTheRepeat) {
    PointCursorAt(15, 135);
    SendPointer(frame.hwnd, DOWN, HELD, 15, 55);
    ASSERT_EQ(g_list[0].aux3, 1);
    SendPointer(frame.hwnd, MOVE, HELD, 15, 135);  // onto the check box: nothing is held now
    ASSERT_EQ(g_list[3].state, 0);
    EXPECT_EQ(g_list[0].aux3, 0) << "no timer may run for an arrow that is up";
    // A tick already queued passes through untouched: no press for the released arrow.
    SendMessageA(frame.hwnd, WM_TIMER, RepeatTimerId(frame.hwnd), 0);
    ASSERT_EQ(g_recorder.count, 3);
    EXPECT_EQ(Last().message, (UINT)WM_TIMER);
    EXPECT_EQ(Last().hit, -1);
    EXPECT_EQ(g_list[0].aux3, 0);
    // Back onto the arrow: pressed again, and the timer starts afresh.
    SendPointer(frame.hwnd, MOVE, HELD, 15, 55);
    EXPECT_EQ(g_list[3].state, 1);
    EXPECT_EQ(g_list[0].aux3, 1);
    EXPECT_EQ(g_list[0].aux1, 3);
}

TEST_F(InputHandlers, TickForAnArrowThatIsUpEndsTheRepeat) {
    PointCursorAt(15, 55);
    SendPointer(frame.hwnd, DOWN, HELD, 15, 55);
    g_list[3].state = 0;  // let go of by the application itself
    SendMessageA(frame.hwnd, WM_TIMER, RepeatTimerId(frame.hwnd), 0);
    ASSERT_EQ(g_recorder.count, 2);
    EXPECT_EQ(Last().message, (UINT)WM_NULL);
    EXPECT_EQ(Last().hit, -1);
    EXPECT_EQ(g_list[0].aux3, 0);
}

TEST_F(InputHandlers, ForeignTimerPassesUnchanged) {
    PointCursorAt(15, 55);
    SendPointer(frame.hwnd, DOWN, HELD, 15, 55);
    SendMessageA(frame.hwnd, WM_TIMER, 77, 1234);
    ASSERT_EQ(g_recorder.count, 2);
    EXPECT_EQ(Last().message, (UINT)WM_TIMER);
    EXPECT_EQ(Last().wparam, 77u);
    EXPECT_EQ(Last().lparam, 1234);
    EXPECT_EQ(Last().hit, -1);
    EXPECT_EQ(g_list[3].state, 1);
    EXPECT_EQ(g_list[0].aux3, 1);
}

// ---- repeat ticks of scroll bars ----------------------------------------------------------

// The tick rule of the scroll bars decides; the tick applies its outcome.
struct ScrollTickCase {
    const char* name;
    int press_x, press_y;
    int32_t set_state;  // written after the press (-1: left alone)
    int cursor_x, cursor_y;
    UINT message;
    WPARAM wparam;
    int32_t hit;
    int32_t bar, state, timer;
    bool repaint;
};

const ScrollTickCase kScrollTickCases[] = {
    {"vertical arrow, pointer on it", 205, 15, -1, 205, 15, WM_LBUTTONDOWN, 0, 1, 1, 1, 1, false},
    {"vertical arrow, pointer on the track", 205, 15, -1, 205, 40, WM_NULL, 0, -1, 1, 0, 0, true},
    {"vertical thumb, pointer anywhere", 205, 60, -1, 100, 100, WM_MOUSEMOVE, MK_LBUTTON, 0, 1,
     3, 1, false},
    {"vertical bar let go meanwhile", 205, 15, 0, 205, 15, WM_NULL, 0, -1, 1, 0, 0, false},
    {"horizontal arrow, pointer on it", 15, 175, -1, 15, 175, WM_LBUTTONDOWN, 0, 2, 2, 1, 1, false},
    {"horizontal track, pointer on it", 120, 175, -1, 121, 180, WM_LBUTTONDOWN, 0, 2, 2, 4, 1,
     false},
    {"horizontal arrow, pointer beside the bar", 15, 175, -1, 15, 150, WM_NULL, 0, -1, 2, 0, 0,
     true},
};

TEST(InputScrollTicks, OutcomesOfTheTickRule) {
    Element list[] = {
        Make(EL_FRAME, 0, 0, 0, 0, 0),
        Make(EL_VSCROLL, 1, 200, 10, 19, 150),
        Make(EL_HSCROLL, 1, 10, 170, 150, 19),
        Make(EL_END, 0, 0, 0, 0, 0),
    };
    ParkCursor();
    InputTestFrame f;
    ASSERT_TRUE(CreateInputTestFrame(&f, list, &g_recorder, 200, 150, 260, 250, nullptr));
    SetForegroundWindow(f.hwnd);
    for (const ScrollTickCase& c : kScrollTickCases) {
        SCOPED_TRACE(c.name);
        for (int i = 1; i <= 2; ++i) {
            list[i].state = 0;
            list[i].aux2 = 40, list[i].aux3 = 80;  // the thumb as the last paint left it
        }
        POINT at = ClientPointOnScreen(f.hwnd, c.cursor_x, c.cursor_y);
        MoveCursorAndSettle(at.x, at.y);
        SendPointer(f.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, c.press_x, c.press_y);
        ASSERT_EQ(list[0].aux1, c.bar);
        ASSERT_EQ(list[0].aux3, 1);
        if (c.set_state >= 0) list[c.bar].state = c.set_state;
        PumpMessages(0);
        ValidateRect(f.hwnd, nullptr);
        g_recorder.Clear();
        SendMessageA(f.hwnd, WM_TIMER, RepeatTimerId(f.hwnd), 0);
        ASSERT_EQ(g_recorder.count, 1);
        const RecordedMessage& m = g_recorder.items[0];
        EXPECT_EQ(m.message, c.message);
        EXPECT_EQ(m.hit, c.hit);
        if (c.message != WM_NULL) {
            EXPECT_EQ(m.wparam, c.wparam);
            EXPECT_EQ(m.lparam, MAKELPARAM(c.cursor_x, c.cursor_y));
        }
        EXPECT_EQ(list[c.bar].state, c.state);
        EXPECT_EQ(list[0].aux3, c.timer);
        RECT update = {0, 0, 0, 0};
        bool dirty = GetUpdateRect(f.hwnd, &update, FALSE) != 0;
        EXPECT_EQ(dirty, c.repaint);
        if (c.repaint) {
            const Element& bar = list[c.bar];
            EXPECT_EQ(BoxOf(update), BoxOf(RECT{bar.x, bar.y, bar.x + bar.width + 1,
                                                 bar.y + bar.height + 1}));
        }
        SendMessageA(f.hwnd, WM_KEYDOWN, VK_SPACE, 0);
        KillTimer(f.hwnd, RepeatTimerId(f.hwnd));
    }
    DestroyInputTestFrame(&f);
    ParkCursor();
}

// ---- the real timer --------------------------------------------------------------------

struct RepeatCounter {
    int32_t hit;
    int Count() const {
        int n = 0;
        for (int i = 0; i < g_recorder.count; ++i) {
            const RecordedMessage& m = g_recorder.items[i];
            n += m.message == WM_LBUTTONDOWN && m.wparam == 0 && m.hit == hit;
        }
        return n;
    }
};

// Repeats measured after the first, to tell the two paces apart.
constexpr int kLaterRepeats = 5;
// The later repeats at 600 ms would take at least this long: each comes at a tick of
// its own, and the first repeat was taken less than one period after its tick. A
// loaded machine only delays ticks, so the 50 ms pace stays far below it.
constexpr DWORD kSlowPaceFloorMs = (kLaterRepeats - 1) * REPEAT_FIRST_DELAY_MS;
// And at 50 ms they take at least this long (four periods, less Windows' rounding):
// ticks of a faster timer rewritten into presses would come sooner.
constexpr DWORD kFastPaceFloorMs = (kLaterRepeats - 1) * 30;

struct RepeatWait {
    RepeatCounter* counter;
    int want;
};
bool HasRepeats(void* wait) {
    RepeatWait* w = (RepeatWait*)wait;
    return w->counter->Count() >= w->want;
}

// Times the held arrow's repeats: from the press to the first, then the next few.
// Either is a fail (ADD_FAILURE) when it does not come within its bound.
struct RepeatTimes {
    DWORD first_ms = 0;
    DWORD later_ms = 0;
    bool first_came = false;
    bool later_came = false;
};
RepeatTimes TimeRepeats(RepeatCounter* counter, DWORD pressed_at) {
    RepeatTimes t;
    RepeatWait wait{counter, 1};
    if (!PumpUntil(HasRepeats, &wait, 5000)) {
        ADD_FAILURE() << "the held arrow never repeated";
        return t;
    }
    DWORD first_at = GetTickCount();
    t.first_ms = first_at - pressed_at;
    t.first_came = true;
    wait.want = counter->Count() + kLaterRepeats;
    t.later_came = PumpUntil(HasRepeats, &wait, 5000);
    if (!t.later_came) ADD_FAILURE() << counter->Count() << " repeats, " << wait.want << " awaited";
    t.later_ms = GetTickCount() - first_at;
    return t;
}

// The pace the times show: about 600 ms to the first repeat, then 50 ms.
void ExpectRepeatPace(const RepeatTimes& t) {
    if (t.first_came) {
        EXPECT_GE(t.first_ms, 500u) << "the first repeat came before its 600 ms";
    }
    if (!t.later_came) return;
    EXPECT_LT(t.later_ms, kSlowPaceFloorMs) << "the repeats kept the 600 ms pace";
    EXPECT_GE(t.later_ms, kFastPaceFloorMs) << "the repeats came faster than every 50 ms";
}

TEST_F(InputHandlers, HeldArrowRepeatsAfter600ThenEvery50) {
    PointCursorAt(15, 55);
    DWORD pressed_at = GetTickCount();
    SendPointer(frame.hwnd, DOWN, HELD, 15, 55);
    RepeatCounter counter{3};
    ExpectRepeatPace(TimeRepeats(&counter, pressed_at));
    EXPECT_EQ(g_list[3].state, 1);  // stays pressed without a repaint
    EXPECT_EQ(g_recorder.CountOf(WM_LBUTTONDOWN), counter.Count() + 1);
    SendPointer(frame.hwnd, UP, 0, 15, 55);
    int at_release = counter.Count();
    PumpMessages(250);
    EXPECT_EQ(counter.Count(), at_release) << "no repeat after the release";
    EXPECT_EQ(g_list[3].state, 0);
}

bool ReceivedNull(void*) { return g_recorder.CountOf(WM_NULL) > 0; }

TEST_F(InputHandlers, HeldPushButtonStopsAtItsFirstTick) {
    PointCursorAt(20, 20);
    SendPointer(frame.hwnd, DOWN, HELD, 20, 20);
    ASSERT_TRUE(PumpUntil(ReceivedNull, nullptr, 5000));
    EXPECT_EQ(g_list[0].aux3, 0);
    int timers = g_recorder.CountOf(WM_TIMER) + g_recorder.CountOf(WM_NULL);
    PumpMessages(250);
    EXPECT_EQ(g_recorder.CountOf(WM_TIMER) + g_recorder.CountOf(WM_NULL), timers);
    EXPECT_EQ(g_list[1].state, 1) << "the button stays pressed until released";
}

bool ArrowReleased(void*) { return g_list[3].state == 0; }

// The pointer left the window while the button held the arrow. (The cursor is put
// outside first: under Wine, moving it away after the press delivers one more move at
// the old place, which would release the arrow before any tick.)
TEST_F(InputHandlers, TickWithThePointerOutsideEndsTheRepeat) {
    RECT outer;
    GetWindowRect(frame.hwnd, &outer);
    MoveCursorAndSettle(outer.right + 40, outer.bottom + 40);
    g_recorder.Clear();
    SendPointer(frame.hwnd, DOWN, HELD, 15, 55);
    ASSERT_EQ(g_list[3].state, 1);
    ASSERT_TRUE(PumpUntil(ArrowReleased, nullptr, 5000));
    EXPECT_EQ(g_list[0].aux3, 0);
    ASSERT_EQ(g_recorder.count, 2);
    EXPECT_EQ(Last().message, (UINT)WM_TIMER);  // that tick reaches the window unchanged
    EXPECT_EQ(Last().wparam, RepeatTimerId(frame.hwnd));
    EXPECT_EQ(Last().hit, -1);
    PumpMessages(200);
    EXPECT_EQ(g_recorder.count, 2) << "the timer has stopped";
}

// An application timer of its own, however fast, leaves the repeat's pace alone:
// only the repeat timer's own first tick switches it to 50 ms.
TEST_F(InputHandlers, ApplicationTimersLeaveTheRepeatPaceAlone) {
    constexpr UINT_PTR kAppTimer = 77;
    const UINT intervals[] = {0, 10, 40};  // 0: no application timer
    for (UINT interval : intervals) {
        SCOPED_TRACE("application timer " + std::to_string(interval) + " ms");
        if (interval) SetTimer(frame.hwnd, kAppTimer, interval, nullptr);
        PointCursorAt(15, 55);
        DWORD pressed_at = GetTickCount();
        SendPointer(frame.hwnd, DOWN, HELD, 15, 55);
        RepeatCounter counter{3};
        RepeatTimes times = TimeRepeats(&counter, pressed_at);
        SendPointer(frame.hwnd, UP, 0, 15, 55);
        KillTimer(frame.hwnd, kAppTimer);
        ExpectRepeatPace(times);
        if (interval) {
            EXPECT_GT(g_recorder.CountOf(WM_TIMER), 0) << "the application's ticks arrive";
        }
        PumpMessages(0);
        g_recorder.Clear();
    }
}

// A stopped repeat timer stays stopped: a stray tick must not start it again, or it
// would tick for ever (its running flag is 0, so nothing stops it) and replay the
// last target's presses.
TEST_F(InputHandlers, StrayTicksDoNotRestartAStoppedTimer) {
    PointCursorAt(15, 55);
    SendPointer(frame.hwnd, DOWN, HELD, 15, 55);
    SendPointer(frame.hwnd, UP, 0, 15, 55);
    ASSERT_EQ(g_list[0].aux3, 0);
    g_recorder.Clear();
    SendMessageA(frame.hwnd, WM_TIMER, 77, 0);
    SendMessageA(frame.hwnd, WM_TIMER, RepeatTimerId(frame.hwnd), 0);
    ASSERT_EQ(g_recorder.count, 2);
    EXPECT_EQ(Last().message, (UINT)WM_TIMER);
    EXPECT_EQ(Last().hit, -1);
    PumpMessages(300);
    EXPECT_EQ(g_recorder.count, 2) << "no tick arrives after the stop";
    EXPECT_EQ(g_list[3].state, 0);
    EXPECT_EQ(g_list[0].aux3, 0);
}

}  // namespace
