// An extended value's encoding as integers, read and written where the value
// lies: the 64-bit significand (its integer bit included), then 16 bits of
// sign and biased exponent; the bytes after those are padding. No x87 load
// or store on the way, which are slow, and any encoding passes unchanged.
#pragma once

#include <cstdint>
#include <cstring>

#include "numbers/extended.h"

[[gnu::always_inline]] inline uint64_t SignificandBits(const Extended& v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

// Bit 15 the sign, bits 0..14 the biased exponent.
[[gnu::always_inline]] inline uint16_t SignExponentBits(const Extended& v) {
  uint16_t bits;
  std::memcpy(&bits, reinterpret_cast<const unsigned char*>(&v) + 8, sizeof bits);
  return bits;
}

// The ten bytes of v; its padding left as it was.
[[gnu::always_inline]] inline void StoreExtendedBits(uint64_t significand, uint16_t signExponent,
                                                     Extended& v) {
  auto* bytes = reinterpret_cast<unsigned char*>(&v);
  std::memcpy(bytes, &significand, sizeof significand);
  std::memcpy(bytes + 8, &signExponent, sizeof signExponent);
}

// The same encoding, the padding aside: tells -0 from 0 and one NaN from
// another, and reads no x87 register.
[[gnu::always_inline]] inline bool SameEncoding(const Extended& a, const Extended& b) {
  return SignificandBits(a) == SignificandBits(b) && SignExponentBits(a) == SignExponentBits(b);
}

// A value from its encoding, the padding bytes zero: how tests make values
// that no literal writes (pseudo-denormals, unnormals, a chosen binade).
inline Extended ExtendedFromBits(uint64_t significand, unsigned signExponent) {
  unsigned char bytes[sizeof(Extended)] = {};
  const auto field = static_cast<uint16_t>(signExponent);
  std::memcpy(bytes, &significand, 8);
  std::memcpy(bytes + 8, &field, 2);
  Extended v;
  std::memcpy(&v, bytes, sizeof v);
  return v;
}
