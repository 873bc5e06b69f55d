// Scroll parts under the pointer, the state operations of the pointer passes and
// the repeat tick rule; every table runs on a vertical bar and on the same bar
// turned horizontal, with along and across swapped.
#include "testbed.h"
#include "toolkit/kinds/scroll/scroll.h"

#include <stdint.h>
#include <string.h>

namespace {

// A bar whose leading edge is at 10 along its axis, 158 long, 19 thick at 30 across,
// with its thumb last drawn at offsets 44 to 88 (rows 54 to 98).
Element MakeBar(int32_t type, int32_t aux2 = 44, int32_t aux3 = 88) {
    bool vertical = type != EL_HSCROLL;
    Element bar = vertical ? Make(type, 1, 30, 10, 19, 158) : Make(type, 1, 10, 30, 158, 19);
    bar.aux2 = aux2;
    bar.aux3 = aux3;
    return bar;
}

const int32_t kBothTypes[] = {EL_VSCROLL, EL_HSCROLL};

const char* TypeName(int32_t type) { return type == EL_HSCROLL ? "horizontal" : "vertical"; }

// ---- parts under the pointer -------------------------------------------------------

struct PartCase {
    int32_t aux2, aux3;
    int32_t c;       // along the bar
    int32_t part;
};

const PartCase kPartCases[] = {
    // Thumb last drawn at 44 to 88: its last drawn row belongs to the track after it.
    {44, 88, 0, SCROLL_PART_FIRST_ARROW},
    {44, 88, 10, SCROLL_PART_FIRST_ARROW},
    {44, 88, 28, SCROLL_PART_FIRST_ARROW},
    {44, 88, 29, SCROLL_PART_PAGE_BEFORE},
    {44, 88, 53, SCROLL_PART_PAGE_BEFORE},
    {44, 88, 54, SCROLL_PART_THUMB},
    {44, 88, 97, SCROLL_PART_THUMB},
    {44, 88, 98, SCROLL_PART_PAGE_AFTER},
    {44, 88, 148, SCROLL_PART_PAGE_AFTER},
    {44, 88, 149, SCROLL_PART_SECOND_ARROW},
    {44, 88, 167, SCROLL_PART_SECOND_ARROW},
    {44, 88, 65535, SCROLL_PART_SECOND_ARROW},
    // Thumb at the top: no track before it.
    {19, 60, 29, SCROLL_PART_THUMB},
    {19, 60, 69, SCROLL_PART_THUMB},
    {19, 60, 70, SCROLL_PART_PAGE_AFTER},
    // Thumb at the bottom (aux3 = L - 20): the track after it is the single row y + L - 20.
    {100, 138, 147, SCROLL_PART_THUMB},
    {100, 138, 148, SCROLL_PART_PAGE_AFTER},
    {100, 138, 149, SCROLL_PART_SECOND_ARROW},
    // Never drawn: everything between the arrows is the track after the thumb.
    {0, 0, 28, SCROLL_PART_FIRST_ARROW},
    {0, 0, 29, SCROLL_PART_PAGE_AFTER},
    {0, 0, 90, SCROLL_PART_PAGE_AFTER},
    {0, 0, 148, SCROLL_PART_PAGE_AFTER},
    {0, 0, 149, SCROLL_PART_SECOND_ARROW},
};

TEST(ScrollParts, PartUnderThePointer) {
    for (int32_t type : kBothTypes)
        for (const PartCase& c : kPartCases) {
            Element bar = MakeBar(type, c.aux2, c.aux3);
            EXPECT_EQ(ScrollPartAt(&bar, c.c), c.part)
                << TypeName(type) << " aux " << c.aux2 << "/" << c.aux3 << " at " << c.c;
            // A press holds exactly the part found there.
            bar.state = SCROLL_PART_NONE;
            EXPECT_EQ(PressScrollPart(&bar, 1, c.c), CHANGE_PRESSED);
            EXPECT_EQ(bar.state, c.part)
                << TypeName(type) << " aux " << c.aux2 << "/" << c.aux3 << " press at " << c.c;
        }
}

// ---- state operations ----------------------------------------------------------------

typedef int32_t (*ScrollOperation)(Element*, int32_t, int32_t);

struct OperationCase {
    const char* name;
    ScrollOperation operation;
    int32_t state_before;
    int32_t hit;
    int32_t c;
    int32_t state_after;
    int32_t change;
};

const OperationCase kOperationCases[] = {
    // Button down.
    {"press from nothing", PressScrollPart, 0, 1, 60, SCROLL_PART_THUMB, CHANGE_PRESSED},
    {"press on another part", PressScrollPart, 3, 1, 20, SCROLL_PART_FIRST_ARROW, CHANGE_PRESSED},
    {"press on the same part", PressScrollPart, 3, 1, 60, SCROLL_PART_THUMB, CHANGE_NONE},
    {"press elsewhere", PressScrollPart, 4, 0, 60, 0, CHANGE_REDRAW},
    {"press elsewhere, nothing held", PressScrollPart, 0, 0, 60, 0, CHANGE_NONE},
    {"press replaces a stray state", PressScrollPart, 9, 1, 20, SCROLL_PART_FIRST_ARROW,
     CHANGE_PRESSED},
    {"press elsewhere clears a stray state", PressScrollPart, -1, 0, 20, 0, CHANGE_REDRAW},
    // Move with the button held.
    {"held, slid onto the thumb", HoldScrollPart, 1, 1, 60, SCROLL_PART_FIRST_ARROW, CHANGE_NONE},
    {"held, slid back", HoldScrollPart, 1, 1, 20, SCROLL_PART_FIRST_ARROW, CHANGE_NONE},
    {"held, nothing pressed", HoldScrollPart, 0, 1, 20, 0, CHANGE_NONE},
    {"held, off the bar", HoldScrollPart, 3, 0, 60, 0, CHANGE_REDRAW},
    {"held, off the bar, nothing held", HoldScrollPart, 0, 0, 60, 0, CHANGE_NONE},
    {"held, off the bar, stray state", HoldScrollPart, 7, 0, 60, 0, CHANGE_REDRAW},
    // Move without the button.
    {"unheld, on the held arrow", CheckScrollPart, 1, 1, 28, 1, CHANGE_NONE},
    {"unheld, off the held arrow", CheckScrollPart, 1, 1, 29, 0, CHANGE_REDRAW},
    {"unheld, on the track before", CheckScrollPart, 2, 1, 29, 2, CHANGE_NONE},
    {"unheld, track before left", CheckScrollPart, 2, 1, 54, 0, CHANGE_REDRAW},
    {"unheld, on the thumb", CheckScrollPart, 3, 1, 97, 3, CHANGE_NONE},
    {"unheld, thumb's last drawn row", CheckScrollPart, 3, 1, 98, 0, CHANGE_REDRAW},
    {"unheld, on the track after", CheckScrollPart, 4, 1, 98, 4, CHANGE_NONE},
    {"unheld, track after left", CheckScrollPart, 4, 1, 149, 0, CHANGE_REDRAW},
    {"unheld, on the second arrow", CheckScrollPart, 5, 1, 149, 5, CHANGE_NONE},
    {"unheld, off the second arrow", CheckScrollPart, 5, 1, 148, 0, CHANGE_REDRAW},
    {"unheld, nothing held", CheckScrollPart, 0, 1, 60, 0, CHANGE_NONE},
    {"unheld, stray state left alone", CheckScrollPart, 7, 1, 60, 7, CHANGE_NONE},
    {"unheld, stray negative left alone", CheckScrollPart, -2, 1, 60, -2, CHANGE_NONE},
    {"unheld, off the bar", CheckScrollPart, 4, 0, 98, 0, CHANGE_REDRAW},
    {"unheld, off the bar, stray state", CheckScrollPart, 6, 0, 60, 0, CHANGE_REDRAW},
    {"unheld, off the bar, nothing held", CheckScrollPart, 0, 0, 60, 0, CHANGE_NONE},
    // The horizontal bar's former stand-in: it never changes anything.
    {"ignored press", IgnoreScrollPointer, 0, 1, 60, 0, CHANGE_NONE},
    {"ignored, held part kept", IgnoreScrollPointer, 2, 0, 60, 2, CHANGE_NONE},
};

TEST(ScrollParts, StateOperations) {
    for (int32_t type : kBothTypes)
        for (const OperationCase& c : kOperationCases) {
            Element bar = MakeBar(type);
            bar.state = c.state_before;
            Element before = bar;
            EXPECT_EQ(c.operation(&bar, c.hit, c.c), c.change) << TypeName(type) << ": " << c.name;
            EXPECT_EQ(bar.state, c.state_after) << TypeName(type) << ": " << c.name;
            before.state = bar.state;
            EXPECT_EQ(memcmp(&before, &bar, sizeof bar), 0)
                << TypeName(type) << ": " << c.name << " changed more than the state";
        }
}

// The transitions of a vertical bar's state, one event after the other.
TEST(ScrollParts, StateLifecycle) {
    Element bar = MakeBar(EL_VSCROLL);
    EXPECT_EQ(PressScrollPart(&bar, 1, 150), CHANGE_PRESSED);  // second arrow
    EXPECT_EQ(bar.state, SCROLL_PART_SECOND_ARROW);
    EXPECT_EQ(HoldScrollPart(&bar, 1, 120), CHANGE_NONE);      // slid onto the track
    EXPECT_EQ(bar.state, SCROLL_PART_SECOND_ARROW);
    EXPECT_EQ(ScrollTickRule(&bar, 35, 120), TICK_RELEASE);
    bar.state = SCROLL_PART_NONE;                              // what the release does
    EXPECT_EQ(HoldScrollPart(&bar, 1, 150), CHANGE_NONE);      // sliding back presses nothing
    EXPECT_EQ(bar.state, SCROLL_PART_NONE);
    EXPECT_EQ(PressScrollPart(&bar, 1, 60), CHANGE_PRESSED);   // thumb
    EXPECT_EQ(HoldScrollPart(&bar, 0, 60), CHANGE_REDRAW);     // off the bar, button held
    EXPECT_EQ(bar.state, SCROLL_PART_NONE);
}

// ---- tick rule ------------------------------------------------------------------------

struct TickCase {
    int32_t state;
    int32_t aux2, aux3;
    int32_t along, across;   // the pointer
    int32_t outcome;
};

const TickCase kTickCases[] = {
    // First arrow: bounded by the bar's leading edge.
    {1, 44, 88, 10, 30, TICK_REPEAT_PRESS},
    {1, 44, 88, 28, 48, TICK_REPEAT_PRESS},
    {1, 44, 88, 9, 35, TICK_RELEASE},
    {1, 44, 88, 29, 35, TICK_RELEASE},
    {1, 44, 88, 20, 29, TICK_RELEASE},    // before the bar's breadth
    {1, 44, 88, 20, 49, TICK_RELEASE},    // at its far side
    {1, 44, 88, 20, -5, TICK_RELEASE},
    // Track before the thumb.
    {2, 44, 88, 29, 35, TICK_REPEAT_PRESS},
    {2, 44, 88, 53, 35, TICK_REPEAT_PRESS},
    {2, 44, 88, 54, 35, TICK_RELEASE},
    {2, 44, 88, 28, 35, TICK_RELEASE},
    {2, 19, 60, 29, 35, TICK_RELEASE},    // thumb at the top: the part is empty
    // Track after the thumb, its rows following the thumb last drawn.
    {4, 44, 88, 98, 35, TICK_REPEAT_PRESS},
    {4, 44, 88, 148, 35, TICK_REPEAT_PRESS},
    {4, 44, 88, 97, 35, TICK_RELEASE},
    {4, 44, 88, 149, 35, TICK_RELEASE},
    {4, 44, 88, 120, 49, TICK_RELEASE},
    // Second arrow: bounded by the bar's trailing edge.
    {5, 44, 88, 149, 35, TICK_REPEAT_PRESS},
    {5, 44, 88, 167, 35, TICK_REPEAT_PRESS},
    {5, 44, 88, 168, 35, TICK_RELEASE},
    {5, 44, 88, 148, 35, TICK_RELEASE},
    {5, 44, 88, 160, 29, TICK_RELEASE},
    // Thumb: reported wherever the pointer is.
    {3, 44, 88, 60, 35, TICK_REPORT_THUMB},
    {3, 44, 88, 9999, -500, TICK_REPORT_THUMB},
    {3, 0, 0, -1, 0, TICK_REPORT_THUMB},
    // Nothing held, or a stray state: stop.
    {0, 44, 88, 20, 35, TICK_STOP},
    {-1, 44, 88, 20, 35, TICK_STOP},
    {6, 44, 88, 20, 35, TICK_STOP},
    {100, 44, 88, 60, 35, TICK_STOP},
};

TEST(ScrollParts, TickRule) {
    for (int32_t type : kBothTypes)
        for (const TickCase& c : kTickCases) {
            Element bar = MakeBar(type, c.aux2, c.aux3);
            bar.state = c.state;
            Element before = bar;
            bool vertical = type != EL_HSCROLL;
            int32_t cx = vertical ? c.across : c.along;
            int32_t cy = vertical ? c.along : c.across;
            EXPECT_EQ(ScrollTickRule(&bar, cx, cy), c.outcome)
                << TypeName(type) << " state " << c.state << " at " << cx << "," << cy;
            EXPECT_EQ(memcmp(&before, &bar, sizeof bar), 0) << "the rule only decides";
        }
}

// The breadth the tick rule checks is the record's own, not the painted 19 pixels.
TEST(ScrollParts, TickRuleUsesTheRecordsBreadth) {
    Element bar = MakeBar(EL_VSCROLL);
    bar.width = 40;
    bar.state = SCROLL_PART_FIRST_ARROW;
    EXPECT_EQ(ScrollTickRule(&bar, 69, 20), TICK_REPEAT_PRESS);
    EXPECT_EQ(ScrollTickRule(&bar, 70, 20), TICK_RELEASE);
}

// Far-out records and pointers compare as numbers, with no wrap-around.
TEST(ScrollParts, ExtremeCoordinatesDoNotWrap) {
    Element bar = MakeBar(EL_VSCROLL);
    bar.y = INT32_MAX - 100;
    bar.height = 158;  // reaches past the 32-bit range
    EXPECT_EQ(ScrollPartAt(&bar, INT32_MAX), SCROLL_PART_PAGE_AFTER);
    EXPECT_EQ(ScrollPartAt(&bar, 0), SCROLL_PART_FIRST_ARROW);
    bar.state = SCROLL_PART_PAGE_AFTER;
    EXPECT_EQ(ScrollTickRule(&bar, 35, INT32_MAX), TICK_REPEAT_PRESS);
}

}  // namespace
