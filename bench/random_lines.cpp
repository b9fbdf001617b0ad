/*
 * Builds reproducible number texts from a seeded 64-bit state. Next draws numbers from that state
 * and shapes one field; MakeRandomLines calls it twelve times per line, so adding or dropping a
 * draw changes the texts that follow.
 */
#include "random_lines.h"

std::uint64_t TRandomFieldTexts::Draw() {
  std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

std::string TRandomFieldTexts::Next() {
  const std::uint64_t r = Draw();
  // One draw serves several choices: bit 8 gives the sign, the remainder by 3 the form, higher
  // bits the digits.
  std::string text = (r >> 8) % 2 ? "-" : "";
  switch (r % 3) {
    case 0:  // small integers
      text += std::to_string((r >> 16) % 1000);
      break;
    case 1:  // short decimals
      text += std::to_string((r >> 16) % 100) + "." + std::to_string((r >> 32) % 1000);
      break;
    default: {  // 17 significant digits and an exponent
      // Adding 10^16 keeps the count at 17 digits; the exponent below runs from -9 to 9.
      const std::uint64_t digits = 10000000000000000ULL + Draw() % 90000000000000000ULL;
      const std::string d = std::to_string(digits);
      const int exponent = static_cast<int>((r >> 16) % 19) - 9;
      text += d.substr(0, 1) + "." + d.substr(1) + "e" + std::to_string(exponent);
      break;
    }
  }
  return text;
}

std::vector<std::string> MakeRandomLines(std::uint64_t seed, std::size_t count) {
  TRandomFieldTexts fields(seed);
  std::vector<std::string> lines;
  lines.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    std::string line;
    for (int f = 0; f < 12; ++f) {
      if (f != 0) line += ' ';
      line += fields.Next();
    }
    lines.push_back(std::move(line));
  }
  return lines;
}
