// PLACEHOLDER: replaced by the converter's program entry.
#include <windows.h>
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return 0; }
