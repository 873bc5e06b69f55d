// The pure parts of the input layer: the three state operations, the hit test,
// the reaction table and the position value of a repeat tick.
#include "testbed.h"
#include "toolkit/runtime/runtime.h"
#include "input_window.h"

namespace {

// ---- state operations ------------------------------------------------------------------

enum Op { TRACK, RELEASE, FLIP };

struct StateCase {
    Op op;
    int32_t state_before;
    int32_t hit;
    int32_t change;
    int32_t state_after;
};

const StateCase kStateCases[] = {
    // TrackPress: on the hit element it presses, elsewhere it lets go.
    {TRACK, 0, 1, CHANGE_PRESSED, 1},
    {TRACK, 1, 1, CHANGE_NONE, 1},
    {TRACK, 2, 1, CHANGE_PRESSED, 1},  // any state but 1 counts as not pressed
    {TRACK, -1, 1, CHANGE_PRESSED, 1},
    {TRACK, 0, 0, CHANGE_NONE, 0},
    {TRACK, 1, 0, CHANGE_REDRAW, 0},
    {TRACK, 5, 0, CHANGE_REDRAW, 0},
    // ReleasePress ignores the hit flag.
    {RELEASE, 0, 0, CHANGE_NONE, 0},
    {RELEASE, 0, 1, CHANGE_NONE, 0},
    {RELEASE, 1, 1, CHANGE_REDRAW, 0},
    {RELEASE, 3, 0, CHANGE_REDRAW, 0},
    {RELEASE, -7, 0, CHANGE_REDRAW, 0},
    // FlipToggle: 1 minus state, only on the hit element.
    {FLIP, 0, 1, CHANGE_REDRAW, 1},
    {FLIP, 1, 1, CHANGE_REDRAW, 0},
    {FLIP, 2, 1, CHANGE_REDRAW, -1},
    {FLIP, 0, 0, CHANGE_NONE, 0},
    {FLIP, 1, 0, CHANGE_NONE, 1},
};

int32_t RunOp(Op op, Element* e, int32_t hit) {
    switch (op) {
    case TRACK: return TrackPress(e, hit);
    case RELEASE: return ReleasePress(e);
    case FLIP: return FlipToggle(e, hit);
    }
    return -99;
}

TEST(StateOperations, TableOfCases) {
    const char* names[] = {"TrackPress", "ReleasePress", "FlipToggle"};
    for (const StateCase& c : kStateCases) {
        Element e = {};
        e.type = EL_PUSHBUTTON;
        e.enabled = 1;
        e.state = c.state_before;
        e.aux1 = 11, e.aux2 = 22, e.aux3 = 33;
        int32_t change = RunOp(c.op, &e, c.hit);
        SCOPED_TRACE(::testing::Message() << names[c.op] << " state " << c.state_before
                                          << " hit " << c.hit);
        EXPECT_EQ(change, c.change);
        EXPECT_EQ(e.state, c.state_after);
        // Nothing but the state changes.
        EXPECT_EQ(e.aux1 + e.aux2 + e.aux3, 66);
        EXPECT_EQ(e.enabled, 1);
    }
}

// ---- hit test --------------------------------------------------------------------------

TEST(HitTest, EdgesOverlapDisabledAndFrame) {
    Element list[] = {
        Make(EL_FRAME, 0, 0, 0, 150, 115),       // disabled frame: passed over
        Make(EL_PUSHBUTTON, 1, 10, 20, 30, 15),  // 1
        Make(EL_ARROW_UP, 1, 30, 30, 19, 19),    // 2, overlaps 1 at (30..39, 30..34)
        Make(EL_LABEL, 0, 60, 0, 20, 20),        // 3, disabled
        Make(EL_LABEL, 2, 60, 0, 20, 20),        // 4, same place: "enabled" is any non-zero
        Make(EL_END, 0, 0, 0, 0, 0),
        Make(EL_PUSHBUTTON, 1, 0, 0, 1000, 1000),  // beyond the end: never visited
    };
    struct {
        int32_t x, y, hit;
    } cases[] = {
        {10, 20, 1}, {39, 34, 1},   // corners inside
        {40, 20, HIT_NONE},          // x = x + width is outside
        {10, 35, HIT_NONE},          // y = y + height is outside
        {9, 20, HIT_NONE},
        {35, 32, 1},                 // overlap: the lower index wins
        {45, 32, 2}, {48, 48, 2}, {49, 48, HIT_NONE},
        {65, 5, 4},                  // the disabled element 3 is not hit
        {200, 200, HIT_NONE},
    };
    for (auto& c : cases)
        EXPECT_EQ(HitTestElements(list, c.x, c.y), c.hit) << "at " << c.x << "," << c.y;
}

TEST(HitTest, EnabledFrameHidesEverythingInItsRectangle) {
    // The converter's frame record: enabled, at 0,0 with the outer size 150 x 115.
    Element list[] = {
        Make(EL_FRAME, 1, 0, 0, 150, 115),
        Make(EL_PUSHBUTTON, 1, 10, 10, 30, 20),
        Make(EL_PUSHBUTTON, 1, 140, 100, 30, 30),
        Make(EL_END, 0, 0, 0, 0, 0),
    };
    EXPECT_EQ(HitTestElements(list, 15, 15), 0);
    EXPECT_EQ(HitTestElements(list, 149, 114), 0);
    EXPECT_EQ(HitTestElements(list, 150, 110), 2);  // beyond the frame's right edge
    EXPECT_EQ(HitTestElements(list, 200, 200), HIT_NONE);
}

TEST(HitTest, HugeSizesDoNotWrapAround) {
    Element list[] = {
        Make(EL_FRAME, 0, 0, 0, 0, 0),
        Make(EL_PUSHBUTTON, 1, 10, 0, INT32_MAX, 10),  // x + width beyond 32 bits
        Make(EL_END, 0, 0, 0, 0, 0),
    };
    EXPECT_EQ(HitTestElements(list, 65535, 5), 1);
    EXPECT_EQ(HitTestElements(list, 9, 5), HIT_NONE);
}

// ---- reaction table --------------------------------------------------------------------

// What one pass does to a pressed element (state 1) with the hit flag given: the
// change code and the state afterwards, as the reaction table of each type says.
struct ReactionCase {
    int32_t type;
    ElementPass pass;
    int32_t hit;
    int32_t state_before;
    int32_t change;
    int32_t state_after;
};

const ReactionCase kReactionCases[] = {
    {EL_PUSHBUTTON, PASS_BUTTON_DOWN, 1, 0, CHANGE_PRESSED, 1},
    {EL_PUSHBUTTON, PASS_BUTTON_DOWN, 0, 1, CHANGE_REDRAW, 0},
    {EL_PUSHBUTTON, PASS_MOVE_HELD, 1, 0, CHANGE_PRESSED, 1},
    {EL_PUSHBUTTON, PASS_MOVE_HELD, 0, 1, CHANGE_REDRAW, 0},
    {EL_PUSHBUTTON, PASS_MOVE_FREE, 1, 1, CHANGE_REDRAW, 0},
    {EL_PUSHBUTTON, PASS_BUTTON_UP, 1, 1, CHANGE_REDRAW, 0},
    {EL_PUSHBUTTON, PASS_CANCEL, 0, 1, CHANGE_REDRAW, 0},
    {EL_TOGGLEBUTTON, PASS_BUTTON_DOWN, 1, 0, CHANGE_NONE, 0},
    {EL_TOGGLEBUTTON, PASS_MOVE_HELD, 1, 0, CHANGE_NONE, 0},
    {EL_TOGGLEBUTTON, PASS_MOVE_FREE, 1, 1, CHANGE_NONE, 1},
    {EL_TOGGLEBUTTON, PASS_BUTTON_UP, 1, 0, CHANGE_REDRAW, 1},
    {EL_TOGGLEBUTTON, PASS_BUTTON_UP, 0, 1, CHANGE_NONE, 1},
    {EL_TOGGLEBUTTON, PASS_CANCEL, 0, 1, CHANGE_NONE, 1},
    {EL_CHECKBOX, PASS_BUTTON_DOWN, 1, 0, CHANGE_NONE, 0},
    {EL_CHECKBOX, PASS_BUTTON_UP, 1, 1, CHANGE_NONE, 1},
    {EL_CHECKBOX, PASS_CANCEL, 0, 1, CHANGE_NONE, 1},
    {EL_RADIO, PASS_BUTTON_UP, 1, 1, CHANGE_NONE, 1},
    {EL_RADIO, PASS_MOVE_FREE, 0, 1, CHANGE_NONE, 1},
    {EL_ARROW_UP, PASS_BUTTON_DOWN, 1, 0, CHANGE_PRESSED, 1},
    {EL_ARROW_DOWN, PASS_MOVE_HELD, 1, 0, CHANGE_PRESSED, 1},
    {EL_ARROW_LEFT, PASS_MOVE_FREE, 1, 1, CHANGE_REDRAW, 0},
    {EL_ARROW_RIGHT, PASS_BUTTON_UP, 0, 1, CHANGE_REDRAW, 0},
    {EL_ARROW_RIGHT, PASS_CANCEL, 0, 1, CHANGE_REDRAW, 0},
    {EL_VSCROLL, PASS_BUTTON_UP, 1, 4, CHANGE_REDRAW, 0},
    {EL_VSCROLL, PASS_CANCEL, 0, 2, CHANGE_REDRAW, 0},
    {EL_HSCROLL, PASS_BUTTON_UP, 1, 4, CHANGE_REDRAW, 0},
    {EL_HSCROLL, PASS_CANCEL, 0, 5, CHANGE_REDRAW, 0},
    {EL_LABEL, PASS_CANCEL, 0, 1, CHANGE_NONE, 1},
    {EL_FRAME, PASS_BUTTON_DOWN, 1, 1, CHANGE_NONE, 1},
    {EL_SUNKEN_PANEL, PASS_BUTTON_UP, 1, 1, CHANGE_NONE, 1},
    {EL_INERT_21, PASS_BUTTON_DOWN, 1, 0, CHANGE_NONE, 0},
    {22, PASS_BUTTON_DOWN, 1, 0, CHANGE_NONE, 0},   // codes without a type: no reaction
    {-3, PASS_CANCEL, 0, 1, CHANGE_NONE, 1},
    {1000, PASS_BUTTON_UP, 1, 1, CHANGE_NONE, 1},
};

TEST(ReactionTable, EachTypeAndPass) {
    for (const ReactionCase& c : kReactionCases) {
        Element e = Make(c.type, 1, 0, 0, 19, 100);
        e.state = c.state_before;
        SCOPED_TRACE(::testing::Message() << "type " << c.type << " pass " << c.pass << " hit "
                                          << c.hit << " state " << c.state_before);
        EXPECT_EQ(ApplyReaction(&e, c.pass, c.hit, 5, 50), c.change);
        EXPECT_EQ(e.state, c.state_after);
    }
}

// ---- double clicks -----------------------------------------------------------------------

// The second click of a pair presses exactly the kinds the toolkit switches itself, as
// Windows' buttons and scroll bars do; over every other code it stays a double click.
TEST(DoubleClickPress, EveryTypeCode) {
    struct {
        int32_t type;
        bool presses;
    } cases[] = {
        {EL_CUSTOM, false},       {EL_FRAME, false},       {EL_PUSHBUTTON, true},
        {EL_TOGGLEBUTTON, true},  {EL_CHECKBOX, false},    {EL_RADIO, false},
        {EL_VSCROLL, true},       {EL_HSCROLL, true},      {EL_ARROW_UP, true},
        {EL_ARROW_DOWN, true},    {EL_ARROW_LEFT, true},   {EL_ARROW_RIGHT, true},
        {EL_SUNKEN_PANEL, false}, {EL_RAISED_PANEL, false}, {EL_RIDGE_BOX, false},
        {EL_GROOVE_BOX, false},   {EL_LABEL, false},       {EL_SEPARATOR, false},
        {EL_INERT_19, false},     {EL_INERT_20, false},    {EL_INERT_21, false},
        {EL_LAST_TYPE + 1, false}, {-1, false},
    };
    for (auto& c : cases) {
        // Record 0 of the same type: hit 0 is the frame record's area, whatever it holds.
        Element list[] = {Make(c.type, 1, 0, 0, 19, 19), Make(c.type, 1, 0, 0, 19, 19),
                          Make(EL_END, 0, 0, 0, 0, 0)};
        EXPECT_EQ(DoubleClickIsPress(list, 1), c.presses) << "type " << c.type;
        EXPECT_FALSE(DoubleClickIsPress(list, 0)) << "type " << c.type;
        EXPECT_FALSE(DoubleClickIsPress(list, HIT_NONE)) << "type " << c.type;
    }
}

// ---- position value --------------------------------------------------------------------

TEST(RepeatPosition, HalvesStaySeparateAlsoBelowZero) {
    struct {
        int32_t cx, cy;
        uint32_t value;
    } cases[] = {
        {0, 0, 0x00000000u},
        {20, 30, 0x001E0014u},
        {65535, 1, 0x0001FFFFu},
        {-3, 10, 0x000AFFFDu},   // left of the client area: y survives
        {5, -2, 0xFFFE0005u},    // above it
        {-1, -1, 0xFFFFFFFFu},
        {70000, 7, 0x00071170u},  // far right: cut to 16 bits like any mouse message
    };
    for (auto& c : cases) {
        uint32_t v = (uint32_t)RepeatPositionValue(c.cx, c.cy);
        EXPECT_EQ(v, c.value) << c.cx << "," << c.cy;
        LPARAM lp = RepeatPositionLParam(c.cx, c.cy);
        EXPECT_EQ(lp, MAKELPARAM(c.cx, c.cy)) << c.cx << "," << c.cy;
        EXPECT_EQ((int16_t)LOWORD(lp), (int16_t)c.cx);
        EXPECT_EQ((int16_t)HIWORD(lp), (int16_t)c.cy);
    }
}

TEST(RepeatTimer, IdentifierIsHandleXorTag) {
    HWND a = (HWND)(uintptr_t)0x00010ABC;
    EXPECT_EQ(RepeatTimerId(a), (UINT_PTR)0x00010ABC ^ REPEAT_TAG);
    EXPECT_NE(RepeatTimerId(a), RepeatTimerId((HWND)(uintptr_t)0x00010ABE));
}

}  // namespace
