// The regional format's decimal separator in the converter window, in-process
// (Wine keeps another process's change of the format from this one): read when
// the window is created and on WM_SETTINGCHANGE "intl", and the numeric keypad's
// decimal key with each character a layout may send after it.
#include <string.h>

#include "app/converter.h"
#include "app/entry.h"
#include "app_window.h"

namespace {

class ConverterLocaleWindow : public ConverterWindowTest {};

// The keypad's decimal key: scan code 0x53, not an extended key.
constexpr LPARAM KEYPAD_DECIMAL_LPARAM = 1 | (0x53 << 16);

void ExpectShown(const char* line, const char* mm, const char* inch) {
    EXPECT_STREQ(g_entry_text, line);
    EXPECT_STREQ(g_converter_elements[CONVERTER_MM_RESULT].text, mm);
    EXPECT_STREQ(g_converter_elements[CONVERTER_INCH_RESULT].text, inch);
}

}  // namespace

// By layout and NumLock the key brings a ',' (de), a '.' (us) or no character:
// each way it types one separator, and a digit after it still goes in.
TEST_F(ConverterLocaleWindow, KeypadDecimalKeyTypesOneSeparatorWhateverFollows) {
    UserDecimalScope format;
    const struct {
        char separator;
        char follower;  // the WM_CHAR after the WM_KEYDOWN; 0 for none
        const char* line;
    } cases[] = {
        {'.', 0, "2.5"},   {'.', '.', "2.5"}, {'.', ',', "2.5"},
        {',', 0, "2,5"},   {',', '.', "2,5"}, {',', ',', "2,5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "separator " << c.separator << " follower "
                                        << (c.follower ? c.follower : '0'));
        if (c.separator != g_decimal_separator) {
            ASSERT_TRUE(format.Set(SdecimalOf(c.separator), window));
        }
        TypeKeys(window, "H2");
        SendMessageA(window, WM_KEYDOWN, VK_DECIMAL, KEYPAD_DECIMAL_LPARAM);
        if (c.follower) SendMessageA(window, WM_CHAR, (WPARAM)c.follower, KEYPAD_DECIMAL_LPARAM);
        TypeKeys(window, "5");
        EXPECT_STREQ(g_entry_text, c.line);
        EXPECT_EQ(g_caret_index, 3);
    }
    // NumLock off: the same key is VK_DELETE, and deletes.
    TypeKeys(window, "<<");
    SendMessageA(window, WM_KEYDOWN, VK_DELETE, KEYPAD_DECIMAL_LPARAM);
    EXPECT_STREQ(g_entry_text, "25");
}

// The format in force when the window is created counts, for a line kept from an
// earlier window too.
TEST(ConverterLocale, CreationReadsTheFormat) {
    UserDecimalScope format;
    ASSERT_TRUE(format.Set(L".", nullptr));
    HWND first = OpenConverterWindow();
    ASSERT_NE(first, nullptr);
    TypeKeys(first, "2.5");
    CloseConverterWindow(first);
    ASSERT_TRUE(format.Set(L",", nullptr));
    HWND window = OpenConverterWindow();  // empties the text itself: put it back
    ASSERT_NE(window, nullptr);
    TypeKeys(window, "2.5");
    ExpectShown("2,5", "63,5", "0,0984252");
    strcpy(g_entry_text, "2.5");
    HWND second = CreateWindowA(TEST_CONVERTER_CLASS, "Ruloma", WS_OVERLAPPEDWINDOW, 0, 0, 150,
                                115, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(g_entry_text, "2,5") << "a kept line shows the separator of its new window";
    DestroyWindow(second);
    CloseConverterWindow(window);
}

// Only "intl" is a change of the regional format; other areas and a null lParam
// leave the separator as read. The line, both results and the caret follow at once.
TEST_F(ConverterLocaleWindow, RegionalFormatChangeTakesEffectOnIntlOnly) {
    UserDecimalScope format;
    ASSERT_TRUE(format.Set(L".", window));
    TypeKeys(window, "25.4<");
    ASSERT_TRUE(format.Set(L",", nullptr));
    AnnounceSetting(window, nullptr);
    AnnounceSetting(window, "WindowMetrics");
    ExpectShown("25.4", "645.16", "1");
    AnnounceSetting(window, "intl");
    ExpectShown("25,4", "645,16", "1");
    EXPECT_EQ(g_caret_index, 3);
    TypeKeys(window, ".");  // the point key types the comma now, and there is one already
    ExpectShown("25,4", "645,16", "1");
    TypeKeys(window, "HI1234567890.12345");
    ExpectShown("1234567890,1234", "3,1358e+10", "4,8605e+07");
    ASSERT_TRUE(format.Set(L".", window));
    ExpectShown("1234567890.1234", "3.1358e+10", "4.8605e+07");
    EXPECT_EQ(g_insert_mode, 0);
}

// Before anything is typed the results are empty, and a change of format keeps them so.
TEST_F(ConverterLocaleWindow, FormatChangeKeepsEmptyResultsEmpty) {
    UserDecimalScope format;
    ASSERT_TRUE(format.Set(L",", window));
    ExpectShown("", "", "");
    ASSERT_TRUE(format.Set(L".", window));
    ExpectShown("", "", "");
}
