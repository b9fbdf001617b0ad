// Enclosures of reals by two extended bounds, in upward rounding: the exact
// decision's quick try, which settles a sign wherever the enclosure keeps
// clear of zero.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "numbers/extended.h"

// [-NegLo, Hi]. The lower bound is kept negated, so that both bounds come
// out of the same upward rounding: -(a + b) rounded down is (-a) + (-b)
// rounded up. The operations assume finite bounds whose products and sums
// stay finite: the caller keeps its inputs far enough inside the range.
struct TInterval {
  Extended NegLo = 0;
  Extended Hi = 0;
};

// The operations below are correct only between SetRoundingUpward and
// RestoreRounding, and only where the compiler can neither fold them nor
// move them out: in a function it cannot see through (noipa) called between
// the two, in a file built with -frounding-math, so that no rewriting such
// as (-a) * b into -(a * b) assumes rounding to nearest.

// Sets the x87 rounding control to upward and returns the control word it
// replaced. The memory clobber keeps every load and store on its side.
inline uint16_t SetRoundingUpward() {
  uint16_t saved;
  asm volatile("fnstcw %0" : "=m"(saved)::"memory");
  const uint16_t upward = static_cast<uint16_t>((saved & ~0x0C00U) | 0x0800U);
  asm volatile("fldcw %0" ::"m"(upward) : "memory");
  return saved;
}

inline void RestoreRounding(uint16_t saved) { asm volatile("fldcw %0" ::"m"(saved) : "memory"); }

// What a function called between the two is marked with: opaque to its
// caller. Clang has no noipa; optnone with noinline keeps it as opaque.
#if defined(__clang__)
#define INTERSECT3D_OPAQUE __attribute__((noinline, optnone))
#else
#define INTERSECT3D_OPAQUE [[gnu::noipa]]
#endif

inline TInterval PointInterval(Extended v) { return {-v, v}; }

// The nearest extended values on either side of v: an enclosure of any real
// that rounds to v. |v| 2^-64 is under an ulp of v, so adding it rounds up
// to the next value; adding the smallest denormal instead would cost a
// microcode assist on every value.
inline TInterval AroundInterval(Extended v) {
  if (v == 0) {
    const Extended tiny = std::numeric_limits<Extended>::denorm_min();
    return {tiny, tiny};
  }
  const Extended step = std::fabs(v) * 0x1p-64L;
  return {-v + step, v + step};
}

// The larger, without a branch (fcmov).
inline Extended MaxBound(Extended a, Extended b) { return a > b ? a : b; }

inline bool IsPoint(const TInterval& a) { return a.NegLo == -a.Hi; }

inline TInterval operator+(const TInterval& a, const TInterval& b) {
  return {a.NegLo + b.NegLo, a.Hi + b.Hi};
}

inline TInterval operator-(const TInterval& a, const TInterval& b) {
  return {a.NegLo + b.Hi, a.Hi + b.NegLo};
}

inline TInterval operator*(const TInterval& a, const TInterval& b) {
  // Exact values stay points as long as their products are exact: the
  // common case of small integers and binary fractions, in two products.
  if (IsPoint(a) && IsPoint(b)) return {-a.Hi * b.Hi, a.Hi * b.Hi};
  // Each clear of zero, of one sign: two products, the bounds that meet.
  if (a.NegLo < 0 && b.NegLo < 0) return {a.NegLo * -b.NegLo, a.Hi * b.Hi};
  if (a.Hi < 0 && b.Hi < 0) return {-a.Hi * b.Hi, a.NegLo * b.NegLo};
  if (a.NegLo < 0 && b.Hi < 0) return {a.Hi * b.NegLo, -a.NegLo * b.Hi};
  if (a.Hi < 0 && b.NegLo < 0) return {a.NegLo * b.Hi, a.Hi * -b.NegLo};
  const Extended aLo = -a.NegLo;
  const Extended bLo = -b.NegLo;
  const Extended aHiNeg = -a.Hi;
  return {
      MaxBound(MaxBound(a.NegLo * bLo, a.NegLo * b.Hi), MaxBound(a.Hi * b.NegLo, aHiNeg * b.Hi)),
      MaxBound(MaxBound(a.NegLo * b.NegLo, aLo * b.Hi), MaxBound(a.Hi * bLo, a.Hi * b.Hi))};
}

// a / d for d enclosed above zero (its lower bound positive).
inline TInterval DivideByPositive(const TInterval& a, const TInterval& d) {
  const Extended dLo = -d.NegLo;
  return {a.NegLo / (a.NegLo <= 0 ? d.Hi : dLo), a.Hi / (a.Hi >= 0 ? dLo : d.Hi)};
}

// The sign every real in the enclosure has (-1, 0, 1), or kSignUnknown.
inline constexpr int kSignUnknown = 2;
inline int CertainSign(const TInterval& a) {
  if (!std::isfinite(a.NegLo) || !std::isfinite(a.Hi)) return kSignUnknown;
  if (a.NegLo < 0) return 1;
  if (a.Hi < 0) return -1;
  if (a.NegLo == 0 && a.Hi == 0) return 0;
  return kSignUnknown;
}
