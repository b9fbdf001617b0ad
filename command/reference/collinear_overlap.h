// The common part of two collinear segments, as one result line, from the
// kernel's step-by-step CollinearIntersection: a test's check of the overlap
// in words. The Find command itself goes through Intersect and ResultLine,
// which give a collinear pair this very line.
#pragma once

#include "command/line_list.h"
#include "kernel/geometry.h"

// Precondition: AreCollinear(S1, S2). Appends exactly one line to Lines, after
// all arithmetic: "Пересечение пусто.", the point line, or the segment line
// whose ends come in the direction of S1. Every printed point is an end of S1
// or S2, unchanged. Raises EOverflow (and appends nothing) on an overflow.
void CollinearOverlap(TSegment3 S1, TSegment3 S2, TLineList& Lines);
