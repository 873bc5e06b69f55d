// The IAccessible objects: a static pool shared by all windows (a window's client
// object and its objects with parts, the scroll bars), the answers to a screen
// reader's calls, the actions and values posted back to the window, and the pinned
// registrations that keep Wine's RPC runtime from hanging the window's thread.
#include "toolkit/runtime/access/server.h"

#include <string.h>

#include <new>

// Objects handed out at once over all windows: clients and scroll bars.
constexpr int ACCESS_OBJECT_CAPACITY = 256;

namespace {

// What one incoming call is about: an element of a live window, or one of its parts.
struct Target {
    WindowSlot* w;
    int32_t index;  // element index, 0 for the client object
    int32_t part;   // 1 on for a part of an object with parts, else 0
};

struct AccessObject final : IAccessible {
    LONG refs = 0;
    int32_t slot = -1;     // -1: belongs to no window
    uint32_t serial = 0;   // the slot's serial when it was bound
    HWND hwnd = nullptr;
    int32_t element = 0;   // 0: the window's client object; else the object's element

    WindowSlot* Window() const {
        if (slot < 0) return nullptr;
        WindowSlot* w = &g_window_table[slot];
        return w->hwnd == hwnd && w->access.serial == serial && w->access.elements ? w : nullptr;
    }
    // Parts of the object's own (a scroll bar's), 0 for a client object.
    int32_t Parts(const WindowSlot* w) const { return element ? PartCount(w, element) : 0; }
    HRESULT Resolve(const VARIANT& child, Target* t);
    HRESULT Info(const VARIANT& child, Target* t, AccessInfo* info);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return (ULONG)InterlockedIncrement(&refs); }
    ULONG STDMETHODCALLTYPE Release() override {
        LONG left = InterlockedDecrement(&refs);
        if (left <= 0) refs = 0, slot = -1;
        return (ULONG)(left < 0 ? 0 : left);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (!count) return E_INVALIDARG;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*,
                                     EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* text) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* text) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;
};

// Raw storage, so the pool lies in .bss; the objects are made on the first WM_GETOBJECT.
alignas(AccessObject) unsigned char g_object_storage[ACCESS_OBJECT_CAPACITY][sizeof(AccessObject)];
AccessObject* g_objects;
// The one object of no window whose marshalled form is never released (PinRegistrations).
alignas(AccessObject) unsigned char g_pinned_storage[sizeof(AccessObject)];
AccessObject* g_pinned;

void MakeObjects() {
    if (g_objects) return;
    for (auto& raw : g_object_storage) new (raw) AccessObject();
    g_objects = reinterpret_cast<AccessObject*>(g_object_storage);
}

// The object of (window, element): the one already handed out, so a client sees one
// identity, else a free one; nullptr when the pool is exhausted.
AccessObject* Bind(const WindowSlot* w, int32_t element) {
    int32_t slot = SlotIndexOf(w);
    AccessObject* free_one = nullptr;
    for (int32_t i = 0; i < ACCESS_OBJECT_CAPACITY; ++i) {
        AccessObject& o = g_objects[i];
        if (o.refs > 0 && o.slot == slot && o.serial == w->access.serial && o.hwnd == w->hwnd &&
            o.element == element)
            return &o;
        if (o.refs == 0 && !free_one) free_one = &o;
    }
    if (!free_one) return nullptr;
    free_one->slot = slot;
    free_one->serial = w->access.serial;
    free_one->hwnd = w->hwnd;
    free_one->element = element;
    return free_one;
}

// Hands out the object of element (one with parts, or 0 for the client) as an IDispatch.
HRESULT GiveObject(const WindowSlot* w, int32_t element, IDispatch** out) {
    AccessObject* o = Bind(w, element);
    if (!o) return E_OUTOFMEMORY;
    o->AddRef();
    *out = o;
    return S_OK;
}

// A child as a VARIANT: an object for one with parts, else its id.
void SetChildVariant(VARIANT* v, const WindowSlot* w, int32_t index, int32_t id) {
    IDispatch* object = nullptr;
    if (PartCount(w, index) > 0 && GiveObject(w, index, &object) == S_OK) {
        v->vt = VT_DISPATCH;
        v->pdispVal = object;
        return;
    }
    v->vt = VT_I4;
    v->lVal = id;
}

// Wine's RPC runtime can lose the wake-up of RpcServerUnregisterIf(WaitForCallsToComplete):
// combase unregisters an interface when the last stub of it in the process goes, which a
// client's last Release does on the window's thread; if the client's previous call has
// answered but not yet lowered the call count, that thread waits for ever. An object of
// no window, marshalled table-strong as IAccessible and as IDispatch and never released,
// keeps both registrations alive for the life of the process, so no release ever
// unregisters them. Windows has no such fault; there the pin costs two table entries, and
// no client sees it (it belongs to no window: it would answer CO_E_OBJNOTCONNECTED).
void PinRegistrations() {
    if (g_pinned || !g_access_libs.create_stream || !g_access_libs.marshal_interface) return;
    g_pinned = new (g_pinned_storage) AccessObject();
    IStream* stream = nullptr;
    // The stream is the system's allocation, kept with the marshalled data in it.
    if (g_access_libs.create_stream(nullptr, TRUE, &stream) != S_OK || !stream) return;
    IUnknown* object = static_cast<IAccessible*>(g_pinned);
    g_access_libs.marshal_interface(stream, kAccessIid, object, MSHCTX_LOCAL, nullptr,
                                    MSHLFLAGS_TABLESTRONG);
    g_access_libs.marshal_interface(stream, kDispatchIid, object, MSHCTX_LOCAL, nullptr,
                                    MSHLFLAGS_TABLESTRONG);
}

}  // namespace

LRESULT AnswerGetObject(WindowSlot* w, WPARAM wparam) {
    MakeObjects();
    PinRegistrations();
    AccessObject* o = Bind(w, 0);
    if (!o) return 0;
    StartWatching(w);
    o->AddRef();
    LRESULT result = g_access_libs.lresult_from_object(kAccessIid, wparam, static_cast<IAccessible*>(o));
    o->Release();
    return result;
}

HRESULT AccessObject::Resolve(const VARIANT& child, Target* t) {
    WindowSlot* w = Window();
    if (!w) return CO_E_OBJNOTCONNECTED;
    if (child.vt != VT_I4) return E_INVALIDARG;
    *t = Target{w, element, 0};
    LONG id = child.lVal;
    if (id == CHILDID_SELF) return S_OK;
    if (element) {
        if (id < 1 || id > Parts(w)) return E_INVALIDARG;
        t->part = id;
        return S_OK;
    }
    t->index = ChildIndex(ChildrenOf(w), id);
    return t->index < 0 ? E_INVALIDARG : S_OK;
}

HRESULT AccessObject::Info(const VARIANT& child, Target* t, AccessInfo* info) {
    HRESULT hr = Resolve(child, t);
    if (hr != S_OK) return hr;
    if (t->part) DescribeElementPart(&t->w->access.elements[t->index], t->part, info);
    else Describe(t->w, t->index, info);
    return S_OK;
}

HRESULT AccessObject::QueryInterface(REFIID riid, void** out) {
    if (!out) return E_INVALIDARG;
    *out = nullptr;
    if (!IsEqualGUID(riid, kUnknownIid) && !IsEqualGUID(riid, kDispatchIid) &&
        !IsEqualGUID(riid, kAccessIid))
        return E_NOINTERFACE;
    *out = static_cast<IAccessible*>(this);
    AddRef();
    return S_OK;
}

// An object with parts has the client object for parent; the client, the system's
// window object.
HRESULT AccessObject::get_accParent(IDispatch** parent) {
    if (!parent) return E_INVALIDARG;
    *parent = nullptr;
    WindowSlot* w = Window();
    if (!w) return CO_E_OBJNOTCONNECTED;
    if (element) return GiveObject(w, 0, parent);
    if (!g_access_libs.object_from_window) return S_FALSE;
    return g_access_libs.object_from_window(w->hwnd, (DWORD)OBJID_WINDOW, kDispatchIid,
                                            (void**)parent);
}

HRESULT AccessObject::get_accChildCount(LONG* count) {
    if (!count) return E_INVALIDARG;
    *count = 0;
    WindowSlot* w = Window();
    if (!w) return CO_E_OBJNOTCONNECTED;
    *count = element ? Parts(w) : ChildCount(ChildrenOf(w));
    return S_OK;
}

// A child that is an object (one with parts) is handed out; simple children are not objects.
HRESULT AccessObject::get_accChild(VARIANT child, IDispatch** out) {
    if (!out) return E_INVALIDARG;
    *out = nullptr;
    Target t;
    HRESULT hr = Resolve(child, &t);
    if (hr != S_OK) return hr;
    if (child.lVal == CHILDID_SELF) return E_INVALIDARG;
    if (t.part || PartCount(t.w, t.index) == 0) return S_FALSE;
    return GiveObject(t.w, t.index, out);
}

// The name or the default action: a text of the child's description.
static HRESULT AnswerText(AccessObject* object, const VARIANT& child, BSTR* out, bool action) {
    if (!out) return E_INVALIDARG;
    *out = nullptr;
    Target t;
    AccessInfo info;
    HRESULT hr = object->Info(child, &t, &info);
    return hr != S_OK ? hr : GiveText(action ? info.action : info.name, out);
}

HRESULT AccessObject::get_accName(VARIANT child, BSTR* name) {
    return AnswerText(this, child, name, false);
}

HRESULT AccessObject::get_accValue(VARIANT child, BSTR* value) {
    if (!value) return E_INVALIDARG;
    *value = nullptr;
    Target t;
    AccessInfo info;
    HRESULT hr = Info(child, &t, &info);
    if (hr != S_OK) return hr;
    if (!info.has_value) return DISP_E_MEMBERNOTFOUND;
    *value = MakeBstr(info.value);
    return *value ? S_OK : E_OUTOFMEMORY;
}

// Nothing has a description, help text or shortcut: S_FALSE with null, as documented.
static HRESULT NoText(AccessObject* o, const VARIANT& child, BSTR* text) {
    if (!text) return E_INVALIDARG;
    *text = nullptr;
    Target t;
    HRESULT hr = o->Resolve(child, &t);
    return hr != S_OK ? hr : S_FALSE;
}

HRESULT AccessObject::get_accDescription(VARIANT child, BSTR* text) { return NoText(this, child, text); }
HRESULT AccessObject::get_accHelp(VARIANT child, BSTR* text) { return NoText(this, child, text); }
HRESULT AccessObject::get_accKeyboardShortcut(VARIANT child, BSTR* text) {
    return NoText(this, child, text);
}

HRESULT AccessObject::get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) {
    if (!file || !topic) return E_INVALIDARG;
    *file = nullptr;
    *topic = 0;
    Target t;
    HRESULT hr = Resolve(child, &t);
    return hr != S_OK ? hr : DISP_E_MEMBERNOTFOUND;
}

// Role and states: a number of the child's description, as VT_I4.
static HRESULT AnswerNumber(AccessObject* object, const VARIANT& child, VARIANT* out,
                            int32_t AccessInfo::*field) {
    if (!out) return E_INVALIDARG;
    out->vt = VT_EMPTY;
    Target t;
    AccessInfo info;
    HRESULT hr = object->Info(child, &t, &info);
    if (hr != S_OK) return hr;
    out->vt = VT_I4;
    out->lVal = info.*field;
    return S_OK;
}

HRESULT AccessObject::get_accRole(VARIANT child, VARIANT* role) {
    return AnswerNumber(this, child, role, &AccessInfo::role);
}

HRESULT AccessObject::get_accState(VARIANT child, VARIANT* state) {
    return AnswerNumber(this, child, state, &AccessInfo::states);
}

// The focused child, or the client itself when the window has the focus but no child
// does; VT_EMPTY when the window does not have it.
HRESULT AccessObject::get_accFocus(VARIANT* focus) {
    if (!focus) return E_INVALIDARG;
    focus->vt = VT_EMPTY;
    WindowSlot* w = Window();
    if (!w) return CO_E_OBJNOTCONNECTED;
    if (GetFocus() != w->hwnd || element) return S_FALSE;
    AccessInfo info;
    for (int32_t i = 1, id = 0; w->access.elements[i].type != EL_END; ++i) {
        Describe(w, i, &info);
        if (!info.child) continue;
        ++id;
        if (info.states & STATE_SYSTEM_FOCUSED) {
            SetChildVariant(focus, w, i, id);
            return S_OK;
        }
    }
    focus->vt = VT_I4;
    focus->lVal = CHILDID_SELF;
    return S_OK;
}

HRESULT AccessObject::get_accSelection(VARIANT* selection) {
    if (!selection) return E_INVALIDARG;
    selection->vt = VT_EMPTY;
    return Window() ? DISP_E_MEMBERNOTFOUND : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessObject::get_accDefaultAction(VARIANT child, BSTR* action) {
    return AnswerText(this, child, action, true);
}

HRESULT AccessObject::accSelect(LONG, VARIANT child) {
    Target t;
    HRESULT hr = Resolve(child, &t);
    return hr != S_OK ? hr : DISP_E_MEMBERNOTFOUND;
}

static RECT ClientRect(HWND window) {
    RECT r = {0, 0, 0, 0};
    GetClientRect(window, &r);
    return r;
}

// The target's rectangle in client coordinates.
static RECT TargetRect(const Target& t) {
    if (t.part) return ElementPartRect(&t.w->access.elements[t.index], t.part);
    if (t.index == 0) return ClientRect(t.w->hwnd);
    return ElementRect(&t.w->access.elements[t.index]);
}

HRESULT AccessObject::accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                  VARIANT child) {
    if (!left || !top || !width || !height) return E_INVALIDARG;
    *left = *top = *width = *height = 0;
    Target t;
    HRESULT hr = Resolve(child, &t);
    if (hr != S_OK) return hr;
    RECT r = ClipToClient(TargetRect(t), ClientRect(t.w->hwnd));
    POINT origin = {0, 0};
    ClientToScreen(t.w->hwnd, &origin);
    *left = r.left + origin.x;
    *top = r.top + origin.y;
    *width = r.right - r.left;
    *height = r.bottom - r.top;
    return S_OK;
}

HRESULT AccessObject::accNavigate(LONG direction, VARIANT start, VARIANT* end) {
    if (!end) return E_INVALIDARG;
    end->vt = VT_EMPTY;
    Target t;
    HRESULT hr = Resolve(start, &t);
    if (hr != S_OK) return hr;
    if (direction < NAVDIR_UP || direction > NAVDIR_LASTCHILD) return E_INVALIDARG;
    ChildList children = ChildrenOf(t.w);
    int32_t count = element ? Parts(t.w) : ChildCount(children);
    int32_t id = NavigateId(children, t.index, start.lVal, count, direction, element != 0);
    if (id == 0) return S_FALSE;
    if (element) {
        end->vt = VT_I4;
        end->lVal = id;
    } else {
        SetChildVariant(end, t.w, ChildIndex(children, id), id);
    }
    return S_OK;
}

// What the user sees under the point: the last child in painting order whose rectangle
// holds it, disabled ones included; the object itself where none does.
HRESULT AccessObject::accHitTest(LONG x, LONG y, VARIANT* child) {
    if (!child) return E_INVALIDARG;
    child->vt = VT_EMPTY;
    WindowSlot* w = Window();
    if (!w) return CO_E_OBJNOTCONNECTED;
    POINT p = {x, y};
    ScreenToClient(w->hwnd, &p);
    RECT client = ClientRect(w->hwnd);
    RECT own = element ? ElementRect(&w->access.elements[element]) : client;
    if (!RectHolds(own, p) || !RectHolds(client, p)) return S_FALSE;
    child->vt = VT_I4;
    child->lVal = CHILDID_SELF;
    if (element) {
        child->lVal = HitPart(&w->access.elements[element], Parts(w), p);
        return S_OK;
    }
    int32_t id = 0, hit = HitChildIndex(ChildrenOf(w), p, &id);
    if (hit) SetChildVariant(child, w, hit, id);
    return S_OK;
}

// Pressed as a click at the target's centre presses it: posted, so it happens after
// this call returns, in the window's own order of messages.
HRESULT AccessObject::accDoDefaultAction(VARIANT child) {
    Target t;
    AccessInfo info;
    HRESULT hr = Info(child, &t, &info);
    if (hr != S_OK) return hr;
    if (!info.action || (info.states & STATE_SYSTEM_INVISIBLE)) return DISP_E_MEMBERNOTFOUND;
    // An outer frame takes no clicks while an inner one runs (its mouse activation is eaten).
    if (t.w->hwnd != g_current_frame) return DISP_E_MEMBERNOTFOUND;
    RECT r = TargetRect(t);
    LPARAM at = MAKELPARAM((WORD)(((int64_t)r.left + r.right) / 2), (WORD)(((int64_t)r.top + r.bottom) / 2));
    if (!PostMessageA(t.w->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at)) return E_FAIL;
    PostMessageA(t.w->hwnd, WM_LBUTTONUP, 0, at);
    return S_OK;
}

// Checked by the application's hook now, applied by it when the posted commit
// arrives; the value waits in its own window's record.
HRESULT AccessObject::put_accValue(VARIANT child, BSTR value) {
    Target t;
    HRESULT hr = Resolve(child, &t);
    if (hr != S_OK) return hr;
    AccessPart& a = t.w->access;
    if (!a.hooks.set_value || t.part) return DISP_E_MEMBERNOTFOUND;
    int32_t length = value ? (int32_t)g_access_libs.sys_string_len(value) : 0;
    if (length >= ACCESS_VALUE_CAPACITY) return E_INVALIDARG;
    const wchar_t* text = value ? value : L"";
    if (!a.hooks.set_value(t.w->hwnd, a.elements, t.index, text, length, 0)) return E_INVALIDARG;
    memcpy(a.pending.text, text, (size_t)length * sizeof(wchar_t));
    a.pending.length = length;
    PostMessageA(t.w->hwnd, CommitMessage(), (WPARAM)t.index, (LPARAM)a.serial);
    return S_OK;
}
