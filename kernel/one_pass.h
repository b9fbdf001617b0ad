// What the kernel's one-pass routines (intersection.cpp, segment_distance.cpp)
// and the distance's step-by-step formulation share: the checked pass's note
// of a fault, the kernel's differences and dot products, and the unchecked
// pass's hints that keep 80-bit values on the x87 stack. Private to the
// kernel's folder: its targets define INTERSECT3D_KERNEL_PRIVATE, and a file
// of another layer that includes this one does not build.
#pragma once

#include <cmath>
#include <cstdint>

#include "kernel/geometry.h"
#include "numbers/extended_bits.h"

#ifndef INTERSECT3D_KERNEL_PRIVATE
#error "kernel/one_pass.h is private to the kernel's folder"
#endif

// In each file that includes it a copy of its own, compiled with that
// file's options.
namespace {

// The checked pass notes a value that is not finite in fault and goes on:
// what follows a fault is arithmetic on values that no record will hold
// (the passes have no loop and write nowhere but their result), and the
// noted fault then replaces the record (DecideChecked, ClosestChecked).
// So the record and whether a fault happens are those of the step-by-step
// routines, which raise there, and the caller gives the fault as a value
// (TFault) or raises it.
template <bool kChecked>
inline Extended Ck(Extended x, bool& fault) {
  if constexpr (kChecked) fault |= !std::isfinite(x);
  return x;
}

// Direction(TSegment3{A, B}).
template <bool kChecked>
inline TPoint3 From(const TPoint3& A, const TPoint3& B, bool& fault) {
  return {Ck<kChecked>(B.X - A.X, fault), Ck<kChecked>(B.Y - A.Y, fault),
          Ck<kChecked>(B.Z - A.Z, fault)};
}

// Dot, as the kernel forms it.
template <bool kChecked>
inline Extended DotOf(const TPoint3& U, const TPoint3& V, bool& fault) {
  return Ck<kChecked>((U.X * V.X + U.Y * V.Y) + U.Z * V.Z, fault);
}

// VecLength.
template <bool kChecked>
inline Extended LengthOf(const TPoint3& V, bool& fault) {
  return std::sqrt(std::fabs(DotOf<kChecked>(V, V, fault)));
}

// The coordinates are read again after this point: a value formed from them
// before it is not kept for a forming after it.
inline void ReadAgain() { asm volatile("" ::: "memory"); }

// x is formed here, where its operands are at hand, and not later where it
// is used: it then holds one register where its operands would hold two.
inline void FormHere(Extended& x) { asm volatile("" : "+t"(x)); }
inline void FormHere(bool& x) { asm volatile("" : "+r"(x)); }

// x == y for coordinates of the unchecked range (0 or normal), read from the
// ten bytes of their values: equal bits, or two zeros of any signs.
inline bool SameValue(const Extended& x, const Extended& y) {
  const uint64_t sx = SignificandBits(x);
  return sx == SignificandBits(y) && (SignExponentBits(x) == SignExponentBits(y) || sx == 0);
}

}  // namespace

// One axis of d1 = S1.B - S1.A, d2 = S2.B - S2.A and w = S2.A - S1.A,
// assigned to d1, d2 and w, each start read once. S1 and S2 are TSegment3
// or anything whose coordinates convert to Extended. (A macro: the outputs
// of an inline function, passed by reference, would be kept in memory.)
#define INTERSECT3D_AXIS_DIFFERENCES(d1, d2, w, S1, S2, Axis) \
  {                                                           \
    const Extended a1 = S1.A.Axis;                            \
    const Extended a2 = S2.A.Axis;                            \
    d1 = S1.B.Axis - a1;                                      \
    d2 = S2.B.Axis - a2;                                      \
    w = a2 - a1;                                              \
  }
