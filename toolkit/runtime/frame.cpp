// PLACEHOLDER: replaced by the real implementation.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "toolkit/runtime/element.h"
#include "toolkit/draw/draw.h"

int32_t RunFrame(const char* class_name, HWND* window_out, HINSTANCE instance, Element* elements, WNDPROC window_proc, FrameCallback on_open, FrameCallback on_close, HWND parent, int32_t allow_duplicate, int32_t background_colour, const char* icon_name, const char* menu_name) { return {}; }
int32_t FindWindowSlot(HWND window) { return {}; }
void ToolkitStartup() {}
void ToolkitShutdown() {}
int32_t ComputePlacement(const Element* frame, const PlacementInputs* inputs, FramePlacement* out) { return {}; }
WindowSlot g_window_table[WINDOW_SLOT_COUNT];
HWND g_current_frame;
