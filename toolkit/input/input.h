// Interaction: hit testing, the element passes that turn pointer, key and timer
// messages into element state, the auto-repeat timer, and the button painters.
#pragma once

#include "toolkit/runtime/element.h"

// Identifies the auto-repeat timer: XORed with the frame window's handle.
constexpr uintptr_t REPEAT_TAG = 0x52504554u;  // "RPET"
// Delay before the first repetition of a held element, in ms.
constexpr UINT REPEAT_FIRST_DELAY_MS = 600;
// Interval between later repetitions, in ms.
constexpr UINT REPEAT_INTERVAL_MS = 50;

inline UINT_PTR RepeatTimerId(HWND window) { return (UINT_PTR)window ^ REPEAT_TAG; }

// Set in the wParam of a WM_LBUTTONDOWN that was the second click of a double click:
// above the key-state word (GET_KEYSTATE_WPARAM), which keeps MK_LBUTTON and the rest.
constexpr WPARAM FRAME_DOUBLE_CLICK = 0x00010000;
inline bool IsDoubleClickPress(WPARAM wparam) { return (wparam & FRAME_DOUBLE_CLICK) != 0; }

int32_t HitTestElements(const Element* elements, int32_t x, int32_t y);
int32_t TrackPress(Element* element, int32_t hit);
int32_t ReleasePress(Element* element);
int32_t FlipToggle(Element* element, int32_t hit);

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

// The element passes, one column each of the reaction table.
enum ElementPass : int32_t {
    PASS_BUTTON_DOWN = 0,  // FrameButtonDown
    PASS_MOVE_HELD = 1,    // FrameMouseMove, left button held
    PASS_MOVE_FREE = 2,    // FrameMouseMove, left button not held
    PASS_BUTTON_UP = 3,    // FrameButtonUp
    PASS_CANCEL = 4,       // FrameCancelPress
    PASS_COUNT = 5
};
// Applies the reaction of the element's type in one pass; x, y: the pointer (scroll
// bars read the one along their axis). Returns the change code.
int32_t ApplyReaction(Element* element, ElementPass pass, int32_t hit, int32_t x, int32_t y);

// ---- button painters -----------------------------------------------------------------

void PaintButton(Element* element, int32_t focus);
void PaintButtonUp(Element* element, int32_t focus);
void PaintButtonDown(Element* element, int32_t focus);
void PaintCheckBox(Element* element, int32_t focus);
void PaintCheckBoxOff(Element* element, int32_t focus);
void PaintCheckBoxOn(Element* element, int32_t focus);
void PaintRadio(Element* element);
void PaintRadioOff(Element* element);
void PaintRadioOn(Element* element);
void PaintArrowButton(Element* element, int32_t variant);
