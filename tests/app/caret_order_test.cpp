// How often a keystroke hides and shows the caret. The caret calls the converter
// makes, and the BeginPaint / EndPaint around its repaint (which hide and show
// the caret themselves), are recorded through this program's import slots, so
// the real calls of the product are seen in the order they happen; then the
// screen after the paint must show the caret exactly once, where it belongs.
#include <string.h>

#include "app/converter.h"
#include "app/entry.h"
#include "app_window.h"
#include "toolkit/runtime/runtime.h"

namespace {

// ---- recording the caret and paint calls ----------------------------------------------

enum CaretCall : char {
    CALL_HIDE = 'h',     // HideCaret
    CALL_SHOW = 's',     // ShowCaret
    CALL_MOVE = 'm',     // SetCaretPos
    CALL_CREATE = 'c',   // CreateCaret
    CALL_DESTROY = 'd',  // DestroyCaret
    CALL_BEGIN = '[',    // BeginPaint (hides the caret until EndPaint)
    CALL_END = ']',      // EndPaint
};

// Calls kept per check; far more than one keystroke makes.
constexpr int CALL_LOG_CAPACITY = 64;
char g_calls[CALL_LOG_CAPACITY + 1];
int g_call_count;

void Note(CaretCall call) {
    if (g_call_count < CALL_LOG_CAPACITY) g_calls[g_call_count++] = (char)call;
    g_calls[g_call_count] = 0;
}

struct RealUser32 {
    BOOL(WINAPI* hide)(HWND);
    BOOL(WINAPI* show)(HWND);
    BOOL(WINAPI* move)(int, int);
    BOOL(WINAPI* create)(HWND, HBITMAP, int, int);
    BOOL(WINAPI* destroy)();
    HDC(WINAPI* begin)(HWND, PAINTSTRUCT*);
    BOOL(WINAPI* end)(HWND, const PAINTSTRUCT*);
};
RealUser32 g_real;

BOOL WINAPI RecordHide(HWND w) { Note(CALL_HIDE); return g_real.hide(w); }
BOOL WINAPI RecordShow(HWND w) { Note(CALL_SHOW); return g_real.show(w); }
BOOL WINAPI RecordMove(int x, int y) { Note(CALL_MOVE); return g_real.move(x, y); }
BOOL WINAPI RecordCreate(HWND w, HBITMAP b, int cx, int cy) {
    Note(CALL_CREATE);
    return g_real.create(w, b, cx, cy);
}
BOOL WINAPI RecordDestroy() { Note(CALL_DESTROY); return g_real.destroy(); }
HDC WINAPI RecordBegin(HWND w, PAINTSTRUCT* ps) { Note(CALL_BEGIN); return g_real.begin(w, ps); }
BOOL WINAPI RecordEnd(HWND w, const PAINTSTRUCT* ps) { Note(CALL_END); return g_real.end(w, ps); }

struct Redirect {
    const char* name;
    void* stand_in;
    void** real;
};
const Redirect kRedirects[] = {
    {"HideCaret", (void*)RecordHide, (void**)&g_real.hide},
    {"ShowCaret", (void*)RecordShow, (void**)&g_real.show},
    {"SetCaretPos", (void*)RecordMove, (void**)&g_real.move},
    {"CreateCaret", (void*)RecordCreate, (void**)&g_real.create},
    {"DestroyCaret", (void*)RecordDestroy, (void**)&g_real.destroy},
    {"BeginPaint", (void*)RecordBegin, (void**)&g_real.begin},
    {"EndPaint", (void*)RecordEnd, (void**)&g_real.end},
};
constexpr int REDIRECT_COUNT = (int)(sizeof kRedirects / sizeof kRedirects[0]);
static_assert(REDIRECT_COUNT == 7, "one redirect per recorded call");

void WriteSlot(ULONG_PTR* slot, ULONG_PTR value) {
    DWORD old;
    VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &old);
    *slot = value;
    VirtualProtect(slot, sizeof *slot, old, &old);
}

// Points (install) or points back (restore) this program's USER32 import slots
// of the recorded calls; returns how many slots it changed.
int SwitchSlots(bool install) {
    auto* base = (BYTE*)GetModuleHandleA(nullptr);
    auto* nt = (IMAGE_NT_HEADERS*)(base + ((IMAGE_DOS_HEADER*)base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    int changed = 0;
    for (auto* d = (IMAGE_IMPORT_DESCRIPTOR*)(base + dir.VirtualAddress); d->Name; ++d) {
        if (lstrcmpiA((const char*)(base + d->Name), "user32.dll") != 0) continue;
        auto* names = (IMAGE_THUNK_DATA*)(base + d->OriginalFirstThunk);
        auto* slots = (IMAGE_THUNK_DATA*)(base + d->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            const char* name = (const char*)((IMAGE_IMPORT_BY_NAME*)(base + names->u1.AddressOfData))->Name;
            for (const Redirect& r : kRedirects) {
                if (strcmp(name, r.name) != 0) continue;
                if (install) *r.real = (void*)slots->u1.Function;
                WriteSlot(&slots->u1.Function, (ULONG_PTR)(install ? r.stand_in : *r.real));
                ++changed;
            }
        }
    }
    return changed;
}

// The hide/show pairs the user sees: the caret's pixels are inverted when its
// hide count goes from 0 to 1 (and back). BeginPaint and EndPaint hide and
// show it as HideCaret and ShowCaret do (documented for both).
int VisiblePairs(const char* calls) {
    int hidden = 0, pairs = 0;
    for (const char* c = calls; *c; ++c) {
        if (*c == CALL_HIDE || *c == CALL_BEGIN) pairs += hidden++ == 0;
        if ((*c == CALL_SHOW || *c == CALL_END) && hidden > 0) --hidden;
        if (*c == CALL_DESTROY) pairs += hidden == 0;  // a shown caret goes away
        if (*c == CALL_DESTROY || *c == CALL_CREATE) hidden = 1;  // a new caret starts hidden
    }
    return pairs;
}

class CaretOrder : public ConverterWindowTest {
protected:
    void SetUp() override {
        ConverterWindowTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(SwitchSlots(true), REDIRECT_COUNT);
    }
    void TearDown() override {
        SwitchSlots(false);
        ConverterWindowTest::TearDown();
    }
    // Types keys (app_keys.h notation) and paints what they invalidated; returns the calls.
    const char* TypeAndPaint(const char* keys) {
        g_call_count = 0;
        g_calls[0] = 0;
        TypeKeys(window, keys);
        UpdateWindow(window);
        return g_calls;
    }
};

}  // namespace

// Keys typed from "12" with the caret at the end; the calls up to the paint's end.
TEST_F(CaretOrder, OneHideAndOneShowAroundEachRepaintingKeystroke) {
    const struct {
        const char* keys;
        const char* calls;
        int visible_pairs;
    } cases[] = {
        {"7", "hm[]s", 1},          // a digit: hidden, moved, painted, shown after the paint
        {"B", "hm[]s", 1},          // Backspace
        {"H", "hm[]s", 1},          // Home empties the line
        {"34", "hmm[]s", 1},        // two keys before one paint: hidden once, moved twice
        {"<", "hms", 1},            // a move without a repaint
        {"D", "[]", 1},             // a repaint without a move: the paint's own pair
        {"a", "", 0},               // refused: no caret call, nothing to paint
        {"I", "dcms", 1},           // the shape changes: a new caret
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "keys \"" << c.keys << "\"");
        TypeAndPaint("H12");
        const char* calls = TypeAndPaint(c.keys);
        EXPECT_STREQ(calls, c.calls);
        EXPECT_EQ(VisiblePairs(calls), c.visible_pairs);
        if (strcmp(c.keys, "I") == 0) TypeAndPaint("I");
    }
}

// Focus lost between the keystroke and its paint: the held caret is gone with
// the focus, and the focus coming back makes a visible caret again.
TEST_F(CaretOrder, FocusLostBeforeThePaintLeavesNoHiddenCaretBehind) {
    TypeKeys(window, "5");
    SetFocus(nullptr);
    ASSERT_EQ(GetFocus(), nullptr);
    SetFocus(window);
    ASSERT_EQ(GetFocus(), window);
    const char* calls = TypeAndPaint("6");
    EXPECT_STREQ(calls, "hm[]s");
    EXPECT_EQ(VisiblePairs(calls), 1);
}

// After the paint the screen is the picture with the caret inverted once, at the
// moved bar's rows: a caret left hidden, or drawn and then painted over, fails.
TEST_F(CaretOrder, AfterThePaintTheCaretIsShownOnceWhereItBelongs) {
    TypeAndPaint("25.4");
    RECT client;
    GetClientRect(window, &client);
    DibCanvas expected, screen;
    ASSERT_TRUE(RenderReferenceConverter(&expected, client.right, client.bottom, "25.4",
                                         "645.16", "1"));
    const RECT bar = {4 + 8 * 4, 25, 4 + 8 * 5, 28};  // index 4, moved: rows 25 to 27
    for (int y = bar.top; y < bar.bottom; ++y)
        for (int x = bar.left; x < bar.right; ++x)
            expected.bits[y * expected.width + x] ^= 0x00FFFFFF;
    ASSERT_TRUE(ReadWindowClient(window, 0, 0, client.right, client.bottom, &screen));
    RECT none = {0, 0, 0, 0};
    EXPECT_EQ(CountDifferences(expected, screen, client, none), 0);
    DestroyDibCanvas(&expected);
    DestroyDibCanvas(&screen);
}
