// The reactions shared by the kinds a press holds or switches: push and arrow
// buttons track the press and let go, toggles flip on the release, and scroll bars
// let go the same way (their state 0 is "no part held"). TrackPress, ReleasePress
// and FlipToggle themselves are in ruloma/toolkit.h.
#pragma once

#include "toolkit/kinds/kinds.h"

// The state operations as reactions of a row.
int32_t TrackPressReaction(Element* element, int32_t hit, int32_t x, int32_t y);
int32_t ReleasePressReaction(Element* element, int32_t hit, int32_t x, int32_t y);
int32_t FlipToggleReaction(Element* element, int32_t hit, int32_t x, int32_t y);

// Held while the pointer stays on it, let go everywhere else (push and arrow buttons).
inline constexpr KindReactions kPressReactions{{TrackPressReaction, TrackPressReaction,
                                                ReleasePressReaction, ReleasePressReaction,
                                                ReleasePressReaction}};
// Flips once per release over it, never held (toggle buttons).
inline constexpr KindReactions kToggleReactions{
    {nullptr, nullptr, nullptr, FlipToggleReaction, nullptr}};
