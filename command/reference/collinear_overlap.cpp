/*
 * Passes the kernel's record through the shared wording into one append.
 */
#include "command/reference/collinear_overlap.h"

#include "command/result_text.h"
#include "kernel/reference/overlap.h"

void CollinearOverlap(TSegment3 S1, TSegment3 S2, TLineList& Lines) {
  Lines.Add(ResultLine(CollinearIntersection(S1, S2)));
}
