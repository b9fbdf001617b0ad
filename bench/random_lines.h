// Batch input lines of random numbers in the forms people type and programs
// print: small integers, short decimals, 17-digit reals with exponents.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One field's text; the same seed gives the same texts everywhere.
class TRandomFieldTexts {
 public:
  explicit TRandomFieldTexts(std::uint64_t seed) : state_(seed) {}
  std::string Next();

 private:
  std::uint64_t Draw();  // splitmix64: the same on every platform
  std::uint64_t state_;
};

// count lines of twelve such fields joined by one space.
std::vector<std::string> MakeRandomLines(std::uint64_t seed, std::size_t count);
