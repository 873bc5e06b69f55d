// PLACEHOLDER: replaced by the real implementation.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "toolkit/draw/draw.h"
#include "toolkit/draw/draw.h"

void PaintElements(Element* elements) {}
void PaintElement(Element* element, int32_t second) {}
void SetFocusElement(HWND window, Element* elements, int32_t index) {}
void PaintWindowElements(HWND window, HDC dc, Element* elements) {}
void PaintCustom(Element* element, int32_t focus) {}
void PaintSunkenPanel(Element* element, int32_t focus) {}
void PaintRaisedPanel(Element* element, int32_t focus) {}
void PaintRidgeBox(Element* element, int32_t focus) {}
void PaintGrooveBox(Element* element, int32_t focus) {}
void PaintLabel(Element* element, int32_t focus) {}
void PaintSeparator(Element* element) {}
void PaintInert(Element* element) {}
