// The converter and the gallery, each in its own RunFrame loop, driven from a
// thread timer through a sequence of keys, clicks, focus moves and scrolls.
// After each input the window's pending erase is done, its update region taken
// and its screen read; the element list is then painted onto two copies of that
// screen clipped to the region, once passing over what the region does not meet
// and once painting every element. The two must be equal, and equal to the
// screen after the window's own WM_PAINT with the real update region.
#include "draw_testing.h"

#include "app/converter.h"
#include "programs/gallery/gallery.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int);  // the gallery's

namespace {

enum InputKind { KEY, PRESS, DRAG, RELEASE, PRESS_THUMB, FOCUS_AWAY_AND_BACK };

// One input. KEY: a the virtual key, b the character (0: none). Pointer inputs:
// the point at offsets b, c into element a (negative: from its right or bottom
// edge); PRESS_THUMB presses c rows or columns into a scroll bar's thumb.
struct Input {
    const char* name;
    InputKind kind;
    int32_t a, b, c;
};

struct Tally {
    int checks = 0;       // inputs checked
    int partial = 0;      // of which repainted less than the whole client area
    int skipped = 0;      // elements passed over, summed
};

struct ProgramRun {
    Element* list;
    const Input* inputs;
    int count;
    Tally tally;
};
ProgramRun* g_run;

LPARAM PointIn(const Element& e, int32_t dx, int32_t dy) {
    int32_t x = dx >= 0 ? e.x + dx : e.x + e.width + dx;
    int32_t y = dy >= 0 ? e.y + dy : e.y + e.height + dy;
    return MAKELPARAM(x, y);
}

LPARAM ThumbPoint(const Element& bar, int32_t into) {
    if (bar.type == EL_VSCROLL) return MAKELPARAM(bar.x + 9, bar.y + bar.aux2 + into);
    return MAKELPARAM(bar.x + bar.aux2 + into, bar.y + 9);
}

void Send(HWND w, const Input& in, Element* list) {
    const Element& e = list[in.kind == KEY || in.kind == FOCUS_AWAY_AND_BACK ? 0 : in.a];
    switch (in.kind) {
    case KEY:
        SendMessageA(w, WM_KEYDOWN, in.a, 1);
        if (in.b) SendMessageA(w, WM_CHAR, in.b, 1);
        SendMessageA(w, WM_KEYUP, in.a, 0xC0000001);
        break;
    case PRESS:
        SendMessageA(w, WM_MOUSEMOVE, 0, PointIn(e, in.b, in.c));
        SendMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, PointIn(e, in.b, in.c));
        break;
    case PRESS_THUMB:
        SendMessageA(w, WM_MOUSEMOVE, 0, ThumbPoint(e, in.c));
        SendMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, ThumbPoint(e, in.c));
        break;
    case DRAG: SendMessageA(w, WM_MOUSEMOVE, MK_LBUTTON, PointIn(e, in.b, in.c)); break;
    case RELEASE: SendMessageA(w, WM_LBUTTONUP, 0, PointIn(e, in.b, in.c)); break;
    case FOCUS_AWAY_AND_BACK:
        SetFocus(nullptr);
        SetFocus(w);
        break;
    }
}

void CopyCanvas(const DibCanvas& from, DibCanvas* to) {
    ASSERT_TRUE(CreateDibCanvas(to, from.width, from.height, 0));
    memcpy(to->bits, from.bits, (size_t)from.width * from.height * 4);
}

// The list painted onto a copy of the screen, clipped to the update region.
int32_t PaintOnto(HWND w, DibCanvas* canvas, HRGN region, int32_t skip) {
    SelectClipRgn(canvas->dc, region);
    g_paint_skip = skip;
    PaintWindowElements(w, canvas->dc, g_run->list);
    g_paint_skip = 1;
    GdiFlush();
    DeselectCacheObjects(canvas->dc);
    return g_paint_skipped;
}

// The caret blinks by inverting pixels; hidden, it cannot show in a read.
bool ReadScreen(HWND w, DibCanvas* canvas) {
    HideCaret(w);
    RECT client;
    GetClientRect(w, &client);
    return ReadWindowClient(w, 0, 0, client.right, client.bottom, canvas);
}

void CheckRepaint(HWND w, const char* name) {
    SCOPED_TRACE(name);
    RedrawWindow(w, nullptr, nullptr, RDW_ERASENOW);  // what BeginPaint would erase
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    int kind = GetUpdateRgn(w, region, FALSE);
    DibCanvas before, skipping, all, after;
    ASSERT_TRUE(ReadScreen(w, &before));
    CopyCanvas(before, &skipping);
    CopyCanvas(before, &all);
    int32_t skipped = PaintOnto(w, &skipping, region, 1);
    EXPECT_EQ(PaintOnto(w, &all, region, 0), 0);
    EXPECT_TRUE(SameCanvas(all, skipping)) << "passing over elements changed the picture";
    UpdateWindow(w);
    ASSERT_TRUE(ReadScreen(w, &after));
    EXPECT_TRUE(SameCanvas(skipping, after)) << "the window's own paint differs";
    RECT box;
    GetRgnBox(region, &box);
    g_run->tally.checks++;
    g_run->tally.partial += kind != NULLREGION && (box.right - box.left < before.width ||
                                                   box.bottom - box.top < before.height);
    g_run->tally.skipped += skipped;
    DeleteObject(region);
    for (DibCanvas* c : {&before, &skipping, &all, &after}) DestroyDibCanvas(c);
}

void CALLBACK RunInputs(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    HWND w = g_current_frame;
    CheckRepaint(w, "as opened");
    for (int i = 0; i < g_run->count; ++i) {
        Send(w, g_run->inputs[i], g_run->list);
        CheckRepaint(w, g_run->inputs[i].name);
    }
    PostMessageA(w, WM_CLOSE, 0, 0);
}

void ExpectExercised(const ProgramRun& run) {
    EXPECT_EQ(run.tally.checks, run.count + 1) << "every input was checked";
    EXPECT_GE(run.tally.partial, run.count / 2) << "most inputs repaint a part only";
    EXPECT_GT(run.tally.skipped, run.count) << "the partial repaints passed over elements";
}

const Input kConverterInputs[] = {
    {"digit 1", KEY, '1', '1', 0},
    {"digit 2", KEY, '2', '2', 0},
    {"point", KEY, VK_OEM_PERIOD, '.', 0},
    {"digit 5", KEY, '5', '5', 0},
    {"Left", KEY, VK_LEFT, 0, 0},
    {"Left again", KEY, VK_LEFT, 0, 0},
    {"Insert: overwrite", KEY, VK_INSERT, 0, 0},
    {"digit 9 over the point", KEY, '9', '9', 0},
    {"Home", KEY, VK_HOME, 0, 0},
    {"minus", KEY, VK_OEM_MINUS, '-', 0},
    {"Delete", KEY, VK_DELETE, 0, 0},
    {"Right", KEY, VK_RIGHT, 0, 0},
    {"Insert: insert", KEY, VK_INSERT, 0, 0},
    {"digit 8", KEY, '8', '8', 0},
    {"digit 7", KEY, '7', '7', 0},
    {"digit 6", KEY, '6', '6', 0},
    {"digit 4", KEY, '4', '4', 0},
    {"digit 3", KEY, '3', '3', 0},
    {"press in the entry", PRESS, CONVERTER_ENTRY, 40, 12},
    {"release in the entry", RELEASE, CONVERTER_ENTRY, 40, 12},
    {"click on a result", PRESS, CONVERTER_MM_RESULT, 10, 10},
    {"release on a result", RELEASE, CONVERTER_MM_RESULT, 10, 10},
    {"focus away and back", FOCUS_AWAY_AND_BACK, 0, 0, 0},
    {"BackSpace", KEY, VK_BACK, 8, 0},
    {"BackSpace again", KEY, VK_BACK, 8, 0},
    {"Home then Delete", KEY, VK_HOME, 0, 0},
    {"Delete", KEY, VK_DELETE, 0, 0},
};

TEST(PaintSkipPrograms, ConverterThroughKeysClicksAndFocus) {
    ProgramRun run{g_converter_elements, kConverterInputs,
                   (int)(sizeof kConverterInputs / sizeof kConverterInputs[0]), {}};
    g_run = &run;
    ToolkitStartup();
    ASSERT_NE(SetTimer(nullptr, 0, 50, RunInputs), 0u);
    RunFrame("RulomaSkipConverter", &g_main_window, GetModuleHandleA(nullptr),
             g_converter_elements, ConverterWndProc, MakeTopmost, ConverterClosed, nullptr, 0,
             COLOR_BTNFACE, "ICON_MAIN", nullptr);
    ToolkitShutdown();
    ExpectExercised(run);
}

const Input kGalleryInputs[] = {
    {"Tab to the first element", KEY, VK_TAB, 0, 0},
    {"Tab", KEY, VK_TAB, 0, 0},
    {"Tab to the third", KEY, VK_TAB, 0, 0},
    {"Space on the focus element", KEY, VK_SPACE, ' ', 0},
    {"Tab", KEY, VK_TAB, 0, 0},
    {"Space", KEY, VK_SPACE, ' ', 0},
    {"press Click", PRESS, G_CLICK, 10, 10},
    {"release Click", RELEASE, G_CLICK, 10, 10},
    {"press Reset", PRESS, G_RESET, 10, 10},
    {"release Reset", RELEASE, G_RESET, 10, 10},
    {"press the toggle", PRESS, G_TOGGLE, 10, 10},
    {"release the toggle", RELEASE, G_TOGGLE, 10, 10},
    {"press a check box", PRESS, G_CHECK_BOLD, 5, 5},
    {"release the check box", RELEASE, G_CHECK_BOLD, 5, 5},
    {"press a radio button", PRESS, G_RADIO_DARK, 5, 5},
    {"release the radio button", RELEASE, G_RADIO_DARK, 5, 5},
    {"press the right arrow", PRESS, G_ARROW_RIGHT, 9, 9},
    {"release the right arrow", RELEASE, G_ARROW_RIGHT, 9, 9},
    {"press the up arrow", PRESS, G_ARROW_UP, 9, 9},
    {"release the up arrow", RELEASE, G_ARROW_UP, 9, 9},
    {"press the down scroll arrow", PRESS, G_VSCROLL, 9, -10},
    {"release it", RELEASE, G_VSCROLL, 9, -10},
    {"press the track below the thumb", PRESS, G_VSCROLL, 9, -25},
    {"release the track", RELEASE, G_VSCROLL, 9, -25},
    {"press the vertical thumb", PRESS_THUMB, G_VSCROLL, 0, 5},
    {"drag it down", DRAG, G_VSCROLL, 9, 90},
    {"drag it up a little", DRAG, G_VSCROLL, 9, 60},
    {"release the thumb", RELEASE, G_VSCROLL, 9, 60},
    {"press the right scroll arrow", PRESS, G_HSCROLL, -10, 9},
    {"release it", RELEASE, G_HSCROLL, -10, 9},
    {"press the track after the thumb", PRESS, G_HSCROLL, -25, 9},
    {"release the track", RELEASE, G_HSCROLL, -25, 9},
    {"press the horizontal thumb", PRESS_THUMB, G_HSCROLL, 0, 5},
    {"drag it left", DRAG, G_HSCROLL, 20, 9},
    {"release it", RELEASE, G_HSCROLL, 20, 9},
    {"Tab", KEY, VK_TAB, 0, 0},
    {"Tab", KEY, VK_TAB, 0, 0},
    {"Tab", KEY, VK_TAB, 0, 0},
    {"Space", KEY, VK_SPACE, ' ', 0},
    {"Tab", KEY, VK_TAB, 0, 0},
    {"Tab", KEY, VK_TAB, 0, 0},
    {"Space", KEY, VK_SPACE, ' ', 0},
    {"Tab", KEY, VK_TAB, 0, 0},
    {"Tab", KEY, VK_TAB, 0, 0},
    {"Tab", KEY, VK_TAB, 0, 0},
    {"Tab", KEY, VK_TAB, 0, 0},
    {"press the left arrow", PRESS, G_ARROW_LEFT, 9, 9},
    {"move off it, held", DRAG, G_VALUE_LABEL, 5, 5},
    {"release off it", RELEASE, G_VALUE_LABEL, 5, 5},
};

TEST(PaintSkipPrograms, GalleryThroughClicksFocusMovesAndScrolls) {
    ProgramRun run{g_gallery, kGalleryInputs,
                   (int)(sizeof kGalleryInputs / sizeof kGalleryInputs[0]), {}};
    g_run = &run;
    ASSERT_NE(SetTimer(nullptr, 0, 50, RunInputs), 0u);
    EXPECT_EQ(WinMain(GetModuleHandleA(nullptr), nullptr, (LPSTR) "", SW_SHOW), 0);
    ExpectExercised(run);
}

}  // namespace
