// The frame window runner with real windows: a run from start to quit code,
// every refusal with its trace, the full window table, placement, nesting,
// slot safety and the system colour change.
#include "testbed.h"
#include "toolkit/runtime/runtime.h"

#include <stdio.h>
#include <string.h>

namespace {

// ---- a frame window for the tests -------------------------------------------------------

Element g_list[2] = {
    {EL_FRAME, 1, 1, 40, 30, 150, 115, 0, 0, 0, 0, nullptr, "Runtime test", 0, 0, 0},
    {EL_END, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, "", 0, 0, 0},
};
// Read when WM_DESTROY arrives, not when the run starts, so a callback may still change it up to
// its DestroyWindow call.
int32_t g_quit_code = 0;
// Called for a posted WM_APP with its wParam.
void (*g_app_hook)(HWND window, WPARAM wparam) = nullptr;

// Works with or without the real pre-handler: it makes the window current
// itself and posts its own quit message.
LRESULT CALLBACK TestFrameProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    int32_t hit = HIT_NONE;
    // The pre-handler gets the addresses of message, wparam and lparam, so the switch below works
    // on whatever it leaves in them. A result other than 0 ends the message here.
    LRESULT result = FramePreHandler(window, &message, &wparam, &lparam, g_list, &hit);
    if (result) return result;
    switch (message) {
    case WM_CREATE:
        // The on_open callbacks take no arguments and find their window through g_current_frame,
        // so it has to be set by the time they run.
        g_current_frame = window;
        return 0;
    case WM_DESTROY:
        // The posted quit message ends the message loop of the run that owns this window. Nested
        // runs therefore close innermost first: each window is destroyed after the run inside it
        // has returned, and each loop takes its own quit code.
        PostQuitMessage(g_quit_code);
        return 0;
    // BeginPaint erases the background with the class brush and validates the update region.
    // Without the pair Windows would go on generating WM_PAINT, and ClientPixel would have no
    // erased background to read.
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(window, &ps);
        EndPaint(window, &ps);
        return 0;
    }
    case WM_APP:
        if (g_app_hook) g_app_hook(window, wparam);
        return 0;
    default:
        return DefWindowProcA(window, message, wparam, lparam);
    }
}

// Window classes belong to a module, so the tests must register, query and unregister with the
// same handle they pass to RunFrame.
HINSTANCE Instance() { return GetModuleHandleA(nullptr); }

// Shortens RunFrame for the tests: no on_close callback, and the 0 after the parent refuses a
// variable whose window still runs. A test that needs either of these otherwise calls RunFrame
// itself.
int32_t RunTestFrame(const char* name, HWND* out, FrameCallback on_open, HWND parent = nullptr,
                     Element* list = g_list, WNDPROC proc = TestFrameProc) {
    return RunFrame(name, out, Instance(), list, proc, on_open, nullptr, parent, 0, COLOR_BTNFACE,
                    "ICON_MAIN", nullptr);
}

// Only the return value counts; wc is there because the call needs somewhere to write.
// GetClassInfoA answers 0 for a name this module has not registered.
bool ClassRegistered(const char* name) {
    WNDCLASSA wc;
    return GetClassInfoA(Instance(), name, &wc) != 0;
}

// Compares with FREE_SLOT_HWND rather than asking whether the window exists, so made-up handles
// and windows that are no frames count as taken too.
int TakenSlots() {
    int n = 0;
    for (const WindowSlot& s : g_window_table) n += s.hwnd != FREE_SLOT_HWND;
    return n;
}

// Every test starts the toolkit afresh and leaves no window and no trace catcher.
class RunFrameTest : public ::testing::Test {
protected:
    TraceCatcher catcher;
    void SetUp() override {
        // TearDown shuts the toolkit down after each test, so this is a first startup again and
        // the window table begins free.
        ToolkitStartup();
        ASSERT_TRUE(catcher.Start());
        g_current_frame = nullptr;
        g_quit_code = 0;
        g_app_hook = nullptr;
        // In a frame record, state is the placement mode. Mode 1 uses the record's own position
        // and ignores any parent offsets.
        g_list[0].state = 1;
        g_list[0].x = 40;
        g_list[0].y = 30;
        g_list[0].width = 150;
        g_list[0].height = 115;
        // Tests share g_list and one of them fills text up to its last byte, so the caption is put
        // back along with the placement fields.
        strcpy(g_list[0].text, "Runtime test");
    }
    void TearDown() override {
        catcher.Stop();
        ToolkitShutdown();
    }
};

// ---- one whole run -------------------------------------------------------------------------

struct RunSeen {
    // Filled in by the callbacks while the run is under way and checked after it has returned,
    // because by then the window, its slot and its class are gone.
    HWND window;
    HWND variable;
    int slot_holds_window;
    int registered;
    int32_t aux1, aux2, aux3;
    int closed_window_alive;
    // Eight bytes larger than a record's text, so a caption that came out too long would show up
    // in the comparison instead of being cut to the expected length.
    char caption[ELEMENT_TEXT_CAPACITY + 8];
} g_seen;
// The variable handed to RunFrame as out. It is global so that the callbacks, which take no
// arguments, can look at it during the run.
HWND g_handle = nullptr;

void SeeRunAndQuitWith7() {
    g_seen.window = g_current_frame;
    g_seen.variable = g_handle;
    // FindWindowSlot answers 0 when nothing matches, so the index alone proves nothing. The slot's
    // own handle has to be compared as well.
    g_seen.slot_holds_window = g_window_table[FindWindowSlot(g_handle)].hwnd == g_handle;
    g_seen.registered = ClassRegistered("RtWhole");
    g_seen.aux1 = g_list[0].aux1;
    g_seen.aux2 = g_list[0].aux2;
    g_seen.aux3 = g_list[0].aux3;
    GetWindowTextA(g_current_frame, g_seen.caption, (int)sizeof g_seen.caption);
    // Must come before DestroyWindow, which sends WM_DESTROY before it returns; the window
    // procedure reads the code there.
    g_quit_code = 7;
    DestroyWindow(g_current_frame);
}

void SeeClose() { g_seen.closed_window_alive = IsWindow(g_seen.window); }

TEST_F(RunFrameTest, RunsUntilTheQuitCodeAndTakesEverythingDown) {
    g_seen = {};
    // Tells "on_close never ran" (-1) from "the window was gone" (0), which the zeroed struct
    // would confuse.
    g_seen.closed_window_alive = -1;
    // Values other than 0, so that the zeros seen during the run show that the run cleared the
    // three fields.
    g_list[0].aux1 = g_list[0].aux2 = g_list[0].aux3 = 5;
    char caption[ELEMENT_TEXT_CAPACITY];
    // Fills indexes 0 to 110 with a to z over and over; the last is 110 % 26 = 6, a 'g'. The
    // terminator takes index 111, so the text uses the record's whole capacity and a caption cut
    // by even one character would differ.
    for (int i = 0; i < ELEMENT_TEXT_CAPACITY - 1; ++i) caption[i] = (char)('a' + i % 26);
    caption[ELEMENT_TEXT_CAPACITY - 1] = 0;
    memcpy(g_list[0].text, caption, sizeof caption);
    g_handle = nullptr;
    int32_t code = RunFrame("RtWhole", &g_handle, Instance(), g_list, TestFrameProc,
                            SeeRunAndQuitWith7, SeeClose, nullptr, 0, COLOR_BTNFACE,
                            "ICON_MAIN", nullptr);
    EXPECT_EQ(code, 7);
    ASSERT_NE(g_seen.window, nullptr);
    EXPECT_EQ(g_seen.variable, g_seen.window) << "the variable holds the window while it runs";
    EXPECT_TRUE(g_seen.slot_holds_window);
    EXPECT_TRUE(g_seen.registered);
    EXPECT_EQ(g_seen.aux1, 0);
    EXPECT_EQ(g_seen.aux2, 0);
    EXPECT_EQ(g_seen.aux3, 0);
    EXPECT_EQ(g_seen.closed_window_alive, 0) << "on_close runs after the window is gone";
    EXPECT_STREQ(g_seen.caption, caption) << "a caption of 111 characters, unchanged";
    // afterwards: variable cleared, slot free, nothing current, class free to register
    EXPECT_EQ(g_handle, nullptr);
    EXPECT_EQ(TakenSlots(), 0);
    EXPECT_EQ(g_current_frame, nullptr);
    EXPECT_FALSE(ClassRegistered("RtWhole"));
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = Instance();
    wc.lpszClassName = "RtWhole";
    // Registering a name a second time in one module fails, so success here is further proof that
    // the run unregistered its class.
    EXPECT_NE(RegisterClassA(&wc), 0);
    UnregisterClassA("RtWhole", Instance());
}

// ---- refusals --------------------------------------------------------------------------------

LRESULT CALLBACK RefusingCreateProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_CREATE) {
        g_current_frame = window;  // as the pre-handler does
        // Returning -1 from WM_CREATE makes Windows destroy the window and CreateWindow return
        // null. The WM_DESTROY that follows goes to DefWindowProcA, so no quit message is left in
        // the queue for a later run.
        return -1;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

// One way to have a run refused. Each row spoils a single thing and leaves the rest valid, so the
// expected trace can come from that cause alone.
struct RefusalCase {
    const char* what;
    int32_t frame_type;
    int32_t mode;
    int name_length;  // 0: "RtRefused"; -1: null; else that many 'n'
    bool preregister;
    bool refuse_create;
    const char* trace;
};

// The name of 100 characters is one more than CLASS_NAME_MAX, the shortest that is too long. A
// test further down has the longest accepted name, 99, so the two pin the limit from both sides.
const RefusalCase kRefusals[] = {
    {"no frame record", EL_LABEL, 1, 0, false, false, "error ... no frame parameter\n"},
    {"end record first", EL_END, 1, 0, false, false, "error ... no frame parameter\n"},
    {"placement mode 5", EL_FRAME, 5, 0, false, false, "error ... invalid placement\n"},
    {"placement mode -1", EL_FRAME, -1, 0, false, false, "error ... invalid placement\n"},
    {"class name of 100", EL_FRAME, 1, 100, false, false, "error ... invalid class name\n"},
    {"no class name", EL_FRAME, 1, -1, false, false, "error ... invalid class name\n"},
    {"class taken", EL_FRAME, 1, 0, true, false, "error ... class cannot be registered\n"},
    {"creation refused", EL_FRAME, 1, 0, false, true, "error ... invalid window\n"},
};

TEST_F(RunFrameTest, RefusalsTraceAndLeaveNothingRegistered) {
    static char long_name[128];
    for (const RefusalCase& c : kRefusals) {
        SCOPED_TRACE(c.what);
        catcher.Clear();
        // A copy, so the spoilt type and mode do not carry over to the next row through g_list.
        Element list[2] = {g_list[0], g_list[1]};
        list[0].type = c.frame_type;
        list[0].state = c.mode;
        const char* name = "RtRefused";
        if (c.name_length > 0) {
            memset(long_name, 'n', (size_t)c.name_length);
            long_name[c.name_length] = 0;
            name = long_name;
        } else if (c.name_length < 0) {
            name = nullptr;
        }
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = Instance();
        wc.lpszClassName = "RtRefused";
        if (c.preregister) {
            ASSERT_NE(RegisterClassA(&wc), 0);
        }
        // A made-up handle that is only compared, never used as a window. It lets the test see
        // that a refused run puts back exactly what it found, even where WM_CREATE had already set
        // g_current_frame to the new window.
        HWND before = (HWND)0x1234;
        g_current_frame = before;
        HWND handle = nullptr;
        int32_t code = RunTestFrame(name, &handle, nullptr, nullptr, list,
                                    c.refuse_create ? RefusingCreateProc : TestFrameProc);
        // Queued messages are handled before the catcher is read, so a trace that is still under
        // way is counted.
        PumpMessages(0);
        EXPECT_EQ(code, FRAME_ERR_FAILED);
        EXPECT_TRUE(catcher.Contains(c.trace));
        // Exactly one trace: a refused run must stop at its first error and not go on to report
        // others.
        EXPECT_EQ(catcher.count, 1);
        EXPECT_EQ(handle, nullptr);
        EXPECT_EQ(g_current_frame, before) << "a refused run leaves the current frame";
        EXPECT_EQ(TakenSlots(), 0);
        // Works both ways: a refused run leaves no class behind, and it does not unregister one
        // that somebody else had registered before it.
        EXPECT_EQ(ClassRegistered("RtRefused"), c.preregister);
        if (c.name_length > 0) {
            EXPECT_FALSE(ClassRegistered(long_name));
            // Cuts the 100 characters to 99, a length that would be accepted, and looks for a
            // class under that name too.
            long_name[CLASS_NAME_MAX] = 0;  // not registered under a cut name either
            EXPECT_FALSE(ClassRegistered(long_name));
        }
        // Removed before the next row, whose run uses the same name and would otherwise be refused
        // for a taken class.
        if (c.preregister) UnregisterClassA("RtRefused", Instance());
        g_current_frame = nullptr;
    }
}

TEST_F(RunFrameTest, ClassNameOf99CharactersIsAccepted) {
    static char name[CLASS_NAME_MAX + 1];
    memset(name, 'k', CLASS_NAME_MAX);
    name[CLASS_NAME_MAX] = 0;
    HWND handle = nullptr;
    // A code other than 0, so the result shows that the window really opened and was closed by its
    // callback.
    g_quit_code = 99;
    EXPECT_EQ(RunTestFrame(name, &handle, [] { DestroyWindow(g_current_frame); }), 99);
}

// Running again with the variable of a window that runs is refused, and
// neither the running window nor the variable is touched.
struct DuplicateSeen {
    int32_t code;
    HWND variable;
    int alive;
    int traced;
} g_duplicate;
// Lets the free functions below reach the fixture's catcher. It belongs to one test's fixture
// object, so a test whose callbacks use it must set it first.
TraceCatcher* g_catcher = nullptr;

void TryDuplicateThenClose() {
    HWND running = g_current_frame;
    // g_handle holds the running window at this point, which is what makes this a duplicate. The
    // class name is a new one, so the refusal cannot come from a taken class.
    g_duplicate.code = RunTestFrame("RtDuplicate2", &g_handle, nullptr);
    g_duplicate.variable = g_handle;
    // Read before this callback destroys the window itself, so a 0 here could only come from the
    // refused run.
    g_duplicate.alive = IsWindow(running) && g_current_frame == running;
    PumpMessages(0);
    g_duplicate.traced = g_catcher->Contains("error ... duplicate window\n");
    // Ends the outer run with the g_quit_code of 0 from SetUp, the result the test expects.
    DestroyWindow(running);
}

TEST_F(RunFrameTest, DuplicateOfARunningWindowIsRefused) {
    g_duplicate = {};
    g_catcher = &catcher;
    g_handle = nullptr;
    EXPECT_EQ(RunTestFrame("RtDuplicate", &g_handle, TryDuplicateThenClose), 0);
    EXPECT_EQ(g_duplicate.code, FRAME_ERR_DUPLICATE);
    EXPECT_NE(g_duplicate.variable, nullptr);
    EXPECT_TRUE(g_duplicate.alive);
    EXPECT_TRUE(g_duplicate.traced);
    // The second run had a class name of its own, so this shows that the refusal left nothing
    // registered under it.
    EXPECT_FALSE(ClassRegistered("RtDuplicate2"));
    // with duplicates allowed the same variable is fine
    HWND stale = (HWND)0x5678;
    EXPECT_EQ(RunFrame("RtDuplicate3", &stale, Instance(), g_list, TestFrameProc,
                       [] { DestroyWindow(g_current_frame); }, nullptr, nullptr, 1, COLOR_BTNFACE,
                       "ICON_MAIN", nullptr),
              0);
    EXPECT_EQ(stale, nullptr);
}

// ---- the full table: 100 frames nested, the 101st is refused -----------------------------

constexpr int kNestDepth = WINDOW_SLOT_COUNT;
// One entry more than the table has slots: levels 0 to 99 open a window, and level 100 is the run
// that gets refused.
HWND g_nest_windows[kNestDepth + 1];
int32_t g_nest_results[kNestDepth + 1];
// Counts the windows opened so far and is also the number of the next level to run.
int g_nest_opened = 0;
int g_nest_taken_at_full = 0;
// -1 stands for "not measured", as 0 is the value the test hopes for. The same goes for the one
// below.
int g_nest_traces_at_full = -1;
int g_nest_registered_101 = -1;

// The level is padded to three digits, giving RtNest000 to RtNest100. Each run needs a name of its
// own, since the classes of the outer levels are still registered.
void NestName(int level, char* name) { snprintf(name, 32, "RtNest%03d", level); }

// Posts a message instead of starting the next run here, so on_open returns and the window's own
// loop is running when the next level begins. Level 0 posts 1, and level 99 posts 100.
void NestOpen() { PostMessageA(g_current_frame, WM_APP, (WPARAM)++g_nest_opened, 0); }

// Each window, once open, runs the next level from its own procedure; the
// innermost finds the table full. Each level then closes its own window.
void NestNext(HWND window, WPARAM level) {
    char name[32];
    NestName((int)level, name);
    // Drops anything caught earlier, so the count taken below belongs to the refused run alone.
    if ((int)level == kNestDepth) g_catcher->Clear();
    // Does not return until the whole run has ended, so the results are filled in from the inside
    // out: level 100 first, level 1 last.
    g_nest_results[level] = RunTestFrame(name, &g_nest_windows[level], NestOpen);
    if ((int)level == kNestDepth) {
        // Measured as soon as the refused run returns, while the 100 outer windows are still open.
        // Once the line at the end of this function runs, the table starts to empty.
        g_nest_taken_at_full = TakenSlots();
        PumpMessages(0);
        g_nest_traces_at_full = g_catcher->count;
        g_nest_registered_101 = ClassRegistered(name);
    }
    // Closes the window that received the message, which is one level further out than the run
    // just finished. Its quit code then goes to the caller that waits for that window's run.
    DestroyWindow(window);
}

TEST_F(RunFrameTest, HundredRunningFramesFillTheTable) {
    memset(g_nest_windows, 0, sizeof g_nest_windows);
    // Sets each result to 0x55555555, which is neither 3 nor an error the test expects, so a level
    // that never ran would stand out.
    memset(g_nest_results, 0x55, sizeof g_nest_results);
    g_nest_opened = 0;
    g_catcher = &catcher;
    g_app_hook = NestNext;
    g_quit_code = 3;
    char name[32];
    NestName(0, name);
    EXPECT_EQ(RunTestFrame(name, &g_nest_windows[0], NestOpen), 3);
    // Level 100 never opened a window, so the counter stops at 100, the number it posted last.
    EXPECT_EQ(g_nest_opened, kNestDepth);
    EXPECT_EQ(g_nest_taken_at_full, kNestDepth);
    EXPECT_EQ(g_nest_results[kNestDepth], FRAME_ERR_FULL);
    EXPECT_EQ(g_nest_traces_at_full, 0) << "a full table is not traced";
    EXPECT_EQ(g_nest_registered_101, 0);
    EXPECT_EQ(g_nest_windows[kNestDepth], nullptr);
    // Level 0 is left out because its result is checked directly where the outermost run returns.
    for (int level = 1; level < kNestDepth; ++level) EXPECT_EQ(g_nest_results[level], 3) << level;
    EXPECT_EQ(TakenSlots(), 0);
    EXPECT_EQ(g_current_frame, nullptr);
}

// ---- placement ---------------------------------------------------------------------------------

struct PlacementCase {
    // The first line is the frame record, the second what ComputePlacement is told about the
    // parent and the screen. If result is not 0 the expected placement is not looked at.
    int32_t mode, x, y, width, height;
    int32_t offset_x, offset_y, screen_cx, screen_cy;
    int32_t result;
    FramePlacement expected;
};

// Mode 4 takes half the size from half the screen. A height of 115 on 768 gives 384 - 57 = 327; a
// width of -151 gives 512 + 75 = 587; a width of 2000 gives 512 - 1000 = -488, so a large window
// may start off the screen. With INT32_MIN on a screen of INT32_MAX the sum is 1073741823 +
// 1073741824, exactly INT32_MAX. In mode 0, INT32_MAX - 5 + 100 passes the end and stops at
// INT32_MAX.
const PlacementCase kPlacements[] = {
    // mode 0: parent offsets added; 0 offsets without a parent
    {0, 5, 6, 150, 115, 100, 200, 1024, 768, 0, {105, 206, 150, 115, SW_SHOW}},
    {0, 5, 6, 150, 115, 0, 0, 1024, 768, 0, {5, 6, 150, 115, SW_SHOW}},
    {0, -5, -6, 150, 115, 100, 200, 1024, 768, 0, {95, 194, 150, 115, SW_SHOW}},
    // mode 1: the record's own position, offsets ignored
    {1, 5, 6, 150, 115, 100, 200, 1024, 768, 0, {5, 6, 150, 115, SW_SHOW}},
    // mode 2: all left to the system
    {2, 5, 6, 150, 115, 100, 200, 1024, 768, 0,
     {CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, SW_SHOW}},
    // mode 3: maximised, the record's rectangle kept for restoring
    {3, 5, 6, 150, 115, 100, 200, 1024, 768, 0, {5, 6, 150, 115, SW_SHOWMAXIMIZED}},
    // mode 4: each half truncated toward zero on its own: 512 - 75 = 437
    {4, 5, 6, 151, 115, 100, 200, 1024, 768, 0, {437, 327, 151, 115, SW_SHOW}},
    {4, 0, 0, 151, 115, 0, 0, 1023, 767, 0, {436, 326, 151, 115, SW_SHOW}},
    {4, 0, 0, -151, -115, 0, 0, 1024, 768, 0, {587, 441, -151, -115, SW_SHOW}},
    {4, 0, 0, 2000, 1000, 0, 0, 1024, 768, 0, {-488, -116, 2000, 1000, SW_SHOW}},
    // offsets and positions at the ends of the 32-bit range: clamped, never wrapped
    {0, INT32_MAX - 5, INT32_MIN + 5, 150, 115, 100, -200, 1024, 768, 0,
     {INT32_MAX, INT32_MIN, 150, 115, SW_SHOW}},
    {4, 0, 0, INT32_MIN, INT32_MIN, 0, 0, INT32_MAX, INT32_MAX, 0,
     {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN, SW_SHOW}},
    // outside 0 to 4: refused
    {5, 0, 0, 150, 115, 0, 0, 1024, 768, FRAME_ERR_FAILED, {}},
    {-1, 0, 0, 150, 115, 0, 0, 1024, 768, FRAME_ERR_FAILED, {}},
};

TEST(Placement, ComputeTable) {
    for (const PlacementCase& c : kPlacements) {
        // The width is named as well because several rows share a mode.
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " width " << c.width);
        Element frame = {};
        frame.type = EL_FRAME;
        frame.state = c.mode;
        frame.x = c.x;
        frame.y = c.y;
        frame.width = c.width;
        frame.height = c.height;
        PlacementInputs inputs = {c.offset_x, c.offset_y, c.screen_cx, c.screen_cy};
        FramePlacement out = {};
        ASSERT_EQ(ComputePlacement(&frame, &inputs, &out), c.result);
        // A refused placement has no output to compare.
        if (c.result) continue;
        EXPECT_EQ(out.left, c.expected.left);
        EXPECT_EQ(out.top, c.expected.top);
        EXPECT_EQ(out.width, c.expected.width);
        EXPECT_EQ(out.height, c.expected.height);
        EXPECT_EQ(out.show_command, c.expected.show_command);
    }
}

struct WindowSeen {
    RECT rect;
    RECT normal;
    int zoomed, visible;
} g_window_seen;

void SeeWindowAndClose() {
    HWND window = g_current_frame;
    GetWindowRect(window, &g_window_seen.rect);
    WINDOWPLACEMENT wp = {};
    // GetWindowPlacement requires the structure's length to be set before the call.
    wp.length = sizeof wp;
    GetWindowPlacement(window, &wp);
    // For a window like this rcNormalPosition counts from the corner of the work area, not of the
    // screen. The two agree as long as no taskbar or other docked bar takes up the top or left
    // edge.
    g_window_seen.normal = wp.rcNormalPosition;
    g_window_seen.zoomed = IsZoomed(window);
    g_window_seen.visible = IsWindowVisible(window);
    DestroyWindow(window);
}

TEST_F(RunFrameTest, WindowsArePlacedByMode) {
    const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    struct RealCase {
        int32_t mode, x, y, width, height;
        RECT expected;  // as left, top, right, bottom; mode 3: its restore rectangle
    };
    // Without a parent, mode 0 adds offsets of 0, so x = 40 and width = 150 give a right edge of
    // 190. Mode 4 repeats the truncated halves of the placement table, 151 / 2 = 75 and 115 / 2 =
    // 57, on the real screen size.
    const RealCase cases[] = {
        {0, 40, 30, 150, 115, {40, 30, 190, 145}},
        {1, 60, 70, 200, 120, {60, 70, 260, 190}},
        {3, 20, 25, 150, 115, {20, 25, 170, 140}},
        {4, 0, 0, 151, 115, {cx / 2 - 75, cy / 2 - 57, cx / 2 - 75 + 151, cy / 2 - 57 + 115}},
    };
    for (const RealCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        g_list[0].state = c.mode;
        g_list[0].x = c.x;
        g_list[0].y = c.y;
        g_list[0].width = c.width;
        g_list[0].height = c.height;
        // Zeroed in each round, so a callback that did not run shows up as an invisible window and
        // not as the previous round's result.
        g_window_seen = {};
        HWND handle = nullptr;
        // One class name serves all the rounds, which works because each run unregisters its class
        // before it returns.
        ASSERT_EQ(RunTestFrame("RtPlaced", &handle, SeeWindowAndClose), 0);
        EXPECT_TRUE(g_window_seen.visible);
        EXPECT_EQ(g_window_seen.zoomed, c.mode == 3);
        // A maximised window's outer rectangle says nothing about the record, so for mode 3 the
        // rectangle kept for restoring is compared.
        const RECT& got = c.mode == 3 ? g_window_seen.normal : g_window_seen.rect;
        EXPECT_EQ(got.left, c.expected.left);
        EXPECT_EQ(got.top, c.expected.top);
        EXPECT_EQ(got.right, c.expected.right);
        EXPECT_EQ(got.bottom, c.expected.bottom);
    }
    // mode 2: the system's choice, shown normally
    g_list[0].state = 2;
    g_window_seen = {};
    HWND handle = nullptr;
    ASSERT_EQ(RunTestFrame("RtPlaced", &handle, SeeWindowAndClose), 0);
    EXPECT_TRUE(g_window_seen.visible);
    EXPECT_FALSE(g_window_seen.zoomed);
    // Position and size are the system's choice in mode 2, so the test asks no more than that the
    // window has a width.
    EXPECT_GT(g_window_seen.rect.right, g_window_seen.rect.left);
}

// ---- nesting -----------------------------------------------------------------------------------

struct NestSeen {
    // Gathered partly inside the inner run and partly after it has returned to the outer window's
    // callback, then checked when both windows are gone.
    HWND outer, inner;
    HWND inner_current;
    RECT outer_rect, inner_rect;
    LONG inner_style;
    int32_t inner_code;
    HWND current_after, focus_after;
    int outer_focus_element_after;
} g_nest;

void SeeInner() {
    g_nest.inner = g_current_frame;
    g_nest.inner_current = g_current_frame;
    GetWindowRect(g_nest.inner, &g_nest.inner_rect);
    g_nest.inner_style = GetWindowLongA(g_nest.inner, GWL_STYLE);
    DestroyWindow(g_nest.inner);
}

void RunInnerFromOuter() {
    g_nest.outer = g_current_frame;
    // A mark on the outer window's slot. The inner run takes and frees a slot of its own and must
    // leave this value as it is.
    g_window_table[FindWindowSlot(g_nest.outer)].focus_element = 1;
    GetWindowRect(g_nest.outer, &g_nest.outer_rect);
    // The inner run gets its own records, because g_list is in use by the outer window for as long
    // as that runs.
    Element inner[2] = {g_list[0], g_list[1]};
    inner[0].state = 0;
    inner[0].x = 7;
    inner[0].y = 9;
    HWND handle = nullptr;
    // The inner window needs a code other than the outer one's, to show that each run returns its
    // own. It goes back to 0 before the outer window is destroyed.
    g_quit_code = 11;
    g_nest.inner_code = RunTestFrame("RtInner", &handle, SeeInner, g_nest.outer, inner);
    // Read before the outer window closes, as its own end changes the current frame and the focus
    // again.
    g_nest.current_after = g_current_frame;
    g_nest.focus_after = GetFocus();
    g_nest.outer_focus_element_after = g_window_table[FindWindowSlot(g_nest.outer)].focus_element;
    g_quit_code = 0;
    DestroyWindow(g_nest.outer);
}

TEST_F(RunFrameTest, NestedRunSitsOnItsParentAndGivesBackCurrentFrameAndFocus) {
    g_nest = {};
    HWND handle = nullptr;
    ASSERT_EQ(RunTestFrame("RtOuter", &handle, RunInnerFromOuter), 0);
    ASSERT_NE(g_nest.inner, nullptr);
    EXPECT_NE(g_nest.inner, g_nest.outer);
    EXPECT_EQ(g_nest.inner_code, 11);
    EXPECT_EQ(g_nest.inner_current, g_nest.inner);
    // mode 0 with a parent: parent corner + sizing frame / caption + menu + x, y
    EXPECT_EQ(g_nest.inner_rect.left, g_nest.outer_rect.left + GetSystemMetrics(SM_CXFRAME) + 7);
    EXPECT_EQ(g_nest.inner_rect.top, g_nest.outer_rect.top + GetSystemMetrics(SM_CYCAPTION) +
                                         GetSystemMetrics(SM_CYMENU) + 9);
    EXPECT_EQ(g_nest.inner_rect.right - g_nest.inner_rect.left, 150);
    // The mask covers caption, system menu, sizing border and the two size boxes, so equality with
    // WS_CAPTION rules out the other four at once.
    EXPECT_EQ((DWORD)g_nest.inner_style & WS_OVERLAPPEDWINDOW, (DWORD)WS_CAPTION)
        << "an owned frame has a caption but no sizing border or system menu";
    EXPECT_EQ(g_nest.current_after, g_nest.outer);
    EXPECT_EQ(g_nest.focus_after, g_nest.outer);
    EXPECT_EQ(g_nest.outer_focus_element_after, 1) << "the inner run leaves the outer slot";
}

// ---- slot safety ---------------------------------------------------------------------------------

// A window whose slot was lost, while slot 0 belongs to another window: the run
// must end without freeing that other window's slot.
HWND g_other_window = nullptr;

void LoseOwnSlot() {
    HWND self = g_current_frame;
    int32_t slot = FindWindowSlot(self);
    // The slot must be freed before slot 0 is handed over: in a fresh table the run's own slot is
    // slot 0, and the reverse order would wipe the other window's entry. From here on
    // FindWindowSlot answers 0 for this window, which is now the slot of somebody else.
    g_window_table[slot].hwnd = FREE_SLOT_HWND;
    g_window_table[0].hwnd = g_other_window;
    g_window_table[0].focus_element = 5;
    DestroyWindow(self);
}

// The caller's variable is rewritten while the window runs: the run still frees
// its own slot and only that.
HWND g_variable = nullptr;

// Puts the other window both in slot 1 and in the caller's variable. A run that looked up its slot
// through the variable at the end would find slot 1 and free that instead of its own.
void RewriteVariable() {
    g_window_table[1].hwnd = g_other_window;
    g_window_table[1].focus_element = 4;
    g_variable = g_other_window;
    DestroyWindow(g_current_frame);
}

TEST_F(RunFrameTest, ARunFreesOnlyItsOwnSlot) {
    // A real window that never runs as a frame. It stays hidden, as its handle is all that the two
    // runs need.
    g_other_window = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                   Instance(), nullptr);
    ASSERT_NE(g_other_window, nullptr);
    HWND handle = nullptr;
    ASSERT_EQ(RunTestFrame("RtLostSlot", &handle, LoseOwnSlot), 0);
    EXPECT_EQ(g_window_table[0].hwnd, g_other_window);
    EXPECT_EQ(g_window_table[0].focus_element, 5);
    EXPECT_EQ(TakenSlots(), 1);

    // Slot 0 still names the other window. A startup on its own would keep the table, so the
    // toolkit is shut down first to make the second run begin with free slots.
    ToolkitShutdown();
    ToolkitStartup();
    g_variable = nullptr;
    ASSERT_EQ(RunTestFrame("RtRewritten", &g_variable, RewriteVariable), 0);
    EXPECT_EQ(g_window_table[0].hwnd, FREE_SLOT_HWND) << "its own slot is freed";
    EXPECT_EQ(g_window_table[1].hwnd, g_other_window);
    EXPECT_EQ(g_window_table[1].focus_element, 4);
    // The run clears the variable although it no longer held the run's own window.
    EXPECT_EQ(g_variable, nullptr);
    DestroyWindow(g_other_window);
}

// A window without a slot has no focus element to change: slot 0, which belongs to
// another window, and that other window's picture are left alone.
TEST_F(RunFrameTest, SetFocusElementOnAWindowWithoutASlotChangesNothing) {
    // The two windows lie side by side, 0 to 60 and 70 to 130 across, so neither covers the other
    // and causes repaints of its own.
    HWND other = CreateWindowA("STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 60, 60, nullptr,
                               nullptr, Instance(), nullptr);
    HWND unslotted = CreateWindowA("STATIC", "", WS_POPUP | WS_VISIBLE, 70, 0, 60, 60, nullptr,
                                   nullptr, Instance(), nullptr);
    ASSERT_TRUE(other && unslotted);
    // Paints what is due from creation, so an update region found later can only come from
    // SetFocusElement.
    UpdateWindow(other);
    UpdateWindow(unslotted);
    g_window_table[0].hwnd = other;
    g_window_table[0].focus_element = 1;
    Element list[4] = {Make(EL_FRAME, 1, 0, 0, 60, 60), Make(EL_LABEL, 1, 5, 5, 20, 10),
                       Make(EL_LABEL, 1, 5, 25, 20, 10), Make(EL_END, 0, 0, 0, 0, 0)};
    // Asks for element 2 while slot 0 says 1. FindWindowSlot answers 0 for a window without a
    // slot, so code that took that answer at its word would change the 1 to a 2.
    SetFocusElement(unslotted, list, 2);
    EXPECT_EQ(g_window_table[0].hwnd, other);
    EXPECT_EQ(g_window_table[0].focus_element, 1) << "slot 0 is not the unslotted window's";
    EXPECT_EQ(TakenSlots(), 1);
    // With a null rectangle the call just tells whether there is anything to repaint.
    EXPECT_FALSE(GetUpdateRect(unslotted, nullptr, FALSE)) << "no focus moved, nothing to repaint";
    // Taking the focus away, element 0, must leave the other window's slot alone too.
    SetFocusElement(unslotted, list, 0);
    EXPECT_EQ(g_window_table[0].focus_element, 1);
    // Given back before the windows go, so the table names no destroyed window when TearDown shuts
    // the toolkit down.
    g_window_table[0].hwnd = FREE_SLOT_HWND;
    g_window_table[0].focus_element = 0;
    DestroyWindow(unslotted);
    DestroyWindow(other);
}

TEST_F(RunFrameTest, FindWindowSlotGivesTheFirstMatchOrZero) {
    // Made-up handles will do, because the search compares values and does not use them as
    // windows.
    HWND a = (HWND)0xA0, b = (HWND)0xB0;
    g_window_table[4].hwnd = a;
    g_window_table[7].hwnd = b;
    // The same handle as in slot 7, to show that the lower index wins.
    g_window_table[9].hwnd = b;
    g_window_table[WINDOW_SLOT_COUNT - 1].hwnd = (HWND)0xC0;
    EXPECT_EQ(FindWindowSlot(a), 4);
    EXPECT_EQ(FindWindowSlot(b), 7);
    EXPECT_EQ(FindWindowSlot((HWND)0xC0), WINDOW_SLOT_COUNT - 1);
    EXPECT_EQ(FindWindowSlot((HWND)0xD0), 0) << "no match answers 0";
    // Slot 0 is free here, so it is itself the first match for the free mark.
    EXPECT_EQ(FindWindowSlot(FREE_SLOT_HWND), 0);
    // Removes the made-up handles before TearDown gets to the toolkit's shutdown.
    for (WindowSlot& slot : g_window_table) slot.hwnd = FREE_SLOT_HWND;
}

// ---- start-up, shut-down and the system colour change ------------------------------------------

TEST_F(RunFrameTest, OnlyAFirstStartupFreesTheTable) {
    g_window_table[3].hwnd = (HWND)0x3333;
    g_window_table[3].focus_element = 2;
    ToolkitStartup();  // already started: a colour change
    EXPECT_EQ(g_window_table[3].hwnd, (HWND)0x3333);
    EXPECT_EQ(g_window_table[3].focus_element, 2);
    g_window_table[3].hwnd = FREE_SLOT_HWND;  // no class brush for a made-up window
    // Left in the table across the shutdown on purpose: it is what the next startup has to wipe.
    g_window_table[4].hwnd = (HWND)0x4444;
    ToolkitShutdown();
    ToolkitStartup();  // started again: a fresh table
    EXPECT_EQ(g_window_table[4].hwnd, FREE_SLOT_HWND);
    EXPECT_EQ(g_window_table[4].focus_element, 0);
    EXPECT_EQ(TakenSlots(), 0);
}

// The slot holding window, -1 for none (FindWindowSlot cannot say "none").
int32_t SlotHolding(HWND window) {
    for (int32_t i = 0; i < WINDOW_SLOT_COUNT; ++i)
        if (g_window_table[i].hwnd == window) return i;
    return -1;
}

struct ColourSeen {
    HWND window;
    int32_t slot_before, slot_after;
    // -1 if the window lost its slot, as reading slot 0 instead could pass off another window's
    // value as its own.
    int32_t focus_after;
    HBRUSH brush_before, brush_after;
    COLORREF face_after, face_before;
    COLORREF pixel_before, pixel_after;
    // Counts the successful reads of ClientPixel, so a failed read cannot be taken for a colour.
    int pixel_read;
} g_colour;

COLORREF ClientPixel(HWND window) {
    // Invalidating with erase and then updating makes the window repaint before the pixel is read:
    // UpdateWindow sends WM_PAINT directly, and BeginPaint erases with the class brush as it is at
    // that moment.
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    DibCanvas canvas;
    // On failure the answer is 0xFFFFFFFF, which no real result can equal, since the line below
    // clears the top byte.
    if (!ReadWindowClient(window, 10, 10, 1, 1, &canvas)) return 0xFFFFFFFF;
    COLORREF colour = canvas.Pixel(0, 0) & 0x00FFFFFF;
    DestroyDibCanvas(&canvas);
    ++g_colour.pixel_read;
    return colour;
}

// The face colour changes while a frame runs with a focus element.
void ChangeFaceColour() {
    HWND window = g_current_frame;
    g_colour.window = window;
    g_colour.slot_before = FindWindowSlot(window);
    // A focus element other than 0, so that a slot wiped by the colour change would be noticed.
    g_window_table[g_colour.slot_before].focus_element = 1;
    g_colour.brush_before = (HBRUSH)GetClassLongPtrA(window, GCLP_HBRBACKGROUND);
    g_colour.face_before = GetSysColor(COLOR_BTNFACE);
    g_colour.pixel_before = ClientPixel(window);
    INT index = COLOR_BTNFACE;
    // Picks a colour that differs from the present one: if the face is already the first choice,
    // the second is used. Otherwise the change might change nothing and the test would prove
    // nothing.
    COLORREF changed = g_colour.face_before == RGB(0x20, 0x90, 0x40) ? RGB(0x30, 0x80, 0x50)
                                                                    : RGB(0x20, 0x90, 0x40);
    // Changes the colour for the whole desktop, not just this process, so the old value has to be
    // put back before the callback ends.
    SetSysColors(1, &index, &changed);
    ToolkitStartup();  // what the pre-handler does on WM_SYSCOLORCHANGE
    g_colour.face_after = GetSysColor(COLOR_BTNFACE);
    // SlotHolding and not FindWindowSlot, whose 0 could mean either slot 0 or no slot.
    g_colour.slot_after = SlotHolding(window);
    g_colour.focus_after = g_colour.slot_after >= 0 ? g_window_table[g_colour.slot_after].focus_element : -1;
    g_colour.brush_after = (HBRUSH)GetClassLongPtrA(window, GCLP_HBRBACKGROUND);
    g_colour.pixel_after = ClientPixel(window);
    SetSysColors(1, &index, &g_colour.face_before);
    // Brings the toolkit back in line with the restored colour while the window still runs.
    ToolkitStartup();
    DestroyWindow(window);
}

TEST_F(RunFrameTest, AColourChangeKeepsRunningWindowsAndTheirBackgroundFollows) {
    g_colour = {};
    HWND handle = nullptr;
    ASSERT_EQ(RunTestFrame("RtColour", &handle, ChangeFaceColour), 0);
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), g_colour.face_before) << "colours restored";
    // An ASSERT, as the checks below mean nothing if the system colour stayed the same.
    ASSERT_NE(g_colour.face_after, g_colour.face_before) << "SetSysColors took no effect";
    // the window keeps its slot and its focus element
    EXPECT_EQ(g_colour.slot_after, g_colour.slot_before);
    EXPECT_EQ(g_colour.focus_after, 1);
    // the class names the system colour, whose system brush follows the change
    HBRUSH face_index = (HBRUSH)(intptr_t)(COLOR_BTNFACE + 1);
    EXPECT_EQ(g_colour.brush_before, face_index);
    EXPECT_EQ(g_colour.brush_after, face_index);
    // and the window's background is erased in the new colour
    ASSERT_EQ(g_colour.pixel_read, 2);
    EXPECT_EQ(g_colour.pixel_before, g_colour.face_before);
    EXPECT_EQ(g_colour.pixel_after, g_colour.face_after);
}

// ---- class background brushes ----------------------------------------------------------------

// The system deletes a class's background brush when the class is unregistered:
// none of the cache's objects may be such a brush.
struct BrushSeen {
    HBRUSH cached;          // the cache's brush of the frames' background colour
    DWORD type_after_inner;  // its object type once a nested run in that colour ended
    COLORREF erased;        // the outer window's erase after the nested run
    COLORREF filled;        // a FillSysColor in that colour after it
} g_brush;

void QuitAtOnce() { DestroyWindow(g_current_frame); }

// Black everywhere, so an erase that paints nothing shows.
void Blacken(HWND window) {
    // The black is drawn straight onto the window, outside WM_PAINT, and stays until the next
    // erase. The brush is a stock object and needs no deleting.
    HDC dc = GetDC(window);
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, (HBRUSH)GetStockObject(BLACK_BRUSH));
    ReleaseDC(window, dc);
}

COLORREF FillSysColorPixel(HWND window, int32_t colour) {
    DibCanvas canvas;
    // The canvas starts in an unlikely colour, so a fill that paints nothing gives RGB(1, 2, 3)
    // and not the colour being tested.
    if (!CreateDibCanvas(&canvas, 4, 4, RGB(1, 2, 3))) return 0xFFFFFFFF;
    BeginPaintSession(window, canvas.dc);
    FillSysColor(0, 0, 3, 3, colour);
    EndPaintSession();
    COLORREF pixel = canvas.Pixel(1, 1) & 0x00FFFFFF;
    // Puts a stock font into the DC, so that no font left over from the paint session is still
    // selected when the canvas is destroyed.
    SelectObject(canvas.dc, GetStockObject(SYSTEM_FONT));
    DestroyDibCanvas(&canvas);
    return pixel;
}

void RunInnerInTheSameColour() {
    HWND outer = g_current_frame;
    Element inner[2] = {g_list[0], g_list[1]};
    HWND handle = nullptr;
    RunTestFrame("RtBrushInner", &handle, QuitAtOnce, outer, inner);
    // Read right after the inner run has unregistered its class, the moment at which Windows would
    // have deleted a brush owned by that class. GetObjectType answers 0 for a handle that is no
    // longer valid.
    g_brush.type_after_inner = GetObjectType(g_brush.cached);
    // Must come before ClientPixel: the window already shows its colour, so without the black an
    // erase that did nothing would still read as correct.
    Blacken(outer);
    g_brush.erased = ClientPixel(outer);
    g_brush.filled = FillSysColorPixel(outer, COLOR_BTNFACE);
    DestroyWindow(outer);
}

TEST_F(RunFrameTest, CachedObjectsOutliveEveryRunAndDieOnceAtShutdown) {
    g_brush = {};
    // Fetched before the first run, so the same handle can be followed through all of them up to
    // the shutdown.
    g_brush.cached = GetSolidBrush(COLOR_BTNFACE);
    // Repeated, since a brush lost at the end of one run would only be missed by what comes after
    // it.
    for (int run = 0; run < 3; ++run) {
        HWND handle = nullptr;
        ASSERT_EQ(RunTestFrame("RtBrushRun", &handle, QuitAtOnce), 0);
        EXPECT_EQ(GetObjectType(g_brush.cached), (DWORD)OBJ_BRUSH) << "after run " << run;
    }
    HWND handle = nullptr;
    ASSERT_EQ(RunTestFrame("RtBrushOuter", &handle, RunInnerInTheSameColour), 0);
    EXPECT_EQ(g_brush.type_after_inner, (DWORD)OBJ_BRUSH) << "after a nested run";
    EXPECT_EQ(g_brush.erased, GetSysColor(COLOR_BTNFACE)) << "the outer window erases in its colour";
    EXPECT_EQ(g_brush.filled, GetSysColor(COLOR_BTNFACE)) << "fills in that colour still paint";
    // The cache must still hand out the same handle; a new brush would mean the first had been
    // dropped along the way.
    EXPECT_EQ(GetSolidBrush(COLOR_BTNFACE), g_brush.cached);
    EXPECT_EQ(GetObjectType(g_brush.cached), (DWORD)OBJ_BRUSH) << "alive until the shutdown";
    ToolkitShutdown();
    EXPECT_EQ(GetObjectType(g_brush.cached), 0u) << "deleted by the shutdown";
    // Started again because TearDown ends with a shutdown of its own.
    ToolkitStartup();
}

}  // namespace
