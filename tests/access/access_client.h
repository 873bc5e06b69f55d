// A screen reader's side of MSAA for the tests: the client object of a window,
// one child's role, name, value, state and location read through IAccessible, and
// the WinEvents a hook sees. Used in-process and by the probes that read a running
// program from another process.
#pragma once

#include <windows.h>
#include <oleacc.h>

#include <string>

// {618736E0-3C3D-11CF-810C-00AA00389B71}, written out: mingw-w64's liboleacc.a
// exports IID_IAccessible as a function symbol.
extern const GUID kLiteralAccessIid;

// The window's OBJID_CLIENT object (AccessibleObjectFromWindow), or nullptr.
IAccessible* ClientObject(HWND window);

VARIANT ChildVariant(LONG id);

// One element as a client reads it (an HRESULT other than S_OK leaves the field
// empty and is kept in the matching *_hr).
struct ReadNode {
    LONG role = -1;
    LONG state = -1;
    std::string name, value, action;
    HRESULT name_hr = E_FAIL, value_hr = E_FAIL;
    RECT rect = {0, 0, 0, 0};  // screen, right and bottom excluded
};
ReadNode ReadChild(IAccessible* object, LONG id);

// A BSTR as UTF-8 (the tests' texts are ASCII), freed.
std::string TakeBstr(BSTR text);

// The child accHitTest names at a screen point: its id (CHILDID_SELF for the object
// itself), -1 for VT_EMPTY, -2 for an object (VT_DISPATCH, released), -3 on failure.
LONG HitChild(IAccessible* object, POINT screen);

// WinEvents of one window caught by an out-of-context hook (idProcess 0: Wine
// delivers nothing to a hook for one process) while the thread pumps messages.
struct CaughtEvent {
    DWORD event;
    LONG object;
    LONG child;
};
constexpr int EVENT_CATCH_CAPACITY = 512;
struct EventCatcher {
    HWND window = nullptr;  // nullptr: events of every window
    CaughtEvent items[EVENT_CATCH_CAPACITY];
    int count = 0;
    HWINEVENTHOOK hook = nullptr;
    bool Start(HWND of_window);
    void Stop();
    int Count(DWORD event, LONG child) const;
    int CountClient() const;  // events of OBJID_CLIENT, any kind
};

// Name of an event for messages ("FOCUS", "STATECHANGE", ...).
const char* EventName(DWORD event);
