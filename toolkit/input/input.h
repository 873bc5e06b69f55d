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

int32_t HitTestElements(const Element* elements, int32_t x, int32_t y);
int32_t TrackPress(Element* element, int32_t hit);
int32_t ReleasePress(Element* element);
int32_t FlipToggle(Element* element, int32_t hit);

int32_t FrameMouseMove(HWND window, WPARAM wparam, LPARAM lparam, Element* elements);
int32_t FrameButtonDown(HWND window, WPARAM wparam, LPARAM lparam, Element* elements);
int32_t FrameButtonUp(HWND window, WPARAM wparam, LPARAM lparam, Element* elements);
int32_t FrameDoubleClick(HWND window, WPARAM wparam, LPARAM lparam, Element* elements);
int32_t FrameRepeatTick(HWND window, UINT* message, WPARAM* wparam, LPARAM* lparam,
                        Element* elements);
void FrameCancelPress(HWND window, Element* elements);
int32_t PointerOutsideWindow(HWND window);

void StartRepeatTimer(HWND window, Element* elements, int32_t index);
void StopRepeatTimer(HWND window, Element* elements);
void FastRepeatTimer(HWND window);

// Position value of a repeat tick: cy in the high half, cx ORed in whole.
inline int32_t RepeatPositionValue(int32_t cx, int32_t cy) {
    return (int32_t)((uint32_t)cy << 16) | cx;
}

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
