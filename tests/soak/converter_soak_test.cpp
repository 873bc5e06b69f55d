// A million random keys and characters into the converter's window procedure:
// the entry line only ever holds what it accepts, and both result labels always
// show the "%g" of the formula for the text, computed here independently.
#define __USE_MINGW_ANSI_STDIO 1  // C99 "%g" for the reference results
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "testbed.h"
#include "soak_progress.h"
#include "xorshift.h"
#include "app/converter.h"
#include "app/entry.h"
#include "toolkit/runtime/runtime.h"

namespace {

// Messages sent into the window procedure by the soak.
constexpr int SOAK_MESSAGES = 1000000;
// Messages between full invariant checks of the results (text checks run every time).
constexpr int RESULT_CHECK_EVERY = 7;

// The entry line's rule: at most 15 characters, digits, one minus in front, one point.
bool TextIsAcceptable(const char* text, char* why, int why_size) {
    int length = (int)strlen(text), points = 0;
    if (length > 15) return snprintf(why, why_size, "length %d", length), false;
    for (int i = 0; i < length; ++i) {
        char c = text[i];
        if (c == '-' && i == 0) continue;
        if (c == '.' && ++points == 1) continue;
        if (c < '0' || c > '9') return snprintf(why, why_size, "char %d at %d", c, i), false;
    }
    return true;
}

void ReferenceResult(double value, char* out) {
    char buffer[64];
    snprintf(buffer, sizeof buffer, "%g", value);
    buffer[12] = 0;
    strcpy(out, buffer);
}

struct SoakOutcome {
    int failures = 0;
    int sent = 0;
    char first_failure[256] = "";
};
SoakOutcome g_outcome;

void Fail(const char* what, int step) {
    if (g_outcome.failures++ == 0)
        snprintf(g_outcome.first_failure, sizeof g_outcome.first_failure,
                 "step %d: %s (text \"%s\", caret %d, mm \"%s\", inch \"%s\")", step, what,
                 g_entry_text, (int)g_caret_index, g_converter_elements[2].text,
                 g_converter_elements[3].text);
}

void CheckInvariants(int step, bool with_results) {
    char why[64];
    if (!TextIsAcceptable(g_entry_text, why, sizeof why)) Fail(why, step);
    int length = (int)strlen(g_entry_text);
    if (g_caret_index < 0 || g_caret_index > length) Fail("caret outside the text", step);
    if (g_insert_mode != 0 && g_insert_mode != 1) Fail("mode not 0 or 1", step);
    if (!with_results) return;
    // Before the first edit the labels are still empty; every edit converts.
    if (g_converter_elements[2].text[0] == 0) return;
    char mm[16], inch[16];
    // A text that forms no number ("-.", say) counts as 0, not as strtod's -0.
    char* end = nullptr;
    double v = strtod(g_entry_text, &end);
    if (end == g_entry_text) v = 0.0;
    ReferenceResult(v * 25.4, mm);
    ReferenceResult(0.03937007874015748 * v, inch);
    if (strcmp(mm, g_converter_elements[2].text) != 0) Fail("mm result differs", step);
    if (strcmp(inch, g_converter_elements[3].text) != 0) Fail("inch result differs", step);
}

void SendRandomMessage(HWND window, XorShift32* random) {
    uint32_t r = random->Next();
    UINT message = (r & 1) ? WM_CHAR : WM_KEYDOWN;
    WPARAM code = (r >> 8) & 0xFF;
    // Digits, the point and the minus come often enough that the line fills up.
    if ((r & 6) == 0 && message == WM_CHAR) code = "0123456789.-"[(r >> 16) % 12];
    ConverterWndProc(window, message, code, 1);
}

void RunSoak() {
    HWND window = g_main_window;
    XorShift32 random{0x2545F491u};
    for (int step = 0; step < SOAK_MESSAGES; ++step) {
        SendRandomMessage(window, &random);
        CheckInvariants(step, step % RESULT_CHECK_EVERY == 0);
        if ((step & 1023) == 0) PumpMessages(0);  // let paints and caret messages through
        if (g_outcome.failures > 20) break;
        g_outcome.sent = step + 1;
        SoakProgress("ConverterSoak", step + 1, SOAK_MESSAGES, "messages");
    }
    DestroyWindow(window);
}

}  // namespace

TEST(ConverterSoak, RandomKeysKeepTheEntryLineAndResultsConsistent) {
    ToolkitStartup();
    int32_t result = RunFrame(CONVERTER_CLASS_NAME, &g_main_window, GetModuleHandleA(nullptr),
                              g_converter_elements, ConverterWndProc, RunSoak, nullptr,
                              nullptr, 0, COLOR_BTNFACE, "ICON_MAIN", nullptr);
    ToolkitShutdown();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(g_outcome.sent, SOAK_MESSAGES);
    EXPECT_EQ(g_outcome.failures, 0) << g_outcome.first_failure;
}
