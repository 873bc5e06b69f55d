// The test bed's own test: a DIB section canvas reads back exactly what GDI drew.
#include "testbed.h"
#include "toolkit/runtime/runtime.h"

TEST(TestBed, DibCanvasReadsWhatGdiDrew) {
    DibCanvas c;
    ASSERT_TRUE(CreateDibCanvas(&c, 4, 3, RGB(255, 255, 255)));
    SetPixel(c.dc, 1, 2, RGB(10, 20, 30));
    GdiFlush();
    EXPECT_EQ(c.Pixel(1, 2), RGB(10, 20, 30));
    EXPECT_EQ(c.Pixel(0, 0), RGB(255, 255, 255));
    DestroyDibCanvas(&c);
}
