// The MSAA server's own parts, one concern to a file, each using only those listed
// before it:
//   libraries.cpp  oleacc, oleaut32, ole32, loaded on the first WM_GETOBJECT
//   tree.cpp       child ids, navigation and hit testing over an element list (pure)
//   windows.cpp    the window's record in its slot, its description, the watch
//   objects.cpp    IAccessible objects in a static pool, the pinned registrations
//   events.cpp     the WinEvents that let a screen reader follow the user
//   server.cpp     what the frame pre-handler calls
#pragma once

#include <oleacc.h>

#include "toolkit/runtime/access.h"

// ---- libraries (libraries.cpp) ------------------------------------------------------

typedef LRESULT(WINAPI* LresultFromObjectFn)(REFIID, WPARAM, LPUNKNOWN);
typedef HRESULT(WINAPI* ObjectFromWindowFn)(HWND, DWORD, REFIID, void**);
typedef BSTR(WINAPI* SysAllocStringFn)(const OLECHAR*);
typedef UINT(WINAPI* SysStringLenFn)(BSTR);
typedef HRESULT(WINAPI* CreateStreamFn)(HGLOBAL, BOOL, LPSTREAM*);
typedef HRESULT(WINAPI* MarshalInterfaceFn)(LPSTREAM, REFIID, LPUNKNOWN, DWORD, LPVOID, DWORD);

struct AccessLibraries {
    int32_t tried;
    LresultFromObjectFn lresult_from_object;
    ObjectFromWindowFn object_from_window;
    SysAllocStringFn sys_alloc_string;
    SysStringLenFn sys_string_len;
    CreateStreamFn create_stream;
    MarshalInterfaceFn marshal_interface;
};
extern AccessLibraries g_access_libs;

// Loads them once (and joins the thread to an STA); false when the server cannot answer.
bool LoadAccessLibraries();
// A text as a BSTR (nullptr when out of memory).
BSTR MakeBstr(const char* text);
// A text property: S_OK with the text, S_FALSE with null for none.
HRESULT GiveText(const char* text, BSTR* out);

extern const GUID kDispatchIid;
extern const GUID kUnknownIid;

// ---- tree (tree.cpp) ------------------------------------------------------------------

// Whether element index (1 on) of a list is a child of the client object.
typedef bool (*ChildTest)(const void* context, int32_t index);
struct ChildList {
    const Element* elements;  // ends with EL_END
    ChildTest is_child;
    const void* context;
};

// The element index of child id (1 to N in list order), or -1.
int32_t ChildIndex(const ChildList& list, int32_t id);
// The child id of element index, or CHILDID_SELF when it is none.
int32_t ChildIdOfIndex(const ChildList& list, int32_t index);
int32_t ChildCount(const ChildList& list);
// The child id a navigation from child start_id (element start_index) reaches among
// count siblings (parts: an object's parts, which lie in no space of their own); 0: none.
int32_t NavigateId(const ChildList& list, int32_t start_index, LONG start_id, int32_t count,
                   LONG direction, bool parts);
// The rectangle's distance in a direction from the start's, or -1 when it does not lie
// wholly that way.
int64_t DistanceToward(LONG direction, const RECT& from, const RECT& to);
// The last child in painting order whose rectangle holds the client point, disabled
// ones included: its index, its id in *id; 0 when none does.
int32_t HitChildIndex(const ChildList& list, POINT p, int32_t* id);
// The part (1 to count) of an element with parts under the point; CHILDID_SELF for none.
int32_t HitPart(const Element* element, int32_t count, POINT p);
// A rectangle clipped to the client area; one with no area there becomes the point
// nearest to where it would be, inside the client area.
RECT ClipToClient(const RECT& r, const RECT& client);
RECT ElementRect(const Element* element);
bool RectHolds(const RECT& r, POINT p);

// ---- the window's record (windows.cpp) --------------------------------------------------

// The slot of a live window (one the server has a record of), or nullptr.
WindowSlot* RecordOf(HWND window);
int32_t SlotIndexOf(const WindowSlot* slot);
// The client object (index 0) or an element, as its row and the application's hook say.
void Describe(const WindowSlot* w, int32_t index, AccessInfo* info);
// The window's children, as its description says.
ChildList ChildrenOf(const WindowSlot* w);
// Parts of the element's own (a scroll bar's five), 0 for a simple child.
int32_t PartCount(const WindowSlot* w, int32_t index);
// From now on changes of the window's elements are raised as events.
void StartWatching(WindowSlot* w);
// What the watch sees of an element now.
AccessWatch Look(const Element* element);
// The posted value commit, registered on first use (0 until a client sets a value).
extern UINT g_commit_message;
UINT CommitMessage();
// The element index of a pointer into the window's list, or -1.
int32_t IndexOfElement(const WindowSlot* w, const Element* element);

// ---- objects (objects.cpp) -------------------------------------------------------------------

// Answers WM_GETOBJECT for the window's client object.
LRESULT AnswerGetObject(WindowSlot* w, WPARAM wparam);
