// The gallery's two element lists as static data, and the text the text view shows.
// Each list is built by index, so a record cannot drift away from its name.
#include <stdio.h>

#include "programs/gallery/gallery.h"

namespace {

struct Box {
    int32_t x, y, width, height;
};

constexpr Element Make(int32_t type, int32_t enabled, int32_t state, Box box, const char* text) {
    Element e{};
    e.type = type;
    e.enabled = enabled;
    e.state = state;
    e.x = box.x;
    e.y = box.y;
    e.width = box.width;
    e.height = box.height;
    for (int i = 0; text[i] != 0 && i < ELEMENT_TEXT_CAPACITY - 1; ++i) e.text[i] = text[i];
    return e;
}

constexpr Element Bar(int32_t type, int32_t enabled, Box box, int32_t range_to, int32_t view_to) {
    Element e = Make(type, enabled, 0, box, "");
    e.range_to = range_to;
    e.view_to = view_to;
    return e;
}

// Left-aligned label (state 1).
constexpr Element Label(int32_t enabled, Box box, const char* text) {
    return Make(EL_LABEL, enabled, 1, box, text);
}

// The text view's well holds VIEW_ROWS x VIEW_COLUMNS cells of 8 x 16 pixels.
constexpr Box kTextView = {236, 4, 206, 200};
static_assert((kTextView.height - 4) / 16 == VIEW_ROWS, "rows fill the well");
static_assert((kTextView.width - 6) / 8 == VIEW_COLUMNS, "columns fill the well");

struct GalleryList {
    Element e[G_COUNT];
};

// Frame record: disabled, so hit testing reaches the elements; placement mode 4 (centred).
constexpr GalleryList BuildGallery() {
    GalleryList l{};
    l.e[G_FRAME] = Make(EL_FRAME, 0, 4, {0, 0, 480, 360}, "Ruloma gallery");
    l.e[G_CLICK] = Make(EL_PUSHBUTTON, 1, 0, {12, 12, 100, 24}, "Click me");
    l.e[G_RESET] = Make(EL_PUSHBUTTON, 1, 0, {120, 12, 100, 24}, "Reset");
    l.e[G_TOGGLE] = Make(EL_TOGGLEBUTTON, 1, 0, {12, 40, 100, 24}, "Toggle");
    l.e[G_TOGGLE_OFF] = Make(EL_TOGGLEBUTTON, 0, 1, {120, 40, 100, 24}, "Latched");
    l.e[G_CLICKS_LABEL] = Label(1, {12, 70, 100, 20}, "Clicks: 0");
    l.e[G_PUSH_OFF] = Make(EL_PUSHBUTTON, 0, 0, {120, 68, 100, 24}, "Disabled");
    l.e[G_CHECK_BOLD] = Make(EL_CHECKBOX, 1, 0, {12, 112, 100, 20}, "Bold");
    l.e[G_CHECK_ITALIC] = Make(EL_CHECKBOX, 1, 1, {12, 132, 100, 20}, "Italic");
    l.e[G_CHECK_OFF] = Make(EL_CHECKBOX, 0, 1, {12, 152, 100, 20}, "Disabled");
    l.e[G_RADIO_HIGHLIGHT] = Make(EL_RADIO, 1, 1, {120, 112, 100, 20}, "Highlight");
    l.e[G_RADIO_SHADOW] = Make(EL_RADIO, 1, 0, {120, 132, 100, 20}, "Shadow");
    l.e[G_RADIO_DARK] = Make(EL_RADIO, 1, 0, {120, 152, 100, 20}, "Dark");
    l.e[G_RADIO_OFF] = Make(EL_RADIO, 0, 1, {120, 172, 100, 20}, "Disabled");
    l.e[G_ARROW_LEFT] = Make(EL_ARROW_LEFT, 1, 0, {12, 214, 19, 19}, "");
    l.e[G_VALUE_LABEL] = Make(EL_LABEL, 1, 0, {34, 214, 56, 19}, "0");
    l.e[G_ARROW_RIGHT] = Make(EL_ARROW_RIGHT, 1, 0, {93, 214, 19, 19}, "");
    l.e[G_ARROW_UP] = Make(EL_ARROW_UP, 1, 0, {120, 214, 19, 19}, "");
    l.e[G_ARROW_DOWN] = Make(EL_ARROW_DOWN, 1, 0, {142, 214, 19, 19}, "");
    l.e[G_ARROW_UP_OFF] = Make(EL_ARROW_UP, 0, 0, {180, 214, 19, 19}, "");
    l.e[G_ARROW_DOWN_OFF] = Make(EL_ARROW_DOWN, 0, 0, {202, 214, 19, 19}, "");
    l.e[G_SWATCH] = Make(EL_RAISED_PANEL, 1, 0, {12, 262, 100, 40}, "Swatch");
    l.e[G_OPEN_NESTED] = Make(EL_PUSHBUTTON, 1, 0, {120, 262, 100, 24}, "Nested...");
    l.e[G_TEXT_VIEW] = Make(EL_SUNKEN_PANEL, 1, 0, kTextView, "Text view");
    l.e[G_VSCROLL] = Bar(EL_VSCROLL, 1, {442, 4, 19, 200}, VIEW_LINE_COUNT, VIEW_ROWS);
    l.e[G_HSCROLL] = Bar(EL_HSCROLL, 1, {236, 204, 206, 19}, VIEW_LINE_LENGTH, VIEW_COLUMNS);
    l.e[G_VSCROLL_OFF] = Bar(EL_VSCROLL, 0, {442, 232, 19, 80}, 10, 5);
    l.e[G_HSCROLL_OFF] = Bar(EL_HSCROLL, 0, {236, 232, 200, 19}, 10, 5);
    l.e[G_LABEL_OFF] = Label(0, {120, 290, 100, 16}, "Grey label");
    l.e[G_CUSTOM] = Make(EL_CUSTOM, 1, 0, {12, 238, 208, 12}, "Ruler");
    l.e[G_HINT] = Label(1, {236, 262, 200, 20}, "Tab: focus, Space: click");
    l.e[G_TEXT_VIEW].paint_hook = PaintTextView;
    l.e[G_SWATCH].paint_hook = PaintSwatch;
    l.e[G_CUSTOM].paint_hook = PaintRuler;
    // Boxes and separators come after what they surround and stay disabled, so
    // the hit test never stops at them.
    l.e[G_BUTTON_BOX] = Make(EL_RIDGE_BOX, 0, 0, {4, 4, 224, 96}, "");
    l.e[G_SWITCH_BOX] = Make(EL_GROOVE_BOX, 0, 0, {4, 104, 224, 96}, "");
    l.e[G_SEPARATOR_TOP] = Make(EL_SEPARATOR, 0, 0, {4, 206, 224, 2}, "");
    l.e[G_SEPARATOR_BOTTOM] = Make(EL_SEPARATOR, 0, 0, {4, 254, 224, 2}, "");
    l.e[G_END] = Make(EL_END, 0, 0, {0, 0, 0, 0}, "");
    return l;
}

struct NestedList {
    Element e[N_RECORDS];
};

// Placement mode 0: relative to the gallery window, its owner.
constexpr NestedList BuildNested() {
    NestedList l{};
    l.e[N_FRAME] = Make(EL_FRAME, 0, 0, {60, 60, 300, 130}, "Nested frame");
    l.e[N_MESSAGE] = Label(1, {8, 8, 276, 20}, "The gallery waits for this frame.");
    l.e[N_COUNT_LABEL] = Label(1, {8, 34, 276, 20}, "Clicks here: 0");
    l.e[N_COUNT] = Make(EL_PUSHBUTTON, 1, 0, {8, 62, 100, 24}, "Click");
    l.e[N_CLOSE] = Make(EL_PUSHBUTTON, 1, 0, {150, 62, 100, 24}, "Close");
    l.e[N_END] = Make(EL_END, 0, 0, {0, 0, 0, 0}, "");
    return l;
}

// Phrases the text view's lines cycle through; long enough to need the horizontal bar.
constexpr const char* kPhrases[] = {
    "The quick brown fox jumps over the lazy dog, twice a day.",
    "Element lists are static data that the application owns.",
    "Hold an arrow: one press now, the next after 600 ms, then 50.",
    "Drag the thumb, or hold the track to page to the pointer.",
    "Tab moves the focus mark; Space clicks the focused element.",
};
constexpr int PHRASE_COUNT = sizeof(kPhrases) / sizeof(kPhrases[0]);
static_assert(PHRASE_COUNT == 5, "five phrases");

constexpr int LongestPhrase() {
    int longest = 0;
    for (const char* p : kPhrases) {
        int n = 0;
        while (p[n] != 0) ++n;
        if (n > longest) longest = n;
    }
    return longest;
}
// "NN " and the phrase fill at most one line of the text view.
static_assert(3 + LongestPhrase() <= VIEW_LINE_LENGTH, "phrases fit a view line");

}  // namespace

// Every index names a record and only the last one closes the list.
template <int N>
constexpr bool EveryIndexFilled(const Element (&e)[N]) {
    for (int i = 0; i < N - 1; ++i)
        if (e[i].type == EL_END) return false;
    return e[N - 1].type == EL_END && e[0].type == EL_FRAME;
}
static_assert(EveryIndexFilled(BuildGallery().e), "gallery list complete");
static_assert(EveryIndexFilled(BuildNested().e), "nested list complete");

// The lists are built at compile time into writable storage: the toolkit writes
// state and aux fields while the windows run.
static GalleryList g_gallery_list = BuildGallery();
static NestedList g_nested_list = BuildNested();
Element (&g_gallery)[G_COUNT] = g_gallery_list.e;
Element (&g_nested)[N_RECORDS] = g_nested_list.e;

int FormatViewLine(int32_t line, char* out) {
    int n = snprintf(out, VIEW_LINE_CAPACITY, "%02d %s", (int)line + 1,
                     kPhrases[line % PHRASE_COUNT]);
    if (n < 0) n = 0;
    return n < VIEW_LINE_CAPACITY ? n : VIEW_LINE_CAPACITY - 1;
}
