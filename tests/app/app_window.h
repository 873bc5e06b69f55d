// Helpers of the converter tests: a converter window on a test class, typing
// into it with real messages, the caret as the system reports it, heap use,
// and reference renderings of the converter's texts in the toolkit font.
#pragma once

#include <windows.h>
#include <stdint.h>

#include "testbed.h"

// Class of the converter windows the tests create (the product class name is
// left free, so a running ruloma.exe is never mistaken for the test's).
#define TEST_CONVERTER_CLASS "RulomaTestConverter"

// Registers the test class (once), starts the toolkit, empties the entry line
// and the result labels, creates and shows a converter window at (0, 0),
// makes it g_main_window and gives it the focus.
HWND OpenConverterWindow();
// Destroys it and takes the quit message it posts off the queue; returns the
// quit code found, or -1 when none was posted.
int CloseConverterWindow(HWND window);

// A converter window opened for each test, with the keyboard focus, and closed
// after it. Fixtures that add to SetUp call it first and stop on its failure.
class ConverterWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = OpenConverterWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(GetFocus(), window);
    }
    void TearDown() override {
        if (window) CloseConverterWindow(window);
    }
    HWND window = nullptr;
};

// Sends what a key press of the table notation (app_keys.h) produces.
void TypeKeys(HWND window, const char* keys);

// The caret of the calling thread: its window and rectangle (client coordinates).
bool ThreadCaret(DWORD thread, HWND* window, RECT* rect);

// Busy blocks and bytes over every heap of the process.
struct HeapUse {
    size_t blocks;
    size_t bytes;
};
HeapUse MeasureHeaps();

// Pixels of a converter client area drawn the independent way: the elements
// of the converter's list painted by the toolkit painters with the given
// result texts, and the entry text drawn by TextOutA at (4, 11) in the paint
// font. Width and height are the converter's client size.
bool RenderReferenceConverter(DibCanvas* canvas, int width, int height, const char* entry_text,
                              const char* mm, const char* inch);

// The user's LOCALE_SDECIMAL changed in this process (SetLocaleInfoW, which Wine
// sees only in the process that made it) and announced to a window as the
// Control Panel does (WM_SETTINGCHANGE "intl"); the value found at the start is
// put back, and announced, when the scope ends.
class UserDecimalScope {
public:
    UserDecimalScope();
    ~UserDecimalScope();
    // Sets the separator text; announces it to window unless it is nullptr.
    bool Set(const wchar_t* sdecimal, HWND window);
    UserDecimalScope(const UserDecimalScope&) = delete;
    UserDecimalScope& operator=(const UserDecimalScope&) = delete;

private:
    wchar_t saved_[8] = {};
    bool changed_ = false;
    HWND announced_to_ = nullptr;
};

// The separator text of a converter separator (',' or '.').
const wchar_t* SdecimalOf(char separator);
// Sends WM_SETTINGCHANGE with the area text (nullptr for a null lParam).
void AnnounceSetting(HWND window, const char* area);
