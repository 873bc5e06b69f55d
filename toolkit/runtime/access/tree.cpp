// The tree a screen reader walks, as pure functions of an element list and a test
// of which elements are children: child ids, navigation, hit testing, clipping.
#include "toolkit/runtime/access/server.h"

#include <stdint.h>

// Child ids are not stored: each walk starts past index 0, the client object, and counts the
// elements that pass is_child until EL_END. An id therefore holds only while the list and the
// test's answers stay the same, and 0 stays free to mean self or none. With children at indices 2
// and 5, id 2 gives index 5 and id 3 gives -1.
int32_t ChildIndex(const ChildList& list, int32_t id) {
    if (id < 1) return -1;
    for (int32_t i = 1, seen = 0; list.elements[i].type != EL_END; ++i)
        if (list.is_child(list.context, i) && ++seen == id) return i;
    return -1;
}

int32_t ChildIdOfIndex(const ChildList& list, int32_t index) {
    if (index < 1) return CHILDID_SELF;
    int32_t id = 0;
    for (int32_t i = 1; list.elements[i].type != EL_END; ++i) {
        bool child = list.is_child(list.context, i);
        if (child) ++id;
        // An element that is no child must not return the running id, which belongs to the child
        // before it.
        if (i == index) return child ? id : CHILDID_SELF;
    }
    return CHILDID_SELF;
}

int32_t ChildCount(const ChildList& list) {
    int32_t n = 0;
    for (int32_t i = 1; list.elements[i].type != EL_END; ++i) n += list.is_child(list.context, i) ? 1 : 0;
    return n;
}

RECT ElementRect(const Element* e) {
    return RECT{e->x, e->y, ClampedSum(e->x, e->width), ClampedSum(e->y, e->height)};
}

bool RectHolds(const RECT& r, POINT p) {
    // Right and bottom edges are outside, so neighbours that share an edge never both hold a
    // point.
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

static LONG Clamp(LONG v, LONG low, LONG high) { return v < low ? low : v > high ? high : v; }

RECT ClipToClient(const RECT& r, const RECT& client) {
    RECT out;
    out.left = r.left > client.left ? r.left : client.left;
    out.top = r.top > client.top ? r.top : client.top;
    out.right = r.right < client.right ? r.right : client.right;
    out.bottom = r.bottom < client.bottom ? r.bottom : client.bottom;
    if (out.left < out.right && out.top < out.bottom) return out;
    // With a client area of 200 by 100, a rectangle from x -50 to -10 with top 20 becomes the
    // point (0, 20).
    LONG x = Clamp(r.left, client.left, client.right), y = Clamp(r.top, client.top, client.bottom);
    return RECT{x, y, x, y};
}

int64_t DistanceToward(LONG direction, const RECT& from, const RECT& to) {
    switch (direction) {
    // Touching edges give 0, an overlap gives -1, and the offset on the other axis is ignored.
    // Widening before the subtraction keeps far apart coordinates from overflowing.
    case NAVDIR_LEFT: return to.right <= from.left ? (int64_t)from.left - to.right : -1;
    case NAVDIR_RIGHT: return to.left >= from.right ? (int64_t)to.left - from.right : -1;
    case NAVDIR_UP: return to.bottom <= from.top ? (int64_t)from.top - to.bottom : -1;
    case NAVDIR_DOWN: return to.top >= from.bottom ? (int64_t)to.top - from.bottom : -1;
    default: return -1;
    }
}

// The nearest child that lies wholly in the direction (the first of equals); 0 when none does.
static int32_t NearestChild(const ChildList& list, int32_t start, LONG direction) {
    RECT from = ElementRect(&list.elements[start]);
    int32_t best = 0;
    int64_t best_distance = INT64_MAX;
    for (int32_t i = 1, id = 0; list.elements[i].type != EL_END; ++i) {
        if (!list.is_child(list.context, i)) continue;
        ++id;
        // The start is left out because with no width or height it would be its own nearest at 0;
        // its id is still counted.
        int64_t d = i == start ? -1 : DistanceToward(direction, from, ElementRect(&list.elements[i]));
        if (d >= 0 && d < best_distance) best = id, best_distance = d;
    }
    return best;
}

int32_t NavigateId(const ChildList& list, int32_t start_index, LONG start_id, int32_t count,
                   LONG direction, bool parts) {
    bool self = start_id == CHILDID_SELF;
    switch (direction) {
    case NAVDIR_FIRSTCHILD: return self && count > 0 ? 1 : 0;
    case NAVDIR_LASTCHILD: return self ? count : 0;
    case NAVDIR_NEXT: return !self && start_id < count ? start_id + 1 : 0;
    case NAVDIR_PREVIOUS: return !self && start_id > 1 ? start_id - 1 : 0;
    // The client object has no siblings here, so only its first and last child can be reached.
    default: return self || parts ? 0 : NearestChild(list, start_index, direction);
    }
}

int32_t HitChildIndex(const ChildList& list, POINT p, int32_t* id) {
    int32_t hit = 0;
    *id = 0;
    for (int32_t i = 1, n = 0; list.elements[i].type != EL_END; ++i) {
        if (!list.is_child(list.context, i)) continue;
        ++n;
        // The walk goes on after a hit, so a later child replaces an earlier one beneath it.
        if (RectHolds(ElementRect(&list.elements[i]), p)) hit = i, *id = n;
    }
    return hit;
}

int32_t HitPart(const Element* element, int32_t count, POINT p) {
    int32_t hit = CHILDID_SELF;
    for (int32_t part = 1; part <= count; ++part)
        if (RectHolds(ElementPartRect(element, part), p)) hit = part;
    return hit;
}
