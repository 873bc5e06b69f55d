// Accessibility: every frame window answers WM_GETOBJECT with an MSAA object of its
// element list, so a screen reader reads each element. What a kind tells a screen
// reader is the access column of its row in the kind table; describe.cpp forms
// an element's description from it, and the server (access/, one concern to a file)
// walks the list, hands out the objects from static storage and raises the
// WinEvents; a window's record is its slot of the window table. The
// application's part (AccessInfo, the hooks, AccessRaise) is in ruloma/toolkit.h.
#pragma once

#include "toolkit/runtime/runtime.h"

// ---- what one element tells a screen reader (describe.cpp) --------------------------

// The row of a type code's screen reader column; codes outside the table get one
// that is no child.
const AccessKind& AccessKindOf(int32_t type);
// The element as its kind's row describes it; focused: it holds the keyboard focus.
void DescribeElement(const Element* element, int32_t focused, AccessInfo* info);
// Part 1 to its row's part_count of an element with parts (a scroll bar), from its row.
void DescribeElementPart(const Element* element, int32_t part, AccessInfo* info);
// The part's rectangle in client coordinates (right, bottom excluded); empty when it
// has no room.
RECT ElementPartRect(const Element* element, int32_t part);
// The element's position as a percentage, 0 to 100 (0 for kinds without one).
int32_t ElementPosition(const Element* element);
// Whether the kind is an object with parts of its own (scroll bars: five).
bool AccessHasParts(int32_t type);
// Whether this kind's state word is a check, press or part: a change is a STATECHANGE.
bool AccessStateVisible(int32_t type);
// Whether a change of the text renames the element.
bool AccessNameFromText(int32_t type);

// ---- the server and its events ----------------------------------------------------

// The frame pre-handler's calls: a window's record (its slot) from WM_CREATE to WM_DESTROY,
// the WM_GETOBJECT answer, the focus event, and the posted value commit.
void AccessWindowCreated(HWND window, Element* elements);
void AccessWindowDestroyed(HWND window);
LRESULT AccessGetObject(HWND window, WPARAM wparam, LPARAM lparam, Element* elements);
void AccessFocusIn(HWND window, Element* elements);
// True for the server's own posted message (it is then handled and done).
bool AccessPostedMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                         Element* elements);
// The focus mark moved to element index: a FOCUS event while the window has the focus.
void AccessFocusMoved(HWND window, Element* elements, int32_t index);
// The element is being repainted: raises STATECHANGE, NAMECHANGE or VALUECHANGE
// for what changed since the last look, once a client has asked for the window.
void AccessElementTouched(HWND window, const Element* element);

// The IID the server asks LresultFromObject for: {618736E0-3C3D-11CF-810C-00AA00389B71}.
extern const GUID kAccessIid;
