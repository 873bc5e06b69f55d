// The MSAA server of every frame window: a record per window from WM_CREATE to
// WM_DESTROY, IAccessible objects in a static pool, the child ids of the tree,
// the answers, default actions and new values posted back to the window, and the
// WinEvents that let a screen reader follow the user.
//   [SECTION] libraries   oleacc, oleaut32, ole32, loaded on the first WM_GETOBJECT
//   [SECTION] records     window records, hooks, the watch of element changes
//   [SECTION] tree        child ids, descriptions, rectangles
//   [SECTION] objects     the pool and the IAccessible methods
//   [SECTION] frame calls what the pre-handler and the painters call
#include "toolkit/runtime/access.h"

#include <oleacc.h>
#include <string.h>

#include <new>



// Objects handed out at once over all windows: clients and scroll bars.
constexpr int ACCESS_OBJECT_CAPACITY = 256;

// mingw-w64's import library exports IID_IAccessible as a function symbol, so the
// IID is spelled out here.
const GUID kAccessIid = {0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
static const GUID kUnknownIid = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
static const GUID kDispatchIid = {0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// ---- [SECTION] libraries ------------------------------------------------------------------

namespace {

typedef LRESULT(WINAPI* LresultFromObjectFn)(REFIID, WPARAM, LPUNKNOWN);
typedef HRESULT(WINAPI* ObjectFromWindowFn)(HWND, DWORD, REFIID, void**);
typedef BSTR(WINAPI* SysAllocStringFn)(const OLECHAR*);
typedef UINT(WINAPI* SysStringLenFn)(BSTR);
typedef HRESULT(WINAPI* CoInitializeFn)(LPVOID);

struct AccessLibraries {
    int32_t tried;
    LresultFromObjectFn lresult_from_object;
    ObjectFromWindowFn object_from_window;
    SysAllocStringFn sys_alloc_string;
    SysStringLenFn sys_string_len;
};
AccessLibraries g_libs;

template <typename Fn>
Fn Proc(HMODULE module, const char* name) {
    return module ? (Fn)(void*)GetProcAddress(module, name) : nullptr;
}

// The answers cross apartments through COM, so the window's thread joins one (an
// STA: calls from other processes then come through its own message loop).
bool LoadAccessLibraries() {
    if (!g_libs.tried) {
        g_libs.tried = 1;
        HMODULE ole32 = LoadLibraryA("ole32.dll");
        CoInitializeFn co_initialize = Proc<CoInitializeFn>(ole32, "CoInitialize");
        if (co_initialize) co_initialize(nullptr);
        HMODULE oleacc = LoadLibraryA("oleacc.dll");
        HMODULE oleaut32 = LoadLibraryA("oleaut32.dll");
        g_libs.lresult_from_object = Proc<LresultFromObjectFn>(oleacc, "LresultFromObject");
        g_libs.object_from_window = Proc<ObjectFromWindowFn>(oleacc, "AccessibleObjectFromWindow");
        g_libs.sys_alloc_string = Proc<SysAllocStringFn>(oleaut32, "SysAllocString");
        g_libs.sys_string_len = Proc<SysStringLenFn>(oleaut32, "SysStringLen");
    }
    return g_libs.lresult_from_object && g_libs.sys_alloc_string && g_libs.sys_string_len;
}

// ---- [SECTION] records ----------------------------------------------------------------------

// What the watch last saw of an element, to raise an event only for a real change.
struct Watched {
    uint32_t text;  // hash of the text
    uint8_t state;
    uint8_t enabled;
    uint8_t value;  // scroll position
    uint8_t seen;
};

struct AccessWindow {
    HWND hwnd;          // nullptr: free
    Element* elements;
    uint32_t serial;    // changes whenever the record is taken or freed
    AccessHooks hooks;
    int32_t watching;   // 1 once a client has asked for the window
};

// A value a client set, waiting for its posted commit (a later one replaces it).
struct PendingValue {
    wchar_t text[ACCESS_VALUE_CAPACITY];
    int32_t length;
};

AccessWindow g_windows[WINDOW_SLOT_COUNT];
Watched g_watch[WINDOW_SLOT_COUNT][ACCESS_WATCH_CAPACITY];
int32_t g_watching_windows;  // records with watching set
int32_t g_last_record;       // the record found last, tried first
UINT g_commit_message;       // the posted value commit, registered on first use
PendingValue g_pending;

int32_t FindRecord(HWND window) {
    if (!window) return -1;
    if (g_windows[g_last_record].hwnd == window) return g_last_record;
    for (int32_t i = 0; i < WINDOW_SLOT_COUNT; ++i)
        if (g_windows[i].hwnd == window) return g_last_record = i;
    return -1;
}

AccessWindow* RecordOf(HWND window) {
    int32_t i = FindRecord(window);
    return i < 0 ? nullptr : &g_windows[i];
}

int32_t ListLength(const Element* elements) {
    int32_t n = 0;
    while (elements[n].type != EL_END) ++n;
    return n;
}

uint32_t TextHash(const char* text) {
    uint32_t h = 2166136261u;
    for (int i = 0; i < ELEMENT_TEXT_CAPACITY && text[i]; ++i) h = (h ^ (uint8_t)text[i]) * 16777619u;
    return h;
}

Watched Look(const Element* e) {
    Watched w;
    w.text = TextHash(e->text);
    w.state = (uint8_t)(e->state < 0 || e->state > 254 ? 255 : e->state);
    w.enabled = (uint8_t)(e->enabled != 0);
    w.value = (uint8_t)ElementPosition(e);  // 0 for kinds without a value
    w.seen = 1;
    return w;
}

void StartWatching(int32_t record) {
    AccessWindow* w = &g_windows[record];
    if (w->watching) return;
    w->watching = 1;
    ++g_watching_windows;
    memset(g_watch[record], 0, sizeof g_watch[record]);
    int32_t n = ListLength(w->elements);
    for (int32_t i = 0; i < n && i < ACCESS_WATCH_CAPACITY; ++i)
        g_watch[record][i] = Look(&w->elements[i]);
}

// ---- [SECTION] tree ---------------------------------------------------------------------------

// The client object (index 0) or an element, as its row and the application's hook say.
void Describe(const AccessWindow* w, int32_t index, AccessInfo* info) {
    bool has_focus = GetFocus() == w->hwnd;
    if (index == 0) {
        DescribeElement(&w->elements[0], has_focus, info);
        info->child = 0;
        info->states &= ~STATE_SYSTEM_UNAVAILABLE;  // a frame record may be disabled for the hit test
        info->states |= STATE_SYSTEM_FOCUSABLE;
        GetWindowTextA(w->hwnd, info->name, ACCESS_TEXT_CAPACITY);
    } else {
        int32_t focus = SlotFocusElement(LookupWindowSlot(w->hwnd));
        DescribeElement(&w->elements[index], has_focus && index == focus, info);
    }
    if (w->hooks.describe) w->hooks.describe(w->hwnd, w->elements, index, info);
}

bool IsChild(const AccessWindow* w, int32_t index) {
    if (!w->hooks.describe) return AccessKindOf(w->elements[index].type).child != 0;
    AccessInfo info;
    Describe(w, index, &info);
    return info.child != 0;
}

// Element index of child id (1 to N in list order), or -1.
int32_t ChildIndex(const AccessWindow* w, int32_t id) {
    if (id < 1) return -1;
    for (int32_t i = 1, seen = 0; w->elements[i].type != EL_END; ++i)
        if (IsChild(w, i) && ++seen == id) return i;
    return -1;
}

int32_t ChildIdOfIndex(const AccessWindow* w, int32_t index) {
    if (index < 1) return CHILDID_SELF;
    int32_t id = 0;
    for (int32_t i = 1; w->elements[i].type != EL_END; ++i) {
        if (IsChild(w, i)) ++id;
        if (i == index) return IsChild(w, i) ? id : CHILDID_SELF;
    }
    return CHILDID_SELF;
}

int32_t ChildCount(const AccessWindow* w) {
    int32_t n = 0;
    for (int32_t i = 1; w->elements[i].type != EL_END; ++i) n += IsChild(w, i) ? 1 : 0;
    return n;
}

RECT ClientRect(HWND window) {
    RECT r = {0, 0, 0, 0};
    GetClientRect(window, &r);
    return r;
}

// An element or part rectangle, clipped to the client area, on the screen.
RECT ScreenRect(HWND window, RECT r) {
    RECT client = ClientRect(window), out = {0, 0, 0, 0};
    if (!IntersectRect(&out, &r, &client)) {
        // No area: a point where it would be, kept inside the client area.
        LONG x = r.left < client.left ? client.left : r.left > client.right ? client.right : r.left;
        LONG y = r.top < client.top ? client.top : r.top > client.bottom ? client.bottom : r.top;
        out = RECT{x, y, x, y};
    }
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    OffsetRect(&out, origin.x, origin.y);
    return out;
}

RECT ElementRect(const Element* e) {
    return RECT{e->x, e->y, ClampedSum(e->x, e->width), ClampedSum(e->y, e->height)};
}

bool RectHolds(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

BSTR MakeBstr(const char* text) {
    wchar_t wide[ACCESS_TEXT_CAPACITY];
    if (!MultiByteToWideChar(CP_ACP, 0, text, -1, wide, ACCESS_TEXT_CAPACITY)) wide[0] = 0;
    wide[ACCESS_TEXT_CAPACITY - 1] = 0;
    return g_libs.sys_alloc_string(wide);
}

// A text property: S_OK with the text, S_FALSE with null for none.
HRESULT GiveText(const char* text, BSTR* out) {
    *out = nullptr;
    if (!text || !text[0]) return S_FALSE;
    *out = MakeBstr(text);
    return *out ? S_OK : E_OUTOFMEMORY;
}

// ---- [SECTION] objects -------------------------------------------------------------------------

// What one incoming call is about: an element of a live window, or a scroll bar part.
struct Target {
    AccessWindow* w;
    int32_t index;  // element index, 0 for the client object
    int32_t part;   // 1 to 5 for a scroll bar part, else 0
};

struct AccessObject final : IAccessible {
    LONG refs = 0;
    int32_t record = -1;
    uint32_t serial = 0;
    int32_t element = 0;  // 0: the window's client object; else the scroll bar's index

    bool Live() const {
        return record >= 0 && g_windows[record].hwnd && g_windows[record].serial == serial;
    }
    HRESULT Resolve(const VARIANT& child, Target* t);
    HRESULT Info(const VARIANT& child, Target* t, AccessInfo* info);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return (ULONG)InterlockedIncrement(&refs); }
    ULONG STDMETHODCALLTYPE Release() override {
        LONG left = InterlockedDecrement(&refs);
        if (left <= 0) refs = 0, record = -1;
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

void MakeObjects() {
    if (g_objects) return;
    for (auto& raw : g_object_storage) new (raw) AccessObject();
    g_objects = reinterpret_cast<AccessObject*>(g_object_storage);
}

// The object of (record, element): the one already handed out, so a client sees one
// identity, else a free one; nullptr when the pool is exhausted.
AccessObject* Bind(int32_t record, int32_t element) {
    AccessObject* free_one = nullptr;
    for (int32_t i = 0; i < ACCESS_OBJECT_CAPACITY; ++i) {
        AccessObject& o = g_objects[i];
        if (o.refs > 0 && o.record == record && o.serial == g_windows[record].serial &&
            o.element == element)
            return &o;
        if (o.refs == 0 && !free_one) free_one = &o;
    }
    if (!free_one) return nullptr;
    free_one->record = record;
    free_one->serial = g_windows[record].serial;
    free_one->element = element;
    return free_one;
}

// Hands out the object of element (a scroll bar, or 0 for the client) as an IDispatch.
HRESULT GiveObject(int32_t record, int32_t element, IDispatch** out) {
    AccessObject* o = Bind(record, element);
    if (!o) return E_OUTOFMEMORY;
    o->AddRef();
    *out = o;
    return S_OK;
}

void SetChildVariant(VARIANT* v, int32_t record, int32_t index, int32_t id) {
    IDispatch* object = nullptr;
    if (index > 0 && AccessHasParts(g_windows[record].elements[index].type) &&
        GiveObject(record, index, &object) == S_OK) {
        v->vt = VT_DISPATCH;
        v->pdispVal = object;
        return;
    }
    v->vt = VT_I4;
    v->lVal = id;
}

bool IsBar(const AccessObject* o) { return o->element != 0; }

}  // namespace

HRESULT AccessObject::Resolve(const VARIANT& child, Target* t) {
    if (!Live()) return CO_E_OBJNOTCONNECTED;
    if (child.vt != VT_I4) return E_INVALIDARG;
    t->w = &g_windows[record];
    t->index = element;
    t->part = 0;
    LONG id = child.lVal;
    if (id == CHILDID_SELF) return S_OK;
    if (IsBar(this)) {
        if (id < 1 || id > ACCESS_SCROLL_PARTS) return E_INVALIDARG;
        t->part = id;
        return S_OK;
    }
    t->index = ChildIndex(t->w, id);
    return t->index < 0 ? E_INVALIDARG : S_OK;
}

HRESULT AccessObject::Info(const VARIANT& child, Target* t, AccessInfo* info) {
    HRESULT hr = Resolve(child, t);
    if (hr != S_OK) return hr;
    if (t->part) DescribeElementPart(&t->w->elements[t->index], t->part, info);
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

HRESULT AccessObject::get_accParent(IDispatch** parent) {
    if (!parent) return E_INVALIDARG;
    *parent = nullptr;
    if (!Live()) return CO_E_OBJNOTCONNECTED;
    if (IsBar(this)) return GiveObject(record, 0, parent);
    if (!g_libs.object_from_window) return S_FALSE;
    return g_libs.object_from_window(g_windows[record].hwnd, (DWORD)OBJID_WINDOW, kDispatchIid,
                                     (void**)parent);
}

HRESULT AccessObject::get_accChildCount(LONG* count) {
    if (!count) return E_INVALIDARG;
    *count = 0;
    if (!Live()) return CO_E_OBJNOTCONNECTED;
    *count = IsBar(this) ? ACCESS_SCROLL_PARTS : ChildCount(&g_windows[record]);
    return S_OK;
}

// A child that is an object (a scroll bar) is handed out; simple children are not objects.
HRESULT AccessObject::get_accChild(VARIANT child, IDispatch** out) {
    if (!out) return E_INVALIDARG;
    *out = nullptr;
    Target t;
    HRESULT hr = Resolve(child, &t);
    if (hr != S_OK) return hr;
    if (child.lVal == CHILDID_SELF) return E_INVALIDARG;
    if (t.part || !AccessHasParts(t.w->elements[t.index].type)) return S_FALSE;
    return GiveObject(record, t.index, out);
}

HRESULT AccessObject::get_accName(VARIANT child, BSTR* name) {
    if (!name) return E_INVALIDARG;
    *name = nullptr;
    Target t;
    AccessInfo info;
    HRESULT hr = Info(child, &t, &info);
    return hr != S_OK ? hr : GiveText(info.name, name);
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
    if (!Live()) return CO_E_OBJNOTCONNECTED;
    AccessWindow* w = &g_windows[record];
    if (GetFocus() != w->hwnd) return S_FALSE;
    if (IsBar(this)) return S_FALSE;
    AccessInfo info;
    for (int32_t i = 1, id = 0; w->elements[i].type != EL_END; ++i) {
        Describe(w, i, &info);
        if (!info.child) continue;
        ++id;
        if (info.states & STATE_SYSTEM_FOCUSED) {
            SetChildVariant(focus, record, i, id);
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
    return Live() ? DISP_E_MEMBERNOTFOUND : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessObject::get_accDefaultAction(VARIANT child, BSTR* action) {
    if (!action) return E_INVALIDARG;
    *action = nullptr;
    Target t;
    AccessInfo info;
    HRESULT hr = Info(child, &t, &info);
    return hr != S_OK ? hr : GiveText(info.action, action);
}

HRESULT AccessObject::accSelect(LONG, VARIANT child) {
    Target t;
    HRESULT hr = Resolve(child, &t);
    return hr != S_OK ? hr : DISP_E_MEMBERNOTFOUND;
}

namespace {

// The target's rectangle in client coordinates.
RECT TargetRect(const Target& t) {
    if (t.part) return ElementPartRect(&t.w->elements[t.index], t.part);
    if (t.index == 0) return ClientRect(t.w->hwnd);
    return ElementRect(&t.w->elements[t.index]);
}

// The rectangle's distance in a direction from the start's, or -1 when it does not lie
// wholly that way.
int64_t DistanceToward(LONG direction, const RECT& from, const RECT& to) {
    switch (direction) {
    case NAVDIR_LEFT: return to.right <= from.left ? (int64_t)from.left - to.right : -1;
    case NAVDIR_RIGHT: return to.left >= from.right ? (int64_t)to.left - from.right : -1;
    case NAVDIR_UP: return to.bottom <= from.top ? (int64_t)from.top - to.bottom : -1;
    case NAVDIR_DOWN: return to.top >= from.bottom ? (int64_t)to.top - from.bottom : -1;
    default: return -1;
    }
}

// The nearest child that lies wholly in the direction; 0 when none does.
int32_t NearestChild(const AccessWindow* w, int32_t start, LONG direction) {
    RECT from = ElementRect(&w->elements[start]);
    int32_t best = 0, count = ChildCount(w);
    int64_t best_distance = INT64_MAX;
    for (int32_t id = 1; id <= count; ++id) {
        int32_t i = ChildIndex(w, id);
        int64_t d = i == start ? -1 : DistanceToward(direction, from, ElementRect(&w->elements[i]));
        if (d >= 0 && d < best_distance) best = id, best_distance = d;
    }
    return best;
}

// The child id a navigation from start reaches among count siblings; 0 for none.
int32_t NavigateId(const AccessWindow* w, const Target& t, LONG start, int32_t count,
                   LONG direction, bool bar) {
    switch (direction) {
    case NAVDIR_FIRSTCHILD: return start == CHILDID_SELF && count > 0 ? 1 : 0;
    case NAVDIR_LASTCHILD: return start == CHILDID_SELF ? count : 0;
    case NAVDIR_NEXT: return start != CHILDID_SELF && start < count ? start + 1 : 0;
    case NAVDIR_PREVIOUS: return start != CHILDID_SELF && start > 1 ? start - 1 : 0;
    default:
        if (start == CHILDID_SELF) return 0;
        if (bar) return 0;
        return NearestChild(w, t.index, direction);
    }
}

}  // namespace

HRESULT AccessObject::accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                  VARIANT child) {
    if (!left || !top || !width || !height) return E_INVALIDARG;
    *left = *top = *width = *height = 0;
    Target t;
    HRESULT hr = Resolve(child, &t);
    if (hr != S_OK) return hr;
    RECT r = ScreenRect(t.w->hwnd, TargetRect(t));
    *left = r.left;
    *top = r.top;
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
    bool bar = IsBar(this);
    int32_t count = bar ? ACCESS_SCROLL_PARTS : ChildCount(t.w);
    int32_t id = NavigateId(t.w, t, start.lVal, count, direction, bar);
    if (id == 0) return S_FALSE;
    if (bar) {
        end->vt = VT_I4;
        end->lVal = id;
    } else {
        SetChildVariant(end, record, ChildIndex(t.w, id), id);
    }
    return S_OK;
}

// What the user sees under the point: the last child in painting order whose rectangle
// holds it, disabled ones included; the object itself where none does.
HRESULT AccessObject::accHitTest(LONG x, LONG y, VARIANT* child) {
    if (!child) return E_INVALIDARG;
    child->vt = VT_EMPTY;
    if (!Live()) return CO_E_OBJNOTCONNECTED;
    AccessWindow* w = &g_windows[record];
    POINT p = {x, y};
    ScreenToClient(w->hwnd, &p);
    RECT own = IsBar(this) ? ElementRect(&w->elements[element]) : ClientRect(w->hwnd);
    RECT client = ClientRect(w->hwnd);
    if (!RectHolds(own, p) || !RectHolds(client, p)) return S_FALSE;
    child->vt = VT_I4;
    child->lVal = CHILDID_SELF;
    if (IsBar(this)) {
        for (int32_t part = 1; part <= ACCESS_SCROLL_PARTS; ++part)
            if (RectHolds(ElementPartRect(&w->elements[element], part), p)) child->lVal = part;
        return S_OK;
    }
    int32_t hit = 0, hit_id = 0;
    for (int32_t i = 1, id = 0; w->elements[i].type != EL_END; ++i) {
        if (!IsChild(w, i)) continue;
        ++id;
        if (RectHolds(ElementRect(&w->elements[i]), p)) hit = i, hit_id = id;
    }
    if (hit) SetChildVariant(child, record, hit, hit_id);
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

// Checked by the application's hook now, applied by it when the posted commit arrives.
HRESULT AccessObject::put_accValue(VARIANT child, BSTR value) {
    Target t;
    HRESULT hr = Resolve(child, &t);
    if (hr != S_OK) return hr;
    if (!t.w->hooks.set_value || t.part) return DISP_E_MEMBERNOTFOUND;
    int32_t length = value ? (int32_t)g_libs.sys_string_len(value) : 0;
    if (length >= ACCESS_VALUE_CAPACITY) return E_INVALIDARG;
    const wchar_t* text = value ? value : L"";
    if (!t.w->hooks.set_value(t.w->hwnd, t.w->elements, t.index, text, length, 0))
        return E_INVALIDARG;
    if (!g_commit_message) g_commit_message = RegisterWindowMessageA("Ruloma.AccessCommit");
    memcpy(g_pending.text, text, (size_t)length * sizeof(wchar_t));
    g_pending.length = length;
    PostMessageA(t.w->hwnd, g_commit_message, (WPARAM)t.index, (LPARAM)t.w->serial);
    return S_OK;
}

// ---- [SECTION] frame calls -----------------------------------------------------------------------

void AccessWindowCreated(HWND window, Element* elements) {
    if (FindRecord(window) >= 0) return;
    int32_t i = 0;
    for (; i < WINDOW_SLOT_COUNT && g_windows[i].hwnd; ++i) {}
    if (i == WINDOW_SLOT_COUNT) return;
    AccessWindow* w = &g_windows[i];
    w->hwnd = window;
    w->elements = elements;
    ++w->serial;
    w->hooks = AccessHooks{nullptr, nullptr};
    w->watching = 0;
}

// Objects still held by clients answer CO_E_OBJNOTCONNECTED from now on.
void AccessWindowDestroyed(HWND window) {
    int32_t i = FindRecord(window);
    if (i < 0) return;
    if (g_windows[i].watching) --g_watching_windows;
    g_windows[i].watching = 0;
    g_windows[i].hwnd = nullptr;
    ++g_windows[i].serial;
}

void SetAccessHooks(HWND window, const AccessHooks* hooks) {
    AccessWindow* w = RecordOf(window);
    if (w) w->hooks = hooks ? *hooks : AccessHooks{nullptr, nullptr};
}

// Windows sign-extends OBJID_CLIENT in lParam and Wine does not: the low 32 bits decide.
LRESULT AccessGetObject(HWND window, WPARAM wparam, LPARAM lparam, Element* elements) {
    if ((DWORD)lparam != (DWORD)OBJID_CLIENT) return 0;
    AccessWindowCreated(window, elements);
    int32_t record = FindRecord(window);
    if (record < 0 || !LoadAccessLibraries()) return 0;
    MakeObjects();
    AccessObject* o = Bind(record, 0);
    if (!o) return 0;
    StartWatching(record);
    o->AddRef();
    LRESULT result = g_libs.lresult_from_object(kAccessIid, wparam, static_cast<IAccessible*>(o));
    o->Release();
    return result;
}

int32_t AccessChildId(HWND window, const Element* elements, int32_t index) {
    AccessWindow* w = RecordOf(window);
    if (!w || w->elements != elements) return CHILDID_SELF;
    return ChildIdOfIndex(w, index);
}

// Under Wine each NotifyWinEvent is a server round trip whenever any program has a
// WinEvent hook (the converter has one of its own): changes are told to windows a
// client has asked for, which a screen reader does on the first focus event.
bool AccessWatched(HWND window) {
    if (g_watching_windows == 0) return false;
    int32_t record = FindRecord(window);
    return record >= 0 && g_windows[record].watching != 0;
}

void AccessRaise(HWND window, const Element* elements, int32_t index, DWORD event) {
    if (event != EVENT_OBJECT_FOCUS && !AccessWatched(window)) return;
    NotifyWinEvent(event, window, OBJID_CLIENT, AccessChildId(window, elements, index));
}

// The focused child as get_accFocus names it: the focus mark's element or one the
// application's hook calls focused (the converter's entry), else the client itself.
void AccessFocusIn(HWND window, Element* elements) {
    AccessWindowCreated(window, elements);
    AccessWindow* w = RecordOf(window);
    if (!w) return;
    AccessInfo info;
    for (int32_t i = 1, id = 0; elements[i].type != EL_END; ++i) {
        Describe(w, i, &info);
        if (!info.child) continue;
        ++id;
        if (info.states & STATE_SYSTEM_FOCUSED) {
            NotifyWinEvent(EVENT_OBJECT_FOCUS, window, OBJID_CLIENT, id);
            return;
        }
    }
    NotifyWinEvent(EVENT_OBJECT_FOCUS, window, OBJID_CLIENT, CHILDID_SELF);
}

void AccessFocusMoved(HWND window, Element* elements, int32_t index) {
    if (GetFocus() != window) return;
    AccessRaise(window, elements, index, EVENT_OBJECT_FOCUS);
}

bool AccessPostedMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                         Element* elements) {
    if (g_commit_message == 0 || message != g_commit_message) return false;
    AccessWindow* w = RecordOf(window);
    if (!w || w->elements != elements || (uint32_t)lparam != w->serial || !w->hooks.set_value)
        return true;
    int32_t length = g_pending.length;
    g_pending.text[length] = 0;
    w->hooks.set_value(window, elements, (int32_t)wparam, g_pending.text, length, 1);
    return true;
}

// One event per kind of change, for the element's child id, after the change is made.
void AccessElementTouched(HWND window, const Element* element) {
    if (g_watching_windows == 0) return;
    int32_t record = FindRecord(window);
    if (record < 0 || !g_windows[record].watching) return;
    AccessWindow* w = &g_windows[record];
    uintptr_t offset = (uintptr_t)element - (uintptr_t)w->elements;
    if (offset % sizeof(Element) != 0) return;
    uintptr_t index = offset / sizeof(Element);
    if (index < 1 || index >= (uintptr_t)ACCESS_WATCH_CAPACITY) return;
    Watched before = g_watch[record][index], now = Look(element);
    if (!before.seen) return;  // beyond the list the watch began with
    g_watch[record][index] = now;
    int32_t type = element->type;
    if ((before.state != now.state && AccessStateVisible(type)) || before.enabled != now.enabled)
        AccessRaise(window, w->elements, (int32_t)index, EVENT_OBJECT_STATECHANGE);
    if (before.text != now.text && AccessNameFromText(type))
        AccessRaise(window, w->elements, (int32_t)index, EVENT_OBJECT_NAMECHANGE);
    if (before.value != now.value)
        AccessRaise(window, w->elements, (int32_t)index, EVENT_OBJECT_VALUECHANGE);
}
