// The benchmarks' clock and order statistics, shared by every bench program.
#pragma once

#include <windows.h>
#include <stdlib.h>

// The performance counter in microseconds.
inline double BenchMicroseconds() {
    static LARGE_INTEGER frequency;
    if (!frequency.QuadPart) QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return (double)t.QuadPart * 1e6 / (double)frequency.QuadPart;
}

// qsort's order for doubles, ascending.
inline int CompareDoubles(const void* a, const void* b) {
    double x = *(const double*)a, y = *(const double*)b;
    return (x > y) - (x < y);
}

// The value at fraction q of n values sorted ascending (nearest rank).
inline double SortedQuantile(const double* sorted, int n, double q) {
    return sorted[(int)(q * (n - 1) + 0.5)];
}
