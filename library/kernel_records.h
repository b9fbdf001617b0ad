// The public records and the kernel's: the same fields in the same layout,
// copied across as bytes, since a field-by-field copy of extended values is
// a slow x87 load and store each; the installed headers need none of the
// kernel's.
#pragma once

#include <bit>
#include <cstddef>
#include <type_traits>

#include "intersect3d/records.h"
#include "kernel/geometry.h"
#include "kernel/intersection.h"
#include "kernel/segment_distance.h"

// To's bytes are From's: the two records have one layout.
template <class To, class From>
To SameLayout(const From& from) {
  return std::bit_cast<To>(from);
}

static_assert(offsetof(intersect3d::TPoint3, Z) == offsetof(::TPoint3, Z));
static_assert(offsetof(intersect3d::TSegment3, B) == offsetof(::TSegment3, B));
static_assert(offsetof(intersect3d::TIntersection, Case) == offsetof(::TIntersection, Case));
static_assert(offsetof(intersect3d::TIntersection, P) == offsetof(::TIntersection, P));
static_assert(offsetof(intersect3d::TIntersection, Q) == offsetof(::TIntersection, Q));
static_assert(offsetof(intersect3d::TSegmentDistance, Q) == offsetof(::TSegmentDistance, Q));
static_assert(offsetof(intersect3d::TSegmentDistance, S) == offsetof(::TSegmentDistance, S));
// The enumerations list the same names in the same order, in the same type.
static_assert(static_cast<int>(intersect3d::TIntersectionKind::Segment) ==
                  static_cast<int>(::TIntersectionKind::Segment) &&
              static_cast<int>(intersect3d::TIntersectionCase::Parallel) ==
                  static_cast<int>(::TIntersectionCase::Parallel) &&
              sizeof(intersect3d::TIntersectionKind) == sizeof(::TIntersectionKind));

inline ::TSegment3 KernelOf(const intersect3d::TSegment3& s) { return SameLayout<::TSegment3>(s); }
inline ::TIntersection KernelOf(const intersect3d::TIntersection& r) {
  return SameLayout<::TIntersection>(r);
}
inline intersect3d::TIntersection PublicOf(const ::TIntersection& r) {
  return SameLayout<intersect3d::TIntersection>(r);
}
inline intersect3d::TSegmentDistance PublicOf(const ::TSegmentDistance& d) {
  return SameLayout<intersect3d::TSegmentDistance>(d);
}
