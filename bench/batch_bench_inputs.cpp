#include "batch_bench_inputs.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "batch_bench_mix.h"
#include "random_lines.h"

std::uint64_t Draw(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

namespace {

const std::vector<TTextPair>& Pairs() {
  static const std::vector<TTextPair> pairs = MakeTextPairMix(20240611, kLines / 4);
  return pairs;
}

// kLines lines of twelve fields each from field().
TInput LinesOf(const std::function<std::string()>& field) {
  std::string text;
  for (std::size_t i = 0; i < kLines; ++i) {
    for (int f = 0; f < 12; ++f) text += (f == 0 ? "" : " ") + field();
    text += '\n';
  }
  return WriteInput(text);
}

// Lines of small integers whose segments cross at a point of small
// integers, each of the twelve written by text(n, line): so every answer
// prints a point, at the magnitude the texts give it.
TInput CrossingLinesOf(const std::function<std::string(int, std::uint64_t)>& text) {
  std::uint64_t state = 29;
  const auto small = [&state] { return static_cast<int>(Draw(state) % 19) - 9; };
  std::string out;
  for (std::size_t i = 0; i < kLines; ++i) {
    const int p[3] = {small(), small(), small()};
    int d[2][3];
    for (auto& dir : d) {
      for (int& c : dir) c = small();
      if (dir[0] == 0 && dir[1] == 0 && dir[2] == 0) dir[0] = 1;
    }
    const std::uint64_t line = Draw(state);
    std::string fields;
    for (const auto& dir : d)
      for (const int sign : {-1, 1})
        for (int c = 0; c < 3; ++c)
          fields += (fields.empty() ? "" : " ") + text(p[c] + sign * dir[c], line);
    out += fields + '\n';
  }
  return WriteInput(out);
}

// kLines lines of twelve fields, field(f) giving the f-th.
TInput LinesOf(const std::function<std::string(int)>& field) {
  std::string text;
  for (std::size_t i = 0; i < kLines; ++i) {
    for (int f = 0; f < 12; ++f) text += (f == 0 ? "" : " ") + field(f);
    text += '\n';
  }
  return WriteInput(text);
}

// Each coordinate small or near 1e2000...1e4932, mostly overflow faults;
// beside them, the same texts with their exponents brought to 1000...1231,
// of as many digits, which every line answers (in the checked pass).
TInput ExtremeLines(bool overflowing) {
  std::uint64_t state = 29;
  return LinesOf([&state, overflowing](int) {
    const std::uint64_t r = Draw(state);
    if (r % 2 == 0) return std::to_string(static_cast<int>(r / 2 % 19) - 9);
    const auto exponent = static_cast<int>(2000 + r / 64 % 2932);
    return std::string(r & 2 ? "-" : "") + std::to_string(1 + r / 8 % 9) + "e" +
           std::to_string(overflowing ? exponent : 1000 + exponent % 232);
  });
}

}  // namespace

const TInput& ValidInput() {
  static const TInput input = [] {
    std::string text;
    for (const TTextPair& pair : Pairs()) text += BatchLineOf(pair) + '\n';
    return WriteInput(text);
  }();
  return input;
}

// The same lines, each made an error of one of four kinds in turn: a field
// that is not a number, one out of range, a field missing, one too many. (An
// arithmetic fault needs numbers so large that reading them is what costs,
// in a valid line as much.)
const TInput& ErrorInput() {
  static const TInput input = [] {
    std::string text;
    std::size_t n = 0;
    for (TTextPair pair : Pairs()) {
      switch (n++ % 4) {
        case 0: pair.Texts[6] += 'x'; break;
        case 1: pair.Texts[3] = "1e5000"; break;
        case 2: pair.Texts[11].clear(); break;
        default: pair.Texts[11] += " 0"; break;
      }
      std::string line = BatchLineOf(pair);
      if (!line.empty() && line.back() == ' ') line.pop_back();
      text += line + '\n';
    }
    return WriteInput(text);
  }();
  return input;
}

// Integers -9..9: about 30 bytes a line.
const TInput& SmallIntegerInput() {
  static const TInput input = [] {
    std::uint64_t state = 17;
    return LinesOf([&] { return std::to_string(static_cast<int>(Draw(state) % 19) - 9); });
  }();
  return input;
}

// Doubles between -1000 and 1000 as other programs print them, "%.17g":
// about 250 bytes a line.
const TInput& Digits17Input() {
  static const TInput input = [] {
    std::uint64_t state = 17;
    return LinesOf([&] {
      char buf[32];
      const double v = static_cast<double>(Draw(state) >> 11) * 0x1p-53 * 2000 - 1000;
      std::snprintf(buf, sizeof buf, "%.17g", v);
      return std::string(buf);
    });
  }();
  return input;
}

// The crossing lines as they are.
const TInput& CrossingIntegerInput() {
  static const TInput input =
      CrossingLinesOf([](int n, std::uint64_t) { return std::to_string(n); });
  return input;
}

// The same scaled to 1e-1200 ... 1e-4950, one power a line: the answers are
// that small, denormals among them.
const TInput& TinyScaledInput() {
  static const TInput input = CrossingLinesOf([](int n, std::uint64_t line) {
    return std::to_string(n) + "e-" + std::to_string(1200 + line % 3751);
  });
  return input;
}

// The same scaled by 1e-10, 1e17, 1e300, 1e-300 or 2^-20, one a line, as
// Python's Decimal prints them ("3E-10", "-7E+300", "0.00000286102294921875").
const TInput& DecimalScaledInput() {
  static const TInput input = CrossingLinesOf([](int n, std::uint64_t line) {
    static const char* const kPowers[] = {"E-10", "E+17", "E+300", "E-300"};
    if (line % 5 < 4 || n == 0) return std::to_string(n) + kPowers[line % 5 < 4 ? line % 5 : 0];
    // n x 2^-20 = n x 95367431640625 / 10^20, exactly.
    const std::string digits =
        std::to_string(static_cast<long long>(std::abs(n)) * 95367431640625LL);
    return std::string(n < 0 ? "-" : "") + "0." + std::string(20 - digits.size(), '0') + digits;
  });
  return input;
}

const TInput& OverflowInput() {
  static const TInput input = ExtremeLines(true);
  return input;
}
const TInput& AnsweredExtremeInput() {
  static const TInput input = ExtremeLines(false);
  return input;
}

// SmallIntegerInput's lines with one field each made a text that is not a
// number, of the same length: its last digit an 'x'.
const TInput& NotANumberInput() {
  static const TInput input = [] {
    std::uint64_t state = 17;
    std::uint64_t which = 31;
    int bad = 0;
    return LinesOf([&](int f) {
      if (f == 0) bad = static_cast<int>(Draw(which) % 12);
      std::string text = std::to_string(static_cast<int>(Draw(state) % 19) - 9);
      if (f == bad) text.back() = 'x';
      return text;
    });
  }();
  return input;
}

// The random numbers of the elapsed-time rows, kLines of them.
const TInput& RandomInput() {
  static const TInput input = [] {
    std::string text;
    for (const std::string& line : MakeRandomLines(20261223, kLines)) text += line + '\n';
    return WriteInput(text);
  }();
  return input;
}

void RemoveLineInputs() {
  for (const TInput* input :
       {&ValidInput(), &ErrorInput(), &SmallIntegerInput(), &Digits17Input(), &RandomInput(),
        &OverflowInput(), &AnsweredExtremeInput(), &NotANumberInput(), &CrossingIntegerInput(),
        &TinyScaledInput(), &DecimalScaledInput()})
    std::remove(input->Path.c_str());
}
