// The gallery program: its entry, the gallery window's procedure, the nested
// frame's procedure and the paint hooks. Every action is traced, so a trace
// viewer shows what the gallery did.
//   [entry] [paint hooks] [gallery actions] [gallery messages] [nested frame]
#include <stdio.h>

#include "ruloma/toolkit.h"
#include "programs/gallery/gallery.h"

namespace {

// The window procedures, the actions and the paint hooks work together through these variables and
// the two element lists. Input handlers change a variable or an element's state and then
// invalidate what shows it, and the hooks read the new values at the next paint. So a new action
// must invalidate every element that depends on what it changes.
HINSTANCE g_instance;
HWND g_main_window;
// RunFrame gets the address of this handle and nothing here assigns it. GalleryWndProc refuses
// WM_CLOSE while it is non-zero.
HWND g_nested_window;
ClickTracker g_click = {HIT_NONE};
ClickTracker g_nested_click = {HIT_NONE};
int32_t g_clicks;
int32_t g_nested_clicks;
int32_t g_value;
int32_t g_focus;
// Zero can stand for none because index 0 is G_FRAME, never a scroll bar.
int32_t g_drag_bar;   // scroll bar whose thumb the user holds, 0 for none
int32_t g_drag_grab;  // pointer's offset into that thumb at the press

// Swatch colour of each radio button, in the order of the group.
constexpr int32_t kSwatchColours[] = {COLOR_HIGHLIGHT, COLOR_BTNSHADOW, COLOR_3DDKSHADOW};
// Counts on the three radio buttons having adjacent indices in the order of the colours.
// G_RADIO_OFF comes after G_RADIO_DARK and stays outside the group.
constexpr int32_t RADIO_GROUP_SIZE = G_RADIO_DARK - G_RADIO_HIGHLIGHT + 1;
static_assert(sizeof(kSwatchColours) / sizeof(kSwatchColours[0]) == RADIO_GROUP_SIZE,
              "one colour per radio button");

// Positions the ruler's marker cycles through.
constexpr int32_t RULER_STOPS = 26;

// Declared early because RunNested hands it to RunFrame ahead of its definition.
LRESULT CALLBACK NestedWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// Where a window's client area lies on the screen, for whoever drives it from outside.
void TraceOrigin(const char* what, HWND window) {
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    DebugPrint("gallery: %s %ld %ld\n", what, (long)origin.x, (long)origin.y);
}

// Both open callbacks read the window handle from its global, so RunFrame has to store the handle
// before it calls them.
void OnGalleryOpen() { TraceOrigin("origin", g_main_window); }
void OnNestedOpen() { TraceOrigin("nested origin", g_nested_window); }

}  // namespace

// ---- paint hooks -----------------------------------------------------------------------

void PaintTextView(HDC dc, Element* element) {
    // The scroll bars hold the only copy of the scroll position, in lines and in characters.
    // ScrollTo therefore has to invalidate the text view along with the bar.
    int32_t top = g_gallery[G_VSCROLL].view_from;
    int32_t left = g_gallery[G_HSCROLL].view_from;
    int32_t cell = CharCellHeight();
    // The well lies two pixels inside the panel on each side, and clipping to it keeps long lines
    // off the panel's edge.
    RECT well = {element->x + 2, element->y + 2, element->x + element->width - 2,
                 element->y + element->height - 2};
    SetElementTextColour(element);
    char line[VIEW_LINE_CAPACITY];
    for (int32_t row = 0; row < VIEW_ROWS && top + row < VIEW_LINE_COUNT; ++row) {
        int length = FormatViewLine(top + row, line);
        // A line scrolled wholly out to the left has nothing to draw. Without this test length -
        // left could go negative and turn into a huge count in the cast to UINT.
        if (left >= length) continue;
        ExtTextOutA(dc, element->x + 4, element->y + 2 + row * cell, ETO_CLIPPED, &well,
                    line + left, (UINT)(length - left), nullptr);
    }
}

void PaintSwatch(HDC, Element* element) {
    int32_t colour = kSwatchColours[0];
    // Takes the colour from the radio states at each paint, so no separate selection is stored.
    // With no button on, the first colour stays.
    for (int32_t i = 0; i < RADIO_GROUP_SIZE; ++i)
        if (g_gallery[G_RADIO_HIGHLIGHT + i].state != 0) colour = kSwatchColours[i];
    int32_t r = element->x + element->width - 1, b = element->y + element->height - 1;
    // For the 100 x 40 swatch at 12, 262 the outline runs from 17, 267 to 106, 296, and the fill
    // starts one pixel further in.
    DrawOutline(element->x + 5, element->y + 5, r - 5, b - 5, COLOR_BTNSHADOW);
    FillSysColor(element->x + 6, element->y + 6, r - 6, b - 6, colour);
}

// A scale with a marker at the arrows' value; a custom element paints its own background.
void PaintRuler(HDC, Element* element) {
    int32_t x = element->x, r = x + element->width - 1, b = element->y + element->height - 1;
    FillSysColor(x, element->y, r, b, COLOR_BTNFACE);
    DrawHLine(x, r, b, COLOR_BTNSHADOW);
    // The ruler starts at x = 12 and is 208 wide, so r is 219 and the ticks fall at 16, 24 and so
    // on up to 216. That makes 26 ticks, one for each of the RULER_STOPS.
    for (int32_t tick = x + 4; tick <= r; tick += 8) DrawVLine(b - 3, b, tick, COLOR_BTNSHADOW);
    // The second remainder keeps negative values in range, since % in C++ takes the sign of the
    // dividend. A value of -1 gives (-1 + 26) % 26 = 25 and puts the marker on the last tick, at
    // 216.
    int32_t marker = x + 4 + ((g_value % RULER_STOPS + RULER_STOPS) % RULER_STOPS) * 8;
    FillSysColor(marker - 1, element->y, marker + 1, b - 1, COLOR_HIGHLIGHT);
}

// ---- gallery actions ------------------------------------------------------------------------

namespace {

// The format must take exactly one int. Text that is too long is cut to the element's capacity.
void SetText(HWND window, Element* element, const char* format, int32_t value) {
    snprintf(element->text, ELEMENT_TEXT_CAPACITY, format, (int)value);
    InvalidateElement(window, element);
}

void SetClicks(HWND window, int32_t clicks) {
    g_clicks = clicks;
    SetText(window, &g_gallery[G_CLICKS_LABEL], "Clicks: %d", clicks);
    DebugPrint("gallery: clicks %d\n", (int)clicks);
}

// What each arrow does to the value.
struct ArrowStep {
    int32_t index;
    int32_t delta;
    const char* name;
};
constexpr ArrowStep kArrowSteps[] = {
    {G_ARROW_LEFT, -1, "left"},
    {G_ARROW_RIGHT, 1, "right"},
    {G_ARROW_UP, 1, "up"},
    {G_ARROW_DOWN, -1, "down"},
};

// Every press steps once: the user's own and each one the auto-repeat makes.
void StepValue(HWND window, int32_t arrow) {
    // An index that is not in the table changes nothing. The value itself has no limits here; only
    // the ruler wraps it.
    for (const ArrowStep& step : kArrowSteps) {
        if (step.index != arrow) continue;
        g_value += step.delta;
        SetText(window, &g_gallery[G_VALUE_LABEL], "%d", g_value);
        InvalidateElement(window, &g_gallery[G_CUSTOM]);
        DebugPrint("gallery: arrow %s %d\n", step.name, (int)g_value);
    }
}

void FlipCheck(HWND window, int32_t index) {
    Element* box = &g_gallery[index];
    box->state = box->state ? 0 : 1;
    InvalidateElement(window, box);
    DebugPrint("gallery: check %s %d\n", box->text, (int)box->state);
}

// Nothing in the toolkit groups radio buttons: the application switches the others off.
void SelectRadio(HWND window, int32_t index) {
    // Buttons already in the right state are skipped, so a change of choice redraws just the two
    // involved and the swatch.
    for (int32_t i = G_RADIO_HIGHLIGHT; i <= G_RADIO_DARK; ++i) {
        int32_t on = i == index ? 1 : 0;
        if (g_gallery[i].state == on) continue;
        g_gallery[i].state = on;
        InvalidateElement(window, &g_gallery[i]);
    }
    InvalidateElement(window, &g_gallery[G_SWATCH]);
    DebugPrint("gallery: radio %s\n", g_gallery[index].text);
}

void ScrollTo(HWND window, int32_t index, int32_t start) {
    Element* bar = &g_gallery[index];
    // MoveView clamps start, so callers may pass one beyond either end. With 40 lines and 12 rows
    // the last vertical start is 28, and a further step down from there returns here without a
    // repaint.
    if (!MoveView(bar, start)) return;
    InvalidateElement(window, bar);
    InvalidateElement(window, &g_gallery[G_TEXT_VIEW]);
    DebugPrint("gallery: %s %d\n", index == G_VSCROLL ? "vscroll" : "hscroll", (int)bar->view_from);
}

// By the time the press arrives the toolkit has set the bar's state to the part under the pointer.
void ScrollPress(HWND window, int32_t index, WPARAM wparam, LPARAM lparam) {
    Element* bar = &g_gallery[index];
    if (bar->state == SCROLL_PART_THUMB) {
        // Only the user's own press takes hold of the thumb. A repeated press would measure the
        // grab offset anew in the middle of a drag.
        if (!(wparam & MK_LBUTTON)) return;
        g_drag_bar = index;
        // aux2 is the thumb's offset from the bar's origin. With the origin at 4, aux2 at 30 and
        // the pointer at 40, the grab is 6, and ScrollDrag keeps the pointer those 6 pixels into
        // the thumb.
        g_drag_grab = BarCoordinate(bar, lparam) - BarOrigin(bar) - bar->aux2;
        return;
    }
    // There is no MK_LBUTTON test here, so repeated presses go on scrolling while an arrow or the
    // track is held.
    if (bar->state >= SCROLL_PART_FIRST_ARROW && bar->state <= SCROLL_PART_SECOND_ARROW)
        ScrollTo(window, index, SteppedViewStart(bar, bar->state));
}

void ScrollDrag(HWND window, LPARAM lparam) {
    if (g_drag_bar == 0) return;
    Element* bar = &g_gallery[g_drag_bar];
    // The toolkit lets go of the thumb when the pointer leaves the bar.
    if (bar->state != SCROLL_PART_THUMB) {
        g_drag_bar = 0;
        return;
    }
    ScrollTo(window, g_drag_bar, DraggedViewStart(bar, BarCoordinate(bar, lparam), g_drag_grab));
}

void RunNested(HWND window) {
    // The nested list is static and keeps its text between runs, so the counter and its label are
    // both reset before the frame opens.
    g_nested_clicks = 0;
    snprintf(g_nested[N_COUNT_LABEL].text, ELEMENT_TEXT_CAPACITY, "Clicks here: 0");
    DebugPrint("gallery: nested open\n");
    // Returns only when the nested frame has ended, so the click that opened it is still being
    // handled in OnClick until then. Passing window makes the gallery the owner, from which the
    // nested frame's position is measured.
    int32_t result = RunFrame("Ruloma_GalleryNested", &g_nested_window, g_instance, g_nested,
                              NestedWndProc, OnNestedOpen, nullptr, window, 0, COLOR_BTNFACE,
                              "ICON_MAIN", nullptr);
    DebugPrint("gallery: nested closed %d\n", (int)result);
}

// Reached from a mouse click and from Space. The toggle button is absent because the toolkit flips
// it on release and ActivateFocus flips it for the keyboard.
void OnClick(HWND window, int32_t index) {
    switch (index) {
    case G_CLICK: SetClicks(window, g_clicks + 1); break;
    case G_RESET: SetClicks(window, 0); break;
    case G_CHECK_BOLD:
    case G_CHECK_ITALIC: FlipCheck(window, index); break;
    case G_RADIO_HIGHLIGHT:
    case G_RADIO_SHADOW:
    case G_RADIO_DARK: SelectRadio(window, index); break;
    case G_OPEN_NESTED: RunNested(window); break;
    default: break;
    }
}

// ---- gallery messages --------------------------------------------------------------------------

void OnButtonDown(HWND window, WPARAM wparam, LPARAM lparam, int32_t hit) {
    // The press is recorded for every hit, but arrows and scroll bars act at once, on the press,
    // while the buttons wait for the release in OnButtonUp.
    ClickPress(&g_click, wparam, hit);
    switch (hit) {
    case G_ARROW_LEFT:
    case G_ARROW_RIGHT:
    case G_ARROW_UP:
    case G_ARROW_DOWN: StepValue(window, hit); break;
    case G_VSCROLL:
    case G_HSCROLL: ScrollPress(window, hit, wparam, lparam); break;
    default: break;
    }
}

void OnButtonUp(HWND window, int32_t hit) {
    g_drag_bar = 0;
    // The toolkit flips a toggle on every release over it, wherever the press began.
    if (hit == G_TOGGLE) DebugPrint("gallery: toggle %d\n", (int)g_gallery[G_TOGGLE].state);
    // The tracker is settled before OnClick runs, because OnClick may stay inside the nested frame
    // for a long time.
    int32_t clicked = ClickRelease(&g_click, hit);
    if (clicked != HIT_NONE) OnClick(window, clicked);
}

void OnMouseMove(HWND window, WPARAM wparam, LPARAM lparam) {
    // A move without the button means that its release went unseen, for instance outside the
    // window, so both the pending click and the drag end here.
    if (!(wparam & MK_LBUTTON)) {
        ClickForget(&g_click);
        g_drag_bar = 0;
        return;
    }
    ScrollDrag(window, lparam);
}

void MoveFocus(HWND window, int backwards) {
    // From the initial 0 the first Tab lands on G_CLICK, the first focusable element in the list.
    g_focus = NextFocusElement(g_gallery, g_focus, backwards);
    SetFocusElement(window, g_gallery, g_focus);
    DebugPrint("gallery: focus %s\n", g_focus ? g_gallery[g_focus].text : "none");
}

// Space does to the focus element what a click does.
void ActivateFocus(HWND window) {
    if (g_focus == 0) return;
    Element* e = &g_gallery[g_focus];
    if (e->type == EL_TOGGLEBUTTON) {
        // No mouse release reaches the toolkit for a key, so the toggle is flipped here, and
        // redrawn only if it changed.
        if (FlipToggle(e, 1) != CHANGE_NONE) InvalidateElement(window, e);
        DebugPrint("gallery: toggle %d\n", (int)e->state);
        return;
    }
    OnClick(window, g_focus);
}

// The pre-handler has already released whatever the key interrupted.
int OnKeyDown(HWND window, WPARAM key) {
    // Dropping the pending press keeps a later button release from counting as a click once a key
    // has come between.
    ClickForget(&g_click);
    g_drag_bar = 0;
    switch (key) {
    case VK_TAB: MoveFocus(window, GetKeyState(VK_SHIFT) < 0); return 1;
    case VK_SPACE: ActivateFocus(window); return 1;
    default: return 0;
    }
}

LRESULT CALLBACK GalleryWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    int32_t hit;
    // The pre-handler gets pointers and may rewrite the message and its parameters, so the switch
    // must look at them after this call. It also sets hit, which the button cases pass on.
    LRESULT result = FramePreHandler(window, &message, &wparam, &lparam, g_gallery, &hit);
    if (result != 0) return result;
    switch (message) {
    case WM_PAINT: PaintFrameWindow(window, g_gallery); return 0;
    case WM_PRINTCLIENT: PaintWindowElements(window, (HDC)wparam, g_gallery); return 0;
    case WM_LBUTTONDOWN: OnButtonDown(window, wparam, lparam, hit); return 0;
    case WM_LBUTTONUP: OnButtonUp(window, hit); return 0;
    case WM_MOUSEMOVE: OnMouseMove(window, wparam, lparam); return 0;
    case WM_KEYDOWN:
        if (OnKeyDown(window, wparam)) return 0;
        break;
    case WM_CLOSE:
        // Modal: the gallery stays while its nested frame runs.
        if (g_nested_window != 0) return 0;
        break;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: break;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

// ---- nested frame ---------------------------------------------------------------------------------

void OnNestedButtonUp(HWND window, int32_t hit) {
    switch (ClickRelease(&g_nested_click, hit)) {
    case N_COUNT:
        ++g_nested_clicks;
        SetText(window, &g_nested[N_COUNT_LABEL], "Clicks here: %d", g_nested_clicks);
        DebugPrint("gallery: nested clicks %d\n", (int)g_nested_clicks);
        break;
    // DestroyWindow sends WM_DESTROY to NestedWndProc before it returns, and the quit message
    // posted there lets RunNested continue.
    case N_CLOSE: DestroyWindow(window); break;
    default: break;
    }
}

LRESULT CALLBACK NestedWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    int32_t hit;
    LRESULT result = FramePreHandler(window, &message, &wparam, &lparam, g_nested, &hit);
    if (result != 0) return result;
    switch (message) {
    case WM_PAINT: PaintFrameWindow(window, g_nested); return 0;
    case WM_PRINTCLIENT: PaintWindowElements(window, (HDC)wparam, g_nested); return 0;
    case WM_LBUTTONDOWN: ClickPress(&g_nested_click, wparam, hit); return 0;
    case WM_LBUTTONUP: OnNestedButtonUp(window, hit); return 0;
    case WM_MOUSEMOVE:
        if (!(wparam & MK_LBUTTON)) ClickForget(&g_nested_click);
        return 0;
    case WM_KEYDOWN:
        ClickForget(&g_nested_click);
        // Any key drops the pending press, but only Escape closes the frame; the others go on to
        // DefWindowProcA.
        if (wparam != VK_ESCAPE) break;
        DestroyWindow(window);
        return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: break;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

}  // namespace

// ---- entry ------------------------------------------------------------------------------------------

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    // Stored before the frame runs because RunNested needs it to open the second window.
    g_instance = instance;
    ToolkitStartup();
    DebugPrint("gallery: start\n");
    int32_t result = RunFrame("Ruloma_Gallery", &g_main_window, instance, g_gallery,
                              GalleryWndProc, OnGalleryOpen, nullptr, 0, 0, COLOR_BTNFACE,
                              "ICON_MAIN", nullptr);
    DebugPrint("gallery: end %d\n", (int)result);
    ToolkitShutdown();
    // A negative result from RunFrame becomes exit code 1, anything else 0.
    return result < 0 ? 1 : 0;
}
