// The modes of probes.exe (see probe.h): they look at a running ruloma.exe from
// outside (another process).
//   window                   the converter window: place, size, caption, topmost, one copy;
//                            its client is 142 x 88 on this system's frame
//                            and, with RULOMA_EXPECT_OUTER ("150x115"), its outer size is that
//   layout                   the converter's list drawn on a canvas larger than the client
//                            leaves nothing outside 142 x 88 (RULOMA_EXPECT_TEXT / _MM /
//                            _INCH as for screen); the toolkit font's face (RULOMA_EXPECT_FONT,
//                            "!name" for any but name), each character's 8-pixel advance,
//                            its ink inside its cell, and an ASCII picture of the texts
//   clipboard                the clipboard's CF_TEXT and CF_UNICODETEXT both become
//                            RULOMA_EXPECT_CLIP
//   setclip                  puts RULOMA_CLIP_TEXT on the clipboard as RULOMA_CLIP_FORMAT:
//                            unicode (default), ansi, or none (no text, a private format)
//   hold                     opens the clipboard as another program would and prints "held";
//                            with RULOMA_HOLD_KEY (a virtual key code) it then waits for that
//                            key to be down and prints "key down"; it closes the clipboard
//                            RULOMA_HOLD_MS later, or, without RULOMA_HOLD_MS, once released
//   release                  lets a hold without RULOMA_HOLD_MS go
//   menu                     a popup menu is open (RULOMA_EXPECT_MENU 1) or none is (0)
//   count                    the number of converter windows becomes RULOMA_EXPECT_COUNT
//   close                    closes the converter window and waits until it is gone
//   screen                   its pixels against a reference rendering of
//                            RULOMA_EXPECT_TEXT / _MM / _INCH, and its caret against
//                            RULOMA_EXPECT_CARET (index), _MODE (1 insert) and _MOVED (0/1)
//   foreground               the foreground window's class becomes RULOMA_EXPECT_CLASS
//   desktop                  joins the bed's desktop, says so by creating the file
//                            RULOMA_PROBE_READY, and stays until its server ends
//   other                    opens a window of another program and runs until it is closed
//   park                     moves the trace viewer's window, smaller, into the screen's
//                            bottom-right corner, where no window under test lies, and
//                            prints "viewer LEFT TOP RIGHT BOTTOM" (its window rectangle)
//   where                    prints the client rectangles on the screen and the handles
//                            of the converter and of the "other" window
//   unanswering              a window of the converter's class whose thread never takes a
//                            message (nor WM_GETOBJECT): a hung program, for the bounds' checks;
//                            it raises EVENT_OBJECT_FOCUS first and says "hung" once it hangs
// Each waits with a bound (RULOMA_PROBE_WAIT_MS, 10 s by default) for what it checks.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "app/converter.h"
#include "app/entry.h"
#include "app_window.h"
#include "probe.h"
#include "toolkit/runtime/runtime.h"

namespace {

// Class of the probe's own "other program" window.
#define PROBE_OTHER_CLASS "RulomaProbeOther"

HWND FindConverter() { return FindWindowA(CONVERTER_CLASS_NAME, nullptr); }
HWND FindViewer() { return FindWindowA(DEBUG_VIEWER_CLASS, nullptr); }

BOOL CALLBACK CountConverters(HWND window, LPARAM count) {
    char name[64];
    if (GetClassNameA(window, name, sizeof name) && strcmp(name, CONVERTER_CLASS_NAME) == 0)
        ++*(int*)count;
    return TRUE;
}

}  // namespace

// The outer size that gives the converter's client on this system's frame.
static SIZE ExpectedOuterSize(HWND w) {
    RECT r = {0, 0, CONVERTER_CLIENT_WIDTH, CONVERTER_CLIENT_HEIGHT};
    AdjustWindowRectEx(&r, (DWORD)GetWindowLongA(w, GWL_STYLE), FALSE,
                       (DWORD)GetWindowLongA(w, GWL_EXSTYLE));
    SIZE size = {r.right - r.left, r.bottom - r.top};
    return size;
}

static int CountConverterWindows() {
    int count = 0;
    EnumWindows(CountConverters, (LPARAM)&count);
    return count;
}

TEST(Probe, Window) {
    HWND w = nullptr;
    RECT r = {0, 0, 0, 0}, client = {0, 0, 0, 0};
    SIZE outer = {0, 0};
    char caption[64] = {};
    LONG ex_style = 0;
    int count = 0;
    // Start-up makes the window topmost only after showing it: wait for the lot.
    bool as_wanted = WaitFor([&] {
        w = FindConverter();
        if (!w) return false;
        GetWindowRect(w, &r);
        GetClientRect(w, &client);
        outer = ExpectedOuterSize(w);
        GetWindowTextA(w, caption, sizeof caption);
        ex_style = GetWindowLongA(w, GWL_EXSTYLE);
        count = CountConverterWindows();
        return r.left == 0 && r.top == 0 && r.right == outer.cx && r.bottom == outer.cy &&
               client.right == CONVERTER_CLIENT_WIDTH &&
               client.bottom == CONVERTER_CLIENT_HEIGHT && strcmp(caption, "Ruloma") == 0 &&
               (ex_style & WS_EX_TOPMOST) && count == 1;
    });
    ASSERT_NE(w, nullptr) << "no converter window";
    EXPECT_TRUE(as_wanted);
    printf("outer %ld x %ld, client %ld x %ld\n", r.right - r.left, r.bottom - r.top,
           client.right, client.bottom);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right - r.left, outer.cx);
    EXPECT_EQ(r.bottom - r.top, outer.cy);
    EXPECT_EQ(client.right, CONVERTER_CLIENT_WIDTH);
    EXPECT_EQ(client.bottom, CONVERTER_CLIENT_HEIGHT);
    EXPECT_STREQ(caption, "Ruloma");
    EXPECT_TRUE(ex_style & WS_EX_TOPMOST);
    EXPECT_EQ(count, 1);
    const char* outer_wanted = getenv("RULOMA_EXPECT_OUTER");
    if (outer_wanted) {
        char seen[32];
        snprintf(seen, sizeof seen, "%ldx%ld", r.right - r.left, r.bottom - r.top);
        EXPECT_STREQ(seen, outer_wanted) << "outer size";
    }
}

TEST(Probe, Count) {
    int want = atoi(EnvOr("RULOMA_EXPECT_COUNT", "1"));
    int count = -1;
    EXPECT_TRUE(WaitFor([&] { return (count = CountConverterWindows()) == want; }))
        << count << " converter windows, wanted " << want;
}

TEST(Probe, Close) {
    HWND w = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (w = FindConverter()) != nullptr; }));
    PostMessageA(w, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(w); }));
}

// Compares the client area with the reference, leaving out the caret.
static int ScreenDifferences(HWND w, const DibCanvas& expected, RECT client, RECT caret) {
    DibCanvas seen;
    if (!ReadWindowClient(w, 0, 0, client.right, client.bottom, &seen)) return -1;
    int n = CountDifferences(expected, seen, client, caret);
    DestroyDibCanvas(&seen);
    return n;
}

TEST(Probe, Screen) {
    ToolkitStartup();
    HWND w = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (w = FindConverter()) != nullptr; }));
    RECT client;
    GetClientRect(w, &client);
    DibCanvas expected;
    ASSERT_TRUE(RenderReferenceConverter(
        &expected, client.right, client.bottom, EnvOr("RULOMA_EXPECT_TEXT", ""),
        EnvOr("RULOMA_EXPECT_MM", ""), EnvOr("RULOMA_EXPECT_INCH", "")));
    const Element& panel = g_converter_elements[CONVERTER_ENTRY];
    CaretBox box = EntryCaretBox(&panel, atoi(EnvOr("RULOMA_EXPECT_CARET", "0")),
                                 atoi(EnvOr("RULOMA_EXPECT_MODE", "1")),
                                 atoi(EnvOr("RULOMA_EXPECT_MOVED", "1")), 8, 16);
    RECT want = {box.x, box.y, box.x + box.width, box.y + box.height};
    ProbeStep("reading the converter's pixels and caret");
    DWORD thread = GetWindowThreadProcessId(w, nullptr);
    HWND caret_window = nullptr;
    RECT caret = {0, 0, 0, 0};
    int differences = -1;
    bool same = WaitFor([&] {
        if (!ThreadCaret(thread, &caret_window, &caret)) return false;
        differences = ScreenDifferences(w, expected, client, caret);
        return caret_window == w && EqualRect(&caret, &want) && differences == 0;
    });
    EXPECT_TRUE(same) << "differing pixels " << differences << "; caret window " << caret_window
                      << " at " << caret.left << "," << caret.top << "-" << caret.right << ","
                      << caret.bottom << ", wanted " << want.left << "," << want.top << "-"
                      << want.right << "," << want.bottom;
    DestroyDibCanvas(&expected);
}

// A canvas this much larger than the client in both directions catches any
// element pixel that would fall outside it.
constexpr int LAYOUT_MARGIN = 60;
// Characters the converter shows: the entry's, the results' and the units'.
#define SHOWN_CHARACTERS "0123456789-.e+minch"

static int CountInkOutsideClient(const DibCanvas& canvas, int width, int height) {
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    int outside = 0;
    for (int y = 0; y < height + LAYOUT_MARGIN; ++y)
        for (int x = 0; x < width + LAYOUT_MARGIN; ++x)
            if ((x >= width || y >= height) && canvas.Pixel(x, y) != face) ++outside;
    return outside;
}

// A label drawn alone on a wide canvas: the columns its text pixels span.
static bool LabelInkColumns(const Element& label, const char* text, int* left, int* right) {
    static Element alone[3];
    alone[0] = g_converter_elements[CONVERTER_FRAME];
    alone[1] = label;
    strcpy(alone[1].text, text);
    alone[2] = g_converter_elements[CONVERTER_END];
    DibCanvas canvas;
    int width = CONVERTER_CLIENT_WIDTH + LAYOUT_MARGIN, height = CONVERTER_CLIENT_HEIGHT;
    if (!CreateDibCanvas(&canvas, width, height, GetSysColor(COLOR_BTNFACE))) return false;
    PaintWindowElements(nullptr, canvas.dc, alone);
    GdiFlush();
    *left = width, *right = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (canvas.Pixel(x, y) != GetSysColor(COLOR_BTNFACE)) {
                if (x < *left) *left = x;
                if (x > *right) *right = x;
            }
    DestroyDibCanvas(&canvas);
    return *right >= 0;
}

// '#' dark, '+' grey (antialiased), '.' background: a text in the toolkit font.
static void PrintTextPicture(HDC dc, const char* text) {
    int width = (int)strlen(text) * CharCellWidth(), height = CharCellHeight();
    DibCanvas canvas;
    if (!CreateDibCanvas(&canvas, width, height, RGB(255, 255, 255))) return;
    HGDIOBJ old = SelectObject(canvas.dc, GetCurrentObject(dc, OBJ_FONT));
    SetBkMode(canvas.dc, TRANSPARENT);
    TextOutA(canvas.dc, 0, 0, text, (int)strlen(text));
    GdiFlush();
    for (int y = 0; y < height; ++y) {
        char row[LAYOUT_MARGIN * 4];
        int n = 0;
        for (int x = 0; x < width && n < (int)sizeof row - 1; ++x) {
            int level = GetGValue(canvas.Pixel(x, y));
            row[n++] = level < 96 ? '#' : level < 224 ? '+' : '.';
        }
        row[n] = 0;
        printf("  %s\n", row);
    }
    SelectObject(canvas.dc, old);
    DestroyDibCanvas(&canvas);
}

// Each character alone in the middle of three cells: its ink, and ink outside its cell.
static void CharacterInk(HDC font_dc, char c, int* inside, int* outside) {
    int cw = CharCellWidth(), ch = CharCellHeight();
    DibCanvas canvas;
    *inside = *outside = -1;
    if (!CreateDibCanvas(&canvas, 3 * cw, ch, RGB(255, 255, 255))) return;
    HGDIOBJ old = SelectObject(canvas.dc, GetCurrentObject(font_dc, OBJ_FONT));
    SetBkMode(canvas.dc, TRANSPARENT);
    TextOutA(canvas.dc, cw, 0, &c, 1);
    GdiFlush();
    *inside = *outside = 0;
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < 3 * cw; ++x)
            if ((canvas.Pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) ++*(x >= cw && x < 2 * cw ? inside : outside);
    SelectObject(canvas.dc, old);
    DestroyDibCanvas(&canvas);
}

static void CheckToolkitFont() {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(
        dc, GetFont(CharCellWidth(), CharCellHeight(), TOOLKIT_FONT_WEIGHT, 0, 0));
    char face[LF_FACESIZE] = {};
    GetTextFaceA(dc, sizeof face, face);
    TEXTMETRICA tm = {};
    GetTextMetricsA(dc, &tm);
    printf("font \"%s\" charset %d, average width %ld, height %ld\n", face, tm.tmCharSet,
           tm.tmAveCharWidth, tm.tmHeight);
    const char* want = EnvOr("RULOMA_EXPECT_FONT", "");
    if (want[0] == '!') {
        EXPECT_STRNE(face, want + 1);
    } else if (want[0]) {
        EXPECT_STREQ(face, want);
    }
    for (const char* c = SHOWN_CHARACTERS; *c; ++c) {
        INT advance = -1;
        GetCharWidth32A(dc, (UINT)(unsigned char)*c, (UINT)(unsigned char)*c, &advance);
        int inside, outside;
        CharacterInk(dc, *c, &inside, &outside);
        EXPECT_EQ(advance, CharCellWidth()) << "advance of '" << *c << "'";
        EXPECT_GT(inside, 0) << "no ink for '" << *c << "'";
        EXPECT_EQ(outside, 0) << "ink of '" << *c << "' outside its cell";
    }
    SIZE extent = {0, 0};
    GetTextExtentPoint32A(dc, SHOWN_CHARACTERS, (int)strlen(SHOWN_CHARACTERS), &extent);
    EXPECT_EQ(extent.cx, CharCellWidth() * (int)strlen(SHOWN_CHARACTERS));
    PrintTextPicture(dc, SHOWN_CHARACTERS);
    SelectObject(dc, old);
    DeleteDC(dc);
}

TEST(Probe, Layout) {
    ToolkitStartup();
    HWND w = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (w = FindConverter()) != nullptr; }));
    RECT client;
    GetClientRect(w, &client);
    EXPECT_EQ(client.right, CONVERTER_CLIENT_WIDTH);
    EXPECT_EQ(client.bottom, CONVERTER_CLIENT_HEIGHT);
    DibCanvas wide;
    ASSERT_TRUE(RenderReferenceConverter(
        &wide, CONVERTER_CLIENT_WIDTH + LAYOUT_MARGIN, CONVERTER_CLIENT_HEIGHT + LAYOUT_MARGIN,
        EnvOr("RULOMA_EXPECT_TEXT", ""), EnvOr("RULOMA_EXPECT_MM", ""),
        EnvOr("RULOMA_EXPECT_INCH", "")));
    EXPECT_EQ(CountInkOutsideClient(wide, CONVERTER_CLIENT_WIDTH, CONVERTER_CLIENT_HEIGHT), 0);
    const int labels[] = {CONVERTER_MM_RESULT, CONVERTER_INCH_RESULT, CONVERTER_MM_UNIT,
                          CONVERTER_INCH_UNIT};
    const char* texts[] = {EnvOr("RULOMA_EXPECT_MM", ""), EnvOr("RULOMA_EXPECT_INCH", ""),
                           g_converter_elements[CONVERTER_MM_UNIT].text,
                           g_converter_elements[CONVERTER_INCH_UNIT].text};
    for (int k = 0; k < 4; ++k) {
        int left = -1, right = -1;
        EXPECT_TRUE(LabelInkColumns(g_converter_elements[labels[k]], texts[k], &left, &right))
            << "\"" << texts[k] << "\" shows no pixels";
        printf("\"%s\": columns %d to %d\n", texts[k], left, right);
        EXPECT_GE(left, 0);
        EXPECT_LT(right, CONVERTER_CLIENT_WIDTH) << texts[k];
    }
    DestroyDibCanvas(&wide);
    CheckToolkitFont();
}

// The clipboard's text in both forms, "" for a form it does not hold.
static void ReadClipboardTexts(char* ansi, wchar_t* wide, int capacity) {
    ansi[0] = 0;
    wide[0] = 0;
    if (!OpenClipboard(nullptr)) return;
    HANDLE a = GetClipboardData(CF_TEXT);
    const char* at = a ? (const char*)GlobalLock(a) : nullptr;
    if (at) {
        lstrcpynA(ansi, at, capacity);
        GlobalUnlock(a);
    }
    HANDLE w = GetClipboardData(CF_UNICODETEXT);
    const wchar_t* wt = w ? (const wchar_t*)GlobalLock(w) : nullptr;
    if (wt) {
        lstrcpynW(wide, wt, capacity);
        GlobalUnlock(w);
    }
    CloseClipboard();
}

// Capacity of the texts the clipboard probes read and write.
constexpr int PROBE_CLIP_CHARS = 256;

TEST(Probe, Clipboard) {
    const char* want = EnvOr("RULOMA_EXPECT_CLIP", "");
    wchar_t want_wide[PROBE_CLIP_CHARS];
    MultiByteToWideChar(CP_ACP, 0, want, -1, want_wide, PROBE_CLIP_CHARS);
    char ansi[PROBE_CLIP_CHARS];
    wchar_t wide[PROBE_CLIP_CHARS];
    bool same = WaitFor([&] {
        ReadClipboardTexts(ansi, wide, PROBE_CLIP_CHARS);
        return strcmp(ansi, want) == 0 && lstrcmpW(wide, want_wide) == 0;
    });
    char wide_seen[PROBE_CLIP_CHARS];
    WideCharToMultiByte(CP_ACP, 0, wide, -1, wide_seen, PROBE_CLIP_CHARS, nullptr, nullptr);
    EXPECT_TRUE(same) << "CF_TEXT \"" << ansi << "\", CF_UNICODETEXT \"" << wide_seen
                      << "\", wanted \"" << want << "\"";
}

static HGLOBAL GlobalCopy(const void* data, size_t bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!block) return nullptr;
    memcpy(GlobalLock(block), data, bytes);
    GlobalUnlock(block);
    return block;
}

TEST(Probe, Setclip) {
    const char* text = EnvOr("RULOMA_CLIP_TEXT", "");
    const char* format = EnvOr("RULOMA_CLIP_FORMAT", "unicode");
    ASSERT_TRUE(WaitFor([] { return OpenClipboard(nullptr) != 0; }));
    EmptyClipboard();
    HANDLE set = nullptr;
    if (strcmp(format, "ansi") == 0) {
        set = SetClipboardData(CF_TEXT, GlobalCopy(text, strlen(text) + 1));
    } else if (strcmp(format, "none") == 0) {
        UINT private_format = RegisterClipboardFormatA("RulomaProbeNoText");
        set = SetClipboardData(private_format, GlobalCopy(text, strlen(text) + 1));
    } else {
        wchar_t wide[PROBE_CLIP_CHARS];
        int n = MultiByteToWideChar(CP_ACP, 0, text, -1, wide, PROBE_CLIP_CHARS);
        set = SetClipboardData(CF_UNICODETEXT, GlobalCopy(wide, (size_t)n * sizeof(wchar_t)));
    }
    CloseClipboard();
    EXPECT_NE(set, nullptr);
}

// The named event a hold without a time waits for.
#define PROBE_RELEASE_EVENT "RulomaProbeClipboardRelease"

static void Say(const char* line) {
    printf("%s\n", line);
    fflush(stdout);
}

TEST(Probe, Hold) {
    HANDLE release = CreateEventA(nullptr, FALSE, FALSE, PROBE_RELEASE_EVENT);
    ASSERT_NE(release, nullptr);
    ProbeStepFor(ProbeWaitBound() + ProbeStepBound(), "holding the clipboard");
    ASSERT_TRUE(WaitFor([] { return OpenClipboard(nullptr) != 0; }));
    DWORD opened = GetTickCount();
    Say("held");
    int key = atoi(EnvOr("RULOMA_HOLD_KEY", "0"));
    if (key) {
        EXPECT_TRUE(WaitFor([&] { return GetAsyncKeyState(key) < 0; })) << "key " << key;
        Say("key down");
    }
    const char* ms = getenv("RULOMA_HOLD_MS");
    if (ms) Sleep((DWORD)atoi(ms));
    else EXPECT_EQ(WaitForSingleObject(release, ProbeWaitBound()), WAIT_OBJECT_0) << "not released";
    CloseClipboard();
    printf("held the clipboard %lu ms\n", GetTickCount() - opened);
    CloseHandle(release);
}

TEST(Probe, Release) {
    HANDLE release = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        return (release = OpenEventA(EVENT_MODIFY_STATE, FALSE, PROBE_RELEASE_EVENT)) != nullptr;
    }));
    EXPECT_TRUE(SetEvent(release));
    CloseHandle(release);
}

static bool PopupMenuOpen() {
    HWND menu = FindWindowA("#32768", nullptr);
    return menu && IsWindowVisible(menu);
}

TEST(Probe, Menu) {
    bool want = atoi(EnvOr("RULOMA_EXPECT_MENU", "1")) != 0;
    EXPECT_TRUE(WaitFor([&] { return PopupMenuOpen() == want; }))
        << (want ? "no popup menu opened" : "a popup menu stays open");
}

// Wine ends its virtual desktop a second after the last program on it, and the
// first program of a bed that finds none starts it, handing it its own output:
// a test's pipe would then stay open after the test. The bed keeps one of these
// on its desktop and starts no test before the file says it is there.
TEST(Probe, Desktop) {
    ProbeStepFor(PROBE_UNBOUNDED, "keeping the desktop");
    ASSERT_NE(GetDesktopWindow(), nullptr);
    GetForegroundWindow();
    const char* ready = EnvOr("RULOMA_PROBE_READY", "");
    if (*ready) {
        HANDLE file = CreateFileA(ready, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE) << ready;
        CloseHandle(file);
    }
    for (;;) Sleep(60000);
}

TEST(Probe, Foreground) {
    const char* want = EnvOr("RULOMA_EXPECT_CLASS", CONVERTER_CLASS_NAME);
    ProbeStep("waiting for a foreground window of class %s", want);
    char name[64] = {};
    bool found = WaitFor([&] {
        name[0] = 0;
        HWND f = GetForegroundWindow();
        if (f) GetClassNameA(f, name, sizeof name);
        return strcmp(name, want) == 0;
    });
    EXPECT_TRUE(found) << "foreground window's class is \"" << name << "\"";
}

static LRESULT CALLBACK OtherProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcA(window, message, wparam, lparam);
}

TEST(Probe, Other) {
    ProbeStepFor(PROBE_UNBOUNDED, "running the other program's window");
    ASSERT_NE(OpenProbeWindow(PROBE_OTHER_CLASS, "probe other", OtherProc), nullptr);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
}

static void PrintClientOnScreen(const char* name, HWND w) {
    RECT r = {0, 0, 0, 0};
    if (w) {
        GetClientRect(w, &r);
        MapWindowPoints(w, nullptr, (POINT*)&r, 2);
    }
    printf("%s %ld %ld %ld %ld %08X\n", name, r.left, r.top, r.right, r.bottom,
           (unsigned)(uintptr_t)w);
    fflush(stdout);
}

// The trace viewer's size once parked: it fits below and right of a centred 480 x 360
// window on a 1024 x 768 screen, and above nothing the scripts open.
constexpr int PARKED_VIEWER_WIDTH = 256;
constexpr int PARKED_VIEWER_HEIGHT = 180;

// The viewer is started first, and Wine's X requests from its process may reach X
// after those of a program started later: X would then stack the viewer above that
// program, and a click or a screen read there would reach the viewer. Out of the
// way, its stacking does not matter.
TEST(Probe, Park) {
    HWND viewer = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (viewer = FindViewer()) != nullptr; }))
        << "no trace viewer window";
    int left = GetSystemMetrics(SM_CXSCREEN) - PARKED_VIEWER_WIDTH;
    int top = GetSystemMetrics(SM_CYSCREEN) - PARKED_VIEWER_HEIGHT;
    ProbeStep("moving the trace viewer's window (its thread must take the move)");
    ASSERT_TRUE(SetWindowPos(viewer, nullptr, left, top, PARKED_VIEWER_WIDTH,
                             PARKED_VIEWER_HEIGHT, SWP_NOZORDER | SWP_NOACTIVATE))
        << "error " << GetLastError();
    RECT r = {0, 0, 0, 0};
    GetWindowRect(viewer, &r);
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.top, top);
    printf("viewer %ld %ld %ld %ld\n", r.left, r.top, r.right, r.bottom);
}

TEST(Probe, Where) {
    HWND w = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (w = FindConverter()) != nullptr; }));
    PrintClientOnScreen("converter", w);
    PrintClientOnScreen("other", FindWindowA(PROBE_OTHER_CLASS, nullptr));
}

// A hung program: its window exists, but its thread takes no message any more,
// so every message sent to it (WM_GETOBJECT of a screen reader) waits for ever.
TEST(Probe, Unanswering) {
    ProbeStepFor(PROBE_UNBOUNDED, "hanging on purpose");
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = CONVERTER_CLASS_NAME;
    ASSERT_NE(RegisterClassA(&wc), 0);
    HWND w = CreateWindowA(CONVERTER_CLASS_NAME, "unanswering", WS_POPUP | WS_VISIBLE, 700, 500,
                           100, 60, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(w, nullptr);
    PumpMessages(0);
    NotifyWinEvent(EVENT_OBJECT_FOCUS, w, OBJID_CLIENT, CHILDID_SELF);
    Say("hung");
    for (;;) Sleep(60000);
}
