// The debug channel: chunk packing as a table, the exact messages DebugPrint
// posts to a window standing in for the viewer, the cut of long texts, and the
// silence while no viewer is known.
#include "testbed.h"

#include <string.h>

namespace {

// ---- chunk packing ------------------------------------------------------------------

struct PackCase {
    const char* text;
    int length;
    int position;
    int taken;
    UINT message;
    WPARAM wparam;
    LPARAM lparam;
};

const PackCase kPackCases[] = {
    // "AB\n" is one three-character chunk
    {"AB\n", 3, 0, 3, WM_USER + 2, 0x4241, 0x0A},
    {"a", 1, 0, 1, WM_USER + 0, 'a', 0},
    {"ab", 2, 0, 2, WM_USER + 1, 'a' | 'b' << 8, 0},
    {"abcd", 4, 0, 4, WM_USER + 3, 'a' | 'b' << 8, 'c' | 'd' << 8},
    {"abcde", 5, 0, 5, WM_USER + 4, 'a' | 'b' << 8, 'c' | 'd' << 8 | 'e' << 16},
    {"abcdef", 6, 0, 6, WM_USER + 5, 'a' | 'b' << 8, 'c' | 'd' << 8 | 'e' << 16 | 'f' << 24},
    // at most six characters per chunk, taken from the position on
    {"abcdefgh", 8, 0, 6, WM_USER + 5, 'a' | 'b' << 8, 'c' | 'd' << 8 | 'e' << 16 | 'f' << 24},
    {"abcdefgh", 8, 6, 2, WM_USER + 1, 'g' | 'h' << 8, 0},
    // bytes above 127 travel as unsigned values, without sign spreading
    {"\xFF\xFE\xFD\xFC\xFB\xFA", 6, 0, 6, WM_USER + 5, 0xFEFF, (LPARAM)0xFAFBFCFDu},
    {"\x80", 1, 0, 1, WM_USER + 0, 0x80, 0},
    {"a\xE9", 2, 0, 2, WM_USER + 1, 0xE961, 0},
    // nothing left
    {"abc", 3, 3, 0, 0, 0, 0},
    {"", 0, 0, 0, 0, 0, 0},
};

TEST(DebugChunks, PackTable) {
    for (const PackCase& c : kPackCases) {
        SCOPED_TRACE(testing::Message() << "text \"" << c.text << "\" at " << c.position);
        DebugChunk chunk = {};
        int taken = PackDebugChunk(c.text, c.length, c.position, &chunk);
        ASSERT_EQ(taken, c.taken);
        if (!taken) continue;
        EXPECT_EQ(chunk.message, c.message);
        EXPECT_EQ(chunk.wparam, c.wparam);
        EXPECT_EQ(chunk.lparam, c.lparam);
        // what the viewer unpacks is what was packed
        char out[DEBUG_CHUNK_MAX];
        ASSERT_EQ(UnpackDebugChunk(chunk.message, chunk.wparam, chunk.lparam, out), taken);
        EXPECT_EQ(memcmp(out, c.text + c.position, (size_t)taken), 0);
    }
}

TEST(DebugChunks, UnpackTellsEndAndForeignMessages) {
    char out[DEBUG_CHUNK_MAX];
    EXPECT_EQ(UnpackDebugChunk(WM_USER + 6, 0, 0, out), 0);
    EXPECT_EQ(UnpackDebugChunk(WM_USER + 7, 0, 0, out), -1);
    EXPECT_EQ(UnpackDebugChunk(WM_USER - 1, 0, 0, out), -1);
    EXPECT_EQ(UnpackDebugChunk(WM_PAINT, 0, 0, out), -1);
    // sign-extended words from a 32-bit sender still give the same bytes
    ASSERT_EQ(UnpackDebugChunk(WM_USER + 5, 0xFFFFFFFFFFFF8180ull, (LPARAM)(int32_t)0xFA838281u, out), 6);
    EXPECT_EQ(memcmp(out, "\x80\x81\x81\x82\x83\xFA", 6), 0);
}

// ---- what DebugPrint posts ----------------------------------------------------------

MessageRecorder g_posted;

LRESULT CALLBACK RecordingViewerProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message >= WM_USER && message <= WM_USER + 6) {
        g_posted.Record(message, wparam, lparam, 0);
        return 0;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

// A window of the test's own class that records the chunk messages it receives.
class DebugPrintTest : public ::testing::Test {
protected:
    HWND viewer = nullptr;
    void SetUp() override {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = RecordingViewerProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "RtRecordingViewer";
        RegisterClassA(&wc);
        viewer = CreateWindowA(wc.lpszClassName, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                               wc.hInstance, nullptr);
        ASSERT_TRUE(viewer);
        PumpMessages(0);
        g_posted.Clear();
        g_debug_window = viewer;
    }
    void TearDown() override {
        g_debug_window = nullptr;
        DestroyWindow(viewer);
    }
};

constexpr int kChunk = CHECK_WPARAM | CHECK_LPARAM;

TEST_F(DebugPrintTest, TextsGoOutAsChunksThenTheEndMessage) {
    struct SequenceCase {
        const char* text;
        ExpectedMessage expected[5];
        int count;
    };
    const LPARAM cdef = 'c' | 'd' << 8 | 'e' << 16 | 'f' << 24;
    const SequenceCase cases[] = {
        {"", {{WM_USER + 6, kChunk, 0, 0, 0}}, 1},
        {"AB\n", {{WM_USER + 2, kChunk, 0x4241, 0x0A, 0}, {WM_USER + 6, kChunk, 0, 0, 0}}, 2},
        {"abcdef", {{WM_USER + 5, kChunk, 0x6261, cdef, 0}, {WM_USER + 6, kChunk, 0, 0, 0}}, 2},
        {"abcdefg",
         {{WM_USER + 5, kChunk, 0x6261, cdef, 0},
          {WM_USER + 0, kChunk, 'g', 0, 0},
          {WM_USER + 6, kChunk, 0, 0, 0}},
         3},
        {"abcdefabcdefX",
         {{WM_USER + 5, kChunk, 0x6261, cdef, 0},
          {WM_USER + 5, kChunk, 0x6261, cdef, 0},
          {WM_USER + 0, kChunk, 'X', 0, 0},
          {WM_USER + 6, kChunk, 0, 0, 0}},
         4},
        {"\xE9t\xE9\n",
         {{WM_USER + 3, kChunk, 0x74E9, 0x0AE9, 0}, {WM_USER + 6, kChunk, 0, 0, 0}}, 2},
    };
    for (const SequenceCase& c : cases) {
        g_posted.Clear();
        DebugPrint("%s", c.text);
        PumpMessages(0);
        EXPECT_TRUE(CheckSequence(g_posted, c.expected, c.count, c.text));
    }
}

TEST_F(DebugPrintTest, FormatsLikePrintf) {
    TraceCatcher catcher;
    ASSERT_TRUE(catcher.Start());
    DebugPrint("%08lX create\n", (unsigned long)0xABC12);
    DebugPrint("BD..%d\n", -1);
    DebugPrint("focus %08X:%08X\n", 0x10u, 0xFFFFFFFFu);
    PumpMessages(0);
    ASSERT_EQ(catcher.count, 3);
    EXPECT_STREQ(catcher.texts[0], "000ABC12 create\n");
    EXPECT_STREQ(catcher.texts[1], "BD..-1\n");
    EXPECT_STREQ(catcher.texts[2], "focus 00000010:FFFFFFFF\n");
    catcher.Stop();
}

// A text holds at most 999 characters: longer ones are cut there, and the cut
// text is still properly closed (the C runtime's bounded print leaves that out).
TEST_F(DebugPrintTest, LongTextsAreCutAt999Characters) {
    static char text[1501];
    for (int i = 0; i < 1500; ++i) text[i] = (char)('A' + i % 26);
    text[1500] = 0;
    struct LengthCase {
        int length, sent;
    };
    const LengthCase cases[] = {{998, 998}, {999, 999}, {1000, 999}, {1500, 999}};
    TraceCatcher catcher;
    ASSERT_TRUE(catcher.Start());
    for (const LengthCase& c : cases) {
        catcher.Clear();
        DebugPrint("%.*s", c.length, text);
        PumpMessages(0);
        ASSERT_EQ(catcher.count, 1) << c.length;
        EXPECT_EQ((int)strlen(catcher.texts[0]), c.sent) << c.length;
        EXPECT_EQ(strncmp(catcher.texts[0], text, (size_t)c.sent), 0) << c.length;
    }
    catcher.Stop();
    // 999 characters: 166 full chunks, one of three, the end message
    g_debug_window = viewer;
    g_posted.Clear();
    DebugPrint("%s", text);
    PumpMessages(0);
    EXPECT_EQ(g_posted.count, 168);
    EXPECT_EQ(g_posted.CountOf(WM_USER + 5), 166);
    EXPECT_EQ(g_posted.CountOf(WM_USER + 2), 1);
    EXPECT_EQ(g_posted.CountOf(WM_USER + 6), 1);
}

// ---- no viewer ------------------------------------------------------------------------

// A viewer that appears after a failed connect gets nothing until the next connect.
TEST(DebugChannel, SilentUntilAConnectFindsTheViewer) {
    ASSERT_EQ(FindWindowA("MyDebugWindow", nullptr), nullptr) << "a viewer is running";
    g_debug_window = nullptr;
    EXPECT_EQ(DebugConnect(), 0);
    EXPECT_EQ(g_debug_window, nullptr);

    TraceCatcher catcher;
    ASSERT_TRUE(catcher.Start());
    g_debug_window = nullptr;  // as if the connect had run before the viewer started
    DebugPrint("lost %d\n", 1);
    DebugPrint("%s", "");
    PumpMessages(0);
    EXPECT_EQ(catcher.count, 0);
    EXPECT_EQ(catcher.pending_length, 0);

    EXPECT_EQ(DebugConnect(), 1);
    EXPECT_EQ(g_debug_window, catcher.window);
    DebugPrint("found\n");
    PumpMessages(0);
    ASSERT_EQ(catcher.count, 1);
    EXPECT_STREQ(catcher.texts[0], "found\n");
    catcher.Stop();
}

TEST(DebugChannel, AKnownViewerIsKeptWithoutLookingAgain) {
    HWND stand_in = GetDesktopWindow();
    g_debug_window = stand_in;
    EXPECT_EQ(DebugConnect(), 1);
    EXPECT_EQ(g_debug_window, stand_in);
    g_debug_window = nullptr;
}

}  // namespace
