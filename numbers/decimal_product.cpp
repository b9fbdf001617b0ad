#include "numbers/decimal_product.h"

#include "numbers/extended_bits.h"
#include "numbers/int128.h"
#include "numbers/powers.h"
#include "numbers/wide_powers_of_ten.h"

namespace {

void StoreBits(uint64_t significand, unsigned exponentField, bool negative, Extended& value) {
  const auto top = static_cast<uint16_t>(exponentField | (static_cast<unsigned>(negative) << 15));
  StoreExtendedBits(significand, top, value);
}

// The top 128 bits of a x b, and whether any of the low 128 is set.
TUInt128 HighProduct(TUInt128 a, TUInt128 b, bool& lowSet) {
  const auto a1 = static_cast<uint64_t>(a >> 64);
  const auto a0 = static_cast<uint64_t>(a);
  const auto b1 = static_cast<uint64_t>(b >> 64);
  const auto b0 = static_cast<uint64_t>(b);
  if (a0 == 0) {
    // Digits that fit 64 bits, the common case: two of the four products
    // are zero, and the same bits come out of the other two alone.
    const TUInt128 middle = static_cast<TUInt128>(a1) * b0;
    lowSet = static_cast<uint64_t>(middle) != 0;
    return static_cast<TUInt128>(a1) * b1 + (middle >> 64);
  }
  const TUInt128 low = static_cast<TUInt128>(a0) * b0;
  // Neither sum can wrap: each product is at most (2^64 - 1)^2.
  const TUInt128 middle = static_cast<TUInt128>(a1) * b0 + (low >> 64);
  const TUInt128 cross = static_cast<TUInt128>(a0) * b1;
  const TUInt128 sum = middle + cross;
  const TUInt128 carry = static_cast<TUInt128>(sum < middle) << 64;
  lowSet = (static_cast<uint64_t>(sum) | static_cast<uint64_t>(low)) != 0;
  return static_cast<TUInt128>(a1) * b1 + (sum >> 64) + carry;
}

}  // namespace

namespace {

TProductReading ProductValue(TUInt128 digits, long long k, bool negative, Extended& value) {
  // Past the table: at least 10^4933, or below 10^38 x 10^-4990, which is
  // below half the smallest denormal.
  if (k > 4932) return TProductReading::OutOfRange;
  if (k < -4989) {
    StoreBits(0, 0, negative, value);
    return TProductReading::Value;
  }
  const TPowerOf10 power = PowerOf10(k);
  const int zeros = LeadingZeros128(digits);
  // The product's top 128 bits q: the value is (q + r) x 2^x with
  // 0 <= r < 4 (the dropped low half, and the digits times the power's
  // error over 2^128), and 2^126 <= q < 2^128.
  bool lowSet = false;
  const TUInt128 q = HighProduct(digits << zeros, power.Value, lowSet);
  const int x = power.Exponent - zeros + 128;
  // Cut c bits of q to keep 64 (or, for a denormal, fewer): the exponent
  // field is that of a significand with its top bit set, and below 1 the
  // cut grows instead.
  const int top = static_cast<int>(q >> 127);
  int cut = 63 + top;
  int field = x + cut + 63 + 16383;
  if (field < 1) {
    cut += 1 - field;
    field = 0;
  }
  if (cut >= 130) {  // below half the smallest denormal, q + r < 2^129
    StoreBits(0, 0, negative, value);
    return TProductReading::Value;
  }
  if (cut == 129) {  // against half the smallest denormal, 2^128 here
    if (~q < 3) return TProductReading::Undecided;
    StoreBits(0, 0, negative, value);
    return TProductReading::Value;
  }
  const uint64_t kept = cut == 128 ? 0 : static_cast<uint64_t>(q >> cut);
  const TUInt128 rest = cut == 128 ? q : q & ((static_cast<TUInt128>(1) << cut) - 1);
  const TUInt128 half = static_cast<TUInt128>(1) << (cut - 1);
  // Above the halfway point goes up, below it by r's reach or more down;
  // at it, or nearer below, cannot be told. Up to 10^55 the power is exact
  // and r is the dropped low half alone: the product tells a tie, which
  // goes to even.
  bool up = rest > half;
  if (k >= 0 && k <= 55)
    up = up || (rest == half && (lowSet || (kept & 1) != 0));
  else if (!up && half - rest < 4)
    return TProductReading::Undecided;
  uint64_t significand = kept + static_cast<uint64_t>(up);
  if (field == 0) {
    // A denormal rounded up to the smallest normal takes its exponent.
    if (significand >> 63) field = 1;
  } else if (up && kept == ~0ULL) {
    significand = 1ULL << 63;
    ++field;
  }
  if (field >= 0x7fff) return TProductReading::OutOfRange;
  StoreBits(significand, static_cast<unsigned>(field), negative, value);
  return TProductReading::Value;
}

// ProductValue's steps for digits below 2^64 and a normal result, on 64-bit
// words: their top 64 bits of digits << zeros are these digits shifted, the
// low 64 zero, so q, r and the rounding are the very same. False, value
// untouched, for anything else (a denormal, the top of the range, a product
// too near a halfway point), which ProductValue then reads.
[[gnu::always_inline]] inline bool NormalProduct(uint64_t digits, long long k, bool negative,
                                                 Extended& value) {
  if (k > 4932 || k < -4989) return false;
  const TPowerOf10 power = PowerOf10(k);
  const int zeros = __builtin_clzll(digits);
  const uint64_t a = digits << zeros;
  const TUInt128 middle = static_cast<TUInt128>(a) * static_cast<uint64_t>(power.Value);
  const TUInt128 q =
      static_cast<TUInt128>(a) * static_cast<uint64_t>(power.Value >> 64) + (middle >> 64);
  const bool lowSet = static_cast<uint64_t>(middle) != 0;
  const auto high = static_cast<uint64_t>(q >> 64);
  const auto low = static_cast<uint64_t>(q);
  const int x = power.Exponent - zeros - 64 + 128;
  const auto top = static_cast<int>(high >> 63);
  const int cut = 63 + top;
  int field = x + cut + 63 + 16383;
  if (field < 1 || field >= 0x7ffe) return false;
  // Cut 64 bits (top set) or 63: q shifted up by the one bit its top lacks,
  // so that the rest is always the low word against 2^63, and r's reach
  // doubles with it. Without a branch: which way a product rounds is a coin
  // toss that a branch would guess wrong half the time.
  const auto lacks = static_cast<unsigned>(1 - top);
  const uint64_t kept = (high << lacks) | ((low >> 63) & lacks);
  const uint64_t rest = low << lacks;
  constexpr uint64_t kHalf = 1ULL << 63;
  const bool exact = static_cast<unsigned long long>(k) <= 55;
  const bool up =
      (rest > kHalf) | (exact & (rest == kHalf) & (lowSet | static_cast<bool>(kept & 1)));
  if (!exact & !up & (kHalf - rest < (4ULL << lacks))) return false;
  // A carry out of the significand makes it 2^63 in the next binade.
  const uint64_t significand = kept + static_cast<uint64_t>(up);
  const auto carry = static_cast<unsigned>(significand == 0);
  field += static_cast<int>(carry);
  StoreBits(significand | (static_cast<uint64_t>(carry) << 63), static_cast<unsigned>(field),
            negative, value);
  return true;
}

}  // namespace

TProductReading ProductDecimalValue(TUInt128 digits, long long k, bool negative, Extended& value) {
  if ((digits >> 64) == 0 && NormalProduct(static_cast<uint64_t>(digits), k, negative, value))
    return TProductReading::Value;
  const TProductReading reading = ProductValue(digits, k, negative, value);
  // Digits x 2^k / 5^-k may be exact, or a tie, after all: then the quotient
  // is read exactly, and 2^k changes only its exponent (the value is at
  // least 2^-27, far from the denormals). Below k = -27, 5^-k > 2^64 leaves
  // a whole quotient under 2^64: exact, so the product has decided it, and
  // never a tie.
  if (reading != TProductReading::Undecided || k >= 0 || k < -27) return reading;
  const auto j = static_cast<size_t>(-k);
  const TUInt128 five = kPowersOf5[j];
  if (digits % five != 0) return reading;
  ProductValue(digits / five, 0, negative, value);
  StoreExtendedBits(SignificandBits(value), static_cast<uint16_t>(SignExponentBits(value) + k),
                    value);
  return TProductReading::Value;
}
