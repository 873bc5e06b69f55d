// The walk benchmark's peer: a plain Win32 window whose hand-written IAccessible
// answers for the gallery's tree (the same children, roles, names, values, states
// and rectangles), each answer read from a table made once at start-up. It is what
// a program that wrote its MSAA server by hand, with no toolkit, would pay.
#include <windows.h>
#include <oleacc.h>

#include "programs/gallery/gallery.h"

// The gallery's paint hooks: the peer paints nothing of the gallery.
void PaintTextView(HDC, Element*) {}
void PaintSwatch(HDC, Element*) {}
void PaintRuler(HDC, Element*) {}

namespace {

#define BARE_READER_CLASS "Ruloma_BareReader"
// QueryInterface accepts this id and BareProc passes the same one to LresultFromObject, so both
// uses must name the same interface.
const GUID kIid = {0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

// The prepared answers for one child. An empty value string means the child has no value, and rect
// is in client coordinates, turned into screen coordinates only when accLocation is asked.
struct Node {
    LONG role, state;
    wchar_t name[64], value[8];
    RECT rect;
};
// Child id k lives at index k - 1. WinMain fills the table before it creates the window; the
// accessible methods only read it.
Node g_nodes[G_COUNT];
int g_node_count;
HWND g_window;

// The length of -1 makes the call convert up to and including the terminator, and capacity counts
// wide characters, not bytes.
void Copy(wchar_t* out, const char* text, int capacity) {
    MultiByteToWideChar(CP_ACP, 0, text, -1, out, capacity);
}

// What Windows' controls report for each element the gallery shows.
bool AddNode(const Element& e) {
    // The count goes up only at the end, so a rejected element leaves its slot to the next call.
    // Child ids therefore number the accepted elements: if the second of three is rejected, the
    // third becomes child 2.
    Node& n = g_nodes[g_node_count];
    // Clears whatever a rejected element left here; the test for an empty name below relies on it.
    n = Node{};
    const char* arrows[] = {"Up", "Down", "Left", "Right"};
    switch (e.type) {
    case EL_PUSHBUTTON: n.role = ROLE_SYSTEM_PUSHBUTTON; n.state = STATE_SYSTEM_FOCUSABLE; break;
    case EL_TOGGLEBUTTON: case EL_CHECKBOX:
        n.role = ROLE_SYSTEM_CHECKBUTTON;
        n.state = STATE_SYSTEM_FOCUSABLE | (e.state ? STATE_SYSTEM_CHECKED : 0);
        break;
    case EL_RADIO:
        n.role = ROLE_SYSTEM_RADIOBUTTON;
        n.state = e.state ? STATE_SYSTEM_CHECKED : 0;
        break;
    case EL_LABEL: n.role = ROLE_SYSTEM_STATICTEXT; n.state = STATE_SYSTEM_READONLY; break;
    case EL_ARROW_UP: case EL_ARROW_DOWN: case EL_ARROW_LEFT: case EL_ARROW_RIGHT:
        n.role = ROLE_SYSTEM_PUSHBUTTON;
        // Needs the four arrow types to be consecutive and in the order of the arrows table:
        // EL_ARROW_DOWN is then 1 past EL_ARROW_UP and picks "Down".
        Copy(n.name, arrows[e.type - EL_ARROW_UP], 64);
        break;
    case EL_VSCROLL: case EL_HSCROLL:
        n.role = ROLE_SYSTEM_SCROLLBAR;
        Copy(n.name, e.type == EL_VSCROLL ? "Vertical" : "Horizontal", 64);
        Copy(n.value, "0", 8);
        break;
    case EL_SUNKEN_PANEL: n.role = ROLE_SYSTEM_GROUPING; n.state = STATE_SYSTEM_FOCUSABLE; break;
    case EL_RAISED_PANEL: n.role = ROLE_SYSTEM_GROUPING; break;
    case EL_CUSTOM: n.role = ROLE_SYSTEM_CLIENT; break;
    default: return false;
    }
    // Arrows and scroll bars already have a fixed name by now, so the element's own text does not
    // replace it.
    if (!n.name[0]) Copy(n.name, e.text, 64);
    // Runs after the switch so that it corrects any type's state: a checked but disabled box drops
    // FOCUSABLE, keeps CHECKED and gains UNAVAILABLE.
    if (!e.enabled) n.state = (n.state & ~STATE_SYSTEM_FOCUSABLE) | STATE_SYSTEM_UNAVAILABLE;
    // From position and size to edges: x 10 with width 80 gives left 10 and right 90.
    n.rect = RECT{e.x, e.y, e.x + e.width, e.y + e.height};
    ++g_node_count;
    return true;
}

// One object answers for the whole window. The children are not objects of their own: get_accChild
// hands out none, so a client passes a child id to this object's methods, which look it up through
// At.
struct BareAccessible final : IAccessible {
    LONG refs = 1;
    // Null for anything but a VT_I4 id from 1 to g_node_count. With 5 nodes, id 1 gives g_nodes[0]
    // and id 5 gives g_nodes[4], while 0 (the window itself) and 6 give null, which the callers
    // turn into E_INVALIDARG.
    const Node* At(const VARIANT& v) {
        return v.vt == VT_I4 && v.lVal >= 1 && v.lVal <= g_node_count ? &g_nodes[v.lVal - 1] : nullptr;
    }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        // IAccessible derives from IDispatch and that from IUnknown, so one pointer serves all
        // three ids.
        if (!IsEqualGUID(riid, kIid) && !IsEqualGUID(riid, IID_IUnknown) && !IsEqualGUID(riid, IID_IDispatch)) {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        *out = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return (ULONG)InterlockedIncrement(&refs); }
    // Reaching zero frees nothing, because the only instance is the global g_accessible, which
    // lives as long as the process.
    ULONG STDMETHODCALLTYPE Release() override { return (ULONG)InterlockedDecrement(&refs); }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override { *n = 0; return S_OK; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** p) override { *p = nullptr; return S_FALSE; }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* n) override { *n = g_node_count; return S_OK; }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT, IDispatch** p) override { *p = nullptr; return S_FALSE; }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT v, BSTR* out) override {
        const Node* n = At(v);
        if (!n) return E_INVALIDARG;
        *out = n->name[0] ? SysAllocString(n->name) : nullptr;
        return *out ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT v, BSTR* out) override {
        const Node* n = At(v);
        *out = nullptr;
        if (!n) return E_INVALIDARG;
        // Only scroll bars get a value in AddNode, so other children end here.
        if (!n->value[0]) return DISP_E_MEMBERNOTFOUND;
        *out = SysAllocString(n->value);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT, BSTR* out) override { *out = nullptr; return S_FALSE; }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT v, VARIANT* out) override {
        const Node* n = At(v);
        if (!n) return E_INVALIDARG;
        out->vt = VT_I4;
        out->lVal = n->role;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT v, VARIANT* out) override {
        const Node* n = At(v);
        if (!n) return E_INVALIDARG;
        out->vt = VT_I4;
        out->lVal = n->state;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* out) override { *out = nullptr; return S_FALSE; }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* f, VARIANT, LONG* t) override {
        *f = nullptr;
        *t = 0;
        return DISP_E_MEMBERNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* out) override { *out = nullptr; return S_FALSE; }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override { out->vt = VT_EMPTY; return S_FALSE; }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* out) override { out->vt = VT_EMPTY; return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT, BSTR* out) override { *out = nullptr; return S_FALSE; }
    HRESULT STDMETHODCALLTYPE accSelect(LONG, VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* x, LONG* y, LONG* w, LONG* h, VARIANT v) override {
        const Node* n = At(v);
        if (!n) return E_INVALIDARG;
        RECT client, r;
        GetClientRect(g_window, &client);
        // Clips the child to the visible client area. In a client 400 wide, a child from 380 to
        // 440 reports width 20; one wholly outside has no intersection and reports its own top
        // left corner with zero size.
        if (!IntersectRect(&r, &n->rect, &client)) r = RECT{n->rect.left, n->rect.top, n->rect.left, n->rect.top};
        // The client origin is looked up on each call, so the answer follows the window when it
        // moves.
        POINT o = {0, 0};
        ClientToScreen(g_window, &o);
        *x = r.left + o.x, *y = r.top + o.y, *w = r.right - r.left, *h = r.bottom - r.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG, VARIANT, VARIANT* out) override { out->vt = VT_EMPTY; return S_FALSE; }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG, LONG, VARIANT* out) override { out->vt = VT_EMPTY; return S_FALSE; }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return DISP_E_MEMBERNOTFOUND; }
};
BareAccessible g_accessible;

LRESULT CALLBACK BareProc(HWND w, UINT message, WPARAM wp, LPARAM lp) {
    // Object ids are negative 32-bit values, so only the low 32 bits are compared; that way it
    // does not matter how lp was widened on 64-bit Windows. Requests for other objects fall
    // through to DefWindowProcW.
    if (message == WM_GETOBJECT && (DWORD)lp == (DWORD)OBJID_CLIENT)
        return LresultFromObject(kIid, wp, static_cast<IAccessible*>(&g_accessible));
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(w, message, wp, lp);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    CoInitialize(nullptr);
    // Starts at element 1, so element 0 gets no child id, and stops at the EL_END entry.
    for (int i = 1; g_gallery[i].type != EL_END; ++i) AddNode(g_gallery[i]);
    WNDCLASSW wc = {};
    wc.lpfnWndProc = BareProc;
    wc.hInstance = instance;
    // The empty wide literal joins the narrow class name next to it into one wide string.
    wc.lpszClassName = L"" BARE_READER_CLASS;
    RegisterClassW(&wc);
    // These become the outer window size, borders and caption included, so the client area that
    // accLocation clips to is smaller.
    const Element& frame = g_gallery[G_FRAME];
    g_window = CreateWindowW(wc.lpszClassName, L"Bare reader", WS_OVERLAPPEDWINDOW, 0, 0,
                             frame.width, frame.height, nullptr, nullptr, instance, nullptr);
    ShowWindow(g_window, SW_SHOWNOACTIVATE);
    // The loop ends on 0, which WM_QUIT from BareProc's WM_DESTROY produces, and also on -1, which
    // reports an error.
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    CoUninitialize();
    return 0;
}
