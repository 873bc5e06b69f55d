// Screen-reader walk benchmark: what reading the whole gallery costs a screen reader
// in another process (every child's role, name, value, state and location, as a
// reader does on opening a window) against a bare hand-written IAccessible server
// of the same tree in a plain Win32 window (bare_reader.cpp). Both trees are walked
// once and compared first, locations taken from each client area's origin; a bench
// whose trees differ times nothing. Then the walks take turns in short rounds (who
// goes first alternates); the figure is the median of the per-round ratios, with
// the quartiles and the extremes. Prints "figure NAME VALUE" lines.
//   bench_walk.exe ROUNDS GALLERY_EXE BARE_READER_EXE
#include <windows.h>
#include <oleacc.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "bench/stats.h"

// Children a walk reads at most.
constexpr int WALK_CAPACITY = 64;
// Walks per side in each round, and warm-up rounds before the measured ones.
constexpr int WALKS_PER_ROUND = 3;
constexpr int WARMUP_ROUNDS = 3;
// Target, as the ratio toolkit / bare of the median round.
constexpr double TARGET_WALK = 1.2;

const GUID kIid = {0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

struct ChildRead {
    LONG role, state;
    wchar_t name[64], value[16];
    HRESULT name_hr, value_hr;
    LONG x, y, w, h;
};
struct WalkRead {
    LONG count;
    ChildRead children[WALK_CAPACITY];
};

void TakeText(BSTR text, wchar_t* out, int capacity) {
    out[0] = 0;
    if (!text) return;
    lstrcpynW(out, text, capacity);
    SysFreeString(text);
}

// One full walk, as a screen reader reads a window it has just opened.
void Walk(IAccessible* client, WalkRead* out) {
    out->count = 0;
    client->get_accChildCount(&out->count);
    if (out->count > WALK_CAPACITY) out->count = WALK_CAPACITY;
    for (LONG id = 1; id <= out->count; ++id) {
        ChildRead& c = out->children[id - 1];
        VARIANT child, v;
        VariantInit(&child);
        child.vt = VT_I4;
        child.lVal = id;
        VariantInit(&v);
        c.role = client->get_accRole(child, &v) == S_OK ? v.lVal : -1;
        VariantInit(&v);
        c.state = client->get_accState(child, &v) == S_OK ? v.lVal : -1;
        BSTR text = nullptr;
        c.name_hr = client->get_accName(child, &text);
        TakeText(text, c.name, 64);
        text = nullptr;
        c.value_hr = client->get_accValue(child, &text);
        TakeText(text, c.value, 16);
        client->accLocation(&c.x, &c.y, &c.w, &c.h, child);
    }
}

POINT Origin(HWND window) {
    POINT o = {0, 0};
    ClientToScreen(window, &o);
    return o;
}

// The two trees answer the same, child by child, each from its own client origin.
bool SameTree(const WalkRead& a, POINT oa, const WalkRead& b, POINT ob) {
    if (a.count != b.count || a.count == 0) {
        printf("error: %ld children against %ld\n", a.count, b.count);
        return false;
    }
    for (LONG i = 0; i < a.count; ++i) {
        const ChildRead &x = a.children[i], &y = b.children[i];
        bool same = x.role == y.role && x.state == y.state && lstrcmpW(x.name, y.name) == 0 &&
                    x.name_hr == y.name_hr && x.value_hr == y.value_hr &&
                    lstrcmpW(x.value, y.value) == 0 && x.x - oa.x == y.x - ob.x &&
                    x.y - oa.y == y.y - ob.y && x.w == y.w && x.h == y.h;
        if (!same) {
            printf("error: child %ld differs: role %ld/%ld state %lx/%lx name '%ls'/'%ls'\n", i + 1,
                   x.role, y.role, x.state, y.state, x.name, y.name);
            return false;
        }
    }
    return true;
}

HWND StartAndWait(const char* exe, const char* window_class, PROCESS_INFORMATION* pi) {
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    char command[MAX_PATH + 2];
    snprintf(command, sizeof command, "\"%s\"", exe);
    if (!CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, pi))
        return nullptr;
    for (int i = 0; i < 1000; ++i) {
        HWND w = FindWindowA(window_class, nullptr);
        if (w) return w;
        Sleep(20);
    }
    return nullptr;
}

double TimeWalks(IAccessible* client, WalkRead* scratch) {
    double start = BenchMicroseconds();
    for (int i = 0; i < WALKS_PER_ROUND; ++i) Walk(client, scratch);
    return (BenchMicroseconds() - start) / WALKS_PER_ROUND;
}

void PrintFigures(double* ratios, double* toolkit_us, double* bare_us, int rounds) {
    qsort(ratios, rounds, sizeof(double), CompareDoubles);
    qsort(toolkit_us, rounds, sizeof(double), CompareDoubles);
    qsort(bare_us, rounds, sizeof(double), CompareDoubles);
    double ratio = SortedQuantile(ratios, rounds, 0.5);
    printf("figure walk_us %.1f\nfigure peer_walk_us %.1f\nfigure walk_ratio %.3f\n",
           SortedQuantile(toolkit_us, rounds, 0.5), SortedQuantile(bare_us, rounds, 0.5), ratio);
    printf("figure walk_ratio_min %.3f\nfigure walk_ratio_q1 %.3f\nfigure walk_ratio_q3 %.3f\n"
           "figure walk_ratio_max %.3f\n",
           ratios[0], SortedQuantile(ratios, rounds, 0.25), SortedQuantile(ratios, rounds, 0.75),
           ratios[rounds - 1]);
    printf("walk of the gallery: %.1f us, bare %.1f us, ratio %.3f (target <= %.2f): %s\n",
           SortedQuantile(toolkit_us, rounds, 0.5), SortedQuantile(bare_us, rounds, 0.5), ratio,
           TARGET_WALK, ratio <= TARGET_WALK ? "met" : "NOT MET");
}

int main(int argc, char** argv) {
    if (argc < 4) {
        printf("usage: bench_walk ROUNDS GALLERY_EXE BARE_READER_EXE\n");
        return 2;
    }
    int rounds = atoi(argv[1]);
    if (rounds < 1 || rounds > 10000) rounds = 101;
    CoInitialize(nullptr);
    PROCESS_INFORMATION gallery_pi = {}, bare_pi = {};
    HWND gallery = StartAndWait(argv[2], "Ruloma_Gallery", &gallery_pi);
    HWND bare = StartAndWait(argv[3], "Ruloma_BareReader", &bare_pi);
    IAccessible *a = nullptr, *b = nullptr;
    if (gallery) AccessibleObjectFromWindow(gallery, (DWORD)OBJID_CLIENT, kIid, (void**)&a);
    if (bare) AccessibleObjectFromWindow(bare, (DWORD)OBJID_CLIENT, kIid, (void**)&b);
    static WalkRead read_a, read_b;
    int status = 1;
    if (!a || !b) {
        printf("error: no client object (gallery %p, bare %p)\n", (void*)a, (void*)b);
    } else {
        Walk(a, &read_a);
        Walk(b, &read_b);
        if (SameTree(read_a, Origin(gallery), read_b, Origin(bare))) {
            double* ratios = (double*)calloc((size_t)rounds, sizeof(double));
            double* ta = (double*)calloc((size_t)rounds, sizeof(double));
            double* tb = (double*)calloc((size_t)rounds, sizeof(double));
            for (int r = -WARMUP_ROUNDS; r < rounds; ++r) {
                bool a_first = (r & 1) == 0;
                double first = TimeWalks(a_first ? a : b, &read_a);
                double second = TimeWalks(a_first ? b : a, &read_b);
                if (r < 0) continue;
                ta[r] = a_first ? first : second;
                tb[r] = a_first ? second : first;
                ratios[r] = ta[r] / tb[r];
            }
            printf("note: %ld children per walk, %d walks per side per round, %d rounds\n",
                   read_a.count, WALKS_PER_ROUND, rounds);
            PrintFigures(ratios, ta, tb, rounds);
            status = 0;
        }
    }
    if (a) a->Release();
    if (b) b->Release();
    if (gallery) PostMessageA(gallery, WM_CLOSE, 0, 0);
    if (bare) PostMessageA(bare, WM_CLOSE, 0, 0);
    HANDLE processes[2] = {gallery_pi.hProcess, bare_pi.hProcess};
    if (gallery_pi.hProcess && bare_pi.hProcess) WaitForMultipleObjects(2, processes, TRUE, 10000);
    CoUninitialize();
    return status;
}
