// PLACEHOLDER: replaced by the real implementation.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "toolkit/input/input.h"
#include "toolkit/draw/draw.h"

void PaintArrowButton(Element* element, int32_t variant) {}
