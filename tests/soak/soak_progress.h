// Progress lines of the long soaks, so that a slow run never looks hung.
#pragma once

#include <stdio.h>

// Progress lines one soak prints over its whole run.
constexpr int SOAK_PROGRESS_LINES = 20;

// Prints "[ progress ] NAME: DONE of TOTAL UNIT" at every twentieth of the run.
inline void SoakProgress(const char* name, int done, int total, const char* unit) {
    int every = total / SOAK_PROGRESS_LINES;
    if (done == 0 || every == 0 || done % every != 0) return;
    printf("[ progress ] %s: %d of %d %s\n", name, done, total, unit);
    fflush(stdout);
}
