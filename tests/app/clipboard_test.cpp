// Copy and paste: the paste rule as a table, the shortcut table, the popup
// menu's items on a real menu, and the converter window against the real
// clipboard with real key messages.
#include <string.h>

#include "app/clipboard.h"
#include "app/converter.h"
#include "app/entry.h"
#include "app_window.h"

namespace {

struct PasteCase {
    const char* text;  // the line before
    int32_t caret;
    int32_t insert_mode;
    const wchar_t* paste;
    const char* after;  // the line after; nullptr: refused, the line unchanged
    int32_t caret_after;
    char separator = '.';  // the regional format's decimal separator
};

constexpr PasteCase kPasteCases[] = {
    {"", 0, 1, L"12.5", "12.5", 4},                          // valid
    {"12", 1, 1, L"34", "1342", 3},                          // inserted at the caret
    {"12", 0, 1, L"-", "-12", 1},                            // a leading minus
    {"", 0, 1, L"  \t7.5\r\n", "7.5", 3},                    // blanks at both ends dropped
    {"", 0, 1, L"123456789012345", "123456789012345", 15},   // exactly 15
    {"123456789012", 12, 1, L"1234", nullptr, 0},            // the line would hold 16
    {"", 0, 1, L"1234567890123456", nullptr, 0},             // the text alone is 16
    {"1.5", 3, 1, L".2", nullptr, 0},                        // two points
    {"", 0, 1, L"1..2", nullptr, 0},                         // two points in the text
    {"12", 1, 1, L"-3", nullptr, 0},                         // minus inside
    {"-5", 0, 1, L"1", nullptr, 0},                          // in front of the minus
    {"-5", 0, 1, L"-", nullptr, 0},                          // a second minus
    {"", 0, 1, L"1,5", nullptr, 0},                          // decimal comma
    {"", 0, 1, L"25.4 mm", nullptr, 0},                      // a unit
    {"", 0, 1, L"1 5", nullptr, 0},                          // a blank inside
    {"7", 1, 1, L"", nullptr, 0},                            // empty
    {"7", 1, 1, L" \r\n ", nullptr, 0},                      // blanks only
    {"", 0, 1, L"\xFF11\xFF12", nullptr, 0},                 // full-width digits
    {"12345", 1, 0, L"99", "19945", 3},                      // overwrite mode
    {"123", 2, 0, L"456", "12456", 5},                       // overwrite past the end
    {"-12", 0, 0, L"5", "512", 1},                           // overwriting the minus
    {"123456789012345", 0, 0, L"9", "923456789012345", 1},   // overwrite in a full line
    {"123456789012345", 0, 1, L"9", nullptr, 0},             // insert in a full line
    {"12345678901234", 14, 0, L"56", nullptr, 0},            // overwrite running past 15
    // a decimal comma: the comma or the point goes in as the comma, once in all
    {"", 0, 1, L"12,7", "12,7", 4, ','},
    {"", 0, 1, L"12.7", "12,7", 4, ','},                     // another program's point
    {"", 0, 1, L" -,5\r\n", "-,5", 3, ','},
    {"1", 1, 1, L",25", "1,25", 4, ','},
    {"1,5", 3, 1, L".2", nullptr, 0, ','},                   // two points, one of each
    {"1,5", 3, 1, L",2", nullptr, 0, ','},
    {"", 0, 1, L"1.234,5", nullptr, 0, ','},                 // grouped thousands
    {"", 0, 1, L"1,234.5", nullptr, 0, ','},
    {"", 0, 1, L"1\x066B" L"5", nullptr, 0, ','},            // another script's separator
    {"", 0, 1, L"1;5", nullptr, 0, ','},
};

EntryLine LineOf(const char* text, int32_t caret, int32_t insert_mode) {
    EntryLine line;
    memset(&line, 0, sizeof line);
    strcpy(line.text, text);
    line.caret_index = caret;
    line.insert_mode = insert_mode;
    return line;
}

}  // namespace

TEST(EntryPaste, PastedTextGoesInOnlyWhenTheWholeLineObeysTheRules) {
    for (const PasteCase& c : kPasteCases) {
        SCOPED_TRACE(testing::Message() << "\"" << c.text << "\" caret " << c.caret << " mode "
                                        << c.insert_mode << ", paste case " << (&c - kPasteCases));
        EntryLine line = LineOf(c.text, c.caret, c.insert_mode);
        int effect = ApplyEntryPaste(&line, c.paste, wcslen(c.paste), c.separator);
        if (c.after) {
            EXPECT_EQ(effect, ENTRY_RECOMPUTE | ENTRY_CARET_MOVED);
            EXPECT_STREQ(line.text, c.after);
            EXPECT_EQ(line.caret_index, c.caret_after);
        } else {
            EXPECT_EQ(effect, ENTRY_REFUSED);
            EXPECT_STREQ(line.text, c.text);
            EXPECT_EQ(line.caret_index, c.caret);
        }
        EXPECT_EQ(line.insert_mode, c.insert_mode);
    }
}

// The length given counts, not a NUL: the clipboard's block may hold more.
TEST(EntryPaste, OnlyTheGivenLengthIsRead) {
    EntryLine line = LineOf("", 0, 1);
    EXPECT_EQ(ApplyEntryPaste(&line, L"12,5", 2, POINT_SEPARATOR), ENTRY_RECOMPUTE | ENTRY_CARET_MOVED);
    EXPECT_STREQ(line.text, "12");
}

TEST(ConverterShortcuts, CopyAndPasteKeysWithExactlyTheirModifiers) {
    const struct {
        int32_t key;
        int modifiers;
        int command;
    } cases[] = {
        {'C', HELD_CTRL, COMMAND_COPY_MM},
        {'C', HELD_CTRL | HELD_SHIFT, COMMAND_COPY_INCH},
        {'V', HELD_CTRL, COMMAND_PASTE},
        {VK_INSERT, HELD_SHIFT, COMMAND_PASTE},
        {VK_INSERT, HELD_NONE, COMMAND_NONE},          // switches the mode instead
        {VK_INSERT, HELD_CTRL, COMMAND_NONE},
        {'C', HELD_NONE, COMMAND_NONE},
        {'V', HELD_CTRL | HELD_SHIFT, COMMAND_NONE},
        {'C', HELD_CTRL | HELD_ALT, COMMAND_NONE},     // AltGr
        {'X', HELD_CTRL, COMMAND_NONE},
        {VK_APPS, HELD_NONE, COMMAND_NONE},            // the menu comes by WM_CONTEXTMENU
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " modifiers " << c.modifiers);
        EXPECT_EQ(ShortcutCommand(c.key, c.modifiers), c.command);
        // The key state is read only for shortcut keys: none may be passed over.
        if (c.command != COMMAND_NONE) {
            EXPECT_TRUE(IsShortcutKey(c.key));
        }
    }
    for (int32_t typing : {int32_t{'0'}, int32_t{'9'}, int32_t{VK_BACK}, int32_t{VK_DELETE},
                           int32_t{VK_LEFT}, int32_t{VK_HOME}, int32_t{VK_OEM_PERIOD}, int32_t{'X'}})
        EXPECT_FALSE(IsShortcutKey(typing)) << "key " << typing;
}

namespace {

void ExpectItem(HMENU menu, int command, const char* text, bool grey) {
    char seen[MENU_TEXT_BYTES] = {};
    EXPECT_GT(GetMenuStringA(menu, (UINT)command, seen, sizeof seen, MF_BYCOMMAND), 0);
    EXPECT_STREQ(seen, text);
    UINT state = GetMenuState(menu, (UINT)command, MF_BYCOMMAND);
    EXPECT_EQ((state & MF_GRAYED) != 0, grey) << text;
}

}  // namespace

TEST(ConverterMenu, ItemsNameTheResultsAndGreyWhatCannotBeDone) {
    HMENU menu = BuildConverterMenu("645.16", "1", true);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetMenuItemCount(menu), 3);
    ExpectItem(menu, COMMAND_COPY_MM, "&Copy 645.16 mm\tCtrl+C", false);
    ExpectItem(menu, COMMAND_COPY_INCH, "Copy 1 &inch\tCtrl+Shift+C", false);
    ExpectItem(menu, COMMAND_PASTE, "&Paste\tCtrl+V", false);
    DestroyMenu(menu);
    menu = BuildConverterMenu("", "", false);
    ASSERT_NE(menu, nullptr);
    ExpectItem(menu, COMMAND_COPY_MM, "&Copy  mm\tCtrl+C", true);
    ExpectItem(menu, COMMAND_COPY_INCH, "Copy  &inch\tCtrl+Shift+C", true);
    ExpectItem(menu, COMMAND_PASTE, "&Paste\tCtrl+V", true);
    DestroyMenu(menu);
    menu = BuildConverterMenu("-0.000313581", "-4.86052e-07", false);  // the longest results
    ASSERT_NE(menu, nullptr);
    ExpectItem(menu, COMMAND_COPY_INCH, "Copy -4.86052e-07 &inch\tCtrl+Shift+C", false);
    DestroyMenu(menu);
}

// ---- the converter window and the real clipboard ------------------------------------------------

namespace {

class ConverterClipboard : public ConverterWindowTest {
protected:
    void TearDown() override {
        Hold(HELD_NONE);
        ConverterWindowTest::TearDown();
    }
    // Makes the thread's key state show these modifiers held, as real input would.
    void Hold(int modifiers) {
        BYTE keys[256];
        GetKeyboardState(keys);
        keys[VK_CONTROL] = (modifiers & HELD_CTRL) ? 0x80 : 0;
        keys[VK_SHIFT] = (modifiers & HELD_SHIFT) ? 0x80 : 0;
        keys[VK_MENU] = (modifiers & HELD_ALT) ? 0x80 : 0;
        SetKeyboardState(keys);
    }
    void Press(int modifiers, int32_t key) {
        Hold(modifiers);
        SendMessageA(window, WM_KEYDOWN, (WPARAM)key, 1);
        Hold(HELD_NONE);
    }
};

// The clipboard's CF_TEXT and CF_UNICODETEXT (narrowed), "" where absent.
void ClipboardTexts(char ansi[64], char wide[64]) {
    ansi[0] = wide[0] = 0;
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE a = GetClipboardData(CF_TEXT);
    if (a) {
        lstrcpynA(ansi, (const char*)GlobalLock(a), 64);
        GlobalUnlock(a);
    }
    HANDLE w = GetClipboardData(CF_UNICODETEXT);
    if (w) {
        WideCharToMultiByte(CP_ACP, 0, (const wchar_t*)GlobalLock(w), -1, wide, 64, nullptr,
                            nullptr);
        GlobalUnlock(w);
    }
    CloseClipboard();
}

void PutOnClipboard(UINT format, const void* data, size_t bytes) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    memcpy(GlobalLock(block), data, bytes);
    GlobalUnlock(block);
    EXPECT_NE(SetClipboardData(format, block), nullptr);
    CloseClipboard();
}

}  // namespace

TEST_F(ConverterClipboard, CtrlCAndCtrlShiftCCopyTheShownResultsInBothForms) {
    TypeKeys(window, "25.4");
    const struct {
        int modifiers;
        const char* text;
    } copies[] = {{HELD_CTRL, "645.16"}, {HELD_CTRL | HELD_SHIFT, "1"}};
    for (const auto& c : copies) {
        SCOPED_TRACE(c.text);
        Press(c.modifiers, 'C');
        char ansi[64], wide[64];
        ClipboardTexts(ansi, wide);
        EXPECT_STREQ(ansi, c.text);
        EXPECT_STREQ(wide, c.text);
    }
    EXPECT_STREQ(g_entry_text, "25.4");  // copying edits nothing
}

TEST_F(ConverterClipboard, AnEmptyResultIsNotCopied) {
    PutOnClipboard(CF_TEXT, "keep", 5);
    Press(HELD_CTRL, 'C');  // nothing typed yet: the results are empty
    char ansi[64], wide[64];
    ClipboardTexts(ansi, wide);
    EXPECT_STREQ(ansi, "keep");
}

TEST_F(ConverterClipboard, CtrlVAndShiftInsertPasteAndRecomputeInTheSetMode) {
    PutOnClipboard(CF_UNICODETEXT, L" 25.4\r\n", sizeof L" 25.4\r\n");
    Press(HELD_CTRL, 'V');
    EXPECT_STREQ(g_entry_text, "25.4");
    EXPECT_EQ(g_caret_index, 4);
    EXPECT_STREQ(g_converter_elements[CONVERTER_MM_RESULT].text, "645.16");
    EXPECT_STREQ(g_converter_elements[CONVERTER_INCH_RESULT].text, "1");
    POINT caret;
    ASSERT_TRUE(GetCaretPos(&caret));
    EXPECT_EQ(caret.x, 4 + 8 * 4);
    TypeKeys(window, "HI");  // overwrite mode
    TypeKeys(window, "1234");
    TypeKeys(window, "<<<");
    PutOnClipboard(CF_TEXT, "99", 3);  // ANSI only: the system offers it as Unicode too
    Press(HELD_SHIFT, VK_INSERT);
    EXPECT_STREQ(g_entry_text, "1994");
    EXPECT_EQ(g_caret_index, 3);
    EXPECT_EQ(g_insert_mode, 0);  // Shift+Insert pastes; it does not switch the mode
}

// In a decimal-comma format a spreadsheet of that format reads what is copied as
// a number, and a number copied from a point-format program pastes as one.
TEST_F(ConverterClipboard, ADecimalCommaIsCopiedAsShownAndPastedFromEitherPoint) {
    UserDecimalScope format;
    ASSERT_TRUE(format.Set(L",", window));
    TypeKeys(window, "25,4");
    Press(HELD_CTRL, 'C');
    char ansi[64], wide[64];
    ClipboardTexts(ansi, wide);
    EXPECT_STREQ(ansi, "645,16");
    EXPECT_STREQ(wide, "645,16");
    const struct {
        const wchar_t* paste;
        const char* line;  // nullptr: refused, the line stays empty
        const char* mm;
    } pastes[] = {
        {L"12.7", "12,7", "322,58"}, {L" -0,5\r\n", "-0,5", "-12,7"},
        {L"1.234,5", nullptr, "0"},  {L"1,2,3", nullptr, "0"},
    };
    for (const auto& c : pastes) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - pastes));
        TypeKeys(window, "H");
        PutOnClipboard(CF_UNICODETEXT, c.paste, (wcslen(c.paste) + 1) * sizeof(wchar_t));
        Press(HELD_CTRL, 'V');
        EXPECT_STREQ(g_entry_text, c.line ? c.line : "");
        EXPECT_STREQ(g_converter_elements[CONVERTER_MM_RESULT].text, c.mm);
    }
}

TEST_F(ConverterClipboard, RefusedOrNonTextPastesChangeNothing) {
    TypeKeys(window, "12");
    PutOnClipboard(CF_TEXT, "1,5", 4);
    Press(HELD_CTRL, 'V');
    EXPECT_STREQ(g_entry_text, "12");
    UINT private_format = RegisterClipboardFormatA("RulomaTestNoText");
    PutOnClipboard(private_format, "34", 3);
    EXPECT_FALSE(ClipboardHasText());
    Press(HELD_CTRL, 'V');
    EXPECT_STREQ(g_entry_text, "12");
    EXPECT_EQ(g_caret_index, 2);
    EXPECT_STREQ(g_converter_elements[CONVERTER_MM_RESULT].text, "304.8");
}

// The characters that Ctrl+C and Ctrl+V also produce (3 and 22) edit nothing.
TEST_F(ConverterClipboard, ControlCharactersOfTheShortcutsEditNothing) {
    TypeKeys(window, "7");
    SendMessageA(window, WM_CHAR, 3, 1);
    SendMessageA(window, WM_CHAR, 22, 1);
    EXPECT_STREQ(g_entry_text, "7");
}

// ---- another program holding the clipboard ----------------------------------------------------

namespace {

// A scripted clipboard for OpenPatiently: held until held_ms after the first
// try (NEVER: for good), each wait oversleeping by extra_ms.
struct OpenScript {
    DWORD clock, first, held_ms, extra_ms;
    int tries, waits;
};
// held_ms of a holder that never lets go.
constexpr DWORD NEVER = 0xFFFFFFFF;

bool ScriptOpen(void* s) {
    OpenScript* script = (OpenScript*)s;
    ++script->tries;
    return script->held_ms != NEVER && script->clock - script->first >= script->held_ms;
}
void ScriptWait(DWORD ms, void* s) {
    OpenScript* script = (OpenScript*)s;
    ++script->waits;
    script->clock += ms + script->extra_ms;
}
DWORD ScriptNow(void* s) { return ((OpenScript*)s)->clock; }

struct PatienceCase {
    const char* name;
    DWORD start, held_ms, extra_ms;
    bool opened;
    int tries;
    DWORD spent_ms;  // clock at the end, from the first try
};

// Tries every 15 ms; the last try comes at the first tick at or past 500 ms.
constexpr PatienceCase kPatienceCases[] = {
    {"free", 1000, 0, 0, true, 1, 0},
    {"held 50 ms", 1000, 50, 0, true, 5, 60},
    {"held 300 ms", 1000, 300, 0, true, 21, 300},
    {"let go at 500 ms: the try at 510 gets it", 1000, 500, 0, true, 35, 510},
    {"never let go", 1000, NEVER, 0, false, 35, 510},
    {"never, waits oversleep 100 ms: the time bounds it", 1000, NEVER, 100, false, 6, 575},
    {"never, the tick count wraps", 0xFFFFFF00u, NEVER, 0, false, 35, 510},
    {"held 50 ms across the wrap", 0xFFFFFFF0u, 50, 0, true, 5, 60},
};

}  // namespace

TEST(ClipboardPatience, TriesAgainUntilOpenOrHalfASecondHasPassed) {
    static_assert(CLIPBOARD_RETRY_MS == 15 && CLIPBOARD_PATIENCE_MS == 500,
                  "the table is written for these");
    for (const PatienceCase& c : kPatienceCases) {
        SCOPED_TRACE(c.name);
        OpenScript script = {c.start, c.start, c.held_ms, c.extra_ms, 0, 0};
        OpenAttempts calls = {ScriptOpen, ScriptWait, ScriptNow, &script};
        EXPECT_EQ(OpenPatiently(calls), c.opened);
        EXPECT_EQ(script.tries, c.tries);
        EXPECT_EQ(script.waits, c.tries - 1);  // no wait after the last try
        EXPECT_EQ(script.clock - c.start, c.spent_ms);
    }
}

namespace {

// Another thread opens the clipboard, as another program would, keeps it open
// for hold_ms and closes it.
struct ClipboardHolder {
    DWORD hold_ms;
    HANDLE opened;
    HANDLE thread;
};

DWORD WINAPI HoldClipboard(void* h) {
    ClipboardHolder* holder = (ClipboardHolder*)h;
    BOOL open = OpenClipboard(nullptr);
    SetEvent(holder->opened);
    if (!open) return 1;
    Sleep(holder->hold_ms);
    CloseClipboard();
    return 0;
}

// Returns once the holder has the clipboard open.
bool StartHolder(ClipboardHolder* holder, DWORD hold_ms) {
    holder->hold_ms = hold_ms;
    holder->opened = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    holder->thread = CreateThread(nullptr, 0, HoldClipboard, holder, 0, nullptr);
    return holder->thread && WaitForSingleObject(holder->opened, 10000) == WAIT_OBJECT_0;
}

// Waits until the holder has closed the clipboard; true when it had held it.
bool FinishHolder(ClipboardHolder* holder) {
    DWORD code = 1;
    bool ended = WaitForSingleObject(holder->thread, 10000) == WAIT_OBJECT_0;
    GetExitCodeThread(holder->thread, &code);
    CloseHandle(holder->thread);
    CloseHandle(holder->opened);
    return ended && code == 0;
}

int g_beeps;
BOOL WINAPI CountBeep(UINT) {
    ++g_beeps;
    return TRUE;
}

class ClipboardHeld : public ConverterClipboard {
protected:
    void SetUp() override {
        ConverterClipboard::SetUp();
        g_beeps = 0;
        g_clipboard_beep = CountBeep;
    }
    void TearDown() override {
        g_clipboard_beep = MessageBeep;
        ConverterClipboard::TearDown();
    }
    // Presses the keys while another thread holds the clipboard for hold_ms;
    // returns how long the key took, in milliseconds.
    DWORD PressWhileHeld(DWORD hold_ms, int modifiers, int32_t key) {
        ClipboardHolder holder;
        EXPECT_TRUE(StartHolder(&holder, hold_ms));
        DWORD start = GetTickCount();
        Press(modifiers, key);
        DWORD took = GetTickCount() - start;
        EXPECT_TRUE(FinishHolder(&holder)) << "the holder did not hold the clipboard";
        return took;
    }
    void ExpectLine(const char* text, const char* mm, const char* inch) {
        EXPECT_STREQ(g_entry_text, text);
        EXPECT_EQ(g_caret_index, (int32_t)strlen(text));
        EXPECT_STREQ(g_converter_elements[CONVERTER_MM_RESULT].text, mm);
        EXPECT_STREQ(g_converter_elements[CONVERTER_INCH_RESULT].text, inch);
    }
};

struct HoldCase {
    DWORD hold_ms;
    bool done;  // the command went through; otherwise one beep and nothing changed
};
constexpr HoldCase kHoldCases[] = {{0, true}, {50, true}, {300, true}, {2000, false}};

}  // namespace

TEST_F(ClipboardHeld, CopyWaitsOutABriefHoldAndBeepsWithoutCopyingWhenItLasts) {
    TypeKeys(window, "25.4");
    for (const HoldCase& c : kHoldCases) {
        SCOPED_TRACE(testing::Message() << "held " << c.hold_ms << " ms");
        PutOnClipboard(CF_TEXT, "old", 4);
        g_beeps = 0;
        DWORD took = PressWhileHeld(c.hold_ms, HELD_CTRL, 'C');
        printf("copy, clipboard held %lu ms: Ctrl+C took %lu ms\n", c.hold_ms, took);
        char ansi[64], wide[64];
        ClipboardTexts(ansi, wide);
        EXPECT_STREQ(ansi, c.done ? "645.16" : "old");
        EXPECT_STREQ(wide, c.done ? "645.16" : "old");
        EXPECT_EQ(g_beeps, c.done ? 0 : 1);
        ExpectLine("25.4", "645.16", "1");
    }
}

TEST_F(ClipboardHeld, PasteWaitsOutABriefHoldAndBeepsWithoutPastingWhenItLasts) {
    for (const HoldCase& c : kHoldCases) {
        SCOPED_TRACE(testing::Message() << "held " << c.hold_ms << " ms");
        TypeKeys(window, "H25.4");
        PutOnClipboard(CF_UNICODETEXT, L"7", sizeof L"7");
        g_beeps = 0;
        DWORD took = PressWhileHeld(c.hold_ms, HELD_CTRL, 'V');
        printf("paste, clipboard held %lu ms: Ctrl+V took %lu ms\n", c.hold_ms, took);
        if (c.done) ExpectLine("25.47", "646.938", "1.00276");
        else ExpectLine("25.4", "645.16", "1");
        EXPECT_EQ(g_beeps, c.done ? 0 : 1);
        char ansi[64], wide[64];
        ClipboardTexts(ansi, wide);
        EXPECT_STREQ(wide, "7");  // a paste only reads
    }
}

// ---- the Paste item asks neither the holder nor a delayed owner -----------------------------------

namespace {

// A window on another thread that owns the clipboard with text rendered only on
// request (delayed rendering), counting the requests.
struct DelayedOwner {
    HANDLE ready;
    HWND window;
    LONG renders;
};
DelayedOwner* g_delayed;

LRESULT CALLBACK DelayedOwnerProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_RENDERFORMAT && wparam == CF_UNICODETEXT) {
        InterlockedIncrement(&g_delayed->renders);
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof L"5");
        memcpy(GlobalLock(block), L"5", sizeof L"5");
        GlobalUnlock(block);
        SetClipboardData(CF_UNICODETEXT, block);
        return 0;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

DWORD WINAPI RunDelayedOwner(void* d) {
    DelayedOwner* owner = (DelayedOwner*)d;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DelayedOwnerProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "RulomaTestDelayedOwner";
    RegisterClassA(&wc);
    owner->window = CreateWindowA(wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  wc.hInstance, nullptr);
    if (owner->window && OpenClipboard(owner->window)) {
        EmptyClipboard();
        SetClipboardData(CF_UNICODETEXT, nullptr);
        CloseClipboard();
    }
    SetEvent(owner->ready);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    DestroyWindow(owner->window);
    return 0;
}

}  // namespace

TEST(ClipboardQuestion, TextIsSeenWhileHeldAndWithoutAskingADelayedOwner) {
    DelayedOwner owner = {CreateEventA(nullptr, TRUE, FALSE, nullptr), nullptr, 0};
    g_delayed = &owner;
    DWORD thread_id = 0;
    HANDLE thread = CreateThread(nullptr, 0, RunDelayedOwner, &owner, 0, &thread_id);
    ASSERT_NE(thread, nullptr);
    ASSERT_EQ(WaitForSingleObject(owner.ready, 10000), WAIT_OBJECT_0);
    ASSERT_EQ(GetClipboardOwner(), owner.window);
    EXPECT_TRUE(ClipboardHasText());
    EXPECT_EQ(owner.renders, 0) << "the question made the owner render";
    ClipboardHolder holder;
    ASSERT_TRUE(StartHolder(&holder, 300));
    EXPECT_TRUE(ClipboardHasText()) << "while another thread holds the clipboard open";
    EXPECT_TRUE(FinishHolder(&holder));
    EXPECT_EQ(owner.renders, 0);
    // Reading the data is what asks the owner: the count above could have moved.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_NE(GetClipboardData(CF_UNICODETEXT), nullptr);
    CloseClipboard();
    EXPECT_EQ(owner.renders, 1);
    PostThreadMessageA(thread_id, WM_QUIT, 0, 0);
    EXPECT_EQ(WaitForSingleObject(thread, 10000), WAIT_OBJECT_0);
    CloseHandle(thread);
    CloseHandle(owner.ready);
}
