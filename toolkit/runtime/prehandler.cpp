// PLACEHOLDER: replaced by the real implementation.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "toolkit/runtime/element.h"
#include "toolkit/draw/draw.h"

LRESULT FramePreHandler(HWND window, UINT* message, WPARAM* wparam, LPARAM* lparam, Element* elements, int32_t* hit_index) { return {}; }
