// The shared test bed: see testbed.h.
#include "testbed.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>

// ---- message sequences -------------------------------------------------------------

void MessageRecorder::Record(UINT message, WPARAM wparam, LPARAM lparam, int32_t hit) {
    // While disabled, messages are neither stored nor counted as dropped.
    if (!enabled) return;
    if (count >= RECORDER_CAPACITY) {
        ++dropped;
        return;
    }
    items[count++] = RecordedMessage{message, wparam, lparam, hit};
}

// Counts stored messages only; those in dropped are not included.
int MessageRecorder::CountOf(UINT message) const {
    int n = 0;
    for (int i = 0; i < count; ++i) n += items[i].message == message;
    return n;
}

struct MessageNameEntry {
    UINT message;
    const char* name;
};

// Looked up by exact code, so WM_USER + 5 is not named after WM_USER but printed as 0x0405.
static const MessageNameEntry kMessageNames[] = {
    {WM_NULL, "WM_NULL"}, {WM_CREATE, "WM_CREATE"}, {WM_DESTROY, "WM_DESTROY"},
    {WM_MOVE, "WM_MOVE"}, {WM_SIZE, "WM_SIZE"}, {WM_ACTIVATE, "WM_ACTIVATE"},
    {WM_SETFOCUS, "WM_SETFOCUS"}, {WM_KILLFOCUS, "WM_KILLFOCUS"}, {WM_PAINT, "WM_PAINT"},
    {WM_CLOSE, "WM_CLOSE"}, {WM_ERASEBKGND, "WM_ERASEBKGND"}, {WM_SYSCOLORCHANGE, "WM_SYSCOLORCHANGE"},
    {WM_MOUSEACTIVATE, "WM_MOUSEACTIVATE"}, {WM_GETMINMAXINFO, "WM_GETMINMAXINFO"},
    {WM_KEYDOWN, "WM_KEYDOWN"}, {WM_KEYUP, "WM_KEYUP"}, {WM_CHAR, "WM_CHAR"},
    {WM_TIMER, "WM_TIMER"}, {WM_MOUSEMOVE, "WM_MOUSEMOVE"}, {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
    {WM_LBUTTONUP, "WM_LBUTTONUP"}, {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"},
    {0x0313, "WM_POPUPSYSTEMMENU(0x313)"}, {WM_USER, "WM_USER"}, {WM_APP, "WM_APP"},
};

// A code outside the table is written to one static buffer, which the next such call overwrites.
// Use or copy the result first, as AppendExpected and AppendActual do by formatting it at once.
const char* MessageName(UINT message) {
    for (const MessageNameEntry& e : kMessageNames)
        if (e.message == message) return e.name;
    static char buffer[16];
    snprintf(buffer, sizeof buffer, "0x%04X", message);
    return buffer;
}

// The message code is always compared, the other fields only when their flag is set.
// OPTIONAL_MESSAGE plays no part here; CheckSequence looks at it after a failed match.
static bool Matches(const ExpectedMessage& e, const RecordedMessage& a) {
    if (e.message != a.message) return false;
    if ((e.flags & CHECK_WPARAM) && e.wparam != a.wparam) return false;
    if ((e.flags & CHECK_LPARAM) && e.lparam != a.lparam) return false;
    if ((e.flags & CHECK_HIT) && e.hit != a.hit) return false;
    return true;
}

static void AppendExpected(std::string* out, const ExpectedMessage& e) {
    char line[160];
    // The std::to_string temporaries live until this statement ends, so their c_str pointers are
    // valid during the call. A star marks a field that is not compared.
    snprintf(line, sizeof line, "  %-26s wp=%s lp=%s hit=%s%s\n", MessageName(e.message),
             (e.flags & CHECK_WPARAM) ? std::to_string((unsigned long long)e.wparam).c_str() : "*",
             (e.flags & CHECK_LPARAM) ? std::to_string((long long)e.lparam).c_str() : "*",
             (e.flags & CHECK_HIT) ? std::to_string(e.hit).c_str() : "*",
             (e.flags & OPTIONAL_MESSAGE) ? " (optional)" : "");
    *out += line;
}

static void AppendActual(std::string* out, const RecordedMessage& a) {
    char line[160];
    snprintf(line, sizeof line, "  %-26s wp=%llu lp=%lld hit=%d\n", MessageName(a.message),
             (unsigned long long)a.wparam, (long long)a.lparam, (int)a.hit);
    *out += line;
}

// Both positions count from 0. An expected position equal to count means the whole table was used
// up and actual messages were left over.
static ::testing::AssertionResult SequenceFailure(const MessageRecorder& actual,
                                                  const ExpectedMessage* expected, int count,
                                                  const char* context, int at_expected,
                                                  int at_actual) {
    std::string dump = std::string(context) + ": message sequence differs at expected #" +
                       std::to_string(at_expected) + ", actual #" + std::to_string(at_actual) +
                       "\nexpected:\n";
    for (int i = 0; i < count; ++i) AppendExpected(&dump, expected[i]);
    dump += "actual:\n";
    for (int i = 0; i < actual.count; ++i) AppendActual(&dump, actual.items[i]);
    if (actual.dropped) dump += "  (" + std::to_string(actual.dropped) + " more dropped)\n";
    return ::testing::AssertionFailure() << dump;
}

::testing::AssertionResult CheckSequence(const MessageRecorder& actual,
                                         const ExpectedMessage* expected, int expected_count,
                                         const char* context) {
    int a = 0;
    for (int e = 0; e < expected_count; ++e) {
        // Greedy, with no step back: an optional entry takes a message it matches, even one a
        // later required entry needs. Expecting an optional WM_PAINT then a required WM_PAINT
        // against a single WM_PAINT fails at expected #1, actual #1.
        if (a < actual.count && Matches(expected[e], actual.items[a])) {
            ++a;
        } else if (!(expected[e].flags & OPTIONAL_MESSAGE)) {
            // Also reached when the actual messages have run out: remaining optional entries pass,
            // but the first required one fails.
            return SequenceFailure(actual, expected, expected_count, context, e, a);
        }
    }
    if (a != actual.count)
        return SequenceFailure(actual, expected, expected_count, context, expected_count, a);
    return ::testing::AssertionSuccess();
}

// The returned pointer may belong to the environment, so callers must not free or change it.
const char* EnvOr(const char* name, const char* fallback) {
    const char* v = getenv(name);
    return v ? v : fallback;
}

// An unset variable equals nothing, not even an empty value.
bool EnvIs(const char* name, const char* value) {
    const char* v = getenv(name);
    return v && strcmp(v, value) == 0;
}
