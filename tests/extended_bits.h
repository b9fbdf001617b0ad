// An extended value from its encoding, the one way tests make values that no
// literal writes (pseudo-denormals, unnormals, a chosen binade).
#pragma once

#include <cstdint>
#include <cstring>

#include "numbers/extended.h"

// The 64-bit significand and the 16 bits of sign and exponent; the padding
// bytes zero.
inline Extended ExtendedFromBits(std::uint64_t significand, unsigned top) {
  unsigned char bytes[sizeof(Extended)] = {};
  const auto field = static_cast<std::uint16_t>(top);
  std::memcpy(bytes, &significand, 8);
  std::memcpy(bytes + 8, &field, 2);
  Extended v;
  std::memcpy(&v, bytes, sizeof v);
  return v;
}
