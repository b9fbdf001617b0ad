// The fast round-trip text against the C library's, on values of every
// binade and of the shapes the tool computes; every text read back.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "gate_cases.h"
#include "numbers/extended_bits.h"
#include "numbers/number_text.h"
#include "numbers/reference/library_conversions.h"
#include "numbers/round_trip_text.h"

namespace {

Extended Generated(std::mt19937_64& random, long i) {
  switch (i % 6) {
    case 0:  // any normal value
      return ExtendedFromBits(random() | (1ULL << 63),
                              static_cast<uint16_t>(1 + random() % 0x7FFE));
    case 1:  // the magnitudes the fast way covers (about 1e-32..1e38), and a little beyond
      return ExtendedFromBits(random() | (1ULL << 63),
                              static_cast<uint16_t>(16383 - 120 + random() % 260));
    case 2:  // quarters, as the tool's inputs are
      return static_cast<Extended>(static_cast<long>(random() % 200001) - 100000) / 4;
    case 3:  // quotients, as its crossing points are
      return static_cast<Extended>(static_cast<long>(random() % 2000001) - 1000000) /
             static_cast<Extended>(1 + random() % 1000);
    case 4:  // powers of two
      return std::ldexp(1.0L, static_cast<int>(random() % 400) - 200);
    default:  // denormals
      return ExtendedFromBits(random() >> (1 + random() % 63), 0);
  }
}

TEST(RoundTripGate, ReadsBackAndMatchesTheLibrary) {
  std::mt19937_64 random(18);
  const long n = GateCases(1000000, 2);
  // The library's way prints and reads up to 21 times a value: on a share.
  const long share = 50;
  for (long i = 0; i < n; ++i) {
    // Outside about 1e-7..1e38 the library's way serves the tool too: those
    // on a share.
    const Extended v = Generated(random, i % 6 == 0 || i % 6 == 5 ? i / share * 6 + i % 6 : i);
    if ((i % 6 == 0 || i % 6 == 5) && i / 6 % share != 0) continue;
    char text[kMaxRoundTripText + 1];
    char* const end = FloatToRoundTripChars(v, text);
    const std::string fast(text, end);
    ASSERT_LE(fast.size(), kMaxRoundTripText);
    const Extended back = StrToFloat(fast, '.');
    ASSERT_EQ(std::memcmp(&back, &v, 10), 0) << fast;
    if (i % share == 0) {
      ASSERT_EQ(fast, FloatToRoundTripStrByLibrary(v)) << fast;
    }
  }
}

}  // namespace
