// Where a pair of segments lies in the range in which the kernel's
// arithmetic cannot fault: each of the twelve coordinates 0 or a normal
// number of magnitude in [2^-1000, 2^1000). Every difference is then at most
// 2^1001 and, when not 0, at least 2^-1063; every product of up to four of
// them is far from both ends of the 80-bit range.
#pragma once

#include <emmintrin.h>

#include <cstdint>

#include "kernel/geometry.h"

// For four coordinates, all bits set where one is 0 or a normal number of
// magnitude in [2^-1000, 2^1000), read from its bits: biased exponents
// 15383..17382 with the integer bit set. Integer SSE2, side by side, without
// a branch (a coordinate of 0 is common and unpredictable).
inline __m128i InUncheckedRange(const Extended& x0, const Extended& x1, const Extended& x2,
                                const Extended& x3) {
  auto load = [](const Extended& x) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(&x));
  };
  // Dwords: significand low, significand high, sign and exponent; the upper
  // six bytes are padding, of any value, which the unpacking and the mask
  // drop.
  const __m128i v0 = load(x0);
  const __m128i v1 = load(x1);
  const __m128i v2 = load(x2);
  const __m128i v3 = load(x3);
  const __m128i low01 = _mm_unpacklo_epi32(v0, v1);
  const __m128i low23 = _mm_unpacklo_epi32(v2, v3);
  const __m128i significandLow = _mm_unpacklo_epi64(low01, low23);
  const __m128i significandHigh = _mm_unpackhi_epi64(low01, low23);
  const __m128i exponent =
      _mm_and_si128(_mm_unpacklo_epi64(_mm_unpackhi_epi32(v0, v1), _mm_unpackhi_epi32(v2, v3)),
                    _mm_set1_epi32(0x7fff));
  const __m128i zero = _mm_cmpeq_epi32(
      _mm_or_si128(_mm_or_si128(significandLow, significandHigh), exponent), _mm_setzero_si128());
  // 15383..17382 moved (wrapping) to the bottom of the signed range: one
  // comparison.
  const __m128i inRange = _mm_cmplt_epi32(
      _mm_add_epi32(exponent, _mm_set1_epi32(INT32_MAX - 15382)), _mm_set1_epi32(INT32_MIN + 2000));
  const __m128i normal = _mm_and_si128(_mm_srai_epi32(significandHigh, 31), inRange);
  return _mm_or_si128(zero, normal);
}

// All twelve coordinates of the pair.
inline bool InUncheckedRange(const TSegment3& S1, const TSegment3& S2) {
  const __m128i all = _mm_and_si128(_mm_and_si128(InUncheckedRange(S1.A.X, S1.A.Y, S1.A.Z, S1.B.X),
                                                  InUncheckedRange(S1.B.Y, S1.B.Z, S2.A.X, S2.A.Y)),
                                    InUncheckedRange(S2.A.Z, S2.B.X, S2.B.Y, S2.B.Z));
  return _mm_movemask_epi8(all) == 0xffff;
}
