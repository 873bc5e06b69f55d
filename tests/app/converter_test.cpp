// The converter window procedure on real windows: the entry table replayed as
// messages, the caret, repaint areas, resources per keystroke, focus,
// activation and traces, painting, and one whole run through RunFrame.
#include <stdio.h>
#include <string.h>

#include "app/converter.h"
#include "app/entry.h"
#include "app_cases.h"
#include "app_window.h"
#include "toolkit/runtime/runtime.h"

namespace {

// Fixture for the tests that need the converter window open. It builds on the base class's
// `window` and adds an optional second top-level window. A test that opens the second one need not
// close it, because TearDown destroys it before the base class cleans up. Clearing
// g_foreign_foreground keeps a handle noted by one test from being taken as the previous window in
// the next.
class ConverterWindow : public ConverterWindowTest {
protected:
    void TearDown() override {
        if (other) DestroyWindow(other);
        ConverterWindowTest::TearDown();
        g_foreign_foreground = nullptr;
    }
    // Another top-level window of this thread.
    HWND OpenOther() {
        // Created visible and without a parent, so it can take activation and focus from the
        // converter. The handle goes into the member because TearDown relies on it.
        other = CreateWindowA("STATIC", "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 300, 120,
                              80, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        return other;
    }
    // Fails the test when the caret belongs to a window other than the converter, so callers only
    // have to compare the rectangle. The -1 start values match no rectangle expected here.
    RECT Caret() {
        HWND caret_window = nullptr;
        RECT r = {-1, -1, -1, -1};
        EXPECT_TRUE(ThreadCaret(GetCurrentThreadId(), &caret_window, &r));
        EXPECT_EQ(caret_window, window);
        return r;
    }
    HWND other = nullptr;
};

void ExpectRect(const RECT& r, int left, int top, int right, int bottom) {
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.top, top);
    EXPECT_EQ(r.right, right);
    EXPECT_EQ(r.bottom, bottom);
}

// Shared buffer for the trace line a test looks for. The longest, "focus " with two eight-digit
// handles, a colon and a newline, takes 24 characters plus the NUL.
char g_expected_trace[64];

}  // namespace

// ---- the entry line through the window procedure ----------------------------------------------

TEST_F(ConverterWindow, ReplaysTheEntryTableAsMessages) {
    UserDecimalScope format;
    for (const EntryCase& c : kEntryCases) {
        SCOPED_TRACE(testing::Message() << "keys \"" << c.keys << "\" separator " << c.separator);
        if (c.separator != g_decimal_separator) {
            ASSERT_TRUE(format.Set(SdecimalOf(c.separator), window));
        }
        TypeKeys(window, "H");
        if (!g_insert_mode) TypeKeys(window, "I");
        TypeKeys(window, c.keys);
        EXPECT_STREQ(g_entry_text, c.text);
        EXPECT_EQ(g_caret_index, c.caret);
        EXPECT_EQ(g_insert_mode, c.insert_mode);
        EXPECT_STREQ(g_converter_elements[CONVERTER_MM_RESULT].text, c.mm);
        EXPECT_STREQ(g_converter_elements[CONVERTER_INCH_RESULT].text, c.inch);
        POINT caret;
        ASSERT_TRUE(GetCaretPos(&caret));
        EXPECT_EQ(caret.x, 4 + 8 * c.caret);
    }
}

// The steps build on each other. The digit moves the caret from index 0 to 1, so x goes from 4 to
// 12, and "<" takes it back. Switching the mode changes the shape without changing the index.
TEST_F(ConverterWindow, CaretRowsForBothShapesCreatedAndMoved) {
    ExpectRect(Caret(), 4, 24, 12, 27);  // bar, as created on the focus
    TypeKeys(window, "1");
    ExpectRect(Caret(), 12, 25, 20, 28);  // one row lower after a move
    TypeKeys(window, "I");
    ExpectRect(Caret(), 12, 11, 20, 27);  // block over the cell, at once
    TypeKeys(window, "<");
    ExpectRect(Caret(), 4, 11, 12, 27);
    TypeKeys(window, "I");
    ExpectRect(Caret(), 4, 24, 12, 27);  // bar again, as created
}

// The caret inverts its pixels: shown minus hidden is exactly its rectangle.
TEST_F(ConverterWindow, CaretPixelsAreTheBarOrTheBlock) {
    TypeKeys(window, "12");
    UpdateWindow(window);
    // Two characters put the caret at x = 20. The first step sends no key and looks at the bar as
    // moved by typing; the second switches to the block at the same index.
    const struct {
        const char* keys;
        RECT rect;
    } steps[] = {{"", {20, 25, 28, 28}}, {"I", {20, 11, 28, 27}}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.keys);
        TypeKeys(window, step.keys);
        UpdateWindow(window);
        // HideCaret calls add up, so each needs its ShowCaret; otherwise the caret would stay
        // hidden for the next step.
        HideCaret(window);
        DibCanvas hidden, shown;
        ASSERT_TRUE(ReadWindowClient(window, 0, 0, 140, 40, &hidden));
        ShowCaret(window);
        ASSERT_TRUE(ReadWindowClient(window, 0, 0, 140, 40, &shown));
        int outside = 0, inside = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 140; ++x) {
                bool in = x >= step.rect.left && x < step.rect.right && y >= step.rect.top &&
                          y < step.rect.bottom;
                bool differs = hidden.Pixel(x, y) != shown.Pixel(x, y);
                if (in) inside += differs;
                else outside += differs;
            }
        const RECT& r = step.rect;
        // Every pixel of the rectangle must differ, not just some: 8 * 3 = 24 for the bar and 8 *
        // 16 = 128 for the block.
        EXPECT_EQ(inside, (r.right - r.left) * (r.bottom - r.top));
        EXPECT_EQ(outside, 0);
        DestroyDibCanvas(&hidden);
        DestroyDibCanvas(&shown);
    }
}

// ---- repaints and resources -------------------------------------------------------------------

TEST_F(ConverterWindow, KeystrokesRepaintOnlyWhatTheyChanged) {
    HRGN edited = CreateRectRgn(0, 5, 141, 31);  // the panel and its extra column and row
    // The two result labels, each also one column and one row larger than its area. Neighbouring
    // rectangles overlap by a row, which the union absorbs. One region object serves for both
    // labels.
    HRGN label = CreateRectRgn(5, 30, 106, 56);
    CombineRgn(edited, edited, label, RGN_OR);
    SetRectRgn(label, 5, 55, 106, 81);
    CombineRgn(edited, edited, label, RGN_OR);
    // The cases run in order on one line, so each depends on those before it. The first "-" goes
    // into an empty line and repaints; the second is refused and must leave the window valid.
    // Caret moves and mode switches repaint nothing either.
    const struct {
        const char* keys;
        bool repaints;
    } cases[] = {{"7", true}, {"<", false}, {">", false}, {"I", false}, {"I", false},
                 {"D", true}, {"B", true}, {"a", false}, {"-", true}, {"-", false},
                 {"H", true}, {"E", false}};
    // GetUpdateRgn copies into an existing region, so an empty one is made beforehand and reused
    // for each case.
    HRGN update = CreateRectRgn(0, 0, 0, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        // Drops whatever the previous case left to repaint, so the region read below comes from
        // this case's key alone.
        ValidateRect(window, nullptr);
        TypeKeys(window, c.keys);
        int kind = GetUpdateRgn(window, update, FALSE);
        // EqualRgn compares the exact shape, so repainting too much fails just as repainting too
        // little does.
        if (c.repaints) EXPECT_TRUE(EqualRgn(update, edited));
        else EXPECT_EQ(kind, NULLREGION);
    }
    DeleteObject(update);
    DeleteObject(label);
    DeleteObject(edited);
}

TEST_F(ConverterWindow, TypingCreatesNoGdiObjectsAndNoHeapBlocks) {
    const char* round = "12.5<<I9I>-D.B34H";
    // The round can be repeated because it ends as it began: "I" occurs twice, which restores
    // insert mode, and "H" empties the line. In between, "9" typed in overwrite mode at index 2
    // replaces the point and turns 12.5 into 1295.
    TypeKeys(window, round);  // first use of every path
    UpdateWindow(window);
    // Both baselines are taken after the warm-up round, so anything set up once on first use does
    // not count as growth.
    int32_t objects = GdiObjectsCreated();
    HeapUse before = MeasureHeaps();
    for (int i = 0; i < 30; ++i) {  // 510 keystrokes, each painted
        for (const char* k = round; *k; ++k) {
            char one[2] = {*k, 0};
            TypeKeys(window, one);
            UpdateWindow(window);
        }
    }
    HeapUse after = MeasureHeaps();
    EXPECT_GT(before.blocks, 0u);  // the walk sees the heaps at all
    EXPECT_EQ(GdiObjectsCreated(), objects);
    EXPECT_EQ(after.blocks, before.blocks);
    // The byte total catches a block that grew while the number of blocks stayed the same.
    EXPECT_EQ(after.bytes, before.bytes);
}

// ---- messages ---------------------------------------------------------------------------------

TEST(ConverterCreate, ResetsCaretAndModeKeepsTheText) {
    HWND first = OpenConverterWindow();
    ASSERT_NE(first, nullptr);
    TypeKeys(first, "12I");
    ASSERT_EQ(g_insert_mode, 0);
    CloseConverterWindow(first);
    HWND window = OpenConverterWindow();  // empties the text itself: put it back
    strcpy(g_entry_text, "12");
    // Caret and mode are set to values other than the ones creation must leave, 0 and 1, so a
    // missing reset shows.
    g_caret_index = 2;
    g_insert_mode = 0;
    HWND second = CreateWindowA(TEST_CONVERTER_CLASS, "Ruloma", WS_OVERLAPPEDWINDOW, 0, 0, 150,
                                115, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(g_insert_mode, 1);
    EXPECT_EQ(g_caret_index, 0);
    EXPECT_STREQ(g_entry_text, "12");
    // A new window counts itself as the previously active one until focus arrives from elsewhere.
    EXPECT_EQ(g_previous_active, second);
    DestroyWindow(second);
    EXPECT_EQ(CloseConverterWindow(window), 0);
}

TEST_F(ConverterWindow, DestroyPostsQuitZero) {
    EXPECT_EQ(CloseConverterWindow(window), 0);
    // The handle is dead after the close, so the fixture must not keep it for its TearDown.
    window = nullptr;
}

TEST_F(ConverterWindow, SizeIsFixedAt150By115) {
    MINMAXINFO info;
    // The filler makes untouched fields recognisable: the maximised position must come back
    // unchanged, while the three sizes must be overwritten.
    memset(&info, 0x55, sizeof info);
    POINT position = info.ptMaxPosition;
    EXPECT_EQ(SendMessageA(window, WM_GETMINMAXINFO, 0, (LPARAM)&info), 0);
    EXPECT_EQ(info.ptMaxSize.x, 150);
    EXPECT_EQ(info.ptMaxSize.y, 115);
    EXPECT_EQ(info.ptMinTrackSize.x, 150);
    EXPECT_EQ(info.ptMinTrackSize.y, 115);
    EXPECT_EQ(info.ptMaxTrackSize.x, 150);
    EXPECT_EQ(info.ptMaxTrackSize.y, 115);
    EXPECT_EQ(info.ptMaxPosition.x, position.x);
    EXPECT_EQ(info.ptMaxPosition.y, position.y);
    RECT r;
    // Maximising would normally fill the work area; the reported maximum size must hold the window
    // at 150 by 115.
    ShowWindow(window, SW_MAXIMIZE);
    GetWindowRect(window, &r);
    EXPECT_EQ(r.right - r.left, 150);
    EXPECT_EQ(r.bottom - r.top, 115);
    ShowWindow(window, SW_RESTORE);
    GetWindowRect(window, &r);
    EXPECT_EQ(r.right - r.left, 150);
    EXPECT_EQ(r.bottom - r.top, 115);
}

// Under the bed's classic frame (4-pixel borders, 19-pixel caption) the outer
// size that gives the 142 x 88 client is the 150 x 115 the window always had.
TEST(ConverterFrame, OuterSizeFollowsTheFrameForTheClientSize) {
    Element saved = g_converter_elements[CONVERTER_FRAME];
    // A width and height of 1 cannot pass for the result, so the check below proves that
    // SizeConverterFrame computed both.
    g_converter_elements[CONVERTER_FRAME].width = 1;
    g_converter_elements[CONVERTER_FRAME].height = 1;
    SizeConverterFrame();
    const Element& frame = g_converter_elements[CONVERTER_FRAME];
    EXPECT_EQ(frame.width, 150);
    EXPECT_EQ(frame.height, 115);
    EXPECT_EQ(GetSystemMetrics(SM_CXFRAME), 4);  // the classic metrics the figures assume
    // A real window with the same style confirms the sum from the other side: the outer size has
    // to yield exactly the wanted client area.
    HWND w = CreateWindowA("STATIC", "", CONVERTER_WINDOW_STYLE, 0, 0, frame.width, frame.height,
                           nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(w, nullptr);
    RECT client;
    GetClientRect(w, &client);
    EXPECT_EQ(client.right, CONVERTER_CLIENT_WIDTH);
    EXPECT_EQ(client.bottom, CONVERTER_CLIENT_HEIGHT);
    DestroyWindow(w);
    g_converter_elements[CONVERTER_FRAME] = saved;
}

// The list's elements all lie inside the client size the frame is made for.
TEST(ConverterFrame, EveryElementFitsTheClient) {
    for (int i = 1; g_converter_elements[i].type != EL_END; ++i) {
        const Element& e = g_converter_elements[i];
        SCOPED_TRACE(i);
        EXPECT_GE(e.x, 0);
        EXPECT_GE(e.y, 0);
        // x + width is one past the last column, so an element may end exactly on the client
        // width: x = 0 with width 142 still fits.
        EXPECT_LE(e.x + e.width, CONVERTER_CLIENT_WIDTH);
        EXPECT_LE(e.y + e.height, CONVERTER_CLIENT_HEIGHT);
    }
}

// The named object marks a running copy; once its holder has closed it (as the
// system does when a process ends, also by a crash) the next claim succeeds.
TEST(ConverterOneCopy, TheNamedObjectMarksARunningCopyUntilItsHolderEnds) {
    const char* name = "Local\\RulomaTest.OneCopy";
    // Starts as the opposite of the first expected answer. The expected answers then alternate
    // false, true, false, so a claim that failed to write the flag would be noticed each time.
    bool another = true;
    HANDLE first = ClaimOneCopy(name, &another);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(another);
    // The refused claim returns no handle, so closing the first one is enough to free the name for
    // the third claim.
    HANDLE second = ClaimOneCopy(name, &another);
    EXPECT_EQ(second, nullptr);
    EXPECT_TRUE(another);
    CloseHandle(first);
    HANDLE third = ClaimOneCopy(name, &another);
    EXPECT_NE(third, nullptr);
    EXPECT_FALSE(another);
    CloseHandle(third);
}

// One press of Backspace reaches a window as both WM_KEYDOWN and WM_CHAR 8. Only the key message
// may delete, or a single press would remove two characters.
TEST_F(ConverterWindow, BackspaceCharacterAloneEditsNothing) {
    TypeKeys(window, "12");
    SendMessageA(window, WM_CHAR, 8, 1);
    EXPECT_STREQ(g_entry_text, "12");
    SendMessageA(window, WM_KEYDOWN, VK_BACK, 1);
    EXPECT_STREQ(g_entry_text, "1");
}

TEST_F(ConverterWindow, KillFocusDestroysTheCaretAndFocusBringsItBack) {
    ASSERT_NE(OpenOther(), nullptr);
    SetFocus(other);
    HWND caret_window = nullptr;
    RECT r;
    // With no caret in the thread the query still succeeds and reports a null window; the
    // rectangle is not looked at.
    ASSERT_TRUE(ThreadCaret(GetCurrentThreadId(), &caret_window, &r));
    EXPECT_EQ(caret_window, nullptr);
    SetFocus(window);
    ExpectRect(Caret(), 4, 24, 12, 27);
}

// ---- focus, activation and their traces -------------------------------------------------------

TEST_F(ConverterWindow, FocusFromAWindowOfThisThreadIsHandedBackByEnterAndEscape) {
    ASSERT_NE(OpenOther(), nullptr);
    const WPARAM keys[] = {13, 27};
    for (WPARAM key : keys) {
        SCOPED_TRACE(key);
        // The other window is made active first, so that activating the converter below is a real
        // change of focus from `other`.
        SetActiveWindow(other);
        SetFocus(other);
        // The catcher has to run before the converter is activated, because the focus trace is
        // written at that moment.
        TraceCatcher catcher;
        ASSERT_TRUE(catcher.Start());
        SetActiveWindow(window);
        ASSERT_EQ(GetFocus(), window);
        EXPECT_EQ(g_previous_active, other);
        TypeKeys(window, "5");
        SendMessageA(window, WM_CHAR, key, 1);
        EXPECT_EQ(GetActiveWindow(), other);
        EXPECT_STREQ(g_entry_text, "5");
        PumpMessages(0);
        // Handles are printed as 32 bits, which is enough because Windows handles carry no more
        // significant bits even in a 64-bit process.
        snprintf(g_expected_trace, sizeof g_expected_trace, "focus %08X:%08X\n",
                 (unsigned)(uintptr_t)other, (unsigned)(uintptr_t)window);
        EXPECT_TRUE(catcher.Contains(g_expected_trace)) << g_expected_trace;
        snprintf(g_expected_trace, sizeof g_expected_trace, "%08X:%08X\n",
                 (unsigned)(uintptr_t)other, (unsigned)(uintptr_t)window);
        EXPECT_TRUE(catcher.Contains(g_expected_trace)) << g_expected_trace;
        catcher.Stop();
        // Empties the line so that the Escape round again ends with exactly "5".
        TypeKeys(window, "H");
    }
}

// With no other window remembered, the previous window is the converter itself. Enter then hands
// activation to the window that already has it, and the trace shows the same handle twice.
TEST_F(ConverterWindow, EnterBeforeAnyOtherFocusKeepsTheActivation) {
    TraceCatcher catcher;
    ASSERT_TRUE(catcher.Start());
    EXPECT_EQ(g_previous_active, window);
    SendMessageA(window, WM_CHAR, 13, 1);
    EXPECT_EQ(GetActiveWindow(), window);
    PumpMessages(0);
    snprintf(g_expected_trace, sizeof g_expected_trace, "%08X:%08X\n",
             (unsigned)(uintptr_t)window, (unsigned)(uintptr_t)window);
    EXPECT_TRUE(catcher.Contains(g_expected_trace)) << g_expected_trace;
    catcher.Stop();
}

TEST_F(ConverterWindow, FocusWithoutPreviousWindowKeepsPreviousActiveAndMakesTheCaret) {
    // Without this the caret from the fixture's own focus would satisfy the check, and the message
    // might have made none.
    DestroyCaret();
    g_foreign_foreground = nullptr;
    SendMessageA(window, WM_SETFOCUS, 0, 0);
    EXPECT_EQ(g_previous_active, window);
    ExpectRect(Caret(), 4, 24, 12, 27);
}

// Focus that comes from another program arrives with wParam 0; the window to
// hand back is then the other program's last foreground window.
TEST_F(ConverterWindow, FocusFromAnotherProgramTakesItsLastForegroundWindow) {
    ASSERT_NE(OpenOther(), nullptr);
    // With wParam 0, a noted foreign window takes precedence over the remembered one. The test
    // before this covers the same message with none noted, where the remembered window stays.
    g_foreign_foreground = other;  // as the foreground hook would have noted it
    SendMessageA(window, WM_SETFOCUS, 0, 0);
    EXPECT_EQ(g_previous_active, other);
}

TEST(ConverterActivation, ForeignForegroundRule) {
    HWND desktop = GetDesktopWindow();
    // A made-up handle that only has to differ from the desktop's. The two numbers in the calls
    // are the id of the window's owner and our own.
    HWND w = (HWND)((uintptr_t)desktop + 0x1234);
    EXPECT_TRUE(IsForeignForeground(w, 44, 12, desktop));
    EXPECT_FALSE(IsForeignForeground(w, 12, 12, desktop));       // one of ours
    EXPECT_FALSE(IsForeignForeground(nullptr, 44, 12, desktop)); // nobody
    EXPECT_FALSE(IsForeignForeground(desktop, 44, 12, desktop)); // the desktop
    EXPECT_FALSE(IsForeignForeground(w, 0, 12, desktop));        // already gone
}

// The arguments are the converter, the window losing focus, the window remembered so far and the
// last foreign foreground window. A loser other than the converter wins; with no loser the foreign
// window is next; otherwise the remembered one stays.
TEST(ConverterActivation, NextPreviousActiveRule) {
    HWND self = (HWND)(uintptr_t)0x100, mine = (HWND)(uintptr_t)0x200;
    HWND foreign = (HWND)(uintptr_t)0x300, current = (HWND)(uintptr_t)0x400;
    EXPECT_EQ(NextPreviousActive(self, mine, current, foreign), mine);
    EXPECT_EQ(NextPreviousActive(self, self, current, foreign), current);
    EXPECT_EQ(NextPreviousActive(self, nullptr, current, foreign), foreign);
    EXPECT_EQ(NextPreviousActive(self, nullptr, current, nullptr), current);
}

TEST_F(ConverterWindow, NoViewerNoTraceTexts) {
    TraceCatcher catcher;
    ASSERT_TRUE(catcher.Start());
    // Must come after Start, so that the viewer is there but the channel has no window to send to.
    g_debug_window = nullptr;  // the viewer exists but the channel never found it
    ASSERT_NE(OpenOther(), nullptr);
    SetActiveWindow(other);
    SetActiveWindow(window);
    SendMessageA(window, WM_CHAR, 27, 1);
    PumpMessages(0);
    EXPECT_EQ(catcher.count, 0);
    // No unfinished piece of a trace may be waiting either, not just no complete one.
    EXPECT_EQ(catcher.pending_length, 0);
    // This second half proves that the catcher could have received something, so the zero counts
    // above mean silence on the sending side.
    DebugConnect();  // and with the channel connected the same steps do trace
    SetActiveWindow(other);
    SetActiveWindow(window);
    PumpMessages(0);
    EXPECT_GE(catcher.count, 1);
    catcher.Stop();
}

// ---- painting -------------------------------------------------------------------------------

TEST_F(ConverterWindow, PrintClientAndScreenShowTheEntryAndBothResults) {
    TypeKeys(window, "25.4");
    UpdateWindow(window);
    RECT client;
    GetClientRect(window, &client);
    DibCanvas expected, printed, screen;
    ASSERT_TRUE(RenderReferenceConverter(&expected, client.right, client.bottom, "25.4",
                                         "645.16", "1"));
    // PRF_CLIENT alone asks for no background erase, so the canvas is filled with the button face
    // colour beforehand.
    ASSERT_TRUE(CreateDibCanvas(&printed, client.right, client.bottom, GetSysColor(COLOR_BTNFACE)));
    SendMessageA(window, WM_PRINTCLIENT, (WPARAM)printed.dc, PRF_CLIENT);
    // GDI may batch drawing calls, so they are flushed before the canvas's pixels are read
    // directly from memory.
    GdiFlush();
    // The caret inverts pixels in the entry cell, which would count as differences on the screen
    // image.
    HideCaret(window);
    ASSERT_TRUE(ReadWindowClient(window, 0, 0, client.right, client.bottom, &screen));
    ShowCaret(window);
    RECT none = {0, 0, 0, 0};
    EXPECT_EQ(CountDifferences(expected, printed, client, none), 0);
    EXPECT_EQ(CountDifferences(expected, screen, client, none), 0);
    // The reference is no blank: the texts put window-text pixels in all three.
    RECT areas[] = {{2, 7, 138, 28}, {5, 30, 105, 55}, {5, 55, 105, 80}};
    for (const RECT& a : areas) {
        int text = 0;
        for (int y = a.top; y < a.bottom; ++y)
            for (int x = a.left; x < a.right; ++x)
                text += expected.Pixel(x, y) == GetSysColor(COLOR_WINDOWTEXT);
        EXPECT_GT(text, 10) << a.left << "," << a.top;
    }
    DestroyDibCanvas(&expected);
    DestroyDibCanvas(&printed);
    DestroyDibCanvas(&screen);
}

// ---- a whole run ------------------------------------------------------------------------------

namespace {

// What the callback saw while the window existed. RunFrame returns only after the window is gone,
// so the test has to check these copies.
struct RunObservation {
    RECT rect;
    RECT client;
    char caption[32];
    LONG ex_style;
    char mm[RESULT_TEXT_BYTES];
    char inch[RESULT_TEXT_BYTES];
    HWND window;
};
RunObservation g_run;

// Handed to RunFrame as a callback and run once g_main_window is set. MakeTopmost comes first so
// that the extended style read below includes its effect.
void OpenAndLook() {
    MakeTopmost();
    HWND w = g_main_window;
    g_run.window = w;
    GetWindowRect(w, &g_run.rect);
    GetClientRect(w, &g_run.client);
    GetWindowTextA(w, g_run.caption, sizeof g_run.caption);
    g_run.ex_style = GetWindowLongA(w, GWL_EXSTYLE);
    SetFocus(w);
    TypeKeys(w, "-2");
    strcpy(g_run.mm, g_converter_elements[CONVERTER_MM_RESULT].text);
    strcpy(g_run.inch, g_converter_elements[CONVERTER_INCH_RESULT].text);
    // Posted, not sent, so the callback finishes before the message loop handles the close and the
    // run ends.
    PostMessageA(w, WM_CLOSE, 0, 0);
}

}  // namespace

TEST(ConverterRun, RunFrameOpensTheTopmostWindowAtTheCornerAndEndsWithZero) {
    ToolkitStartup();
    SizeConverterFrame();  // as WinMain does
    // Creating the window resets caret and mode but keeps the text. A leftover "12" would turn the
    // typed "-2" into "-212" and spoil both results.
    memset(g_entry_text, 0, sizeof g_entry_text);
    memset(&g_run, 0, sizeof g_run);
    int32_t result = RunFrame(CONVERTER_CLASS_NAME, &g_main_window, GetModuleHandleA(nullptr),
                              g_converter_elements, ConverterWndProc, OpenAndLook,
                              ConverterClosed, nullptr, 0, COLOR_BTNFACE, "ICON_MAIN", nullptr);
    EXPECT_EQ(result, 0);
    // RunFrame was given the address of g_main_window and must leave it null when the run is over.
    EXPECT_EQ(g_main_window, nullptr);
    EXPECT_FALSE(IsWindow(g_run.window));
    ExpectRect(g_run.rect, 0, 0, 150, 115);
    ExpectRect(g_run.client, 0, 0, CONVERTER_CLIENT_WIDTH, CONVERTER_CLIENT_HEIGHT);
    EXPECT_STREQ(g_run.caption, "Ruloma");
    EXPECT_TRUE(g_run.ex_style & WS_EX_TOPMOST);
    // The entry -2 is converted both ways: -2 * 25.4 = -50.8 millimetres and -2 / 25.4 =
    // -0.0787402 inches, shown with six significant digits.
    EXPECT_STREQ(g_run.mm, "-50.8");
    EXPECT_STREQ(g_run.inch, "-0.0787402");
    ToolkitShutdown();
}
