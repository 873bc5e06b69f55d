// The system libraries the server needs, loaded on the first WM_GETOBJECT, so a
// program that nobody inspects never pays for them; and the BSTRs of its answers.
#include "toolkit/runtime/access/server.h"

// mingw-w64's import library exports IID_IAccessible as a function symbol, so the
// IID is spelled out here.
const GUID kAccessIid = {0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
const GUID kUnknownIid = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const GUID kDispatchIid = {0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

AccessLibraries g_access_libs;

typedef HRESULT(WINAPI* CoInitializeFn)(LPVOID);

template <typename Fn>
static Fn Proc(HMODULE module, const char* name) {
    return module ? (Fn)(void*)GetProcAddress(module, name) : nullptr;
}

// The answers cross apartments through COM, so the window's thread joins one (an
// STA: calls from other processes then come through its own message loop).
bool LoadAccessLibraries() {
    AccessLibraries& libs = g_access_libs;
    if (!libs.tried) {
        libs.tried = 1;
        HMODULE ole32 = LoadLibraryA("ole32.dll");
        CoInitializeFn co_initialize = Proc<CoInitializeFn>(ole32, "CoInitialize");
        if (co_initialize) co_initialize(nullptr);
        libs.create_stream = Proc<CreateStreamFn>(ole32, "CreateStreamOnHGlobal");
        libs.marshal_interface = Proc<MarshalInterfaceFn>(ole32, "CoMarshalInterface");
        HMODULE oleacc = LoadLibraryA("oleacc.dll");
        HMODULE oleaut32 = LoadLibraryA("oleaut32.dll");
        libs.lresult_from_object = Proc<LresultFromObjectFn>(oleacc, "LresultFromObject");
        libs.object_from_window = Proc<ObjectFromWindowFn>(oleacc, "AccessibleObjectFromWindow");
        libs.sys_alloc_string = Proc<SysAllocStringFn>(oleaut32, "SysAllocString");
        libs.sys_string_len = Proc<SysStringLenFn>(oleaut32, "SysStringLen");
    }
    return libs.lresult_from_object && libs.sys_alloc_string && libs.sys_string_len;
}

BSTR MakeBstr(const char* text) {
    wchar_t wide[ACCESS_TEXT_CAPACITY];
    if (!MultiByteToWideChar(CP_ACP, 0, text, -1, wide, ACCESS_TEXT_CAPACITY)) wide[0] = 0;
    wide[ACCESS_TEXT_CAPACITY - 1] = 0;
    return g_access_libs.sys_alloc_string(wide);
}

HRESULT GiveText(const char* text, BSTR* out) {
    *out = nullptr;
    if (!text || !text[0]) return S_FALSE;
    *out = MakeBstr(text);
    return *out ? S_OK : E_OUTOFMEMORY;
}
