// The tests' MSAA client: see access_client.h.
#include "access_client.h"

const GUID kLiteralAccessIid = {0x618736E0, 0x3C3D, 0x11CF,
                                {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

// The caller owns the returned reference and must release it.
IAccessible* ClientObject(HWND window) {
    IAccessible* object = nullptr;
    HRESULT hr = AccessibleObjectFromWindow(window, (DWORD)OBJID_CLIENT, kLiteralAccessIid,
                                            (void**)&object);
    return SUCCEEDED(hr) ? object : nullptr;
}

VARIANT ChildVariant(LONG id) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

std::string TakeBstr(BSTR text) {
    std::string out;
    if (!text) return out;
    // Each UTF-16 unit is cut to its low byte, which is right for ASCII only.
    for (UINT i = 0; i < SysStringLen(text); ++i) out += (char)text[i];
    SysFreeString(text);
    return out;
}

// A failed read of role, state or location leaves the defaults of ReadNode. An empty name may mean
// failure or no text; name_hr tells which.
ReadNode ReadChild(IAccessible* object, LONG id) {
    ReadNode node;
    VARIANT child = ChildVariant(id), out;
    VariantInit(&out);
    if (object->get_accRole(child, &out) == S_OK && out.vt == VT_I4) node.role = out.lVal;
    // Cleared again so that a role left in the variant can't pass for the state.
    VariantInit(&out);
    if (object->get_accState(child, &out) == S_OK && out.vt == VT_I4) node.state = out.lVal;
    BSTR text = nullptr;
    node.name_hr = object->get_accName(child, &text);
    node.name = TakeBstr(text);
    // TakeBstr has freed the last text; without the reset, a call that writes nothing would lead
    // to a second free.
    text = nullptr;
    node.value_hr = object->get_accValue(child, &text);
    node.value = TakeBstr(text);
    text = nullptr;
    object->get_accDefaultAction(child, &text);
    node.action = TakeBstr(text);
    LONG x = 0, y = 0, w = 0, h = 0;
    // Width and height become excluded edges: x 10 and width 30 give right 40.
    if (object->accLocation(&x, &y, &w, &h, child) == S_OK) node.rect = RECT{x, y, x + w, y + h};
    return node;
}

LONG HitChild(IAccessible* object, POINT screen) {
    VARIANT out;
    VariantInit(&out);
    HRESULT hr = object->accHitTest(screen.x, screen.y, &out);
    if (FAILED(hr)) return -3;
    // A miss comes back as S_FALSE, which is no failure, so the variant's type has to tell it.
    if (out.vt == VT_EMPTY) return -1;
    if (out.vt == VT_DISPATCH) {
        if (out.pdispVal) out.pdispVal->Release();
        return -2;
    }
    return out.vt == VT_I4 ? out.lVal : -3;
}

namespace {
// A WinEvent callback gets no user pointer, so the active catcher is kept here. Only one can catch
// at a time; a second Start redirects the events to itself.
EventCatcher* g_catcher;

void CALLBACK CatchEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child,
                         DWORD, DWORD) {
    EventCatcher* c = g_catcher;
    // Events beyond the capacity are dropped silently, so a full catcher may have missed some.
    if (!c || (c->window && window != c->window) || c->count >= EVENT_CATCH_CAPACITY) return;
    c->items[c->count++] = CaughtEvent{event, object, child};
}
}  // namespace

bool EventCatcher::Start(HWND of_window) {
    window = of_window;
    count = 0;
    g_catcher = this;
    // The hook covers a whole span of event ids, so kinds that EventName calls "other" may arrive
    // too. Callbacks run on the calling thread while it pumps messages, so the items need no lock.
    hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_VALUECHANGE, nullptr, CatchEvent, 0,
                           0, WINEVENT_OUTOFCONTEXT);
    return hook != nullptr;
}

// Items and count stay readable after this. Call it while the catcher still exists, since the
// callback writes through g_catcher.
void EventCatcher::Stop() {
    if (hook) UnhookWinEvent(hook);
    hook = nullptr;
    g_catcher = nullptr;
}

int EventCatcher::Count(DWORD event, LONG child) const {
    int n = 0;
    // Filtering by OBJID_CLIENT keeps caret events out, whose child id could otherwise match.
    for (int i = 0; i < count; ++i)
        if (items[i].event == event && items[i].object == OBJID_CLIENT && items[i].child == child) ++n;
    return n;
}

int EventCatcher::CountClient() const {
    int n = 0;
    for (int i = 0; i < count; ++i) n += items[i].object == OBJID_CLIENT ? 1 : 0;
    return n;
}

const char* EventName(DWORD event) {
    switch (event) {
    case EVENT_OBJECT_FOCUS: return "FOCUS";
    case EVENT_OBJECT_STATECHANGE: return "STATECHANGE";
    case EVENT_OBJECT_NAMECHANGE: return "NAMECHANGE";
    case EVENT_OBJECT_VALUECHANGE: return "VALUECHANGE";
    case EVENT_OBJECT_LOCATIONCHANGE: return "LOCATIONCHANGE";
    default: return "other";
    }
}
