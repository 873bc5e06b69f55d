// Random pointer, timer and key storms on a list with every element type: no
// crash, every state stays among its type's values, and the repeat timer never
// runs while nothing is held.
#include "testbed.h"
#include "soak_progress.h"
#include "xorshift.h"
#include "toolkit/runtime/runtime.h"

namespace {

// Messages in one storm.
constexpr int STORM_MESSAGES = 200000;

// Every element type, some overlapping; the frame record is disabled so that
// the elements themselves are hit.
Element g_storm[] = {
    {EL_FRAME, 0, 1, 10, 10, 400, 300, 0, 0, 0, 0, nullptr, "storm", 0, 0, 0},
    {EL_CUSTOM, 1, 0, 0, 0, 20, 20, 0, 0, 0, 0, nullptr, "", 0, 0, 0},
    {EL_PUSHBUTTON, 1, 0, 20, 10, 60, 24, 0, 0, 0, 0, nullptr, "Push", 0, 0, 0},
    {EL_TOGGLEBUTTON, 1, 0, 90, 10, 60, 24, 0, 0, 0, 0, nullptr, "Toggle", 0, 0, 0},
    {EL_CHECKBOX, 1, 1, 160, 10, 80, 20, 0, 0, 0, 0, nullptr, "Check", 0, 0, 0},
    {EL_RADIO, 1, 0, 250, 10, 80, 20, 0, 0, 0, 0, nullptr, "Radio", 0, 0, 0},
    {EL_VSCROLL, 1, 0, 340, 0, 19, 158, 0, 1000, 250, 500, nullptr, "", 0, 0, 0},
    {EL_HSCROLL, 1, 0, 20, 200, 300, 19, 0, 100, 10, 30, nullptr, "", 0, 0, 0},
    {EL_ARROW_UP, 1, 0, 20, 40, 19, 19, 0, 0, 0, 0, nullptr, "", 0, 0, 0},
    {EL_ARROW_DOWN, 1, 0, 40, 40, 19, 19, 0, 0, 0, 0, nullptr, "", 0, 0, 0},
    {EL_ARROW_LEFT, 1, 0, 60, 40, 19, 19, 0, 0, 0, 0, nullptr, "", 0, 0, 0},
    {EL_ARROW_RIGHT, 1, 0, 70, 40, 19, 19, 0, 0, 0, 0, nullptr, "", 0, 0, 0},
    {EL_SUNKEN_PANEL, 1, 0, 20, 70, 100, 30, 0, 0, 0, 0, nullptr, "", 0, 0, 0},
    {EL_RAISED_PANEL, 1, 0, 130, 70, 100, 30, 0, 0, 0, 0, nullptr, "", 0, 0, 0},
    {EL_RIDGE_BOX, 1, 0, 10, 110, 150, 80, 0, 0, 0, 0, nullptr, "", 0, 0, 0},
    {EL_GROOVE_BOX, 1, 0, 170, 110, 150, 80, 0, 0, 0, 0, nullptr, "", 0, 0, 0},
    {EL_PUSHBUTTON, 1, 0, 30, 120, 60, 24, 0, 0, 0, 0, nullptr, "Inner", 0, 0, 0},
    {EL_ARROW_UP, 0, 1, 100, 120, 19, 19, 0, 0, 0, 0, nullptr, "", 0, 0, 0},
    {EL_LABEL, 1, 1, 180, 120, 100, 20, 0, 0, 0, 0, nullptr, "Label", 0, 0, 0},
    {EL_SEPARATOR, 1, 0, 180, 150, 100, 2, 0, 0, 0, 0, nullptr, "", 0, 0, 0},
    {EL_INERT_19, 1, 0, 0, 230, 50, 20, 0, 0, 0, 0, nullptr, "", 0, 0, 0},
    {EL_INERT_20, 1, 0, 60, 230, 50, 20, 0, 0, 0, 0, nullptr, "", 0, 0, 0},
    {EL_INERT_21, 1, 0, 120, 230, 50, 20, 0, 0, 0, 0, nullptr, "", 0, 0, 0},
    {EL_END, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, "", 0, 0, 0},
};
// The count takes in the EL_END entry: the table has 24 entries, so the last real element is index
// 22.
constexpr int STORM_COUNT = (int)(sizeof g_storm / sizeof g_storm[0]);
// The states the application set, which the toolkit must leave alone.
constexpr int CHECK_INDEX = 4, RADIO_INDEX = 5, DISABLED_ARROW_INDEX = 17;


// FramePreHandler gets the addresses of message, wparam and lparam, so the code after it must work
// with the values as the handler left them. A nonzero result ends the message here.
LRESULT CALLBACK StormProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    int32_t hit = HIT_NONE;
    LRESULT r = FramePreHandler(window, &message, &wparam, &lparam, g_storm, &hit);
    if (r) return r;
    if (message == WM_PAINT) {
        PaintFrameWindow(window, g_storm);
        return 0;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

// Only the types whose state the toolkit changes are given a range. Check boxes and radio buttons
// fall to the default and are compared with their starting states at the end of the test.
bool StateAllowed(const Element& e) {
    switch (e.type) {
    case EL_PUSHBUTTON: case EL_TOGGLEBUTTON:
    case EL_ARROW_UP: case EL_ARROW_DOWN: case EL_ARROW_LEFT: case EL_ARROW_RIGHT:
        return e.state == 0 || e.state == 1;
    case EL_VSCROLL: case EL_HSCROLL:
        return e.state >= 0 && e.state <= 5;
    default:
        return true;
    }
}

// Held: pressed push and arrow buttons and scroll bars with a part held.
bool AnythingHeld() {
    // Index 0 is the frame record, which is not an element that can be held, so the walk starts at
    // 1 and stops at the EL_END entry.
    for (int i = 1; g_storm[i].type != EL_END; ++i) {
        const Element& e = g_storm[i];
        // The range test needs the four arrow types to stay consecutive in the enumeration, from
        // EL_ARROW_UP to EL_ARROW_RIGHT. Toggle buttons are left out, so one in state 1 does not
        // count as held.
        bool holdable = e.type == EL_PUSHBUTTON || e.type == EL_VSCROLL || e.type == EL_HSCROLL ||
                        (e.type >= EL_ARROW_UP && e.type <= EL_ARROW_RIGHT);
        // Without the enabled test the disabled arrow at index 17, which rests in state 1, would
        // make this true on every call, and the timer check in the test could never fail.
        if (holdable && e.enabled && e.state != 0) return true;
    }
    return false;
}

// One random number supplies everything: its low three bits choose the message, the bits from 4
// and 14 up give x and y, bit 20 chooses between key and cursor, and the top byte is the key code.
// For 0x41100007 the remainder is 7 and bit 20 is set, so key 0x41 goes down.
void SendStormMessage(HWND window, XorShift32* random) {
    uint32_t r = random->Next();
    // x runs from -20 to 419 and y from -20 to 309, so some positions lie outside the client area.
    int x = (int)((r >> 4) % 440) - 20, y = (int)((r >> 14) % 330) - 20;
    // The casts keep the low 16 bits: -20 travels as 0xFFEC and is -20 again once the half is read
    // as a signed value.
    LPARAM position = MAKELPARAM((WORD)x, (WORD)y);
    switch (r % 8) {
    case 0: case 1: SendMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, position); break;
    case 2: SendMessageA(window, WM_MOUSEMOVE, 0, position); break;
    case 3: SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, position); break;
    case 4: SendMessageA(window, WM_LBUTTONUP, 0, position); break;
    case 5: SendMessageA(window, WM_LBUTTONDBLCLK, MK_LBUTTON, position); break;
    // The tick is sent whether or not the timer is running, so ticks also arrive with nothing
    // held.
    case 6: SendMessageA(window, WM_TIMER, RepeatTimerId(window), 0); break;
    default:
        if (r & 0x100000) SendMessageA(window, WM_KEYDOWN, (r >> 24) & 0xFF, 1);
        else SetCursorPos(x + 30, y + 60);  // ticks read the real cursor
        break;
    }
}

}  // namespace

TEST(StormSoak, RandomPointerTimerAndKeyMessagesKeepStatesValid) {
    ToolkitStartup();
    ASSERT_TRUE(RegisterTestClass("RulomaStormSoak", StormProc, 0));
    HWND window = CreateWindowA("RulomaStormSoak", "storm", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10,
                                10, 440, 330, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(window);
    // The fixed seed gives the same sequence of messages in every run, so a reported step number
    // can be reached again.
    XorShift32 random{0x9E3779B9u};
    int failures = 0;
    char first[160] = "";
    // The storm ends early once ten failures are counted; one step can add several, so the final
    // count may pass ten.
    for (int step = 0; step < STORM_MESSAGES && failures < 10; ++step) {
        SendStormMessage(window, &random);
        // Sent messages go straight to the window procedure, while posted ones wait in the queue.
        // Every 256th step, beginning with step 0, lets those through.
        if ((step & 255) == 0) PumpMessages(0);
        // Checks indices 1 to 22, leaving out the frame record and the end entry. The increment
        // stands last in the condition, so only bad states are counted and only the first one
        // writes its text.
        for (int i = 1; i < STORM_COUNT - 1; ++i)
            if (!StateAllowed(g_storm[i]) && failures++ == 0)
                snprintf(first, sizeof first, "step %d: element %d state %d", step, i,
                         (int)g_storm[i].state);
        // The frame record's aux3 is read as the sign of a running repeat timer; nonzero is a
        // failure only when no element is held.
        if (g_storm[0].aux3 != 0 && !AnythingHeld() && failures++ == 0)
            snprintf(first, sizeof first, "step %d: repeat timer runs with nothing held", step);
        SoakProgress("StormSoak", step + 1, STORM_MESSAGES, "messages");
    }
    EXPECT_EQ(failures, 0) << first;
    // These three must equal their starting values in the table: 1, 0 and 1.
    EXPECT_EQ(g_storm[CHECK_INDEX].state, 1) << "the toolkit never switches a check box";
    EXPECT_EQ(g_storm[RADIO_INDEX].state, 0) << "the toolkit never switches a radio button";
    EXPECT_EQ(g_storm[DISABLED_ARROW_INDEX].state, 1) << "a disabled element keeps its state";
    // The window goes first, because a class cannot be unregistered while a window of it exists.
    DestroyWindow(window);
    UnregisterClassA("RulomaStormSoak", GetModuleHandleA(nullptr));
    ToolkitShutdown();
}
