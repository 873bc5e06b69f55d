// PLACEHOLDER: replaced by the real implementation.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "toolkit/input/input.h"
#include "toolkit/draw/draw.h"

void PaintButton(Element* element, int32_t focus) {}
void PaintButtonUp(Element* element, int32_t focus) {}
void PaintButtonDown(Element* element, int32_t focus) {}
void PaintCheckBox(Element* element, int32_t focus) {}
void PaintCheckBoxOff(Element* element, int32_t focus) {}
void PaintCheckBoxOn(Element* element, int32_t focus) {}
void PaintRadio(Element* element) {}
void PaintRadioOff(Element* element) {}
void PaintRadioOn(Element* element) {}
