// The converter read by a screen reader, in-process: the entry as an editable text
// named "Length", the results with their units, a new line set by the paste rules,
// the events typing raises, and all of it in a decimal-comma format.
#include "access_client.h"
#include "app/converter.h"
#include "app/entry.h"
#include "app_window.h"
#include "toolkit/runtime/access.h"

namespace {

class ConverterReaderTest : public ConverterWindowTest {
protected:
    void SetUp() override {
        ConverterWindowTest::SetUp();
        if (HasFatalFailure()) return;
        client = ClientObject(window);
        ASSERT_NE(client, nullptr);
    }
    void TearDown() override {
        if (client) client->Release();
        ConverterWindowTest::TearDown();
    }
    IAccessible* client = nullptr;
};

// Child ids: the entry, then the two results; the unit labels are left out.
constexpr LONG ENTRY = 1, MM = 2, INCH = 3;

}  // namespace

TEST_F(ConverterReaderTest, EntryAndResultsReadWithTheirUnits) {
    LONG count = 0;
    ASSERT_EQ(client->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 3) << "each result says its unit; the unit labels are no children";
    ReadNode entry = ReadChild(client, ENTRY);
    EXPECT_EQ(entry.role, ROLE_SYSTEM_TEXT);
    EXPECT_EQ(entry.name, "Length");
    EXPECT_EQ(entry.state, STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED);
    EXPECT_EQ(entry.value_hr, S_OK);
    EXPECT_EQ(entry.value, "");
    ReadNode mm = ReadChild(client, MM);
    EXPECT_EQ(mm.role, ROLE_SYSTEM_STATICTEXT);
    EXPECT_EQ(mm.name_hr, S_FALSE) << "an empty result reads as empty, not as its unit";
    VARIANT focus;
    VariantInit(&focus);
    EXPECT_EQ(client->get_accFocus(&focus), S_OK);
    EXPECT_EQ(focus.lVal, ENTRY);
    TypeKeys(window, "25.4");
    EXPECT_EQ(ReadChild(client, ENTRY).value, "25.4");
    EXPECT_EQ(ReadChild(client, MM).name, "645.16 mm");
    EXPECT_EQ(ReadChild(client, INCH).name, "1 inch");
}

TEST_F(ConverterReaderTest, NewValueFollowsThePasteRules) {
    TypeKeys(window, "7");
    struct Case {
        const wchar_t* text;
        HRESULT result;
    };
    const Case kRefused[] = {{L"abc", E_INVALIDARG}, {L"", E_INVALIDARG}, {L"1-2", E_INVALIDARG},
                             {L"1234567890123456", E_INVALIDARG}};
    for (const Case& c : kRefused) {
        BSTR value = SysAllocString(c.text);
        EXPECT_EQ(client->put_accValue(ChildVariant(ENTRY), value), c.result);
        SysFreeString(value);
    }
    BSTR value = SysAllocString(L" 2 ");
    EXPECT_EQ(client->put_accValue(ChildVariant(ENTRY), value), S_OK);
    SysFreeString(value);
    EXPECT_EQ(ReadChild(client, ENTRY).value, "7") << "applied after the call, posted";
    PumpMessages(50);
    EXPECT_EQ(ReadChild(client, ENTRY).value, "2");
    EXPECT_EQ(ReadChild(client, MM).name, "50.8 mm");
    EXPECT_EQ(ReadChild(client, INCH).name, "0.0787402 inch");
    EXPECT_EQ(g_caret_index, 1);
    EXPECT_EQ(client->put_accValue(ChildVariant(MM), nullptr), E_INVALIDARG)
        << "a result takes no value";
}

TEST_F(ConverterReaderTest, TypingRaisesValueAndNameChanges) {
    EventCatcher events;
    ASSERT_TRUE(events.Start(window));
    TypeKeys(window, "2");
    TypeKeys(window, "<");  // the caret moves, the line does not change
    PumpMessages(100);
    events.Stop();
    EXPECT_EQ(events.Count(EVENT_OBJECT_VALUECHANGE, ENTRY), 1);
    EXPECT_EQ(events.Count(EVENT_OBJECT_NAMECHANGE, MM), 1);
    EXPECT_EQ(events.Count(EVENT_OBJECT_NAMECHANGE, INCH), 1);
    EXPECT_EQ(events.CountClient(), 3);
    int caret_moves = 0;
    for (int i = 0; i < events.count; ++i)
        caret_moves += events.items[i].event == EVENT_OBJECT_LOCATIONCHANGE &&
                       events.items[i].object == OBJID_CARET;
    EXPECT_GE(caret_moves, 2) << "the caret moved twice; Wine raises none itself";
}

TEST_F(ConverterReaderTest, FocusEventWhenTheWindowGetsTheFocus) {
    EventCatcher events;
    ASSERT_TRUE(events.Start(window));
    SetFocus(nullptr);
    SetFocus(window);
    PumpMessages(100);
    events.Stop();
    EXPECT_EQ(events.Count(EVENT_OBJECT_FOCUS, ENTRY), 1);
}

// A screen reader is told the line and the results as shown, at the moment the
// regional format changes, and a new value follows the paste rules of the format.
TEST_F(ConverterReaderTest, ADecimalCommaIsReadAndTakenAsShown) {
    UserDecimalScope format;
    ASSERT_TRUE(format.Set(L".", window));
    TypeKeys(window, "25.4");
    PumpMessages(50);
    EventCatcher events;
    ASSERT_TRUE(events.Start(window));
    ASSERT_TRUE(format.Set(L",", window));
    PumpMessages(100);
    events.Stop();
    EXPECT_EQ(ReadChild(client, ENTRY).value, "25,4");
    EXPECT_EQ(ReadChild(client, MM).name, "645,16 mm");
    EXPECT_EQ(ReadChild(client, INCH).name, "1 inch");
    EXPECT_EQ(events.Count(EVENT_OBJECT_VALUECHANGE, ENTRY), 1);
    EXPECT_EQ(events.Count(EVENT_OBJECT_NAMECHANGE, MM), 1);
    EXPECT_EQ(events.Count(EVENT_OBJECT_NAMECHANGE, INCH), 0) << "\"1\" has no separator";
    struct Case {
        const wchar_t* text;
        HRESULT result;
        const char* value;  // the line after the posted commit
    };
    const Case kValues[] = {{L"12,7", S_OK, "12,7"},        {L"0.5", S_OK, "0,5"},
                            {L"1.234,5", E_INVALIDARG, "0,5"}, {L"1,2,3", E_INVALIDARG, "0,5"}};
    for (const Case& c : kValues) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - kValues));
        BSTR value = SysAllocString(c.text);
        EXPECT_EQ(client->put_accValue(ChildVariant(ENTRY), value), c.result);
        SysFreeString(value);
        PumpMessages(50);
        EXPECT_EQ(ReadChild(client, ENTRY).value, c.value);
    }
    EXPECT_EQ(ReadChild(client, MM).name, "12,7 mm");
}
