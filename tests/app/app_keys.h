// The key notation of the entry tables: upper-case letters and arrows stand for
// keys (WM_KEYDOWN), everything else is a typed character (WM_CHAR).
#pragma once

#include <windows.h>
#include <stdint.h>

// B Backspace, D Delete, H Home, C Clear, < Left, > Right, I Insert,
// E End, U Up, N Down, T Tab, R Enter (as a key, not as its character),
// K the numeric keypad's decimal key (its WM_KEYDOWN alone).
inline int32_t EntryKeyOf(char k) {
    switch (k) {
    case 'B': return VK_BACK;
    case 'D': return VK_DELETE;
    case 'H': return VK_HOME;
    case 'C': return VK_CLEAR;
    case '<': return VK_LEFT;
    case '>': return VK_RIGHT;
    case 'I': return VK_INSERT;
    case 'E': return VK_END;
    case 'U': return VK_UP;
    case 'N': return VK_DOWN;
    case 'T': return VK_TAB;
    case 'R': return VK_RETURN;
    case 'K': return VK_DECIMAL;
    default: return 0;
    }
}
