// The channel across processes: the real trace viewer, started with a log file,
// receives DebugPrint texts and appends them to the file byte for byte.
#include "testbed.h"

#include <stdio.h>
#include <string.h>
#include <string>

namespace {

// The viewer is built next to the tests' folder: <build>/trace-viewer.exe.
std::string ViewerPath() {
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string p(path, n);
    for (int up = 0; up < 2; ++up) p = p.substr(0, p.find_last_of("\\/"));
    return p + "\\trace-viewer.exe";
}

std::string ReadFileBytes(const std::string& path) {
    std::string bytes;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return bytes;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
    fclose(f);
    return bytes;
}

// The first "MyDebugWindow" that belongs to process.
HWND ViewerWindowOf(DWORD process) {
    HWND window = nullptr;
    while ((window = FindWindowExA(nullptr, window, "MyDebugWindow", nullptr))) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == process) return window;
    }
    return nullptr;
}

// A started viewer process with its log file; stopped and removed at the end.
class ViewerTest : public ::testing::Test {
protected:
    PROCESS_INFORMATION process = {};
    std::string log_path;
    HWND viewer = nullptr;

    void SetUp() override {
        std::string exe = ViewerPath();
        ASSERT_NE(GetFileAttributesA(exe.c_str()), INVALID_FILE_ATTRIBUTES) << exe;
        char dir[MAX_PATH], file[MAX_PATH];
        GetTempPathA(MAX_PATH, dir);
        ASSERT_NE(GetTempFileNameA(dir, "rtv", 0, file), 0u);
        log_path = file;
        std::string command = "\"" + exe + "\" \"" + log_path + "\"";
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        ASSERT_TRUE(CreateProcessA(exe.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr,
                                   nullptr, &si, &process));
        WaitForInputIdle(process.hProcess, 20000);
        for (int tries = 0; tries < 2000 && !viewer; ++tries) {
            viewer = ViewerWindowOf(process.dwProcessId);
            if (!viewer) Sleep(10);
        }
        ASSERT_NE(viewer, nullptr) << "the viewer's window did not appear";
    }
    void TearDown() override {
        g_debug_window = nullptr;
        if (process.hProcess) {
            if (viewer) PostMessageA(viewer, WM_CLOSE, 0, 0);
            if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0)
                TerminateProcess(process.hProcess, 1);
            CloseHandle(process.hProcess);
            CloseHandle(process.hThread);
        }
        if (!log_path.empty()) DeleteFileA(log_path.c_str());
    }
    // Waits until the log holds at least size bytes (or gives up after long).
    std::string WaitForLog(size_t size) {
        std::string bytes;
        for (int tries = 0; tries < 2000; ++tries) {
            bytes = ReadFileBytes(log_path);
            if (bytes.size() >= size) break;
            Sleep(10);
        }
        return bytes;
    }
};

TEST_F(ViewerTest, TextsArriveInTheLogExactly) {
    g_debug_window = nullptr;
    ASSERT_EQ(DebugConnect(), 1);
    ASSERT_EQ(g_debug_window, viewer) << "connected to some other viewer";

    std::string long_text;
    for (int i = 0; i < 1500; ++i) long_text += (char)('a' + i % 26);
    const std::string texts[] = {
        "abcdef",                        // one full chunk
        "abcdefg",                       // a full chunk and one of 1
        "abcdefabcdefX\n",               // two full chunks and one of 2
        "",                              // only the end message
        "\xE9t\xE9 \x80\xFF\x81\n",      // bytes above 127
        long_text.substr(0, 999),        // the longest text
        long_text,                       // cut at 999
        "last\n",
    };
    std::string expected;
    for (const std::string& t : texts) {
        DebugPrint("%s", t.c_str());
        expected += t.substr(0, 999);
    }
    std::string got = WaitForLog(expected.size());
    ASSERT_EQ(got.size(), expected.size());
    size_t at = 0;
    while (at < got.size() && got[at] == expected[at]) ++at;
    EXPECT_EQ(at, expected.size()) << "first difference at byte " << at;
}

TEST_F(ViewerTest, TextsAreAppendedAsEachArrives) {
    g_debug_window = nullptr;
    ASSERT_EQ(DebugConnect(), 1);
    DebugPrint("first %d\n", 1);
    EXPECT_EQ(WaitForLog(8), "first 1\n");
    DebugPrint("second\n");
    EXPECT_EQ(WaitForLog(15), "first 1\nsecond\n");
}

}  // namespace
