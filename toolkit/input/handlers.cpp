// PLACEHOLDER: replaced by the real implementation.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "toolkit/input/input.h"
#include "toolkit/draw/draw.h"

int32_t HitTestElements(const Element* elements, int32_t x, int32_t y) { return {}; }
int32_t TrackPress(Element* element, int32_t hit) { return {}; }
int32_t ReleasePress(Element* element) { return {}; }
int32_t FlipToggle(Element* element, int32_t hit) { return {}; }
int32_t FrameMouseMove(HWND window, WPARAM wparam, LPARAM lparam, Element* elements) { return {}; }
int32_t FrameButtonDown(HWND window, WPARAM wparam, LPARAM lparam, Element* elements) { return {}; }
int32_t FrameButtonUp(HWND window, WPARAM wparam, LPARAM lparam, Element* elements) { return {}; }
int32_t FrameDoubleClick(HWND window, WPARAM wparam, LPARAM lparam, Element* elements) { return {}; }
int32_t FrameRepeatTick(HWND window, UINT* message, WPARAM* wparam, LPARAM* lparam, Element* elements) { return {}; }
void FrameCancelPress(HWND window, Element* elements) {}
int32_t PointerOutsideWindow(HWND window) { return {}; }
void StartRepeatTimer(HWND window, Element* elements, int32_t index) {}
void StopRepeatTimer(HWND window, Element* elements) {}
void FastRepeatTimer(HWND window) {}
