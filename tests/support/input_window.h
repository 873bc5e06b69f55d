// Frame windows for the input tests: a registered class whose window procedure
// calls FramePreHandler first, as every frame window procedure does, and records
// each message of interest in the form the window procedure then sees it, with
// the hit index.
#pragma once

#include "testbed.h"

// Separator between the phases of a test (posted or sent, recorded like the rest).
constexpr UINT INPUT_TEST_SEPARATOR = WM_APP + 1;

struct InputTestFrame {
    HWND hwnd = nullptr;
    Element* elements = nullptr;
    MessageRecorder* recorder = nullptr;
    LRESULT last_result = 0;   // the pre-handler's result for the last message
    int paints = 0;            // WM_PAINT messages handled
};

// Creates a shown, plain overlapped frame window at (left, top) of outer size
// width x height; owner may be null.
bool CreateInputTestFrame(InputTestFrame* frame, Element* elements, MessageRecorder* recorder,
                          int left, int top, int width, int height, HWND owner);
void DestroyInputTestFrame(InputTestFrame* frame);

// Pointer messages as the system builds them: client x and y in the two halves.
LRESULT SendPointer(HWND window, UINT message, WPARAM wparam, int x, int y);
// Screen position of a client point of the window.
POINT ClientPointOnScreen(HWND window, int x, int y);
// Moves the cursor and lets the moves it causes arrive before a test goes on.
void MoveCursorAndSettle(int screen_x, int screen_y);
// Puts the cursor where no test window lies.
void ParkCursor();
