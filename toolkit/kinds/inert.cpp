// The painter and reach of the codes that draw nothing.
#include "toolkit/kinds/inert.h"

void PaintInert(Element*, int32_t) {}

ElementReach InertReach(const Element*, const TextCell&) { return Reach(REACH_NONE, kNoBox); }
