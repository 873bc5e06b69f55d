// What the converter tells a screen reader: the entry line as an editable text
// named "Length", each result with its unit, the unit labels left out (each
// result already says its unit), and a new line from a client by the paste rules.
#include "app/reader.h"

#include <oleacc.h>
#include <string.h>

#include "app/converter.h"
#include "app/entry.h"

namespace {

// Name of the entry line, as the label of an edit box would give it.
constexpr char ENTRY_NAME[] = "Length";
// Units the results read with: the unit labels' own words.
constexpr char MM_UNIT[] = " mm";
constexpr char INCH_UNIT[] = " inch";

void DescribeEntry(HWND window, AccessInfo* info) {
    info->role = ROLE_SYSTEM_TEXT;
    info->states = STATE_SYSTEM_FOCUSABLE | (GetFocus() == window ? STATE_SYSTEM_FOCUSED : 0);
    memcpy(info->name, ENTRY_NAME, sizeof ENTRY_NAME);
    info->has_value = 1;
    memcpy(info->value, g_entry_text, ENTRY_TEXT_BYTES);
    info->action = nullptr;
}

// An empty result reads as empty, not as its unit alone.
void DescribeResult(const Element* result, const char* unit, size_t unit_bytes, AccessInfo* info) {
    size_t n = strnlen(result->text, RESULT_TEXT_BYTES - 1);
    if (n == 0) return;
    static_assert(RESULT_TEXT_BYTES + sizeof INCH_UNIT <= ACCESS_TEXT_CAPACITY, "result and unit fit");
    memcpy(info->name, result->text, n);
    memcpy(info->name + n, unit, unit_bytes);
}

void DescribeConverter(HWND window, const Element* elements, int32_t index, AccessInfo* info) {
    switch (index) {
    case CONVERTER_ENTRY: DescribeEntry(window, info); break;
    case CONVERTER_MM_RESULT: DescribeResult(&elements[index], MM_UNIT, sizeof MM_UNIT, info); break;
    case CONVERTER_INCH_RESULT:
        DescribeResult(&elements[index], INCH_UNIT, sizeof INCH_UNIT, info);
        break;
    case CONVERTER_MM_UNIT:
    case CONVERTER_INCH_UNIT: info->child = 0; break;
    default: break;
    }
}

int32_t SetConverterValue(HWND, Element*, int32_t index, const wchar_t* text, int32_t length,
                          int32_t commit) {
    if (index != CONVERTER_ENTRY || length < 0) return 0;
    return EntrySetLine(text, (size_t)length, commit);
}

constexpr AccessHooks kConverterHooks = {DescribeConverter, SetConverterValue};

}  // namespace

void StartConverterReader(HWND window) { SetAccessHooks(window, &kConverterHooks); }
