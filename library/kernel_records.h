// The public records and the kernel's: the same fields, copied across, so
// that the installed headers need none of the kernel's.
#pragma once

#include "intersect3d/records.h"
#include "kernel/geometry.h"
#include "kernel/intersection.h"
#include "kernel/segment_distance.h"

inline ::TPoint3 KernelOf(const intersect3d::TPoint3& p) { return {p.X, p.Y, p.Z}; }
inline ::TSegment3 KernelOf(const intersect3d::TSegment3& s) {
  return {KernelOf(s.A), KernelOf(s.B)};
}
inline intersect3d::TPoint3 PublicOf(const ::TPoint3& p) { return {p.X, p.Y, p.Z}; }
inline intersect3d::TSegment3 PublicOf(const ::TSegment3& s) {
  return {PublicOf(s.A), PublicOf(s.B)};
}

// The enumerations list the same names in the same order.
inline intersect3d::TIntersection PublicOf(const ::TIntersection& r) {
  return {static_cast<intersect3d::TIntersectionKind>(r.Kind),
          static_cast<intersect3d::TIntersectionCase>(r.Case), PublicOf(r.P), PublicOf(r.Q)};
}
inline ::TIntersection KernelOf(const intersect3d::TIntersection& r) {
  return {static_cast<TIntersectionKind>(r.Kind), static_cast<TIntersectionCase>(r.Case),
          KernelOf(r.P), KernelOf(r.Q)};
}

inline intersect3d::TSegmentDistance PublicOf(const ::TSegmentDistance& d) {
  return {d.Distance, PublicOf(d.P), PublicOf(d.Q), d.T, d.S};
}
