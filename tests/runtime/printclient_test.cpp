// WM_PRINTCLIENT is a message any program can post, with any wParam: the real
// converter and gallery, started as their own processes, receive junk, null and
// stale handles from this one and go on running and painting.
#include "testbed.h"
#include "toolkit/runtime/runtime.h"

#include <string>
#include <vector>

namespace {

// The programs are built next to the tests' folder: <build>/<name>.
std::string ProgramPath(const char* name) {
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string p(path, n);
    for (int up = 0; up < 2; ++up) p = p.substr(0, p.find_last_of("\\/"));
    return p + "\\" + name;
}

// Bounds every wait for a state, so a program that never gets there fails the test.
constexpr int WAIT_TRIES = 2000;
constexpr DWORD WAIT_STEP_MS = 10;

HWND WindowOf(const char* class_name, DWORD process) {
    HWND window = nullptr;
    while ((window = FindWindowExA(nullptr, window, class_name, nullptr))) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == process) return window;
    }
    return nullptr;
}

bool Running(HANDLE process) { return WaitForSingleObject(process, 0) == WAIT_TIMEOUT; }

// A WM_PAINT comes only once no posted message is left in the queue: an empty
// update region therefore means every message posted before was handled too.
// The region empties when the paint begins, so a sent WM_NULL, which the
// program answers only once back in its message loop, waits for the paint's end.
bool WaitUntilPainted(HWND window, HANDLE process) {
    for (int tries = 0; tries < WAIT_TRIES; ++tries) {
        if (!Running(process)) return false;
        if (IsWindowVisible(window) && !GetUpdateRect(window, nullptr, FALSE)) {
            DWORD_PTR answer = 0;
            return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL,
                                       WAIT_TRIES * WAIT_STEP_MS, &answer) != 0;
        }
        Sleep(WAIT_STEP_MS);
    }
    return false;
}

void FillClientArea(HWND window, const RECT& area, int stock_brush) {
    HDC dc = GetDC(window);
    FillRect(dc, &area, (HBRUSH)GetStockObject(stock_brush));
    ReleaseDC(window, dc);
}

// Whether two canvases of one size hold the same pixels.
bool SamePixels(const DibCanvas& a, const DibCanvas& b) {
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if ((a.Pixel(x, y) & 0x00FFFFFF) != (b.Pixel(x, y) & 0x00FFFFFF)) return false;
    return true;
}

bool AllBlack(const DibCanvas& c) {
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            if ((c.Pixel(x, y) & 0x00FFFFFF) != 0) return false;
    return true;
}

// Handles that are no device context of the receiving program.
std::vector<WPARAM> UntrustedHandles() {
    HDC gone = CreateCompatibleDC(nullptr);  // a DC handle of this process, deleted
    DeleteDC(gone);
    static HDC ours = CreateCompatibleDC(nullptr);  // alive, but only here
    static HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));  // not a DC at all
    return {0,
            (WPARAM)0xDEADBEEF,
            (WPARAM)0x12345678,
            (WPARAM)-1,
            (WPARAM)UINT64_C(0xFFFF123400005678),
            (WPARAM)gone,
            (WPARAM)ours,
            (WPARAM)brush};
}

struct ProgramCase {
    const char* exe;
    const char* class_name;
    RECT area;  // client area compared before and after (clear of the entry's caret)
};

const ProgramCase kPrograms[] = {
    {"ruloma.exe", "Vexo_Tellbord", {5, 30, 135, 80}},
    {"gallery.exe", "Ruloma_Gallery", {0, 0, 200, 120}},
};

// Starts the program, waits for its painted window, posts every untrusted handle
// as WM_PRINTCLIENT, then checks it still runs and repaints the area it showed.
void CheckSurvives(const ProgramCase& c) {
    SCOPED_TRACE(c.exe);
    std::string exe = ProgramPath(c.exe);
    ASSERT_NE(GetFileAttributesA(exe.c_str()), INVALID_FILE_ATTRIBUTES) << exe;
    std::string command = "\"" + exe + "\"";
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    ASSERT_TRUE(CreateProcessA(exe.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &si, &pi));
    HWND window = nullptr;
    for (int tries = 0; tries < WAIT_TRIES && !window && Running(pi.hProcess); ++tries) {
        window = WindowOf(c.class_name, pi.dwProcessId);
        if (!window) Sleep(WAIT_STEP_MS);
    }
    ASSERT_NE(window, nullptr) << "its window did not appear";
    ASSERT_TRUE(WaitUntilPainted(window, pi.hProcess)) << "first paint";
    const RECT& a = c.area;
    DibCanvas before, blackened, after;
    ASSERT_TRUE(ReadWindowClient(window, a.left, a.top, a.right - a.left, a.bottom - a.top, &before));

    for (WPARAM handle : UntrustedHandles())
        EXPECT_TRUE(PostMessageA(window, WM_PRINTCLIENT, handle, PRF_CLIENT)) << handle;
    // Black from outside, then a repaint request: only a paint brings the picture back.
    FillClientArea(window, a, BLACK_BRUSH);
    ASSERT_TRUE(ReadWindowClient(window, a.left, a.top, a.right - a.left, a.bottom - a.top, &blackened));
    EXPECT_TRUE(AllBlack(blackened)) << "the test bed could not blacken the window";
    InvalidateRect(window, &a, TRUE);
    bool painted = WaitUntilPainted(window, pi.hProcess);
    EXPECT_TRUE(Running(pi.hProcess)) << "the program ended on an untrusted WM_PRINTCLIENT";
    EXPECT_TRUE(painted) << "no paint after the untrusted messages";
    if (painted) {
        // The update region empties when the paint begins; its pixels follow.
        bool same = false;
        for (int tries = 0; tries < WAIT_TRIES && !same; ++tries) {
            if (tries) Sleep(WAIT_STEP_MS);
            ASSERT_TRUE(ReadWindowClient(window, a.left, a.top, a.right - a.left,
                                         a.bottom - a.top, &after));
            same = SamePixels(before, after);
            DestroyDibCanvas(&after);
        }
        EXPECT_TRUE(same) << "the repaint shows the picture again";
    }
    DestroyDibCanvas(&before);
    DestroyDibCanvas(&blackened);

    PostMessageA(window, WM_CLOSE, 0, 0);
    DWORD exit_code = 1234;
    if (WaitForSingleObject(pi.hProcess, 20000) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 99);
    GetExitCodeProcess(pi.hProcess, &exit_code);
    EXPECT_EQ(exit_code, 0u) << "a crash ends with a non-zero code";
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
}

TEST(UntrustedPrintClient, EveryProgramKeepsRunningAndPainting) {
    for (const ProgramCase& c : kPrograms) CheckSurvives(c);
}

// ---- the painting entry for a caller's DC, in this process -------------------------------

int g_hook_calls;
HDC g_hook_dc;

void CountingHook(HDC dc, Element*) {
    ++g_hook_calls;
    g_hook_dc = dc;
}

// Paints into a real DC of each kind, and into nothing for every other handle:
// no paint hook ever receives a handle that is no device context.
TEST(UntrustedPrintClient, OnlyARealDeviceContextIsPaintedInto) {
    ToolkitStartup();
    Element list[3] = {Make(EL_FRAME, 1, 0, 0, 40, 30), Make(EL_CUSTOM, 1, 2, 2, 10, 10),
                       Make(EL_END, 0, 0, 0, 0, 0)};
    list[1].paint_hook = CountingHook;
    HWND window = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 40, 30, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    HDC memory = CreateCompatibleDC(nullptr);
    HDC screen = GetDC(window);
    for (HDC dc : {memory, screen}) {
        g_hook_calls = 0;
        PaintWindowElements(window, dc, list);
        EXPECT_EQ(g_hook_calls, 1) << "a real DC of type " << GetObjectType(dc);
        EXPECT_EQ(g_hook_dc, dc);
    }
    HDC gone = CreateCompatibleDC(nullptr);
    DeleteDC(gone);
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    for (WPARAM handle : {(WPARAM)0, (WPARAM)0xDEADBEEF, (WPARAM)-1, (WPARAM)gone, (WPARAM)brush}) {
        g_hook_calls = 0;
        g_paint_dc = memory;
        PaintWindowElements(window, (HDC)handle, list);
        EXPECT_EQ(g_hook_calls, 0) << "handle " << handle;
        EXPECT_EQ(g_paint_dc, memory) << "no paint session began for handle " << handle;
    }
    DeleteObject(brush);
    ReleaseDC(window, screen);
    DeleteDC(memory);
    DestroyWindow(window);
    ToolkitShutdown();
}

}  // namespace
