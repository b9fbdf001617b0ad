// The decision on short decimals in fixed-width integers, and its points as
// reduced fractions, rounded and printed: one file, over 500 lines, since the
// widths derived below bind every step from the scaling to the digits.
#include "exact/exact_decimal_integers.h"

#include <gmp.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

#include "exact/exact_decimal.h"
#include "exact/exact_digits.h"
#include "exact/exact_integer_signs.h"
#include "numbers/number_text.h"
#include "numbers/powers.h"

// The widths. Each number is D 10^Exponent, D its digits; times
// 10^-bottom (bottom the lowest place used, or 0) it is an integer, and a
// line that spans at most 30 places makes each below M = 10^30 < 2^99.7.
// Then, in magnitude:
//   differences d1, d2, w, ...        < 2M          < 2^100.7
//   components of n, w x d1, w x d2   < 8 M^2       < 2^202.3
//     (t / nn = p / q, s / nn: ratios of these)
//   n . w                             < 48 M^3      < 2^304.6
//   collinear places (d . d1)         < 12 M^2      < 2^203.3
//   crossing numerators e q + d1 p    < 24 M^3      < 2^303.6
//   its denominator q 10^-bottom      < 8 M^3       < 2^302
//   15-digit quotients: a numerator times 10^s, s < 14 + 10 + 3 log10 M
// so 512 bits of magnitude hold every value, and a reduced fraction too.
// GMP's low-level functions divide and take gcds on the same words, with
// neither allocation nor rationals.

static_assert(sizeof(mp_limb_t) == sizeof(uint64_t) && GMP_NAIL_BITS == 0);

namespace {

constexpr long long kPlaces = 30;

bool Fits(const std::array<TShortDecimal, 12>& numbers, long long& bottom) {
  long long top = 1;
  bottom = 0;
  for (const TShortDecimal& d : numbers) {
    if (d.IsZero()) continue;
    top = std::max(top, d.Top());
    bottom = std::min(bottom, d.Exponent);
  }
  return top - bottom <= kPlaces;
}

TScaledInt FromWide(TUInt128 v, bool negative) {
  TScaledInt r;
  r.M[0] = static_cast<uint64_t>(v);
  r.M[1] = static_cast<uint64_t>(v >> 64);
  r.N = r.M[1] != 0 ? 2 : r.M[0] != 0 ? 1 : 0;
  r.Negative = negative && r.N != 0;
  return r;
}

// digits 10^k, below 10^30 for the lines taken.
TUInt128 TimesPower(TUInt128 lead, long long k) {
  const long long first = std::min(k, 19LL);
  return lead * kPowersOf10[static_cast<size_t>(first)] *
         kPowersOf10[static_cast<size_t>(k - first)];
}

// A number's significant digits, Count of them (at most 30 on the lines
// taken): Lead where it holds them all, otherwise read again from the text
// StrToFloat read, whose digits are its mantissa's but for leading zeros.
TUInt128 AllDigits(const TShortDecimal& d, std::string_view text) {
  if (d.IsShort()) return d.Lead;
  TUInt128 digits = 0;
  long long taken = 0;
  for (const char c : text) {
    if (c == 'e' || c == 'E' || taken == d.Count) break;
    if (c < '0' || c > '9' || (taken == 0 && c == '0')) continue;
    digits = digits * 10 + static_cast<unsigned>(c - '0');
    ++taken;
  }
  return digits;
}

struct TScaledLine {
  std::array<TUInt128, 12> Digits;
  std::array<TScaledInt, 12> Ends;
  long long Bottom = 0;
  TDecision Found;
  std::optional<TIntegerSigns<TScaledInt>> Signs;
};

bool DecideLine(const std::array<TShortDecimal, 12>& numbers,
                const std::array<std::string_view, 12>& texts, TScaledLine& line) {
  if (!Fits(numbers, line.Bottom)) return false;
  for (size_t i = 0; i < 12; ++i) {
    const TShortDecimal& d = numbers[i];
    line.Digits[i] = d.IsZero() ? 0 : AllDigits(d, texts[i]);
    line.Ends[i] = d.IsZero()
                       ? TScaledInt(0, false)
                       : FromWide(TimesPower(line.Digits[i], d.Exponent - line.Bottom), d.Negative);
  }
  TIntegerSigns<TScaledInt>& signs = line.Signs.emplace(line.Ends);
  Decide(signs, line.Found);
  return true;
}

// The crossing's t / nn as p / q, q > 0.
struct TCrossingRatio {
  TScaledInt P;
  TScaledInt Q;
};

TCrossingRatio RatioOf(TScaledLine& line) {
  const TIntegerCrossing<TScaledInt>& crossing = line.Signs->Crossing();
  return {crossing.P, crossing.Q};
}

// The crossing point's coordinate c in the scaled integers, times q.
TScaledInt CrossingNumerator(const TScaledLine& line, const TCrossingRatio& ratio, size_t c) {
  return line.Ends[c] * ratio.Q + line.Signs->D1()[c] * ratio.P;
}

// A magnitude as GMP's functions take it, with room for the products by
// powers of ten the rounding forms (a quotient near 10^-160 times 10^170).
constexpr mp_size_t kRoom = 24;
struct TLimbs {
  mp_limb_t L[kRoom];
  mp_size_t N = 0;
};

void Load(const TScaledInt& a, TLimbs& out) {
  std::memcpy(out.L, a.M, static_cast<size_t>(a.N) * sizeof(mp_limb_t));
  out.N = a.N;
}

void Store(const TLimbs& a, bool negative, TScaledInt& out) {
  std::memcpy(out.M, a.L, static_cast<size_t>(a.N) * sizeof(mp_limb_t));
  out.N = static_cast<int>(a.N);
  out.Negative = negative && a.N != 0;
}

void Multiply(TLimbs& x, mp_limb_t m) {
  const mp_limb_t carry = mpn_mul_1(x.L, x.L, x.N, m);
  if (carry != 0) x.L[x.N++] = carry;
}

void TimesPowerOf10(TLimbs& x, long long k) {
  for (; k > 0; k -= 19) Multiply(x, kPowersOf10[static_cast<size_t>(std::min(k, 19LL))]);
}

long BitLength(const TScaledInt& a) {
  return 64L * (a.N - 1) + 64 - __builtin_clzll(a.M[static_cast<size_t>(a.N - 1)]);
}

// |n| / d (both non-zero) times 10^shift, rounded to 15 digits as
// RoundExactTo15Digits rounds: the same estimate, corrected a place at a
// time, and the same quotient.
TDecimal15 RoundQuotient(const TScaledInt& n, const TScaledInt& d, long long shift, bool negative) {
  long exponent = static_cast<long>(
      std::floor(static_cast<double>(BitLength(n) - BitLength(d)) * 0.30102999566398120));
  TLimbs num;
  TLimbs den;
  mp_limb_t q[kRoom];
  mp_limb_t r[kRoom];
  constexpr uint64_t k1e14 = 100000000000000ULL;
  constexpr uint64_t k1e15 = 1000000000000000ULL;
  while (true) {
    const long s = 14 - exponent;
    Load(n, num);
    Load(d, den);
    if (s >= 0)
      TimesPowerOf10(num, s);
    else
      TimesPowerOf10(den, -s);
    if (num.N < den.N) {
      --exponent;
      continue;
    }
    mpn_tdiv_qr(q, r, 0, num.L, num.N, den.L, den.N);
    bool large = q[0] >= k1e15;
    for (mp_size_t i = 1; i <= num.N - den.N; ++i) large = large || q[i] != 0;
    if (large) {
      ++exponent;
      continue;
    }
    if (q[0] < k1e14) {
      --exponent;
      continue;
    }
    mp_limb_t twice[kRoom];
    const mp_limb_t carry = mpn_lshift(twice, r, den.N, 1);
    const int half = carry != 0 ? 1 : mpn_cmp(twice, den.L, den.N);
    return Rounded15(q[0], half > 0 ? 1 : half < 0 ? -1 : 0, exponent + shift, negative);
  }
}

// Bits and limbs of x shifted out at the low end: x / 2^k, exactly.
void ShiftDown(TLimbs& x, long k) {
  const auto limbs = static_cast<mp_size_t>(k / 64);
  const auto bits = static_cast<unsigned>(k % 64);
  if (limbs != 0) {
    std::memmove(x.L, x.L + limbs, static_cast<size_t>(x.N - limbs) * sizeof(mp_limb_t));
    x.N -= limbs;
  }
  if (bits != 0) {
    mpn_rshift(x.L, x.L, x.N, bits);
    if (x.L[x.N - 1] == 0) --x.N;
  }
}

long TrailingZeros(const TLimbs& x) {
  long k = 0;
  mp_size_t i = 0;
  for (; x.L[i] == 0; ++i) k += 64;
  return k + __builtin_ctzll(x.L[i]);
}

// gcd(x, y) of non-zero magnitudes; both are spoilt.
void Gcd(TLimbs& x, TLimbs& y, TLimbs& g) {
  // mpn_gcd wants one odd operand, the first not below the second: the odd
  // parts' gcd, times the power of two both share.
  const long zx = TrailingZeros(x);
  const long zy = TrailingZeros(y);
  ShiftDown(x, zx);
  ShiftDown(y, zy);
  const bool swap = x.N < y.N || (x.N == y.N && mpn_cmp(x.L, y.L, x.N) < 0);
  TLimbs& a = swap ? y : x;
  TLimbs& b = swap ? x : y;
  g.N = mpn_gcd(g.L, a.L, a.N, b.L, b.N);
  const long z = std::min(zx, zy);
  const auto limbs = static_cast<mp_size_t>(z / 64);
  if (limbs != 0) {
    std::memmove(g.L + limbs, g.L, static_cast<size_t>(g.N) * sizeof(mp_limb_t));
    std::fill(g.L, g.L + limbs, mp_limb_t{0});
    g.N += limbs;
  }
  const auto bits = static_cast<unsigned>(z % 64);
  if (bits != 0) {
    const mp_limb_t carry = mpn_lshift(g.L + limbs, g.L + limbs, g.N - limbs, bits);
    if (carry != 0) g.L[g.N++] = carry;
  }
}

// x / g for g dividing x.
void DivideExactly(TLimbs& x, const TLimbs& g) {
  if (g.N == 1 && g.L[0] == 1) return;
  mp_limb_t q[kRoom];
  mp_limb_t r[kRoom];
  mpn_tdiv_qr(q, r, 0, x.L, x.N, g.L, g.N);
  x.N = x.N - g.N + 1;
  std::memcpy(x.L, q, static_cast<size_t>(x.N) * sizeof(mp_limb_t));
  while (x.N > 0 && x.L[x.N - 1] == 0) --x.N;
}

// num / (nn 10^k), k >= 0, nn > 0, in lowest terms, g the gcd of num and
// nn: g taken out, then the twos and fives num shares with 10^k; what is
// left of 10^k is prime to num.
TExactFraction Reduced(const TScaledInt& num, const TScaledInt& nn, long long k, const TLimbs& g) {
  TExactFraction f;
  if (num.IsZero()) {
    f.Num = TScaledInt(0, false);
    f.Den = TScaledInt(1, false);
    return f;
  }
  TLimbs n;
  TLimbs d;
  Load(num, n);
  Load(nn, d);
  DivideExactly(n, g);
  DivideExactly(d, g);
  const long twos = std::min(TrailingZeros(n), static_cast<long>(k));
  ShiftDown(n, twos);
  long long fives = 0;
  while (fives < k && mpn_mod_1(n.L, n.N, 5) == 0) {
    mpn_divexact_1(n.L, n.L, n.N, 5);
    if (n.L[n.N - 1] == 0) --n.N;
    ++fives;
  }
  for (long long left = k - twos; left > 0; left -= 63)
    Multiply(d, mp_limb_t{1} << std::min(left, 63LL));
  for (long long left = k - fives; left > 0; left -= 27)
    Multiply(d, kPowersOf5[static_cast<size_t>(std::min(left, 27LL))]);
  Store(n, num.Negative, f.Num);
  Store(d, false, f.Den);
  f.Rounded = RoundFractionTo15Digits(f);
  return f;
}

// A number of the line as a fraction: Lead 10^Exponent, with 10^-Exponent
// reduced by the twos and fives Lead has.
TExactFraction EndFraction(const TShortDecimal& d, TUInt128 digits) {
  TExactFraction f;
  f.Rounded = RoundDecimal(d);
  f.Den = TScaledInt(1, false);
  if (d.IsZero()) {
    f.Num = TScaledInt(0, false);
    return f;
  }
  if (d.Exponent >= 0) {
    f.Num = FromWide(TimesPower(digits, d.Exponent), d.Negative);
    return f;
  }
  const long long k = -d.Exponent;
  TUInt128 lead = digits;
  const auto low = static_cast<uint64_t>(lead);
  const long long zeros =
      low != 0 ? __builtin_ctzll(low) : 64 + __builtin_ctzll(static_cast<uint64_t>(lead >> 64));
  const long long twos = std::min(zeros, k);
  lead >>= twos;
  long long fives = 0;
  while (fives < k && lead % 5 == 0) {
    lead /= 5;
    ++fives;
  }
  const long long firstFives = std::min(k - fives, 27LL);
  const TUInt128 den = (static_cast<TUInt128>(1) << (k - twos)) *
                       kPowersOf5[static_cast<size_t>(firstFives)] *
                       kPowersOf5[static_cast<size_t>(k - fives - firstFives)];
  f.Num = FromWide(lead, d.Negative);
  f.Den = FromWide(den, false);
  return f;
}

TDecimal15 RoundedEnd(const TShortDecimal& d) { return RoundDecimal(d); }

TDecimalPoint EndDigits(const std::array<TShortDecimal, 12>& numbers, int i) {
  const size_t k = 3 * static_cast<size_t>(i);
  return {RoundedEnd(numbers[k]), RoundedEnd(numbers[k + 1]), RoundedEnd(numbers[k + 2])};
}

}  // namespace

bool FitsDecimalIntegers(const std::array<TShortDecimal, 12>& numbers) {
  long long bottom;
  return Fits(numbers, bottom);
}

bool TryExactAnswerByDecimalIntegers(const std::array<TShortDecimal, 12>& numbers,
                                     const std::array<std::string_view, 12>& texts,
                                     TExactAnswer& answer) {
  thread_local TScaledLine line;
  if (!DecideLine(numbers, texts, line)) return false;
  const TDecision& found = line.Found;
  answer = TExactAnswer{};
  answer.Kind = found.Kind;
  answer.Case = found.Case;
  if (found.Kind == TIntersectionKind::Empty) return true;
  if (found.P >= 0) {
    answer.P = EndDigits(numbers, found.P);
  } else {
    const TCrossingRatio ratio = RatioOf(line);
    TDecimal15* const out[3] = {&answer.P.X, &answer.P.Y, &answer.P.Z};
    for (size_t c = 0; c < 3; ++c) {
      const TScaledInt num = CrossingNumerator(line, ratio, c);
      *out[c] =
          num.IsZero() ? TDecimal15{} : RoundQuotient(num, ratio.Q, line.Bottom, num.Negative);
    }
  }
  if (found.Q >= 0) answer.Q = EndDigits(numbers, found.Q);
  return true;
}

bool TryExactRecordByDecimalIntegers(const std::array<std::string_view, 12>& texts, char separator,
                                     TFractionIntersection& record, TExactAnswer& answer) {
  std::array<TShortDecimal, 12> numbers;
  for (size_t i = 0; i < 12; ++i) ReadShortDecimal(texts[i], separator, numbers[i]);
  thread_local TScaledLine line;
  if (!DecideLine(numbers, texts, line)) return false;
  const TDecision& found = line.Found;
  record.Kind = answer.Kind = found.Kind;
  record.Case = answer.Case = found.Case;
  auto end = [&](int i) {
    const size_t k = 3 * static_cast<size_t>(i);
    return TFractionPoint{EndFraction(numbers[k], line.Digits[k]),
                          EndFraction(numbers[k + 1], line.Digits[k + 1]),
                          EndFraction(numbers[k + 2], line.Digits[k + 2])};
  };
  // As the rationals' record: a crossing's point is the lines' meeting
  // point, whether or not it is an end.
  if (found.Case == TIntersectionCase::Crossing) {
    // gcd(e q + d1 p, q) = gcd(d1 p, q) = g gcd(d1, q / g) for g =
    // gcd(p, q): one gcd of p and q a line, and one of each short d1's
    // coordinate with q / g.
    const TCrossingRatio ratio = RatioOf(line);
    const TScaledInt& nn = ratio.Q;
    TLimbs g;
    TLimbs rest;
    Load(nn, rest);
    if (ratio.P.IsZero()) {
      Load(nn, g);
    } else {
      TLimbs x;
      TLimbs y;
      Load(ratio.P, x);
      Load(nn, y);
      Gcd(x, y, g);
    }
    DivideExactly(rest, g);
    TExactFraction* const out[3] = {&record.P.X, &record.P.Y, &record.P.Z};
    for (size_t c = 0; c < 3; ++c) {
      const TScaledInt& d = line.Signs->D1()[c];
      TLimbs common;
      if (d.IsZero()) {
        Load(nn, common);
      } else {
        TLimbs x;
        TLimbs y;
        TLimbs h;
        Load(d, x);
        y = rest;
        Gcd(x, y, h);
        common.N = g.N + h.N;
        if (g.N >= h.N)
          mpn_mul(common.L, g.L, g.N, h.L, h.N);
        else
          mpn_mul(common.L, h.L, h.N, g.L, g.N);
        if (common.L[common.N - 1] == 0) --common.N;
      }
      *out[c] = Reduced(CrossingNumerator(line, ratio, c), nn, -line.Bottom, common);
    }
  } else if (found.P >= 0) {
    record.P = end(found.P);
  }
  if (found.Q >= 0) record.Q = end(found.Q);
  auto rounded = [](const TFractionPoint& p) {
    return TDecimalPoint{p.X.Rounded, p.Y.Rounded, p.Z.Rounded};
  };
  answer.P = found.Kind != TIntersectionKind::Empty ? rounded(record.P) : TDecimalPoint{};
  answer.Q = found.Kind == TIntersectionKind::Segment ? rounded(record.Q) : TDecimalPoint{};
  return true;
}

TDecimal15 RoundFractionTo15Digits(const TExactFraction& value) {
  return RoundQuotient(value.Num, value.Den, 0, value.Num.Negative);
}

std::string FractionToStr(const TExactFraction& value, char separator) {
  if (value.Rounded.Count == 0) return "0";
  return Decimal15ToStr(value.Rounded, separator);
}

namespace {

// x /= 10^19 in place, word by word from the top, with its remainder
// returned: Moller and Granlund's division by a normalized word with its
// inverse made once, where GMP's would make it each call.
uint64_t DivideBy1e19(mp_limb_t* x, mp_size_t n) {
  constexpr uint64_t kD = 10000000000000000000ULL;  // at least 2^63
  constexpr auto kInverse = static_cast<uint64_t>(~TUInt128{0} / kD - (TUInt128{1} << 64));
  uint64_t r = 0;
  for (mp_size_t i = n - 1; i >= 0; --i) {
    const uint64_t u0 = x[i];
    const TUInt128 q = static_cast<TUInt128>(kInverse) * r + (static_cast<TUInt128>(r) << 64 | u0);
    auto q1 = static_cast<uint64_t>(q >> 64) + 1;
    const auto q0 = static_cast<uint64_t>(q);
    uint64_t rest = u0 - q1 * kD;
    if (rest > q0) {
      --q1;
      rest += kD;
    }
    if (rest >= kD) {
      ++q1;
      rest -= kD;
    }
    x[i] = q1;
    r = rest;
  }
  return r;
}

// A magnitude's decimal digits, as GMP's text has them: no leading zero,
// "0" for zero.
void AppendMagnitude(const TScaledInt& a, std::string& out) {
  if (a.IsZero()) {
    out += '0';
    return;
  }
  TLimbs x;
  Load(a, x);
  uint64_t chunks[kRoom];
  int count = 0;
  while (x.N > 0) {
    chunks[count++] = DivideBy1e19(x.L, x.N);
    if (x.L[x.N - 1] == 0) --x.N;
  }
  // Each chunk's 19 digits written from the end, two at a time; the first
  // chunk's leading zeros left out.
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  char text[kRoom * 19];
  char* const end = text + count * 19;
  char* q = end;
  for (int i = 0; i < count; ++i) {
    uint64_t c = chunks[i];
    for (int k = 0; k < 9; ++k, c /= 100) {
      q -= 2;
      std::memcpy(q, kPairs + 2 * (c % 100), 2);
    }
    *--q = static_cast<char>('0' + c);
  }
  while (q + 1 < end && *q == '0') ++q;
  out.append(q, static_cast<size_t>(end - q));
}

}  // namespace

void AppendFractionText(const TExactFraction& value, std::string& out) {
  if (value.Num.Negative) out += '-';
  AppendMagnitude(value.Num, out);
  if (value.Den.N == 1 && value.Den.M[0] == 1) return;
  out += '/';
  AppendMagnitude(value.Den, out);
}
