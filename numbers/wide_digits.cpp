#include "numbers/wide_digits.h"

#include "numbers/extended_bits.h"
#include "numbers/int128.h"
#include "numbers/wide_powers_of_ten.h"

// The bounds. A value is m x 2^e with 2^63 <= m < 2^64 (a denormal's
// significand shifted up, e lowered as much). The table gives 10^s =
// (P + eps) x 2^E, 2^127 <= P < 2^128, 0 <= eps < 3 (PowerOf10). So
//
//   X = m x 2^e x 10^s = (N + m eps) x 2^(e + E),  N = m P < 2^192 exactly,
//
// and N >= 2^190. Keeping F fraction bits of X, A = floor(N / 2^y) with
// y = -(e + E) - F gives
//
//   A <= X 2^F < A + 1 + 3m / 2^y < A + 1 + 3 x 2^(64 - y).          (1)
//
// 15 digits: s puts X in [10^14, 2 x 10^15), F = 64. Then X 2^64 is in
// [2^110.5, 2^114.9), so y > 190 - 114.9 > 75, and (1) is
// A <= X 2^64 < A + 2: the integer part of X and 64 bits of its fraction,
// too low by less than 2 units of 2^-64. The rounding to an integer (or, at
// 16 digits, to a multiple of 10) turns on one boundary, the halfway point:
// where [A, A + 2) holds it, the product cannot tell; elsewhere every X in
// the band rounds alike. No value outside 10^-8..10^43 makes a tie: 2X would
// be an integer, so 5^-s would divide m (s >= -27) or 5^s would be at most
// 2X < 4 x 10^15 (s <= 22); a tie, where there is one, lies in the band,
// and is never guessed.
//
// Round trip: X in [10^20, 10^21), F = 56 (X 2^56 below 2^126, and any
// remainder below 10^20 x 2^56 < 2^123 in 128 bits). X 2^56 is in
// [2^122.4, 2^125.8), y > 190 - 125.8 > 64, and (1) is A <= X 2^56 < A + 3.
// The half-spacing H = 2^(u - 1) x 10^s, u the spacing's exponent, is
// (P + eps) x 2^z with z = u - 1 + E + 56 in units of 2^-56; z <= -3 (u - e
// is at most 63, for the smallest denormals), so Hl = floor(P 2^z) has
// Hl <= H < Hl + 1 + 3 x 2^-3 < Hl + 2; below a power of two the lower
// half-spacing is H / 2, within [floor(Hl / 2), floor(Hl / 2) + 2). A
// candidate multiple C of 10^j reads back where |C - X| is within the
// half-spacing on its side; with X and H known to those bands, that is
// decided where the bands of the distance and of the half-spacing do not
// meet, and so is the rounding to 10^j where the band of X does not hold
// the halfway point. Both kinds of boundary are decimals D x 10^k of at
// most 22 digits equal to a dyadic value: so 5^k divides an odd integer
// below 2^65 (k <= 27), or 5^-k divides D (k >= -31). Outside
// 10^-31..10^49 no value meets one exactly, and where one does the band
// holds it: it falls to the exact way.

namespace {

constexpr uint64_t k1e14 = 100000000000000ULL;
constexpr uint64_t k1e15 = 1000000000000000ULL;
constexpr uint64_t k1e19 = 10000000000000000000ULL;
constexpr TUInt128 k1e20 = static_cast<TUInt128>(k1e19) * 10;
constexpr TUInt128 k1e21 = k1e20 * 10;
constexpr int kFirstPower = 28 * kWidePowerFirst;
constexpr int kLastPower = 28 * kWidePowerLast + 27;

// floor(m x p / 2^y) for y >= 64: the top 128 bits of the 192-bit product
// (no carry is lost: m x high(p) + (m x low(p)) / 2^64 < 2^128), shifted.
TUInt128 ProductShifted(uint64_t m, TUInt128 p, int y) {
  const TUInt128 low = static_cast<TUInt128>(m) * static_cast<uint64_t>(p);
  const TUInt128 top = static_cast<TUInt128>(m) * static_cast<uint64_t>(p >> 64) + (low >> 64);
  return y - 64 >= 128 ? 0 : top >> (y - 64);
}

// The band of the 15-digit rounding: A + [0, 2) units of 2^-64.
constexpr uint64_t kBand15 = 2;
constexpr uint64_t kHalf64 = 1ULL << 63;

// X = whole + fraction / 2^64 + [0, 2) / 2^64 rounded as RoundScaled rounds
// the exact X: to an integer below 10^15, else to a multiple of 10.
bool RoundBand(uint64_t whole, uint64_t fraction, int low, TDigits15& out) {
  bool up;
  const bool isWide = whole >= k1e15;
  uint64_t q;
  if (!isWide) {
    if (fraction > kHalf64)
      up = true;  // a band reaching past 1 rounds up to the same integer
    else if (fraction + kBand15 <= kHalf64)
      up = false;
    else
      return false;
    q = whole + static_cast<uint64_t>(up);
  } else {
    const uint64_t kept = whole / 10;
    const uint64_t cut = whole - kept * 10;
    if (cut == 5 && fraction == 0) return false;
    if (cut == 4 && fraction > ~0ULL - kBand15 + 1) return false;
    up = cut >= 5;
    q = kept + static_cast<uint64_t>(up);
  }
  const bool carry = q == k1e15;
  out.Digits = carry ? k1e14 : q;
  out.Exponent = low + static_cast<int>(isWide) + static_cast<int>(carry);
  return true;
}

// The band of the round trip's X: A + [0, 3) units of 2^-56; of the
// half-spacings: [H, H + 2).
constexpr TUInt128 kBand = 3;
constexpr TUInt128 kHalfBand = 2;
constexpr int kFractionBits = 56;

enum class TReading { No, Yes, Undecided };

// Whether the rounding of X to a multiple T of 10^j reads back, X's
// remainder by T within [r, r + 3), the half-spacings above and below
// within [up, up + 2) and [down, down + 2); roundsUp tells which way.
TReading RoundingReadsBack(TUInt128 r, TUInt128 t, TUInt128 up, TUInt128 down, bool& roundsUp) {
  // Down to X - r - [0, 3): certainly within when r + 3 <= down, certainly
  // not when r >= down + 2.
  const TReading belowReads = r + kBand <= down       ? TReading::Yes
                              : r >= down + kHalfBand ? TReading::No
                                                      : TReading::Undecided;
  // Up to X + t - r - [0, 3): its distance in (t - r - 3, t - r]; past X
  // when the band wraps past T, and then nearer than 3.
  TReading aboveReads;
  if (t - r >= kBand)
    aboveReads = t - r < up                        ? TReading::Yes
                 : t - r >= up + kBand + kHalfBand ? TReading::No
                                                   : TReading::Undecided;
  else
    aboveReads = kBand <= up && kBand <= down ? TReading::Yes : TReading::Undecided;
  const TUInt128 half = t / 2;
  if (r + kBand <= half) {
    roundsUp = false;
    return belowReads;
  }
  if (r > half) {
    roundsUp = true;
    return aboveReads;
  }
  // Either way, as long as neither reads back.
  return belowReads == TReading::No && aboveReads == TReading::No ? TReading::No
                                                                  : TReading::Undecided;
}

// The decimal digits of x < 2^70: by 64-bit divisions (10^19 = 5^19 x 2^19).
int WriteDecimal(TUInt128 x, char* digits) {
  char buf[24];
  int n = 0;
  auto low = static_cast<uint64_t>(x);
  if ((x >> 64) != 0) {
    const uint64_t high = static_cast<uint64_t>(x >> 19) / 19073486328125ULL;
    low = static_cast<uint64_t>(x - static_cast<TUInt128>(high) * k1e19);
    for (int i = 0; i < 19; ++i) {
      buf[n++] = static_cast<char>('0' + low % 10);
      low /= 10;
    }
    low = high;
  }
  do {
    buf[n++] = static_cast<char>('0' + low % 10);
    low /= 10;
  } while (low != 0);
  for (int i = 0; i < n; ++i) digits[i] = buf[n - 1 - i];
  return n;
}

}  // namespace

bool DecomposeFinite(const Extended& value, TBinaryValue& out) {
  const uint64_t m = SignificandBits(value);
  const uint16_t top = SignExponentBits(value);
  const unsigned biased = top & 0x7fffU;
  out.Negative = (top >> 15) != 0;
  if (biased == 0) {
    if (m == 0 || (m >> 63) != 0) return false;  // zero, or a pseudo-denormal
    const int shift = __builtin_clzll(m);
    out.Significand = m << shift;
    out.UlpExponent = 1 - 16383 - 63;
    out.Exponent = out.UlpExponent - shift;
    out.Lopsided = false;
    return true;
  }
  if (biased == 0x7fffU || (m >> 63) == 0) return false;  // infinities, NaNs, unnormals
  out.Significand = m;
  out.Exponent = static_cast<int>(biased) - 16383 - 63;
  out.UlpExponent = out.Exponent;
  out.Lopsided = m == (1ULL << 63) && biased > 1;
  return true;
}

bool RoundTo15DigitsWide(uint64_t m, int e, TDigits15& out) {
  // The estimate of the first digit's exponent may be one off at the far
  // ends: then X falls outside its range, and one more product puts it in.
  int low = decimal_digits_detail::LowDecimalExponent(e);
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int s = 14 - low;
    if (s < kFirstPower || s > kLastPower) return false;
    const TPowerOf10 p = PowerOf10(s);
    const int y = -(e + p.Exponent) - 64;
    if (y < 64) {  // X at least 2^62
      ++low;
      continue;
    }
    const TUInt128 a = ProductShifted(m, p.Value, y);
    const auto whole = static_cast<uint64_t>(a >> 64);
    if (whole < k1e14) {
      --low;
    } else if (whole >= 2 * k1e15) {
      ++low;
    } else {
      return RoundBand(whole, static_cast<uint64_t>(a), low, out);
    }
  }
  return false;
}

bool ShortestDigitsWide(const TBinaryValue& value, char* digits, int& count, int& exponent) {
  const uint64_t m = value.Significand;
  const int e = value.Exponent;
  int s = 20 - decimal_digits_detail::LowDecimalExponent(e);
  TUInt128 a = 0;
  TPowerOf10 p{};
  int y = 0;
  for (int attempt = 0;; ++attempt) {
    if (attempt == 3 || s < kFirstPower || s > kLastPower) return false;
    p = PowerOf10(s);
    y = -(e + p.Exponent) - kFractionBits;
    if (y < 64) {  // X at least 2^71
      --s;
      continue;
    }
    a = ProductShifted(m, p.Value, y);
    const TUInt128 whole = a >> kFractionBits;
    if (whole >= k1e21) {
      --s;
    } else if (whole < k1e20) {
      ++s;
    } else {
      break;
    }
  }
  // X below 10^21 for certain, or its digit count is in doubt.
  if (((a + kBand - 1) >> kFractionBits) >= k1e21) return false;
  const int z = value.UlpExponent - 1 + p.Exponent + kFractionBits;  // -70..-3
  const TUInt128 up = p.Value >> -z;
  const TUInt128 down = value.Lopsided ? up >> 1 : up;

  // whole = high x 10^19 + low, and whole mod 10^j for each j from its digits.
  const TUInt128 whole = a >> kFractionBits;
  const TUInt128 fraction = a & ((static_cast<TUInt128>(1) << kFractionBits) - 1);
  const auto high = static_cast<uint64_t>(static_cast<uint64_t>(whole >> 19) / 19073486328125ULL);
  const auto low = static_cast<uint64_t>(whole - static_cast<TUInt128>(high) * k1e19);
  TUInt128 remainders[21];
  uint64_t rest = low;
  remainders[0] = 0;
  for (int j = 0; j < 19; ++j) {
    remainders[j + 1] =
        remainders[j] + static_cast<TUInt128>(rest % 10) * kPowersOf10[static_cast<size_t>(j)];
    rest /= 10;
  }
  remainders[20] = static_cast<TUInt128>(high % 10) * k1e19 + low;

  // Which rounding, at 10^j, reads back, and which way it rounds.
  const auto readingAt = [&](int j, bool& roundsUp) {
    const TUInt128 r = (remainders[j] << kFractionBits) | fraction;
    const TUInt128 t =
        (j == 20 ? k1e20 : static_cast<TUInt128>(kPowersOf10[static_cast<size_t>(j)]))
        << kFractionBits;
    return RoundingReadsBack(r, t, up, down, roundsUp);
  };
  int best = -1;
  bool bestUp = false;
  if (value.Lopsided) {
    // A shorter rounding may read back where a longer one does not: each
    // from the fewest digits on, the first that reads back.
    for (int j = 20; j >= 0 && best < 0; --j) {
      bool roundsUp = false;
      const TReading reading = readingAt(j, roundsUp);
      if (reading == TReading::Undecided) return false;
      if (reading == TReading::Yes) {
        best = j;
        bestUp = roundsUp;
      }
    }
  } else {
    // The rounding at 10^(j+1) is no nearer than that at 10^j, and the
    // bounds are the same either side: the first that does not read back
    // ends the search.
    for (int j = 0; j <= 20; ++j) {
      bool roundsUp = false;
      const TReading reading = readingAt(j, roundsUp);
      if (reading == TReading::Undecided) return false;
      if (reading == TReading::No) break;
      best = j;
      bestUp = roundsUp;
    }
  }
  if (best < 0) return false;
  const int j = best;
  const TUInt128 kept =
      j == 20   ? high / 10
      : j == 19 ? high
                : static_cast<TUInt128>(high) * kPowersOf10[static_cast<size_t>(19 - j)] +
                      low / kPowersOf10[static_cast<size_t>(j)];
  count = WriteDecimal(kept + static_cast<TUInt128>(bestUp), digits);
  exponent = count - 1 + j - s;
  while (count > 1 && digits[count - 1] == '0') --count;
  return true;
}
