// The test bed shared by every Wine test: message sequences checked as Wine's
// conformance tests do, pixels read back from DIB sections and windows and
// compared with ASCII pictures, a pump, and an in-process trace catcher.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>
#include <stdint.h>

#include "toolkit/runtime/runtime.h"

// ---- element records ---------------------------------------------------------------

// An element record of the given type, enabled flag and rectangle; all else 0.
inline Element Make(int32_t type, int32_t enabled, int32_t x, int32_t y, int32_t w, int32_t h) {
    Element e = {};
    e.type = type;
    e.enabled = enabled;
    e.x = x, e.y = y, e.width = w, e.height = h;
    return e;
}

// ---- message sequences -------------------------------------------------------------

// Fields an expected message compares; the rest are ignored.
enum MessageCheck : int {
    CHECK_MESSAGE = 0,
    CHECK_WPARAM = 1 << 0,
    CHECK_LPARAM = 1 << 1,
    CHECK_HIT = 1 << 2,
    CHECK_ALL = CHECK_WPARAM | CHECK_LPARAM | CHECK_HIT,
    OPTIONAL_MESSAGE = 1 << 8,  // may be missing from the actual sequence
};

struct ExpectedMessage {
    UINT message;
    int flags;
    WPARAM wparam;
    LPARAM lparam;
    int32_t hit;
};

struct RecordedMessage {
    UINT message;
    WPARAM wparam;
    LPARAM lparam;
    int32_t hit;
};

// Messages one recorder holds; later ones are counted but dropped.
constexpr int RECORDER_CAPACITY = 4096;

struct MessageRecorder {
    RecordedMessage items[RECORDER_CAPACITY];
    int count = 0;
    int dropped = 0;
    bool enabled = true;
    void Clear() { count = 0; dropped = 0; }
    void Record(UINT message, WPARAM wparam, LPARAM lparam, int32_t hit);
    int CountOf(UINT message) const;
};

// Walks expected and actual together; on a mismatch reports both whole.
::testing::AssertionResult CheckSequence(const MessageRecorder& actual,
                                         const ExpectedMessage* expected, int expected_count,
                                         const char* context);

#define EXPECT_SEQUENCE(recorder, table, context) \
    EXPECT_TRUE(CheckSequence((recorder), (table), (int)(sizeof(table) / sizeof((table)[0])), (context)))

// Name of a message code for dumps ("WM_LBUTTONDOWN", or the number).
const char* MessageName(UINT message);

// ---- pixels ------------------------------------------------------------------------

// A 32-bit top-down DIB section selected into its own memory DC.
struct DibCanvas {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old_bitmap = nullptr;
    uint32_t* bits = nullptr;
    int width = 0;
    int height = 0;
    // Colour as COLORREF (0x00BBGGRR); GDI leaves the alpha byte 0.
    COLORREF Pixel(int x, int y) const;
};

bool CreateDibCanvas(DibCanvas* canvas, int width, int height, COLORREF fill);
void DestroyDibCanvas(DibCanvas* canvas);
// Copies a rectangle of a window's client area (as shown on screen) into canvas.
bool ReadWindowClient(HWND window, int x, int y, int width, int height, DibCanvas* canvas);
// Counts pixels that differ inside a rectangle, leaving out the mask rectangle.
int CountDifferences(const DibCanvas& a, const DibCanvas& b, RECT area, RECT mask);

// One picture character and the colour it stands for.
struct PictureColour {
    char symbol;
    int sys_colour;   // GetSysColor index, or -1 to use rgb
    COLORREF rgb;
};
// A legend, terminated by an entry with symbol 0. Symbols '.' and '?' in a
// picture mean "any colour".
struct PictureLegend {
    const PictureColour* colours;
};

// Compares a picture (rows separated by '\n') with the canvas from (x0, y0).
// On a mismatch prints the wanted picture, the one found and the unknown colours.
::testing::AssertionResult PictureMatches(const DibCanvas& canvas, int x0, int y0,
                                          const char* picture, PictureLegend legend);
// The canvas region rendered as a picture with the legend ('#' for other colours).
void RenderPicture(const DibCanvas& canvas, int x0, int y0, int width, int height,
                   PictureLegend legend, char* out, int out_capacity);

// Legend of the toolkit's colours: S BTNSHADOW, D 3DDKSHADOW, H BTNHIGHLIGHT,
// L 3DLIGHT, F BTNFACE, T WINDOWTEXT, G GRAYTEXT, W white, K black.
PictureLegend SystemLegend();

// ---- messages and windows -----------------------------------------------------------

// Dispatches every queued message for about ms milliseconds (0: only what is queued).
void PumpMessages(DWORD ms);
// Pumps until condition() holds or timeout_ms passes; returns whether it held.
bool PumpUntil(bool (*condition)(void*), void* context, DWORD timeout_ms);
// Registers a test window class of this module (arrow cursor, button-face
// background); true when it is registered now or was already.
bool RegisterTestClass(const char* name, WNDPROC proc, UINT style);

// ---- traces ---------------------------------------------------------------------------

// Trace texts kept by the catcher.
constexpr int TRACE_CATCHER_CAPACITY = 256;

// An in-process window of the debug viewer's class that assembles trace texts.
struct TraceCatcher {
    HWND window = nullptr;
    char texts[TRACE_CATCHER_CAPACITY][DEBUG_TEXT_CAPACITY];
    int count = 0;
    char pending[DEBUG_TEXT_CAPACITY];
    int pending_length = 0;
    bool Start();   // creates the window and connects the debug channel to it
    void Stop();    // destroys it and disconnects the channel
    void Clear() { count = 0; pending_length = 0; }
    bool Contains(const char* text) const;
};

// ---- probes ------------------------------------------------------------------------------

// The probes (tests/probes/) take what they check from environment variables.
// The variable's value, or fallback when it is not set.
const char* EnvOr(const char* name, const char* fallback);
// Whether the variable is set to exactly value.
bool EnvIs(const char* name, const char* value);

