// The intersection of two 3D segments in x87 80-bit arithmetic, with an
// exact second opinion: everything the library offers, in one include.
#pragma once

#include "intersect3d/distance.h"
#include "intersect3d/exact.h"
#include "intersect3d/faults.h"
#include "intersect3d/intersection.h"
#include "intersect3d/number_text.h"
#include "intersect3d/records.h"
#include "intersect3d/version.h"
