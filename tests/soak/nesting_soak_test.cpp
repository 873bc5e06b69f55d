// A hundred nested frame windows, the hundred-and-first refused, then every
// level unwinding in order with the current frame and the focus given back.
#include "testbed.h"
#include "toolkit/runtime/runtime.h"

namespace {

constexpr int LEVELS = WINDOW_SLOT_COUNT;
// Posted to a level's window to open the next level inside its loop.
constexpr UINT OPEN_NEXT = WM_APP + 7;

Element g_lists[LEVELS + 1][2];
HWND g_windows[LEVELS + 1];
char g_class_names[LEVELS + 1][32];
int32_t g_results[LEVELS + 1];
int g_refused_result = 0;
int g_bad_levels = 0;
char g_first_bad[160] = "";

int LevelOf(HWND window) {
    for (int i = 0; i <= LEVELS; ++i)
        if (g_windows[i] == window) return i;
    return -1;
}

int32_t OpenLevel(int level);

// Runs inside level's loop: open the next level, then check what its end gave back.
void OnOpenNext(HWND window, int level) {
    if (level + 1 == LEVELS) {
        g_refused_result = OpenLevel(LEVELS);  // the hundred-and-first
    } else {
        g_results[level + 1] = OpenLevel(level + 1);
        if ((g_current_frame != window || GetFocus() != window) && g_bad_levels++ == 0)
            snprintf(g_first_bad, sizeof g_first_bad,
                     "after level %d ended: current %p focus %p, wanted %p", level + 1,
                     (void*)g_current_frame, (void*)GetFocus(), (void*)window);
    }
    DestroyWindow(window);
}

LRESULT CALLBACK LevelProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    int32_t hit;
    int level = LevelOf(window);
    LRESULT r = FramePreHandler(window, &message, &wparam, &lparam, g_lists[level < 0 ? 0 : level], &hit);
    if (r) return r;
    switch (message) {
    case OPEN_NEXT: OnOpenNext(window, level); return 0;
    case WM_DESTROY: PostQuitMessage(100 + level); return 0;
    case WM_PAINT: ValidateRect(window, nullptr); return 0;
    default: return DefWindowProcA(window, message, wparam, lparam);
    }
}

// The window of the level being created: the caller's variable is set only
// after creation, so the procedure looks it up through the current frame.
void PostOpenNext() { PostMessageA(g_current_frame, OPEN_NEXT, 0, 0); }

int32_t OpenLevel(int level) {
    Element frame = {EL_FRAME, 1, 1, 10 + level * 3, 10 + level * 2, 160, 100, 0, 0, 0, 0,
                     nullptr, "", 0, 0, 0};
    snprintf(frame.text, sizeof frame.text, "level %d", level);
    g_lists[level][0] = frame;
    g_lists[level][1] = Element{};
    snprintf(g_class_names[level], sizeof g_class_names[level], "RulomaNest%d", level);
    return RunFrame(g_class_names[level], &g_windows[level], GetModuleHandleA(nullptr),
                    g_lists[level], LevelProc, PostOpenNext, nullptr, nullptr, 0, COLOR_BTNFACE,
                    "ICON_MAIN", nullptr);
}

}  // namespace

TEST(NestingSoak, HundredFramesThenRefusalThenOrderlyUnwinding) {
    g_current_frame = nullptr;  // earlier tests' windows may have left theirs here
    ToolkitStartup();
    g_results[0] = OpenLevel(0);
    ToolkitShutdown();
    EXPECT_EQ(g_refused_result, FRAME_ERR_FULL);
    EXPECT_EQ(g_bad_levels, 0) << g_first_bad;
    for (int level = 0; level < LEVELS; ++level) {
        EXPECT_EQ(g_results[level], 100 + level) << "level " << level;
        EXPECT_EQ(g_windows[level], nullptr) << "level " << level << " variable not cleared";
    }
    EXPECT_EQ(g_current_frame, nullptr);
}
