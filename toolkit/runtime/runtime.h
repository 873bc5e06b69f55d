// The runtime over the element kinds: the painting walk and its skipping, the
// focus element, hit testing, the element passes that turn pointer, key and timer
// messages into element state, and the auto-repeat timer. It reaches a kind only
// through its row of the kind table (KindOf). The frame runner and the
// pre-handler are declared in ruloma/toolkit.h.
#pragma once

#include "toolkit/kinds/kinds.h"

// ---- painting walk (walk.cpp) ------------------------------------------------------

void PaintElements(Element* elements);
void PaintElement(Element* element, int32_t second);
// Corners of the dotted focus mark an element of this type shows, as DrawFocusMark
// takes them; false for the types that never show one.
bool FocusMarkCorners(const Element* element, RECT* corners);

// ---- what a partial repaint passes over (skip.cpp) ------------------------------------

// Where the painter of the element's type can draw, its text run included, and with
// focus 1 its focus mark: the one place the mark joins a kind's reach.
ElementReach ElementPaintReach(const Element* element, int32_t focus, const TextCell& cell);
// One walk's skipping: the paint's clip box, the font cell, and the text colour
// and background mode a skipped element would have left in the DC.
struct PaintSkip {
    int32_t active;        // 0: every element is painted
    int32_t complex_clip;  // the clip is more than its box: ask RectVisible
    RECT clip;
    int32_t cell_known;    // 0 not read yet, 1 read, -1 unknown
    TextCell cell;
    const Element* pending_text;
};
// 1 (the default): partial repaints pass over what they cannot reach; 0 paints all.
extern int32_t g_paint_skip;
// Elements the last walk passed over.
extern int32_t g_paint_skipped;
void BeginPaintSkip(PaintSkip* skip);
// True when the element is passed over; otherwise the DC is ready for its painter.
bool SkipElement(PaintSkip* skip, Element* element, int32_t focus);
void FlushPaintSkip(PaintSkip* skip);

// ---- pointer, key and timer dispatch (dispatch.cpp) -----------------------------------

int32_t HitTestElements(const Element* elements, int32_t x, int32_t y);

int32_t FrameMouseMove(HWND window, WPARAM wparam, LPARAM lparam, Element* elements);
int32_t FrameButtonDown(HWND window, WPARAM wparam, LPARAM lparam, Element* elements);
int32_t FrameButtonUp(HWND window, WPARAM wparam, LPARAM lparam, Element* elements);
// Over an element the toolkit switches itself (push, toggle and arrow buttons, scroll
// bars) the second click of a pair presses as a button-down does; elsewhere it changes
// nothing. Returns the hit index.
int32_t FrameDoubleClick(HWND window, WPARAM wparam, LPARAM lparam, Element* elements);
// Whether a double click with this hit index is taken as a press.
bool DoubleClickIsPress(const Element* elements, int32_t hit);
int32_t FrameRepeatTick(HWND window, UINT* message, WPARAM* wparam, LPARAM* lparam,
                        Element* elements);
void FrameCancelPress(HWND window, Element* elements);
int32_t PointerOutsideWindow(HWND window);

void StartRepeatTimer(HWND window, Element* elements, int32_t index);
void StopRepeatTimer(HWND window, Element* elements);
void FastRepeatTimer(HWND window);

// Position value of a repeat tick: cy in the high half, cx in the low half, each cut
// to 16 bits as in every mouse message, so a pointer left of the client area (cx < 0)
// cannot spill ones over cy. Shifted as unsigned: cy may be negative too.
inline int32_t RepeatPositionValue(int32_t cx, int32_t cy) {
    return (int32_t)(((uint32_t)cy << 16) | ((uint32_t)cx & 0xFFFFu));
}
// The same as the lParam of a mouse message (MAKELPARAM: zero-extended).
inline LPARAM RepeatPositionLParam(int32_t cx, int32_t cy) {
    return (LPARAM)(uint32_t)RepeatPositionValue(cx, cy);
}

// Applies the reaction of the element's type in one pass; x, y: the pointer (scroll
// bars read the one along their axis). Returns the change code.
int32_t ApplyReaction(Element* element, ElementPass pass, int32_t hit, int32_t x, int32_t y);
