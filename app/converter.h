// The converter window: its element list, its window procedure, the open
// callback, and the memory of whose activation Enter and Escape hand back.
#pragma once

#include "toolkit/runtime/element.h"

// Indices into g_converter_elements.
enum ConverterElement : int32_t {
    CONVERTER_FRAME = 0,
    CONVERTER_ENTRY = 1,
    CONVERTER_MM_RESULT = 2,
    CONVERTER_INCH_RESULT = 3,
    CONVERTER_MM_UNIT = 4,
    CONVERTER_INCH_UNIT = 5,
    CONVERTER_END = 6,
    CONVERTER_ELEMENT_COUNT = 7,
};

// The class name that also marks a running copy of the program.
#define CONVERTER_CLASS_NAME "Vexo_Tellbord"
// Trace text written once at program start.
#define CONVERTER_BANNER "---- Vexo Ruloma ---\n"

extern Element g_converter_elements[CONVERTER_ELEMENT_COUNT];
extern HWND g_main_window;
extern HWND g_previous_active;
// The last window of another program that was the foreground window while the
// converter window existed (or when it was created); 0 if none.
extern HWND g_foreign_foreground;

LRESULT CALLBACK ConverterWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
void MakeTopmost();
void ConverterClosed();

// Whether a window reported as the new foreground window belongs to another
// program and is worth handing the activation back to.
bool IsForeignForeground(HWND window, DWORD window_process, DWORD own_process, HWND desktop);
// The window that Enter and Escape hand the activation back to after focus
// arrived from previous_focus (WM_SETFOCUS's wParam, 0 when it came from
// another program): previous_focus itself, else the remembered foreign window.
HWND NextPreviousActive(HWND self, HWND previous_focus, HWND current, HWND foreign_foreground);
