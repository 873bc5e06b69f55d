// The MSAA server in-process: a frame window with every kind read through the
// interface a screen reader uses (AccessibleObjectFromWindow, so the IID passes
// LresultFromObject for real), the scroll bar's parts, hit testing, focus, events,
// default actions, and a client that misbehaves.
#include <string.h>

#include "access_client.h"
#include "input_window.h"
#include "toolkit/runtime/runtime.h"
#include "toolkit/runtime/access.h"

namespace {

// The values are positions in the list array, and their order is also the painting order that hit
// testing relies on: I_OVER must come after I_PUSH to lie on top of it. I_COUNT sizes the arrays.
// A new element needs a place before I_END, a line in BuildList and, if it is a child, a row in
// kTree at the matching place.
enum Index : int32_t {
    I_FRAME, I_PUSH, I_TOGGLE, I_CHECK, I_RADIO_OFF, I_LABEL, I_UP, I_DOWN_OFF, I_LEFT, I_RIGHT,
    I_VBAR, I_HBAR, I_WELL, I_SWATCH, I_RIDGE, I_GROOVE, I_SEPARATOR, I_CUSTOM, I_INERT, I_OVER,
    I_OUTSIDE, I_END, I_COUNT
};

// Fills one record through Make and then adds the state and text that Make takes no argument for.
// The copy stops one byte short of the capacity, so the last byte of the text stays as Make left
// it.
Element Rec(int32_t type, int32_t enabled, int32_t state, int32_t x, int32_t y, int32_t w,
            int32_t h, const char* text) {
    Element e = Make(type, enabled, x, y, w, h);
    e.state = state;
    strncpy(e.text, text, ELEMENT_TEXT_CAPACITY - 1);
    return e;
}

// Every kind once; the frame record is disabled, so clicks reach the elements; "Over" lies on the push button's right end; one label runs
// out of the client area.
void BuildList(Element* l) {
    l[I_FRAME] = Rec(EL_FRAME, 0, 0, 0, 0, 320, 260, "Access test");
    l[I_PUSH] = Rec(EL_PUSHBUTTON, 1, 0, 10, 10, 80, 24, "Push");
    l[I_TOGGLE] = Rec(EL_TOGGLEBUTTON, 1, 1, 100, 10, 80, 24, "Toggle");
    l[I_CHECK] = Rec(EL_CHECKBOX, 1, 1, 10, 40, 80, 20, "Check");
    l[I_RADIO_OFF] = Rec(EL_RADIO, 0, 0, 100, 40, 80, 20, "Radio");
    l[I_LABEL] = Rec(EL_LABEL, 1, 0, 10, 70, 80, 20, "Label");
    l[I_UP] = Rec(EL_ARROW_UP, 1, 0, 10, 100, 19, 19, "");
    l[I_DOWN_OFF] = Rec(EL_ARROW_DOWN, 0, 0, 30, 100, 19, 19, "");
    l[I_LEFT] = Rec(EL_ARROW_LEFT, 1, 0, 50, 100, 19, 19, "");
    l[I_RIGHT] = Rec(EL_ARROW_RIGHT, 1, 0, 70, 100, 19, 19, "Next");
    // The view covers 10 of 100 units, so view_from can run from 0 to 90. The accessible value is
    // expected as a percentage of that travel: 0 reads "0", 45 reads "50" and 90 reads "100".
    l[I_VBAR] = Rec(EL_VSCROLL, 1, 0, 200, 10, 19, 150, "");
    l[I_VBAR].range_to = 100, l[I_VBAR].view_to = 10;
    l[I_HBAR] = Rec(EL_HSCROLL, 1, 0, 10, 170, 180, 19, "");
    l[I_HBAR].range_to = 10, l[I_HBAR].view_to = 10;  // all in view: no thumb
    l[I_WELL] = Rec(EL_SUNKEN_PANEL, 1, 0, 10, 130, 90, 30, "Well");
    l[I_SWATCH] = Rec(EL_RAISED_PANEL, 1, 0, 110, 130, 60, 30, "Swatch");
    l[I_RIDGE] = Rec(EL_RIDGE_BOX, 0, 0, 4, 4, 190, 90, "");
    l[I_GROOVE] = Rec(EL_GROOVE_BOX, 0, 0, 4, 96, 190, 70, "");
    l[I_SEPARATOR] = Rec(EL_SEPARATOR, 0, 0, 4, 195, 190, 2, "");
    l[I_CUSTOM] = Rec(EL_CUSTOM, 1, 0, 10, 200, 100, 12, "Ruler");
    l[I_INERT] = Rec(EL_INERT_19, 1, 0, 120, 200, 20, 20, "");
    // Covers x 60 to 89 and y 10 to 19, inside the push button's 10 to 89 by 10 to 33. Point (70,
    // 12) is therefore in both and (20, 20) in the button alone.
    l[I_OVER] = Rec(EL_LABEL, 1, 0, 60, 10, 30, 10, "Over");
    // Starts inside the client area at (250, 220) but would reach x 450 and y 320, so its right
    // and bottom edges are cut while its left edge is kept.
    l[I_OUTSIDE] = Rec(EL_LABEL, 1, 0, 250, 220, 200, 100, "Outside");
    l[I_END] = Rec(EL_END, 0, 0, 0, 0, 0, 0, "");
}

constexpr LONG FOCUSABLE = STATE_SYSTEM_FOCUSABLE;
constexpr LONG OFF = STATE_SYSTEM_UNAVAILABLE;

// One row holds what a reader should get for one child. The id is not stored: it is the row's
// position plus one, so rows must stand in list order. An empty action means the child offers
// none, while a null value means that asking for one fails.
struct ExpectedChild {
    int32_t index;
    LONG role;
    const char* name;
    LONG state;
    const char* action;
    const char* value;  // nullptr: no value (DISP_E_MEMBERNOTFOUND)
};
// What Windows' own controls report for the same elements, one row per child id.
const ExpectedChild kTree[] = {
    {I_PUSH, ROLE_SYSTEM_PUSHBUTTON, "Push", FOCUSABLE, "Press", nullptr},
    {I_TOGGLE, ROLE_SYSTEM_CHECKBUTTON, "Toggle", FOCUSABLE | STATE_SYSTEM_CHECKED, "Uncheck", nullptr},
    {I_CHECK, ROLE_SYSTEM_CHECKBUTTON, "Check", FOCUSABLE | STATE_SYSTEM_CHECKED, "Uncheck", nullptr},
    {I_RADIO_OFF, ROLE_SYSTEM_RADIOBUTTON, "Radio", OFF, "", nullptr},
    {I_LABEL, ROLE_SYSTEM_STATICTEXT, "Label", STATE_SYSTEM_READONLY, "", nullptr},
    {I_UP, ROLE_SYSTEM_PUSHBUTTON, "Up", 0, "Press", nullptr},
    {I_DOWN_OFF, ROLE_SYSTEM_PUSHBUTTON, "Down", OFF, "", nullptr},
    {I_LEFT, ROLE_SYSTEM_PUSHBUTTON, "Left", 0, "Press", nullptr},
    {I_RIGHT, ROLE_SYSTEM_PUSHBUTTON, "Next", 0, "Press", nullptr},
    {I_VBAR, ROLE_SYSTEM_SCROLLBAR, "Vertical", 0, "", "0"},
    {I_HBAR, ROLE_SYSTEM_SCROLLBAR, "Horizontal", 0, "", "0"},
    {I_WELL, ROLE_SYSTEM_GROUPING, "Well", FOCUSABLE, "", nullptr},
    {I_SWATCH, ROLE_SYSTEM_GROUPING, "Swatch", 0, "", nullptr},
    {I_CUSTOM, ROLE_SYSTEM_CLIENT, "Ruler", 0, "", nullptr},
    {I_OVER, ROLE_SYSTEM_STATICTEXT, "Over", STATE_SYSTEM_READONLY, "", nullptr},
    {I_OUTSIDE, ROLE_SYSTEM_STATICTEXT, "Outside", STATE_SYSTEM_READONLY, "", nullptr},
};
// 16 rows for the 22 records of the list: the frame, both boxes, the separator, the inert element
// and the end record have none. It is a LONG because it is compared with child ids.
constexpr LONG kChildCount = sizeof(kTree) / sizeof(kTree[0]);

// Each test gets a new window over its own list and one reference to that window's client object.
// Tests may write to list directly, because the objects read the records at the time of the call.
// An event, however, is expected only after InvalidateElement or a call that changes the element
// itself.
class AccessFrameTest : public ::testing::Test {
protected:
    // A failed ASSERT here leaves SetUp and skips the test's body, but TearDown still runs. That
    // is why TearDown checks its pointers.
    void SetUp() override {
        ToolkitStartup();
        ParkCursor();
        BuildList(list);
        // 320 x 260 outer: the client is smaller, so "Outside" is clipped.
        ASSERT_TRUE(CreateInputTestFrame(&frame, list, &recorder, 40, 40, 320, 260, nullptr));
        // The tests expect the client to report itself focused, so the window needs the keyboard
        // focus before any of them reads its state.
        SetForegroundWindow(frame.hwnd);
        SetFocus(frame.hwnd);
        // Lets the messages from creation and activation run before the object is asked for, so
        // they do not mix with what a test records later.
        PumpMessages(0);
        client = ClientObject(frame.hwnd);
        ASSERT_NE(client, nullptr) << "AccessibleObjectFromWindow gave no object";
    }
    // Both checks matter: client is null when SetUp stopped early, and a test that destroys the
    // window itself sets hwnd to null so that it is not destroyed twice.
    void TearDown() override {
        if (client) client->Release();
        if (frame.hwnd) DestroyInputTestFrame(&frame);
    }
    // Gives the rectangle without clipping, right and bottom excluded. The push button (10, 10, 80
    // x 24) spans o.x + 10 to o.x + 90, which equals the reported location as long as the element
    // lies wholly in the client area.
    RECT ScreenRectOf(const Element& e) {
        POINT o = ClientPointOnScreen(frame.hwnd, 0, 0);
        RECT r = {o.x + e.x, o.y + e.y, o.x + e.x + e.width, o.y + e.y + e.height};
        return r;
    }
    POINT CentreOf(const Element& e) { return ClientPointOnScreen(frame.hwnd, e.x + e.width / 2, e.y + e.height / 2); }
    // Scroll bars are children with an object of their own. get_accChild returns it as IDispatch,
    // which is exchanged here for IAccessible and released. The caller owns the result and must
    // release it; nullptr means the child has no object or lacks the interface.
    IAccessible* BarObject(LONG id) {
        IDispatch* d = nullptr;
        if (client->get_accChild(ChildVariant(id), &d) != S_OK || !d) return nullptr;
        IAccessible* bar = nullptr;
        d->QueryInterface(kLiteralAccessIid, (void**)&bar);
        d->Release();
        return bar;
    }
    // The window works on this array and not on a copy, so it must last as long as the window.
    // TearDown destroys the window before the members go.
    Element list[I_COUNT];
    MessageRecorder recorder;
    InputTestFrame frame;
    IAccessible* client = nullptr;
};

// Turns a list position into the id a client uses, by searching the table: I_CHECK stands in the
// third row and gives 3. An element without a row gives -1, an id the server refuses, so a
// mistaken index cannot quietly read another child.
LONG ChildIdOf(int32_t index) {
    for (LONG id = 1; id <= kChildCount; ++id)
        if (kTree[id - 1].index == index) return id;
    return -1;
}

}  // namespace

TEST(AccessIid, IsTheLiteralIAccessibleGuid) {
    // Written out a second time so that the comparison does not depend on the constant under test.
    // The next check compares it with the compiler's own idea of the interface as well.
    static const GUID kWritten = {0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
    EXPECT_EQ(memcmp(&kAccessIid, &kWritten, sizeof(GUID)), 0);
    EXPECT_TRUE(IsEqualGUID(kAccessIid, __uuidof(IAccessible)));
}

TEST_F(AccessFrameTest, ClientObjectIsNamedByTheCaption) {
    ReadNode self = ReadChild(client, CHILDID_SELF);
    EXPECT_EQ(self.role, ROLE_SYSTEM_CLIENT);
    // The frame record's text is "Access test", so this result shows that the name comes from the
    // window's caption and not from the record.
    EXPECT_EQ(self.name, "input test");
    // FOCUSED is expected on the client itself because SetUp gave the window the focus and no
    // element carries the focus mark yet.
    EXPECT_EQ(self.state, STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED);
    RECT client_rect;
    GetClientRect(frame.hwnd, &client_rect);
    POINT o = ClientPointOnScreen(frame.hwnd, 0, 0);
    EXPECT_EQ(self.rect.left, o.x);
    EXPECT_EQ(self.rect.bottom, o.y + client_rect.bottom);
    IDispatch* parent = nullptr;
    EXPECT_EQ(client->get_accParent(&parent), S_OK);
    ASSERT_NE(parent, nullptr) << "the system's window object";
    parent->Release();
}

// Reads the whole tree and compares it row by row with kTree. The count is asserted first, because
// with a different count the ids would no longer match the rows.
TEST_F(AccessFrameTest, EveryKindReadsAsWindowsControlsDo) {
    LONG count = 0;
    ASSERT_EQ(client->get_accChildCount(&count), S_OK);
    ASSERT_EQ(count, kChildCount) << "frame, end, inert codes, boxes and separators are no children";
    for (LONG id = 1; id <= kChildCount; ++id) {
        const ExpectedChild& want = kTree[id - 1];
        ReadNode got = ReadChild(client, id);
        SCOPED_TRACE(want.name);
        EXPECT_EQ(got.role, want.role);
        EXPECT_EQ(got.name, want.name);
        EXPECT_EQ(got.state, want.state);
        EXPECT_EQ(got.action, want.action);
        // A missing value must fail with its own error code. An empty string with S_OK would look
        // the same in got.value, so the HRESULT is compared.
        if (want.value) {
            EXPECT_EQ(got.value_hr, S_OK);
            EXPECT_EQ(got.value, want.value);
        } else {
            EXPECT_EQ(got.value_hr, DISP_E_MEMBERNOTFOUND);
        }
        RECT r = ScreenRectOf(list[want.index]);
        // The clipped label would not equal its unclipped rectangle;
        // LocationIsClippedToTheClientArea checks it instead.
        if (want.index != I_OUTSIDE) {
            EXPECT_TRUE(EqualRect(&got.rect, &r));
        }
    }
}

// The client object's own rectangle is the limit. The label's right and bottom must equal the
// client's, while its left stays at the element's x of 250.
TEST_F(AccessFrameTest, LocationIsClippedToTheClientArea) {
    ReadNode outside = ReadChild(client, ChildIdOf(I_OUTSIDE));
    ReadNode self = ReadChild(client, CHILDID_SELF);
    EXPECT_EQ(outside.rect.right, self.rect.right);
    EXPECT_EQ(outside.rect.bottom, self.rect.bottom);
    EXPECT_EQ(outside.rect.left, ScreenRectOf(list[I_OUTSIDE]).left);
}

TEST_F(AccessFrameTest, HitTestNamesWhatTheUserSees) {
    for (LONG id = 1; id <= kChildCount; ++id) {
        int32_t index = kTree[id - 1].index;
        // The push button is probed below at chosen points, since another child covers part of it.
        // The centre of "Outside", (350, 270), lies beyond the client area and can hit nothing.
        if (index == I_PUSH || index == I_OUTSIDE) continue;
        // HitChild gives -2 when the answer is an object instead of an id. The ridge and groove
        // boxes come later in the list than many of these children and surround them, yet must not
        // take the hit, because they are no children.
        LONG want = index == I_VBAR || index == I_HBAR ? -2 : id;  // bars are objects
        EXPECT_EQ(HitChild(client, CentreOf(list[index])), want) << kTree[id - 1].name;
    }
    // "Over" comes later in painting order and covers the push button's right end.
    EXPECT_EQ(HitChild(client, ClientPointOnScreen(frame.hwnd, 20, 20)), ChildIdOf(I_PUSH));
    EXPECT_EQ(HitChild(client, ClientPointOnScreen(frame.hwnd, 70, 12)), ChildIdOf(I_OVER));
    // The point lies within the ridge box, which is no child, so the answer falls back to the
    // client.
    EXPECT_EQ(HitChild(client, ClientPointOnScreen(frame.hwnd, 150, 80)), CHILDID_SELF)
        << "no child there: the client itself";
    // Left of the client area the result is VT_EMPTY, which differs from CHILDID_SELF for an empty
    // spot inside it.
    EXPECT_EQ(HitChild(client, ClientPointOnScreen(frame.hwnd, -5, 10)), -1);
}

TEST_F(AccessFrameTest, ScrollBarHasFivePartsWithRoomOrInvisible) {
    IAccessible* bar = BarObject(ChildIdOf(I_VBAR));
    ASSERT_NE(bar, nullptr);
    LONG count = 0;
    EXPECT_EQ(bar->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 5);
    const char* names[] = {"Line up", "Page up", "Position", "Page down", "Line down"};
    const LONG roles[] = {ROLE_SYSTEM_PUSHBUTTON, ROLE_SYSTEM_PUSHBUTTON, ROLE_SYSTEM_INDICATOR,
                          ROLE_SYSTEM_PUSHBUTTON, ROLE_SYSTEM_PUSHBUTTON};
    RECT whole = ScreenRectOf(list[I_VBAR]);
    // Carries the bottom of one part to the top of the next. Together with the check after the
    // loop this proves that the five parts fill the bar from end to end, without gaps or overlaps.
    LONG next_top = whole.top;
    for (LONG part = 1; part <= 5; ++part) {
        ReadNode n = ReadChild(bar, part);
        SCOPED_TRACE(names[part - 1]);
        EXPECT_EQ(n.name, names[part - 1]);
        EXPECT_EQ(n.role, roles[part - 1]);
        // The thumb at the top leaves no page above it.
        EXPECT_EQ(n.state, part == 2 ? STATE_SYSTEM_INVISIBLE : 0);
        // Part 2 is invisible at this point and still names its action; only the position
        // indicator has none.
        EXPECT_EQ(n.action, part == 3 ? "" : "Press");
        EXPECT_EQ(n.rect.top, next_top) << "the parts adjoin along the bar";
        EXPECT_EQ(n.rect.left, whole.left);
        next_top = n.rect.bottom;
    }
    EXPECT_EQ(next_top, whole.bottom);
    // Scrolled to the end: value 100, the page below has no room; a held part is PRESSED.
    list[I_VBAR].view_from = 90, list[I_VBAR].view_to = 100, list[I_VBAR].state = 5;
    // No message or repaint comes between the change and this read: the bar object takes its value
    // straight from the record. 90 of 90 possible units gives 100.
    EXPECT_EQ(ReadChild(bar, CHILDID_SELF).value, "100");
    EXPECT_EQ(ReadChild(bar, 4).state, STATE_SYSTEM_INVISIBLE);
    // The state 5 written to the record is the number of the held part, the same as the child id
    // of "Line down".
    EXPECT_EQ(ReadChild(bar, 5).state, STATE_SYSTEM_PRESSED);
    RECT thumb = ReadChild(bar, 3).rect;
    POINT centre = {(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
    EXPECT_EQ(HitChild(bar, centre), 3) << "the thumb's centre";
    // With the thumb at the far end the space above it is the page part, so five pixels over the
    // thumb's top must hit part 2.
    EXPECT_EQ(HitChild(bar, POINT{centre.x, thumb.top - 5}), 2) << "the page above it";
    bar->Release();
}

TEST_F(AccessFrameTest, BarWithoutThumbHasOnlyItsArrows) {
    // This bar's view equals its range (10 of 10), so there is nothing to scroll. The arrows keep
    // their ids 1 and 5 although the thumb between them is invisible, and their names follow the
    // bar's direction.
    IAccessible* bar = BarObject(ChildIdOf(I_HBAR));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(ReadChild(bar, 1).name, "Column left");
    EXPECT_EQ(ReadChild(bar, 1).state, 0);
    EXPECT_EQ(ReadChild(bar, 3).state, STATE_SYSTEM_INVISIBLE);
    EXPECT_EQ(ReadChild(bar, 5).name, "Column right");
    IDispatch* parent = nullptr;
    ASSERT_EQ(bar->get_accParent(&parent), S_OK);
    // The bar must hand back the object the client already holds, not a second one for the same
    // window; a reader that compares pointers would otherwise see two parents. The call added a
    // reference, released next.
    EXPECT_EQ((void*)parent, (void*)client) << "the same client object, one identity";
    parent->Release();
    bar->Release();
}

// The window's slot is its one record from WM_CREATE on: the focus mark moves in it.
TEST_F(AccessFrameTest, FocusFollowsTheFocusMark) {
    EventCatcher events;
    // The hook has to run before the first change. Its events arrive while this thread pumps
    // messages, so each change is followed by PumpMessages before anything is counted.
    ASSERT_TRUE(events.Start(frame.hwnd));
    VARIANT focus;
    VariantInit(&focus);
    EXPECT_EQ(client->get_accFocus(&focus), S_OK);
    EXPECT_EQ(focus.vt, VT_I4);
    EXPECT_EQ(focus.lVal, CHILDID_SELF) << "no focus mark: the client itself";
    SetFocusElement(frame.hwnd, list, I_CHECK);
    PumpMessages(50);
    // Clears the previous answer, so that a call that wrote nothing could not pass with the old
    // value.
    VariantInit(&focus);
    EXPECT_EQ(client->get_accFocus(&focus), S_OK);
    EXPECT_EQ(focus.lVal, ChildIdOf(I_CHECK));
    EXPECT_EQ(ReadChild(client, ChildIdOf(I_CHECK)).state,
              FOCUSABLE | STATE_SYSTEM_CHECKED | STATE_SYSTEM_FOCUSED);
    SetFocusElement(frame.hwnd, list, I_CHECK);  // no move, no event
    PumpMessages(50);
    events.Stop();
    // Two calls set the same mark, but the focus moved once, so one event is right.
    EXPECT_EQ(events.Count(EVENT_OBJECT_FOCUS, ChildIdOf(I_CHECK)), 1);
    // The element keeps its focus mark, but the window loses the keyboard focus, and then nothing
    // in it may be reported as focused.
    SetFocus(nullptr);
    VariantInit(&focus);
    EXPECT_EQ(client->get_accFocus(&focus), S_FALSE);
    EXPECT_EQ(focus.vt, VT_EMPTY);
}

// InvalidateElement is where a change in a record gets noticed. Each step alters one property and
// expects one event of the matching kind, so a reader neither misses a change nor hears about a
// plain repaint.
TEST_F(AccessFrameTest, OneEventPerRealChange) {
    EventCatcher events;
    ASSERT_TRUE(events.Start(frame.hwnd));
    list[I_CHECK].state = 0;
    InvalidateElement(frame.hwnd, &list[I_CHECK]);
    InvalidateElement(frame.hwnd, &list[I_CHECK]);  // a repaint alone is no change
    strcpy(list[I_LABEL].text, "Renamed");
    InvalidateElement(frame.hwnd, &list[I_LABEL]);
    // A view from 45 to 55 has gone half of the 90 possible units, which is the value "50" read at
    // the end.
    list[I_VBAR].view_from = 45, list[I_VBAR].view_to = 55;
    InvalidateElement(frame.hwnd, &list[I_VBAR]);
    list[I_RADIO_OFF].enabled = 1;
    InvalidateElement(frame.hwnd, &list[I_RADIO_OFF]);
    // A push click: pressed, then released.
    SendPointer(frame.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 20, 20);
    SendPointer(frame.hwnd, WM_LBUTTONUP, 0, 20, 20);
    PumpMessages(100);
    events.Stop();
    EXPECT_EQ(events.Count(EVENT_OBJECT_STATECHANGE, ChildIdOf(I_CHECK)), 1);
    EXPECT_EQ(events.Count(EVENT_OBJECT_NAMECHANGE, ChildIdOf(I_LABEL)), 1);
    EXPECT_EQ(events.Count(EVENT_OBJECT_VALUECHANGE, ChildIdOf(I_VBAR)), 1);
    EXPECT_EQ(events.Count(EVENT_OBJECT_STATECHANGE, ChildIdOf(I_RADIO_OFF)), 1);
    EXPECT_EQ(events.Count(EVENT_OBJECT_STATECHANGE, ChildIdOf(I_PUSH)), 2);
    // One event each from the check box, label, scroll bar and radio button, plus two from the
    // push button (pressed and released), makes 6. The total catches extra events that the single
    // counts would let through.
    EXPECT_EQ(events.CountClient(), 6) << "nothing else";
    EXPECT_EQ(ReadChild(client, ChildIdOf(I_LABEL)).name, "Renamed");
    EXPECT_EQ(ReadChild(client, ChildIdOf(I_VBAR)).value, "50");
}

TEST_F(AccessFrameTest, DefaultActionIsAClickPostedForLater) {
    recorder.Clear();
    EXPECT_EQ(client->accDoDefaultAction(ChildVariant(ChildIdOf(I_PUSH))), S_OK);
    // The click is posted, not sent: an action that opened a modal window inside the call would
    // hold up the client until it closed. The messages appear once the queue is pumped.
    EXPECT_EQ(recorder.CountOf(WM_LBUTTONDOWN), 0) << "nothing happens inside the call";
    PumpMessages(50);
    const ExpectedMessage kClick[] = {
        {WM_LBUTTONDOWN, CHECK_WPARAM | CHECK_HIT, MK_LBUTTON, 0, I_PUSH},
        {WM_LBUTTONUP, CHECK_HIT, 0, 0, I_PUSH},
    };
    EXPECT_SEQUENCE(recorder, kClick, "accDoDefaultAction on the push button");
    // A disabled arrow and a plain label have no default action, so the call fails as if the
    // member did not exist, and nothing is posted.
    EXPECT_EQ(client->accDoDefaultAction(ChildVariant(ChildIdOf(I_DOWN_OFF))), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(client->accDoDefaultAction(ChildVariant(ChildIdOf(I_LABEL))), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(client->put_accValue(ChildVariant(ChildIdOf(I_LABEL)), nullptr), DISP_E_MEMBERNOTFOUND);
    // While an inner frame runs, the outer one takes no clicks, from a reader neither.
    Element inner_list[I_COUNT];
    BuildList(inner_list);
    InputTestFrame inner;
    // Passing the first window's handle makes this one an inner frame over it, which blocks the
    // outer frame until it is destroyed.
    ASSERT_TRUE(CreateInputTestFrame(&inner, inner_list, nullptr, 80, 80, 200, 100, frame.hwnd));
    recorder.Clear();
    EXPECT_EQ(client->accDoDefaultAction(ChildVariant(ChildIdOf(I_PUSH))), DISP_E_MEMBERNOTFOUND);
    PumpMessages(50);
    EXPECT_EQ(recorder.CountOf(WM_LBUTTONDOWN), 0);
    DestroyInputTestFrame(&inner);
}

TEST_F(AccessFrameTest, NavigationWalksSiblingsAndSpace) {
    VARIANT end;
    VariantInit(&end);
    EXPECT_EQ(client->accNavigate(NAVDIR_FIRSTCHILD, ChildVariant(CHILDID_SELF), &end), S_OK);
    EXPECT_EQ(end.lVal, 1);
    EXPECT_EQ(client->accNavigate(NAVDIR_NEXT, ChildVariant(1), &end), S_OK);
    EXPECT_EQ(end.lVal, 2);
    // Running off either end is no error: the result is S_FALSE with an empty variant.
    EXPECT_EQ(client->accNavigate(NAVDIR_PREVIOUS, ChildVariant(1), &end), S_FALSE);
    EXPECT_EQ(end.vt, VT_EMPTY);
    EXPECT_EQ(client->accNavigate(NAVDIR_LASTCHILD, ChildVariant(CHILDID_SELF), &end), S_OK);
    EXPECT_EQ(end.lVal, kChildCount);
    // The button ends at y 34. "Check" and "Radio" both start at 40, so they are equally near, and
    // the first in list order wins.
    EXPECT_EQ(client->accNavigate(NAVDIR_DOWN, ChildVariant(ChildIdOf(I_PUSH)), &end), S_OK);
    EXPECT_EQ(end.lVal, ChildIdOf(I_CHECK));
    // The up arrow ends at x 29 and the down arrow starts at 30, the nearest child on that side.
    // It is disabled, but navigation still reaches it.
    EXPECT_EQ(client->accNavigate(NAVDIR_RIGHT, ChildVariant(ChildIdOf(I_UP)), &end), S_OK);
    EXPECT_EQ(end.lVal, ChildIdOf(I_DOWN_OFF));
}

// A client that keeps the object past the window, asks for children that do not exist,
// or passes null out-pointers gets the documented errors and no crash.
TEST_F(AccessFrameTest, HostileClientGetsErrors) {
    // One below the range, one past its end, and the largest and smallest LONG, which would upset
    // arithmetic done on an id before it is checked.
    const LONG bad_ids[] = {-1, kChildCount + 1, 0x7FFFFFFF, (LONG)0x80000000};
    for (LONG id : bad_ids) {
        BSTR text = nullptr;
        EXPECT_EQ(client->get_accName(ChildVariant(id), &text), E_INVALIDARG) << id;
        EXPECT_EQ(text, nullptr);
        LONG x, y, w, h;
        EXPECT_EQ(client->accLocation(&x, &y, &w, &h, ChildVariant(id)), E_INVALIDARG) << id;
        EXPECT_EQ(client->accDoDefaultAction(ChildVariant(id)), E_INVALIDARG) << id;
    }
    VARIANT wrong_type;
    VariantInit(&wrong_type);
    // Child ids come as VT_I4; any other variant type must be refused before its value is used.
    wrong_type.vt = VT_R8;
    VARIANT role;
    EXPECT_EQ(client->get_accRole(wrong_type, &role), E_INVALIDARG);
    EXPECT_EQ(client->get_accName(ChildVariant(1), nullptr), E_INVALIDARG);
    EXPECT_EQ(client->get_accState(ChildVariant(1), nullptr), E_INVALIDARG);
    EXPECT_EQ(client->get_accFocus(nullptr), E_INVALIDARG);
    EXPECT_EQ(client->accHitTest(0, 0, nullptr), E_INVALIDARG);
    EXPECT_EQ(client->accLocation(nullptr, nullptr, nullptr, nullptr, ChildVariant(1)), E_INVALIDARG);
    EXPECT_EQ(client->get_accChildCount(nullptr), E_INVALIDARG);
    // Fetched while the window still exists, so that a child object can also be tested after the
    // window has gone.
    IAccessible* bar = BarObject(ChildIdOf(I_VBAR));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->get_accName(ChildVariant(6), nullptr), E_INVALIDARG);
    DestroyInputTestFrame(&frame);
    HWND closed = frame.hwnd;
    // Tells TearDown that the window is already destroyed.
    frame.hwnd = nullptr;
    (void)closed;
    LONG count = -1;
    // client and bar still hold references, so the objects are alive but cut off from the window.
    // They must answer with this error and not touch the record.
    EXPECT_EQ(client->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(bar->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
    // A new window takes the same record: the old objects stay disconnected.
    Element again[I_COUNT];
    BuildList(again);
    InputTestFrame second;
    ASSERT_TRUE(CreateInputTestFrame(&second, again, &recorder, 40, 40, 320, 260, nullptr));
    IAccessible* fresh = ClientObject(second.hwnd);
    ASSERT_NE(fresh, nullptr);
    // The old object is still referenced, so its memory cannot have been reused and the pointers
    // must differ.
    EXPECT_NE((void*)fresh, (void*)client);
    BSTR text = nullptr;
    EXPECT_EQ(client->get_accName(ChildVariant(1), &text), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(fresh->get_accName(ChildVariant(1), &text), S_OK);
    EXPECT_EQ(TakeBstr(text), "Push");
    VARIANT hit;
    EXPECT_EQ(client->accHitTest(0, 0, &hit), CO_E_OBJNOTCONNECTED);
    fresh->Release();
    bar->Release();
    DestroyInputTestFrame(&second);
}

namespace {

// The commits a value hook saw: which window, which element, what text.
struct Commit {
    HWND window;
    int32_t index;
    // Holds 15 characters and the terminator.
    wchar_t text[16];
};
Commit g_commits[8];
int g_commit_count;

// Value hook shared by both windows. Calls with commit zero also get 1 but leave no trace, so the
// list holds real commits alone. A text of 16 or more characters, or a ninth commit, is dropped
// instead of overrunning the arrays. The copy takes length + 1 characters, so the text must be
// terminated: "first" copies 6.
int32_t RecordCommit(HWND window, Element*, int32_t index, const wchar_t* text, int32_t length,
                     int32_t commit) {
    if (commit && g_commit_count < 8 && length < 16) {
        Commit& c = g_commits[g_commit_count++];
        c.window = window;
        c.index = index;
        memcpy(c.text, text, (size_t)(length + 1) * sizeof(wchar_t));
    }
    return 1;
}

}  // namespace

// Two windows take values before either commit arrives: each commit applies its own
// window's value, in its own window.
TEST_F(AccessFrameTest, APendingValueBelongsToItsWindow) {
    Element other_list[I_COUNT];
    BuildList(other_list);
    InputTestFrame other;
    ASSERT_TRUE(CreateInputTestFrame(&other, other_list, nullptr, 380, 40, 320, 260, nullptr));
    EXPECT_NE(LookupWindowSlot(other.hwnd), LookupWindowSlot(frame.hwnd)) << "a record each";
    IAccessible* other_client = ClientObject(other.hwnd);
    ASSERT_NE(other_client, nullptr);
    const AccessHooks hooks = {nullptr, RecordCommit};
    SetAccessHooks(frame.hwnd, &hooks);
    SetAccessHooks(other.hwnd, &hooks);
    // The counter is global and would otherwise keep commits from an earlier run.
    g_commit_count = 0;
    BSTR first = SysAllocString(L"first"), second = SysAllocString(L"second");
    // The label refuses a value when no hook is set, as DefaultActionIsAClickPostedForLater shows;
    // with the hook installed the call succeeds.
    EXPECT_EQ(client->put_accValue(ChildVariant(ChildIdOf(I_LABEL)), first), S_OK);
    EXPECT_EQ(other_client->put_accValue(ChildVariant(ChildIdOf(I_CHECK)), second), S_OK);
    EXPECT_EQ(g_commit_count, 0) << "nothing is committed inside the call";
    PumpMessages(50);
    ASSERT_EQ(g_commit_count, 2);
    for (const Commit& c : g_commits) {
        // The loop runs over the whole array, so it stops at the first unused entry.
        if (&c == g_commits + g_commit_count) break;
        // The order in which the commits arrive is not assumed: each entry is judged by the window
        // it names, and index and text must then belong to that same window.
        bool mine = c.window == frame.hwnd;
        SCOPED_TRACE(mine ? "the first window" : "the other window");
        EXPECT_TRUE(mine || c.window == other.hwnd);
        EXPECT_EQ(c.index, mine ? I_LABEL : I_CHECK);
        EXPECT_STREQ(c.text, mine ? L"first" : L"second");
    }
    // A string passed into a COM call stays the caller's, so both are freed here.
    SysFreeString(first);
    SysFreeString(second);
    other_client->Release();
    DestroyInputTestFrame(&other);
    EXPECT_EQ(LookupWindowSlot(other.hwnd), -1) << "the record goes with the window";
}
