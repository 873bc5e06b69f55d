// The converter window: its element list, its window procedure, the open
// callback, and the memory of whose activation Enter and Escape hand back.
#pragma once

#include "ruloma/toolkit.h"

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
// Kernel object whose existence marks a running copy in this logon session.
#define CONVERTER_MUTEX_NAME "Local\\Vexo_Tellbord.OneCopy"

// Client size the converter's list is laid out for (the classic frame's client).
constexpr int32_t CONVERTER_CLIENT_WIDTH = 142;
constexpr int32_t CONVERTER_CLIENT_HEIGHT = 88;
// Style RunFrame gives a frame window without parent.
constexpr DWORD CONVERTER_WINDOW_STYLE = WS_OVERLAPPEDWINDOW;

extern Element g_converter_elements[CONVERTER_ELEMENT_COUNT];
extern HWND g_main_window;
extern HWND g_previous_active;
// The last window of another program that was the foreground window while the
// converter window existed (or when it was created); 0 if none.
extern HWND g_foreign_foreground;

LRESULT CALLBACK ConverterWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
void MakeTopmost();
void ConverterClosed();

// Takes the named object that marks a running copy. Returns its handle, to be
// kept open for the life of the process (the system closes it when the process
// ends, however it ends, so a dead copy never blocks a start); 0 with
// *another_runs set when another copy holds it, 0 without when it cannot be made.
HANDLE ClaimOneCopy(const char* name, bool* another_runs);
// Sets the frame record's outer size to what gives the converter's client size
// on this system's frame; WM_GETMINMAXINFO pins the window to it.
void SizeConverterFrame();

// Whether a window reported as the new foreground window belongs to another
// program and is worth handing the activation back to.
bool IsForeignForeground(HWND window, DWORD window_process, DWORD own_process, HWND desktop);
// The window that Enter and Escape hand the activation back to after focus
// arrived from previous_focus (WM_SETFOCUS's wParam, 0 when it came from
// another program): previous_focus itself, else the remembered foreign window.
HWND NextPreviousActive(HWND self, HWND previous_focus, HWND current, HWND foreign_foreground);
