// The modes of access_probes.exe (see probe.h): a screen reader's view of a
// running program from another process. Each call into the other program is a
// step of its own, so a hung program is named with the call it did not answer.
//   gallery    walks the gallery: every child's role, name, state, value and
//              location against its list, accHitTest at each centre, get_accFocus
//              (RULOMA_EXPECT_FOCUS: the focused child's name, "" for the client)
//   nested     walks the gallery's nested frame
//   converter  walks the converter: RULOMA_EXPECT_VALUE, _MM, _INCH (the names)
//   action     accDoDefaultAction on the gallery's child named RULOMA_ACCESS_NAME
//   setvalue   put_accValue(RULOMA_ACCESS_VALUE) on the converter's entry must answer
//              RULOMA_EXPECT_HR (S_OK or E_INVALIDARG)
//   hold       holds the nested frame's object, writes "held" to RULOMA_ACCESS_LOG, and
//              once the frame is closed every call must answer CO_E_OBJNOTCONNECTED
//   events     a WinEvent hook (idProcess 0) on windows of class RULOMA_ACCESS_CLASS:
//              each event with its child resolved by AccessibleObjectFromEvent is
//              appended to RULOMA_ACCESS_LOG ("FOCUS 3 Bold"), after a line "ready";
//              it runs until the file RULOMA_ACCESS_STOP exists (120 s at most); each
//              event's resolution is a step with the probes' bound
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "access_client.h"
#include "app/converter.h"
#include "probe.h"
#include "programs/gallery/gallery.h"

namespace {

// The window of the class, waited for (ProbeWaitBound); nullptr when none came.
HWND WaitWindow(const char* class_name) {
    HWND w = nullptr;
    WaitFor([&] { return (w = FindWindowA(class_name, nullptr)) != nullptr; });
    return w;
}

// Every listed child: its index in the list, role, name and states (focus apart).
struct Row {
    int32_t index;
    LONG role;
    const char* name;
    LONG state;
};

class AccessProbe : public ::testing::Test {
protected:
    void SetUp() override { CoInitialize(nullptr); }
    void TearDown() override {
        ProbeStep("releasing the client object");
        if (client) client->Release();
        CoUninitialize();
    }
    void Open(const char* class_name) {
        ProbeStep("waiting for a window of class %s", class_name);
        window = WaitWindow(class_name);
        ASSERT_NE(window, nullptr) << "no window of class " << class_name;
        ProbeStep("AccessibleObjectFromWindow on %s (WM_GETOBJECT answered)", class_name);
        client = ClientObject(window);
        ASSERT_NE(client, nullptr) << "AccessibleObjectFromWindow from another process";
    }
    RECT ScreenRectOf(const Element& e) {
        POINT o = {0, 0};
        ClientToScreen(window, &o);
        return RECT{o.x + e.x, o.y + e.y, o.x + e.x + e.width, o.y + e.y + e.height};
    }
    void Walk(const Element* list, const Row* rows, int count) {
        LONG n = 0;
        ProbeStep("get_accChildCount");
        ASSERT_EQ(client->get_accChildCount(&n), S_OK);
        ASSERT_EQ(n, count);
        for (LONG id = 1; id <= count; ++id) {
            const Row& want = rows[id - 1];
            SCOPED_TRACE(want.name);
            ProbeStep("reading child %ld (%s) and accHitTest at its centre", (long)id, want.name);
            ReadNode got = ReadChild(client, id);
            EXPECT_EQ(got.role, want.role);
            EXPECT_EQ(got.name, want.name);
            EXPECT_EQ(got.state & ~STATE_SYSTEM_FOCUSED, want.state);
            RECT r = ScreenRectOf(list[want.index]);
            EXPECT_TRUE(EqualRect(&got.rect, &r))
                << got.rect.left << "," << got.rect.top << " " << got.rect.right << "," << got.rect.bottom;
            POINT centre = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
            LONG hit = HitChild(client, centre);
            LONG want_hit = want.role == ROLE_SYSTEM_SCROLLBAR ? -2 : id;  // a bar is an object
            EXPECT_EQ(hit, want_hit) << "accHitTest at the centre";
        }
    }
    // The focused child's name ("" for the client itself).
    std::string FocusName() {
        VARIANT focus;
        VariantInit(&focus);
        ProbeStep("get_accFocus");
        if (client->get_accFocus(&focus) != S_OK || focus.vt != VT_I4) return "(none)";
        if (focus.lVal == CHILDID_SELF) return "";
        return ReadChild(client, focus.lVal).name;
    }
    HWND window = nullptr;
    IAccessible* client = nullptr;
};

constexpr LONG F = STATE_SYSTEM_FOCUSABLE, OFF = STATE_SYSTEM_UNAVAILABLE;
constexpr LONG ON = STATE_SYSTEM_CHECKED, RO = STATE_SYSTEM_READONLY;
constexpr LONG PUSH = ROLE_SYSTEM_PUSHBUTTON, CHECK = ROLE_SYSTEM_CHECKBUTTON;
constexpr LONG RADIO = ROLE_SYSTEM_RADIOBUTTON, TEXT = ROLE_SYSTEM_STATICTEXT;
constexpr LONG BAR = ROLE_SYSTEM_SCROLLBAR, GROUP = ROLE_SYSTEM_GROUPING;

// The gallery as it starts; boxes and separators are no children.
const Row kGallery[] = {
    {G_CLICK, PUSH, "Click me", F},         {G_RESET, PUSH, "Reset", F},
    {G_TOGGLE, CHECK, "Toggle", F},         {G_TOGGLE_OFF, CHECK, "Latched", OFF | ON},
    {G_CLICKS_LABEL, TEXT, "Clicks: 0", RO}, {G_PUSH_OFF, PUSH, "Disabled", OFF},
    {G_CHECK_BOLD, CHECK, "Bold", F},       {G_CHECK_ITALIC, CHECK, "Italic", F | ON},
    {G_CHECK_OFF, CHECK, "Disabled", OFF | ON}, {G_RADIO_HIGHLIGHT, RADIO, "Highlight", ON},
    {G_RADIO_SHADOW, RADIO, "Shadow", 0},   {G_RADIO_DARK, RADIO, "Dark", 0},
    {G_RADIO_OFF, RADIO, "Disabled", OFF | ON}, {G_ARROW_LEFT, PUSH, "Left", 0},
    {G_VALUE_LABEL, TEXT, "0", RO},         {G_ARROW_RIGHT, PUSH, "Right", 0},
    {G_ARROW_UP, PUSH, "Up", 0},            {G_ARROW_DOWN, PUSH, "Down", 0},
    {G_ARROW_UP_OFF, PUSH, "Up", OFF},      {G_ARROW_DOWN_OFF, PUSH, "Down", OFF},
    {G_SWATCH, GROUP, "Swatch", 0},         {G_OPEN_NESTED, PUSH, "Nested...", F},
    {G_TEXT_VIEW, GROUP, "Text view", F},   {G_VSCROLL, BAR, "Vertical", 0},
    {G_HSCROLL, BAR, "Horizontal", 0},      {G_VSCROLL_OFF, BAR, "Vertical", OFF},
    {G_HSCROLL_OFF, BAR, "Horizontal", OFF}, {G_LABEL_OFF, TEXT, "Grey label", RO | OFF},
    {G_CUSTOM, ROLE_SYSTEM_CLIENT, "Ruler", 0}, {G_HINT, TEXT, "Tab: focus, Space: click", RO},
};

const Row kNested[] = {
    {N_MESSAGE, TEXT, "The gallery waits for this frame.", RO},
    {N_COUNT_LABEL, TEXT, "Clicks here: 0", RO},
    {N_COUNT, PUSH, "Click", F},
    {N_CLOSE, PUSH, "Close", F},
};

// The child of the client named so, or 0.
LONG ChildNamed(IAccessible* client, const char* name) {
    LONG n = 0;
    client->get_accChildCount(&n);
    for (LONG id = 1; id <= n; ++id)
        if (ReadChild(client, id).name == name) return id;
    return 0;
}

}  // namespace

TEST_F(AccessProbe, Gallery) {
    Open("Ruloma_Gallery");
    ASSERT_FALSE(HasFatalFailure());
    ReadNode self = ReadChild(client, CHILDID_SELF);
    EXPECT_EQ(self.role, ROLE_SYSTEM_CLIENT);
    EXPECT_EQ(self.name, "Ruloma gallery");
    Walk(g_gallery, kGallery, (int)(sizeof kGallery / sizeof kGallery[0]));
    // Values as the gallery starts: both views at their start.
    EXPECT_EQ(ReadChild(client, 24).value, EnvOr("RULOMA_EXPECT_VSCROLL", "0"));
    EXPECT_EQ(ReadChild(client, 25).value, "0");
    EXPECT_EQ(FocusName(), EnvOr("RULOMA_EXPECT_FOCUS", ""));
}

TEST_F(AccessProbe, Nested) {
    Open("Ruloma_GalleryNested");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(ReadChild(client, CHILDID_SELF).name, "Nested frame");
    Walk(g_nested, kNested, (int)(sizeof kNested / sizeof kNested[0]));
}

TEST_F(AccessProbe, Converter) {
    Open(CONVERTER_CLASS_NAME);
    ASSERT_FALSE(HasFatalFailure());
    LONG n = 0;
    ASSERT_EQ(client->get_accChildCount(&n), S_OK);
    ASSERT_EQ(n, 3);
    ReadNode entry = ReadChild(client, 1), mm = ReadChild(client, 2), inch = ReadChild(client, 3);
    EXPECT_EQ(entry.role, ROLE_SYSTEM_TEXT);
    EXPECT_EQ(entry.name, "Length");
    EXPECT_EQ(entry.value, EnvOr("RULOMA_EXPECT_VALUE", ""));
    EXPECT_EQ(entry.state, STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED);
    EXPECT_EQ(mm.name, EnvOr("RULOMA_EXPECT_MM", ""));
    EXPECT_EQ(inch.name, EnvOr("RULOMA_EXPECT_INCH", ""));
    EXPECT_EQ(FocusName(), "Length");
    const Element* panel = &g_converter_elements[CONVERTER_ENTRY];
    RECT want = ScreenRectOf(*panel);
    EXPECT_TRUE(EqualRect(&entry.rect, &want));
    POINT centre = {(want.left + want.right) / 2, (want.top + want.bottom) / 2};
    EXPECT_EQ(HitChild(client, centre), 1);
}

TEST_F(AccessProbe, Action) {
    Open("Ruloma_Gallery");
    ASSERT_FALSE(HasFatalFailure());
    LONG id = ChildNamed(client, EnvOr("RULOMA_ACCESS_NAME", ""));
    ASSERT_NE(id, 0) << "no child named " << EnvOr("RULOMA_ACCESS_NAME", "");
    ProbeStep("accDoDefaultAction on child %ld", (long)id);
    EXPECT_EQ(client->accDoDefaultAction(ChildVariant(id)), S_OK);
}

TEST_F(AccessProbe, Setvalue) {
    Open(CONVERTER_CLASS_NAME);
    ASSERT_FALSE(HasFatalFailure());
    const char* text = EnvOr("RULOMA_ACCESS_VALUE", "");
    wchar_t wide[64];
    MultiByteToWideChar(CP_ACP, 0, text, -1, wide, 64);
    BSTR value = SysAllocString(wide);
    ProbeStep("put_accValue of \"%s\"", text);
    HRESULT hr = client->put_accValue(ChildVariant(1), value);
    SysFreeString(value);
    const char* want = EnvOr("RULOMA_EXPECT_HR", "S_OK");
    EXPECT_EQ(hr, strcmp(want, "S_OK") == 0 ? S_OK : E_INVALIDARG) << text;
}

TEST_F(AccessProbe, Hold) {
    Open("Ruloma_GalleryNested");
    ASSERT_FALSE(HasFatalFailure());
    BSTR text = nullptr;
    // Child ids out of range and a null out-pointer, across the process boundary.
    const LONG bad_ids[] = {-1, 5, 0x7FFFFFFF};
    for (LONG id : bad_ids) EXPECT_EQ(client->get_accName(ChildVariant(id), &text), E_INVALIDARG) << id;
    EXPECT_TRUE(FAILED(client->get_accName(ChildVariant(1), nullptr)));
    FILE* log = fopen(EnvOr("RULOMA_ACCESS_LOG", "held.txt"), "w");
    ASSERT_NE(log, nullptr);
    fprintf(log, "held\n");
    fclose(log);
    ProbeStepFor(70000, "waiting for the nested frame to close, then calls on its object");
    for (int i = 0; i < 3000 && IsWindow(window); ++i) Sleep(20);
    ASSERT_FALSE(IsWindow(window)) << "the nested frame was not closed";
    LONG count = -1;
    EXPECT_EQ(client->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(client->get_accName(ChildVariant(1), &text), CO_E_OBJNOTCONNECTED);
    LONG x, y, w, h;
    EXPECT_EQ(client->accLocation(&x, &y, &w, &h, ChildVariant(CHILDID_SELF)), CO_E_OBJNOTCONNECTED);
}

namespace {

// Events held until the loop resolves them: a resolution is a cross-process call,
// during which further callbacks arrive, so resolving inside one would reorder them.
constexpr int EVENT_QUEUE_CAPACITY = 4096;
struct EventLog {
    FILE* file;
    const char* window_class;
    struct Item {
        DWORD event;
        HWND window;
        LONG child;
    } items[EVENT_QUEUE_CAPACITY];
    int count, done;
};
EventLog g_log;

void CALLBACK QueueEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD,
                         DWORD) {
    char name[64];
    if (object != OBJID_CLIENT || !window || !GetClassNameA(window, name, sizeof name) ||
        strcmp(name, g_log.window_class) != 0 || g_log.count >= EVENT_QUEUE_CAPACITY)
        return;
    g_log.items[g_log.count++] = EventLog::Item{event, window, child};
}

// The child of each event resolved as a screen reader does: through its window.
void ResolveEvents() {
    while (g_log.done < g_log.count) {
        EventLog::Item item = g_log.items[g_log.done++];
        IAccessible* found = nullptr;
        VARIANT id;
        VariantInit(&id);
        std::string text = "(unresolved)";
        ProbeStep("AccessibleObjectFromEvent for %s of child %ld (WM_GETOBJECT answered)",
                  EventName(item.event), (long)item.child);
        if (AccessibleObjectFromEvent(item.window, (DWORD)OBJID_CLIENT, (DWORD)item.child, &found,
                                      &id) == S_OK && found) {
            ReadNode node = ReadChild(found, id.vt == VT_I4 ? id.lVal : CHILDID_SELF);
            text = node.name + (node.value_hr == S_OK ? "=" + node.value : "");
            found->Release();
        }
        fprintf(g_log.file, "%s %ld %s\n", EventName(item.event), (long)item.child, text.c_str());
        fflush(g_log.file);
    }
}

}  // namespace

TEST_F(AccessProbe, Events) {
    g_log.file = fopen(EnvOr("RULOMA_ACCESS_LOG", "events.txt"), "a");
    ASSERT_NE(g_log.file, nullptr);
    g_log.window_class = EnvOr("RULOMA_ACCESS_CLASS", "Ruloma_Gallery");
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_VALUECHANGE, nullptr,
                                         QueueEvent, 0, 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    fprintf(g_log.file, "ready\n");
    fflush(g_log.file);
    const char* stop = EnvOr("RULOMA_ACCESS_STOP", "stop");
    DWORD start = GetTickCount();
    while (GetFileAttributesA(stop) == INVALID_FILE_ATTRIBUTES && GetTickCount() - start < 120000) {
        ProbeStep("taking the hook's events");
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        PumpMessages(0);
        ResolveEvents();
    }
    UnhookWinEvent(hook);
    fclose(g_log.file);
}
