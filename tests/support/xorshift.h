// A small deterministic generator for soak and storm tests, so a failure
// replays the same way every run.
#pragma once

#include <stdint.h>

struct XorShift32 {
    uint32_t state;  // never 0
    uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
};
