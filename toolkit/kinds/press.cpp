// The state operations of the kinds a press holds or switches: push, toggle and
// arrow buttons track the press and let go, toggles flip, and scroll bars let go
// the same way (their state 0 is "no part held").
#include "toolkit/kinds/press.h"

int32_t TrackPress(Element* element, int32_t hit) {
    if (hit) {
        if (element->state == 1) return CHANGE_NONE;
        element->state = 1;
        return CHANGE_PRESSED;
    }
    if (element->state == 0) return CHANGE_NONE;
    element->state = 0;
    return CHANGE_REDRAW;
}

int32_t ReleasePress(Element* element) {
    if (element->state == 0) return CHANGE_NONE;
    element->state = 0;
    return CHANGE_REDRAW;
}

int32_t FlipToggle(Element* element, int32_t hit) {
    if (!hit) return CHANGE_NONE;
    element->state = 1 - element->state;
    return CHANGE_REDRAW;
}

int32_t TrackPressReaction(Element* element, int32_t hit, int32_t, int32_t) {
    return TrackPress(element, hit);
}

int32_t ReleasePressReaction(Element* element, int32_t, int32_t, int32_t) {
    return ReleasePress(element);
}

int32_t FlipToggleReaction(Element* element, int32_t hit, int32_t, int32_t) {
    return FlipToggle(element, hit);
}
