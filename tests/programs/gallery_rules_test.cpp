// The gallery's pure rules (programs/gallery/rules.cpp) from tables of cases: the
// click rule over press and release sequences, the focus order over one list
// with every kind of candidate, and the scroll arithmetic, whose thumb drag must
// agree with where the toolkit paints the thumb.
#include <gtest/gtest.h>

#include "programs/gallery/gallery.h"
#include "toolkit/kinds/scroll/scroll.h"

namespace {

// ---- click rule ---------------------------------------------------------------------

enum ClickStep : int { PRESS, RELEASE, FORGET, END_OF_STEPS };
// Events capacity of one click case.
constexpr int CLICK_STEPS = 5;

// The steps are read up to END_OF_STEPS, which each row has to spell out: entries left out of an
// initialiser are zero, and zero is PRESS, so a short row would run on into presses over element
// 0. The two longest rows fill all five places with four events and the end mark.
struct ClickCase {
    const char* name;
    struct {
        int step;
        WPARAM wparam;    // PRESS only
        // Index of the element under the pointer. 0 is the frame record and HIT_NONE means no
        // element; neither can be clicked. FORGET steps don't use it.
        int32_t hit;
        int32_t clicked;  // RELEASE only: what it reports
    } steps[CLICK_STEPS];
};

// The button bit is what marks a press as the user's own. Auto-repeat presses carry a wParam of 0,
// so the rule can tell the two apart by this value alone.
constexpr WPARAM USER_PRESS = MK_LBUTTON;
constexpr WPARAM DOUBLE_PRESS = MK_LBUTTON | FRAME_DOUBLE_CLICK;

// In the auto-repeat row the user presses 3, then repeats with wParam 0 arrive over 3 and 5.
// Neither replaces the remembered 3, so the release over 3 still reports 3. In the row where a
// later press moves the click, the second press does carry the button bit, so 4 replaces 3 and the
// release over 3 reports HIT_NONE.
const ClickCase kClickCases[] = {
    {"press and release over one element", {{PRESS, USER_PRESS, 3, 0}, {RELEASE, 0, 3, 3}, {END_OF_STEPS, 0, 0, 0}}},
    {"release over another element", {{PRESS, USER_PRESS, 3, 0}, {RELEASE, 0, 4, HIT_NONE}, {END_OF_STEPS, 0, 0, 0}}},
    {"release over no element", {{PRESS, USER_PRESS, 3, 0}, {RELEASE, 0, HIT_NONE, HIT_NONE}, {END_OF_STEPS, 0, 0, 0}}},
    {"press and release on the frame record", {{PRESS, USER_PRESS, 0, 0}, {RELEASE, 0, 0, HIT_NONE}, {END_OF_STEPS, 0, 0, 0}}},
    {"release with no press", {{RELEASE, 0, 3, HIT_NONE}, {END_OF_STEPS, 0, 0, 0}}},
    {"one press is one click", {{PRESS, USER_PRESS, 3, 0}, {RELEASE, 0, 3, 3}, {RELEASE, 0, 3, HIT_NONE}, {END_OF_STEPS, 0, 0, 0}}},
    {"the auto-repeat's presses keep the user's",
     {{PRESS, USER_PRESS, 3, 0}, {PRESS, 0, 3, 0}, {PRESS, 0, 5, 0}, {RELEASE, 0, 3, 3}, {END_OF_STEPS, 0, 0, 0}}},
    {"a repeated press alone starts nothing", {{PRESS, 0, 3, 0}, {RELEASE, 0, 3, HIT_NONE}, {END_OF_STEPS, 0, 0, 0}}},
    {"the second press of a double click is a click",
     {{PRESS, USER_PRESS, 3, 0}, {RELEASE, 0, 3, 3}, {PRESS, DOUBLE_PRESS, 3, 0}, {RELEASE, 0, 3, 3}, {END_OF_STEPS, 0, 0, 0}}},
    {"a later press moves the click", {{PRESS, USER_PRESS, 3, 0}, {PRESS, USER_PRESS, 4, 0}, {RELEASE, 0, 3, HIT_NONE}, {END_OF_STEPS, 0, 0, 0}}},
    {"a move without the button forgets the press", {{PRESS, USER_PRESS, 3, 0}, {FORGET, 0, 0, 0}, {RELEASE, 0, 3, HIT_NONE}, {END_OF_STEPS, 0, 0, 0}}},
    {"forgetting leaves the next click whole",
     {{FORGET, 0, 0, 0}, {PRESS, USER_PRESS, 2, 0}, {RELEASE, 0, 2, 2}, {END_OF_STEPS, 0, 0, 0}}},
};

TEST(GalleryRules, ClickIsAReleaseOverTheElementPressed) {
    for (const ClickCase& c : kClickCases) {
        // Each case starts with no press pending, so nothing carries over from the row before.
        ClickTracker tracker = {HIT_NONE};
        for (int i = 0; i < CLICK_STEPS && c.steps[i].step != END_OF_STEPS; ++i) {
            const auto& s = c.steps[i];
            if (s.step == PRESS) ClickPress(&tracker, s.wparam, s.hit);
            if (s.step == FORGET) ClickForget(&tracker);
            // Only a release has a result to compare. What a press or a forget did to the tracker
            // shows in what the next release reports.
            if (s.step == RELEASE) {
                EXPECT_EQ(ClickRelease(&tracker, s.hit), s.clicked) << c.name << ", step " << i;
            }
        }
    }
}

// ---- focus order ----------------------------------------------------------------------

Element Record(int32_t type, int32_t enabled) {
    // Position, size, range and view stay zero. The focus lists need only type and enabled, and
    // Bar fills in the rest for scroll bars.
    Element e = {};
    e.type = type;
    e.enabled = enabled;
    return e;
}

// Focusable: 2, 5, 7 and 9; everything else is a kind that takes no focus, or disabled.
const Element kFocusList[] = {
    Record(EL_FRAME, 1),        Record(EL_LABEL, 1),       Record(EL_PUSHBUTTON, 1),
    Record(EL_PUSHBUTTON, 0),   Record(EL_RADIO, 1),       Record(EL_TOGGLEBUTTON, 1),
    Record(EL_VSCROLL, 1),      Record(EL_CHECKBOX, 1),    Record(EL_CHECKBOX, 2),
    Record(EL_SUNKEN_PANEL, 1), Record(EL_RAISED_PANEL, 1), Record(EL_END, 0),
};
// The check box at index 2 is of a focusable kind but disabled, so a search that starts on it must
// not settle for the element it came from.
const Element kNoFocusList[] = {Record(EL_FRAME, 1), Record(EL_LABEL, 1), Record(EL_CHECKBOX, 0),
                                Record(EL_ARROW_UP, 1), Record(EL_END, 0)};
const Element kOnlyFrameList[] = {Record(EL_FRAME, 1), Record(EL_END, 0)};
// The push button at index 2 is the only candidate, so a search from it goes right round the list
// and has to arrive back at 2 in both directions.
const Element kOneFocusList[] = {Record(EL_FRAME, 1), Record(EL_LABEL, 1), Record(EL_PUSHBUTTON, 1),
                                 Record(EL_END, 0)};

struct FocusCase {
    const char* name;
    const Element* list;
    int32_t current;
    int backwards;
    // 0, the frame record's index, stands for no focus here as it does in current, so a list with
    // nothing to focus gives 0.
    int32_t next;
};

// Going forwards from 9, record 10 is a panel and 11 is the end record, so the search wraps,
// passes the label at 1 and stops at 2. Going backwards from 4, it passes the disabled button at 3
// and stops at 2. A current of 99, 11 or HIT_NONE names no element in the list and is treated like
// 0.
const FocusCase kFocusCases[] = {
    {"no focus yet: the first", kFocusList, 0, 0, 2},
    {"no focus yet, backwards: the last", kFocusList, 0, 1, 9},
    {"on to the next, past a disabled button and a radio", kFocusList, 2, 0, 5},
    {"past a scroll bar", kFocusList, 5, 0, 7},
    {"past a check box that is not plainly enabled", kFocusList, 7, 0, 9},
    {"wraps after the last", kFocusList, 9, 0, 2},
    {"back from the first wraps to the last", kFocusList, 2, 1, 9},
    {"back to the one before", kFocusList, 9, 1, 7},
    {"from an element that takes no focus", kFocusList, 4, 0, 5},
    {"from an element that takes no focus, backwards", kFocusList, 4, 1, 2},
    {"from the last record before the end", kFocusList, 10, 0, 2},
    {"current beyond the list: as no focus", kFocusList, 99, 0, 2},
    {"current negative: as no focus, backwards", kFocusList, HIT_NONE, 1, 9},
    {"current is the end record: as no focus", kFocusList, 11, 0, 2},
    {"nothing focusable", kNoFocusList, 0, 0, 0},
    {"nothing focusable, from an element", kNoFocusList, 2, 1, 0},
    {"only the frame record", kOnlyFrameList, 0, 0, 0},
    {"the only candidate keeps it", kOneFocusList, 2, 0, 2},
    {"the only candidate keeps it, backwards", kOneFocusList, 2, 1, 2},
};

TEST(GalleryRules, FocusOrderWrapsOverTheFocusableElements) {
    for (const FocusCase& c : kFocusCases)
        EXPECT_EQ(NextFocusElement(c.list, c.current, c.backwards), c.next) << c.name;
}

// ---- scroll bar arithmetic -----------------------------------------------------------------

Element Bar(int32_t type, int32_t along, int32_t length, int32_t range_from, int32_t range_to,
            int32_t view_from, int32_t view_to) {
    Element e = Record(type, 1);
    // Any type other than EL_VSCROLL is laid out as a horizontal bar.
    bool vertical = type == EL_VSCROLL;
    // The position across the bar is 300, a value that no case uses along it, so code that reads
    // the wrong axis gives a visibly wrong result.
    e.x = vertical ? 300 : along;
    e.y = vertical ? along : 300;
    e.width = vertical ? SCROLL_BAR_THICKNESS : length;
    e.height = vertical ? length : SCROLL_BAR_THICKNESS;
    e.range_from = range_from;
    e.range_to = range_to;
    e.view_from = view_from;
    e.view_to = view_to;
    return e;
}

// 100 pixels of thumb travel: two arrows, the least thumb, and 100.
constexpr int32_t TRAVEL_100 = 2 * SCROLL_BAR_THICKNESS + SCROLL_THUMB_MIN + 100;

// A page is the length of the view: 22 - 10 = 12, so a page up from 10 gives -2. The stepped start
// is not clamped; MoveView does that afterwards. A view stored as 30, 5 is put in order first, so
// its start is 5, a page down gives 5 + 25 = 30 and a line up gives 4.
TEST(GalleryRules, SteppedViewStartPerPart) {
    struct {
        const char* name;
        Element bar;
        int32_t part, start;
    } cases[] = {
        {"line up", Bar(EL_VSCROLL, 0, 200, 0, 40, 10, 22), SCROLL_PART_FIRST_ARROW, 9},
        {"page up", Bar(EL_VSCROLL, 0, 200, 0, 40, 10, 22), SCROLL_PART_PAGE_BEFORE, -2},
        {"thumb: stays", Bar(EL_VSCROLL, 0, 200, 0, 40, 10, 22), SCROLL_PART_THUMB, 10},
        {"page down", Bar(EL_VSCROLL, 0, 200, 0, 40, 10, 22), SCROLL_PART_PAGE_AFTER, 22},
        {"line down", Bar(EL_VSCROLL, 0, 200, 0, 40, 10, 22), SCROLL_PART_SECOND_ARROW, 11},
        {"no part: stays", Bar(EL_VSCROLL, 0, 200, 0, 40, 10, 22), SCROLL_PART_NONE, 10},
        {"view given high end first: page down", Bar(EL_HSCROLL, 0, 200, 0, 64, 30, 5), SCROLL_PART_PAGE_AFTER, 30},
        {"view given high end first: line up", Bar(EL_HSCROLL, 0, 200, 0, 64, 30, 5), SCROLL_PART_FIRST_ARROW, 4},
    };
    for (const auto& c : cases) EXPECT_EQ(SteppedViewStart(&c.bar, c.part), c.start) << c.name;
}

// The last start allowed is the range's end less the view's length: 40 - 12 = 28, so a request for
// 35 ends as 28 to 40. When the view is longer than the range, the range's start wins and the view
// sticks out at the far end, as with 0 to 10 in a range of 0 to 5.
TEST(GalleryRules, MoveViewClampsIntoTheRangeAndKeepsTheLength) {
    struct {
        const char* name;
        Element bar;
        // changed tells whether the view moved after clamping, not whether the request differed:
        // asking for 29 when the view is already at its last start, 28, gives 0.
        int32_t to, changed, view_from, view_to;
    } cases[] = {
        {"inside", Bar(EL_VSCROLL, 0, 200, 0, 40, 10, 22), 15, 1, 15, 27},
        {"unchanged", Bar(EL_VSCROLL, 0, 200, 0, 40, 10, 22), 10, 0, 10, 22},
        {"before the range", Bar(EL_VSCROLL, 0, 200, 0, 40, 10, 22), -2, 1, 0, 12},
        {"past the range's end", Bar(EL_VSCROLL, 0, 200, 0, 40, 10, 22), 35, 1, 28, 40},
        {"already at the end: unchanged", Bar(EL_VSCROLL, 0, 200, 0, 40, 28, 40), 29, 0, 28, 40},
        {"range given high end first", Bar(EL_HSCROLL, 0, 200, 64, 0, 10, 35), 60, 1, 39, 64},
        {"view given high end first: written in order", Bar(EL_HSCROLL, 0, 200, 0, 64, 35, 10), 20, 1, 20, 45},
        {"view longer than the range: at its start", Bar(EL_VSCROLL, 0, 200, 0, 5, 2, 12), 3, 1, 0, 10},
    };
    // The reference is not const because MoveView writes the new view into the bar, and the checks
    // below read it back from there.
    for (auto& c : cases) {
        EXPECT_EQ(MoveView(&c.bar, c.to), c.changed) << c.name;
        EXPECT_EQ(c.bar.view_from, c.view_from) << c.name;
        EXPECT_EQ(c.bar.view_to, c.view_to) << c.name;
    }
}

TEST(GalleryRules, BarCoordinateIsSignedAlongTheBar) {
    Element v = Bar(EL_VSCROLL, 0, 200, 0, 40, 0, 12), h = Bar(EL_HSCROLL, 0, 200, 0, 40, 0, 12);
    struct {
        int16_t x, y;
    } points[] = {{10, 20}, {-5, 300}, {400, -7}, {-32768, 32767}};
    for (const auto& p : points) {
        // MAKELPARAM keeps only 16 bits of each coordinate, so -5 is stored as 65531 and comes
        // back negative only if the word is read as signed. A negative x must not disturb the y in
        // the upper word either.
        LPARAM lparam = MAKELPARAM(p.x, p.y);
        EXPECT_EQ(BarCoordinate(&v, lparam), p.y) << p.x << "," << p.y;
        EXPECT_EQ(BarCoordinate(&h, lparam), p.x) << p.x << "," << p.y;
    }
    Element shifted_v = Bar(EL_VSCROLL, 66, 200, 0, 40, 0, 12), shifted_h = Bar(EL_HSCROLL, 77, 200, 0, 40, 0, 12);
    EXPECT_EQ(BarOrigin(&shifted_v), 66);
    EXPECT_EQ(BarOrigin(&shifted_h), 77);
}

// The thumb's travel stands for the whole range, not just for the starts that fit: 100 pixels over
// 0 to 50 give half a line per pixel, so a lead of 1 makes 0.5 and rounds up to 1. At the bottom
// the result is 50, although a view of 10 lines can start no later than 40; MoveView brings that
// back. With no travel or an empty range there is nothing to scale by, and the current start is
// returned.
TEST(GalleryRules, DraggedViewStartAtTheEndsAndOutside) {
    // Thumb grabbed 5 pixels into it; the pointer puts its leading edge at offset lead.
    constexpr int32_t kGrab = 5;
    struct {
        const char* name;
        Element bar;
        int32_t lead, start;
    } cases[] = {
        {"at the top", Bar(EL_VSCROLL, 10, TRAVEL_100, 0, 50, 20, 30), 0, 0},
        {"at the bottom: the range's end", Bar(EL_VSCROLL, 10, TRAVEL_100, 0, 50, 20, 30), 100, 50},
        {"half way", Bar(EL_VSCROLL, 10, TRAVEL_100, 0, 50, 20, 30), 50, 25},
        {"half a line rounds up", Bar(EL_VSCROLL, 10, TRAVEL_100, 0, 50, 20, 30), 1, 1},
        {"above the bar", Bar(EL_VSCROLL, 10, TRAVEL_100, 0, 50, 20, 30), -300, 0},
        {"below the bar", Bar(EL_VSCROLL, 10, TRAVEL_100, 0, 50, 20, 30), 900, 50},
        {"negative range", Bar(EL_HSCROLL, 10, TRAVEL_100, -20, 20, 0, 5), 50, 0},
        {"range given high end first", Bar(EL_HSCROLL, 10, TRAVEL_100, 50, 0, 20, 30), 100, 50},
        {"no travel: stays", Bar(EL_VSCROLL, 10, TRAVEL_100 - 100, 0, 50, 20, 30), 40, 20},
        {"empty range: stays", Bar(EL_VSCROLL, 10, TRAVEL_100, 7, 7, 7, 7), 40, 7},
    };
    for (const auto& c : cases) {
        // lead counts from the end of the first arrow, so the arrow's thickness is added here.
        // With the bar at 10 and a lead of 50, the pointer is at 10 + thickness + 50 + 5.
        int32_t pointer = BarOrigin(&c.bar) + SCROLL_BAR_THICKNESS + c.lead + kGrab;
        EXPECT_EQ(DraggedViewStart(&c.bar, pointer, kGrab), c.start) << c.name;
    }
}

// Holding the thumb without moving must leave the view where it is, and wherever
// the pointer drags it, the toolkit must paint the thumb under the pointer again:
// the gallery's drag and the toolkit's thumb map range and pixels alike.
TEST(GalleryRules, DraggedThumbStaysUnderThePointer) {
    const Element bars[] = {
        Bar(EL_VSCROLL, 4, 200, 0, VIEW_LINE_COUNT, 0, VIEW_ROWS),           // the gallery's text view
        Bar(EL_HSCROLL, 236, 206, 0, VIEW_LINE_LENGTH, 0, VIEW_COLUMNS),
        Bar(EL_VSCROLL, 10, TRAVEL_100, 0, 1000, 0, 250),                     // more lines than pixels
        Bar(EL_VSCROLL, 10, TRAVEL_100, 0, 64, 0, 25),                        // fewer, but over half
        Bar(EL_HSCROLL, 10, TRAVEL_100, -500, 500, -500, -400),
    };
    for (const Element& shape : bars) {
        ScrollSpan span = OrderedSpan(&shape);
        int32_t length = (int32_t)(span.end - span.start);
        // Tries each start at which the view still fits: a range of 0 to 64 with a view of 25
        // gives the starts 0 to 39.
        for (int32_t start = (int32_t)span.lo; start <= span.hi - length; ++start) {
            Element bar = shape;
            bar.view_from = start;
            bar.view_to = start + length;
            ThumbGeometry thumb = ComputeThumb(&bar);
            // Stops the test at once when no thumb is shown, since the lead used below would then
            // mean nothing.
            ASSERT_EQ(thumb.shown, 1) << "bar " << (&shape - bars) << ", start " << start;
            // The place where the thumb was grabbed must cancel out, so its very edge and a point
            // 7 pixels in have to give the same result.
            for (int32_t grab : {0, 7}) {
                // thumb.lead already counts from the bar's own origin, so no arrow thickness is
                // added, unlike in the test above.
                int32_t pointer = BarOrigin(&bar) + thumb.lead + grab;
                int32_t dragged = DraggedViewStart(&bar, pointer, grab);
                // The move is made on a copy, so the second grab starts from the same view as the
                // first.
                Element moved = bar;
                MoveView(&moved, dragged);
                // Compares painted positions rather than view starts. With 1000 lines on about 100
                // pixels some ten starts share a pixel, so the dragged start may differ from the
                // original while the thumb stays where it was.
                EXPECT_EQ(ComputeThumb(&moved).lead, thumb.lead)
                    << "bar " << (&shape - bars) << ", start " << start << ", grab " << grab;
                if (span.hi - span.lo <= 100) {  // a pixel per position or more: exactly the view
                    EXPECT_EQ(dragged, start) << "bar " << (&shape - bars) << ", start " << start;
                }
            }
        }
    }
}

}  // namespace
