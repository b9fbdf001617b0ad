// What the exact filter's tries share: the inputs the decision reads, its
// answer with a crossing point's enclosure, and that answer rounded as it
// prints. Internal to the exact layer; the tries' sources are built with
// -frounding-math.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "exact/exact_answer.h"
#include "exact/exact_decimal.h"
#include "exact/exact_decision.h"
#include "exact/exact_interval.h"
#include "numbers/decimal_digits.h"
#include "numbers/extended.h"
#include "numbers/extended_bits.h"

using TVecI = std::array<TInterval, 3>;

// The decision's inputs. Without Numbers, only the texts tell values
// apart: the same text is the same value, and no scaled integers are made.
struct TFilterInput {
  const std::array<TShortDecimal, 12>* Numbers = nullptr;
  const std::array<std::string_view, 12>* Texts = nullptr;
  std::array<Extended, 12> Values;
  std::array<bool, 12> Representable;
  // A power of two every end is multiplied by, and the meeting point
  // divided by again: the decision is the same for the scaled segments.
  Extended Scale = 1;
  Extended Unscale = 1;
  // Every end times SmallScale (a power of ten or of two), when each is an
  // integer below 2^13: then every product the decision forms fits 64 bits,
  // and it is decided in integers alone.
  std::array<int64_t, 12> Small;
  bool HasSmall = false;
  Extended SmallScale = 1;
  // A meeting point's coordinate only where it is an integer over the
  // scale, the others not enclosed but NaN: for a power of two as the scale,
  // the decision is then exact and needs no upward rounding.
  bool WholeOnly = false;
};

// The decision's answer; for a crossing point that is no end, its
// enclosure.
struct TFiltered : TDecision {
  TVecI Crossing;
};

// The exponent field of v.
inline unsigned ExponentBits(const Extended& v) { return SignExponentBits(v) & 0x7FFFU; }
inline constexpr unsigned kExponentBias = 16383;

inline bool SameDigits(const TDecimal15& a, const TDecimal15& b) {
  if (a.Negative != b.Negative || a.Exponent != b.Exponent || a.Count != b.Count) return false;
  for (int i = 0; i < a.Count; ++i)
    if (a.Digits[i] != b.Digits[i]) return false;
  return true;
}

// The rounding every real in the enclosure has, when they all have one.
inline bool RoundEnclosure(const TInterval& x, TDecimal15& out) {
  const Extended lo = -x.NegLo;
  const Extended hi = x.Hi;
  if (!std::isfinite(lo) || !std::isfinite(hi)) return false;
  if (lo == 0 && hi == 0) {
    out = TDecimal15{};
    return true;
  }
  if (!(lo > 0 || hi < 0)) return false;  // zero and non-zero values print apart
  out = RoundTo15Digits(lo);
  return lo == hi || SameDigits(out, RoundTo15Digits(hi));
}

// found's answer with its points rounded, digits(k) giving input k's
// 15-digit rounding; false where a crossing point's enclosure does not
// settle its rounding.
template <class Digits>
bool AnswerOfFound(const TFiltered& found, const Digits& digits, TExactAnswer& answer) {
  answer = TExactAnswer{};
  answer.Kind = found.Kind;
  answer.Case = found.Case;
  auto end = [&](int i) {
    const std::size_t k = 3 * static_cast<std::size_t>(i);
    return TDecimalPoint{digits(k), digits(k + 1), digits(k + 2)};
  };
  if (found.Kind == TIntersectionKind::Empty) return true;
  if (found.P >= 0) {
    answer.P = end(found.P);
  } else if (!RoundEnclosure(found.Crossing[0], answer.P.X) ||
             !RoundEnclosure(found.Crossing[1], answer.P.Y) ||
             !RoundEnclosure(found.Crossing[2], answer.P.Z)) {
    return false;
  }
  if (found.Q >= 0) answer.Q = end(found.Q);
  return true;
}
