// Looks at a running examples/hello (built against the installed toolkit) from
// another process, for tests/e2e/package_install.sh:
//   HelloProbe.Where   prints its client area on the screen ("client L T R B") and
//                      the screen point in the middle of "Count" ("count X Y")
//   HelloProbe.Shows   its client area becomes the example's own list drawn with the
//                      label saying RULOMA_EXPECT_LABEL, every pixel
// The example's source is linked in, so the picture is drawn from the very list the
// program shows, with only the label's text changed. Each waits 10 s at most.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "testbed.h"

extern Element g_list[];  // examples/hello/main.cpp

namespace {

#define HELLO_CLASS "HelloFrame"
// The example's records: the frame, "Count", the label, the end.
constexpr int HELLO_BUTTON = 1;
constexpr int HELLO_LABEL = 2;
constexpr int HELLO_RECORDS = 4;
// How long a probe waits for what it checks, in ms.
constexpr DWORD HELLO_WAIT_MS = 10000;
// Picture bytes of the label's area, for a failure's report.
constexpr int LABEL_PICTURE_BYTES = 8192;

bool HelloShown(void* window) {
    *(HWND*)window = FindWindowA(HELLO_CLASS, nullptr);
    return *(HWND*)window && IsWindowVisible(*(HWND*)window);
}

// The example's list drawn with the label saying text, on a client-sized canvas.
bool RenderHello(DibCanvas* canvas, int width, int height, const char* text) {
    static Element list[HELLO_RECORDS];
    memcpy(list, g_list, sizeof list);
    snprintf(list[HELLO_LABEL].text, sizeof list[HELLO_LABEL].text, "%s", text);
    if (!CreateDibCanvas(canvas, width, height, GetSysColor(COLOR_BTNFACE))) return false;
    PaintWindowElements(nullptr, canvas->dc, list);
    GdiFlush();
    return true;
}

RECT LabelArea() {
    const Element& label = g_list[HELLO_LABEL];
    return RECT{label.x, label.y, label.x + label.width, label.y + label.height};
}

void PrintLabelArea(const char* name, const DibCanvas& canvas) {
    static char picture[LABEL_PICTURE_BYTES];
    RECT area = LabelArea();
    RenderPicture(canvas, area.left, area.top, area.right - area.left, area.bottom - area.top,
                  SystemLegend(), picture, sizeof picture);
    printf("%s, the label's area:\n%s", name, picture);
}

struct ScreenCheck {
    HWND window;
    const DibCanvas* wanted;
    RECT client;
    int differences;
    bool report;  // prints the label's area as seen when it differs
};

bool ScreenShowsWanted(void* context) {
    ScreenCheck* check = (ScreenCheck*)context;
    DibCanvas seen;
    check->differences = -1;
    if (ReadWindowClient(check->window, 0, 0, check->client.right, check->client.bottom, &seen))
        check->differences = CountDifferences(*check->wanted, seen, check->client, RECT{});
    if (check->differences != 0 && check->report) PrintLabelArea("seen", seen);
    DestroyDibCanvas(&seen);
    return check->differences == 0;
}

}  // namespace

TEST(HelloProbe, Where) {
    HWND w = nullptr;
    ASSERT_TRUE(PumpUntil(HelloShown, &w, HELLO_WAIT_MS)) << "no " HELLO_CLASS " window shown";
    RECT client;
    GetClientRect(w, &client);
    POINT origin = {0, 0};
    ClientToScreen(w, &origin);
    const Element& count = g_list[HELLO_BUTTON];
    printf("client %ld %ld %ld %ld\n", origin.x, origin.y, origin.x + client.right,
           origin.y + client.bottom);
    printf("count %ld %ld\n", origin.x + count.x + count.width / 2,
           origin.y + count.y + count.height / 2);
}

TEST(HelloProbe, Shows) {
    const char* text = getenv("RULOMA_EXPECT_LABEL");
    ASSERT_TRUE(text && *text) << "RULOMA_EXPECT_LABEL names the label's text";
    ToolkitStartup();
    HWND w = nullptr;
    ASSERT_TRUE(PumpUntil(HelloShown, &w, HELLO_WAIT_MS)) << "no " HELLO_CLASS " window shown";
    ScreenCheck check = {w, nullptr, {}, -1, false};
    GetClientRect(w, &check.client);
    DibCanvas wanted, other;
    ASSERT_TRUE(RenderHello(&wanted, check.client.right, check.client.bottom, text));
    // The label's pixels tell its numbers apart: another text draws another picture.
    const char* another = strcmp(text, "8") ? "8" : "9";
    ASSERT_TRUE(RenderHello(&other, check.client.right, check.client.bottom, another));
    EXPECT_GT(CountDifferences(wanted, other, LabelArea(), RECT{}), 0)
        << "\"" << text << "\" and \"" << another << "\" draw the same label";
    check.wanted = &wanted;
    bool shown = PumpUntil(ScreenShowsWanted, &check, HELLO_WAIT_MS);
    if (!shown) {
        PrintLabelArea("wanted", wanted);
        check.report = true;
        ScreenShowsWanted(&check);
    }
    EXPECT_TRUE(shown) << check.differences << " pixels of the client differ from the list "
                       << "drawn with the label saying \"" << text << "\"";
    DestroyDibCanvas(&wanted);
    DestroyDibCanvas(&other);
}
