// The tree a screen reader walks, from tables: child ids over lists where some
// elements are no children, navigation by order and through space, hit testing in
// painting order, and the clipping of locations to the client area.
#include "testbed.h"
#include "toolkit/runtime/access/server.h"

namespace {

// A list whose elements are children as a string says ("c" child, "-" not), one
// character per element after the frame record; each element a 10 x 10 square at
// the column and row the layout gives.
struct TreeFixture {
    Element list[16];
    const char* children;
    static bool IsChild(const void* context, int32_t index) {
        return static_cast<const TreeFixture*>(context)->children[index - 1] == 'c';
    }
    TreeFixture(const char* flags, const POINT* cells = nullptr) : children(flags) {
        int32_t n = 0;
        list[0] = Make(EL_FRAME, 1, 0, 0, 200, 200);
        for (; flags[n]; ++n) {
            POINT at = cells ? cells[n] : POINT{n * 20, 0};
            list[n + 1] = Make(EL_LABEL, 1, at.x, at.y, 10, 10);
        }
        list[n + 1] = Make(EL_END, 0, 0, 0, 0, 0);
    }
    ChildList Children() const { return ChildList{list, IsChild, this}; }
};

}  // namespace

TEST(AccessTree, ChildIdsSkipWhatIsNoChild) {
    struct Case {
        const char* flags;
        int32_t count;
        int32_t index_of_id[4];  // ids 1 to 4; -1 past the last child
    };
    const Case kCases[] = {
        {"", 0, {-1, -1, -1, -1}},
        {"---", 0, {-1, -1, -1, -1}},
        {"ccc", 3, {1, 2, 3, -1}},
        {"-c-c", 2, {2, 4, -1, -1}},
        {"c--cc-", 3, {1, 4, 5, -1}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.flags);
        TreeFixture tree(c.flags);
        ChildList children = tree.Children();
        EXPECT_EQ(ChildCount(children), c.count);
        EXPECT_EQ(ChildIndex(children, 0), -1) << "0 is the object itself, no child";
        EXPECT_EQ(ChildIndex(children, -1), -1);
        for (int32_t id = 1; id <= 4; ++id) {
            int32_t index = ChildIndex(children, id);
            EXPECT_EQ(index, c.index_of_id[id - 1]) << "id " << id;
            if (index > 0) {
                EXPECT_EQ(ChildIdOfIndex(children, index), id) << "the way back";
            }
        }
        for (int32_t i = 1; c.flags[i - 1]; ++i) {
            if (c.flags[i - 1] != 'c') {
                EXPECT_EQ(ChildIdOfIndex(children, i), CHILDID_SELF) << i;
            }
        }
        EXPECT_EQ(ChildIdOfIndex(children, 0), CHILDID_SELF) << "the frame record";
        EXPECT_EQ(ChildIdOfIndex(children, 40), CHILDID_SELF) << "past the end";
    }
}

// Three children in a row (ids 1 to 3 at columns 0, 20, 40) and one below the first
// (id 4); element 2 is no child.
TEST(AccessTree, NavigationByOrderAndThroughSpace) {
    const POINT kCells[] = {{0, 0}, {10, 0}, {20, 0}, {40, 0}, {0, 30}};
    TreeFixture tree("c-ccc", kCells);
    ChildList children = tree.Children();
    struct Case {
        LONG direction;
        LONG start_id;
        bool parts;
        int32_t want;
    };
    const Case kCases[] = {
        {NAVDIR_FIRSTCHILD, CHILDID_SELF, false, 1},
        {NAVDIR_LASTCHILD, CHILDID_SELF, false, 4},
        {NAVDIR_FIRSTCHILD, 2, false, 0},  // a child has no children
        {NAVDIR_NEXT, 1, false, 2},
        {NAVDIR_NEXT, 4, false, 0},
        {NAVDIR_PREVIOUS, 1, false, 0},
        {NAVDIR_PREVIOUS, 3, false, 2},
        {NAVDIR_NEXT, CHILDID_SELF, false, 0},  // the object has no siblings here
        {NAVDIR_RIGHT, 1, false, 2},            // the nearer of the two to the right
        {NAVDIR_RIGHT, 3, false, 0},
        {NAVDIR_LEFT, 3, false, 2},
        {NAVDIR_DOWN, 1, false, 4},
        {NAVDIR_DOWN, 2, false, 4},  // below is below, whatever the column
        {NAVDIR_UP, 4, false, 1},    // the first of the three at the same distance
        {NAVDIR_RIGHT, CHILDID_SELF, false, 0},
        {NAVDIR_RIGHT, 1, true, 0},  // parts lie in no space of their own
        {NAVDIR_NEXT, 1, true, 2},
    };
    for (const Case& c : kCases) {
        int32_t start_index = c.start_id == CHILDID_SELF ? 0 : ChildIndex(children, c.start_id);
        int32_t count = ChildCount(children);
        EXPECT_EQ(NavigateId(children, start_index, c.start_id, count, c.direction, c.parts), c.want)
            << "direction " << c.direction << " from " << c.start_id << (c.parts ? " (parts)" : "");
    }
}

TEST(AccessTree, DistanceCountsOnlyWhatLiesWhollyThatWay) {
    const RECT from = {100, 100, 110, 110};
    struct Case {
        LONG direction;
        RECT to;
        int64_t want;
    };
    const Case kCases[] = {
        {NAVDIR_RIGHT, {110, 0, 120, 10}, 0},   // touching: distance 0
        {NAVDIR_RIGHT, {109, 100, 120, 110}, -1},  // overlaps by a column
        {NAVDIR_LEFT, {50, 100, 60, 110}, 40},
        {NAVDIR_UP, {100, 0, 110, 90}, 10},
        {NAVDIR_DOWN, {100, 130, 110, 140}, 20},
        {NAVDIR_DOWN, {100, 0, 110, 90}, -1},
        {NAVDIR_NEXT, {200, 200, 210, 210}, -1},  // no spatial direction
        {NAVDIR_LEFT, {INT32_MIN, 0, INT32_MIN + 1, 1}, (int64_t)100 - (INT32_MIN + 1)},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(DistanceToward(c.direction, from, c.to), c.want)
            << c.direction << ": " << c.to.left << "," << c.to.top;
}

TEST(AccessTree, HitTestTakesTheLastChildInPaintingOrder) {
    // 1 and 3 overlap at (25, 5); element 2 (no child) covers (45, 5).
    const POINT kCells[] = {{0, 0}, {40, 0}, {20, 0}};
    TreeFixture tree("c-c", kCells);
    tree.list[1].width = 30;
    struct Case {
        POINT p;
        int32_t index, id;
    };
    const Case kCases[] = {
        {{5, 5}, 1, 1}, {{25, 5}, 3, 2}, {{45, 5}, 0, 0}, {{10, 10}, 0, 0}, {{-1, 0}, 0, 0},
    };
    for (const Case& c : kCases) {
        int32_t id = -7;
        EXPECT_EQ(HitChildIndex(tree.Children(), c.p, &id), c.index) << c.p.x << "," << c.p.y;
        EXPECT_EQ(id, c.id);
    }
}

TEST(AccessTree, LocationsAreClippedToTheClientArea) {
    const RECT client = {0, 0, 100, 50};
    struct Case {
        RECT r, want;
    };
    const Case kCases[] = {
        {{10, 10, 20, 20}, {10, 10, 20, 20}},
        {{90, 40, 130, 70}, {90, 40, 100, 50}},  // runs out of the client area
        {{-10, -5, 5, 5}, {0, 0, 5, 5}},
        {{120, 10, 130, 20}, {100, 10, 100, 10}},  // wholly right of it: the nearest point
        {{-30, 70, -20, 80}, {0, 50, 0, 50}},
        {{10, 10, 10, 30}, {10, 10, 10, 10}},    // no width: a point where it starts
        {{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, {0, 0, 100, 50}},
    };
    for (const Case& c : kCases) {
        RECT got = ClipToClient(c.r, client);
        EXPECT_TRUE(EqualRect(&got, &c.want))
            << c.r.left << "," << c.r.top << " gave " << got.left << "," << got.top << ","
            << got.right << "," << got.bottom;
    }
}
