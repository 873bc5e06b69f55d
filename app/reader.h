// The converter window's answers to screen readers (through the toolkit's hooks).
#pragma once

#include "ruloma/toolkit.h"

// Sets the converter's hooks on its window (from WM_CREATE on).
void StartConverterReader(HWND window);
