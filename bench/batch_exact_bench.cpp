// The exact second opinion (--exact) beside the plain run, pair by pair: on
// the bench's mix, on random numbers, and on exact decimals whose opinion
// needs exact zeros (json --exact beside text --exact on those too).
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "batch_bench_groups.h"
#include "batch_bench_inputs.h"
#include "batch_bench_run.h"
#include "numbers/int128.h"

namespace {

// The exact second opinion beside the plain answers, on the same lines.
void BM_ExactBesidePlain(benchmark::State& state) {
  // The second run leaves Args at its default, one worker and no --exact, so the ratio is the
  // factor that --exact costs.
  RunPaired(state, {INTERSECT3D_BATCH_TOOL, &ValidInput(), TFeed::File, 0, {"-j", "1", "--exact"}},
            {INTERSECT3D_BATCH_TOOL, &ValidInput(), TFeed::File, 0});
}

// The same on random numbers: a third 17-digit reals, none exact in binary.
void BM_ExactBesidePlainOnRandom(benchmark::State& state) {
  RunPaired(state, {INTERSECT3D_BATCH_TOOL, &RandomInput(), TFeed::File, 0, {"-j", "1", "--exact"}},
            {INTERSECT3D_BATCH_TOOL, &RandomInput(), TFeed::File, 0});
}

// Exact decimals whose exact opinion needs exact zeros, kLines of a kind:
// 17-digit ends on a plane, integer pairs with one coordinate moved by
// 1e-15 ... 5e-20, 17-digit ends on a line along an axis, and small-integer
// pairs times a decimal of 1 to 17 digits.
enum class TExactKind { Coplanar, Moved, Collinear, Scaled };

// Needs more than 64 bits: the Moved lines ask for 10^20.
TInt128 PowerOf10(int k) {
  TInt128 p = 1;
  while (k-- > 0) p *= 10;
  return p;
}

// n / 10^places, plain, trailing zeros of the fraction dropped.
std::string DecimalText(TInt128 n, int places) {
  // For example, n = -1250 with 3 places gives the digits "1250", split into "1" and "250", and so
  // "-1.25".
  const bool negative = n < 0;
  std::string digits;
  for (TInt128 m = negative ? -n : n; m != 0; m /= 10)
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(m % 10)));
  // Zero leaves the loop without a digit, and returning here also skips the sign and the padding.
  if (digits.empty()) return "0";
  const auto p = static_cast<std::size_t>(places);
  // Pads until one digit stands before the point: 5 with 3 places becomes "0005" and then "0.005".
  if (digits.size() <= p) digits.insert(0, p + 1 - digits.size(), '0');
  std::string text = digits.substr(0, digits.size() - p);
  std::string fraction = digits.substr(digits.size() - p);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (!fraction.empty()) text += "." + fraction;
  return negative ? "-" + text : text;
}

// Draws one line of the given kind as twelve texts; coordinate k of end e is at 3 * e + k, and
// ends 0 and 1 form the first segment. The values are built as scaled integers and printed by
// DecimalText, never passing through floating point, so the shared planes and lines hold exactly
// in the decimals.
std::array<std::string, 12> ExactLine(TExactKind kind, std::uint64_t& state) {
  auto pick = [&](int lo, int hi) {
    // Both bounds are included: pick(-2, 2) takes a remainder by 5, 0 to 4, and adds it to -2.
    return lo + static_cast<int>(Draw(state) % static_cast<std::uint64_t>(hi - lo + 1));
  };
  auto digits17 = [&] {
    // Places after the point for a 17-digit integer: 14 leaves three digits before it, 16 leaves
    // one, and 18 gives 0.01 up to 0.1. 14 is listed twice, so it comes up twice as often.
    static const int kPlaces[] = {14, 14, 15, 16, 18};
    // From 10^16 to 10^17 - 1, so there are always 17 digits before trailing zeros are dropped.
    // The cast makes the value signed before it may be negated.
    const auto n = static_cast<TInt128>(10000000000000000ULL + Draw(state) % 90000000000000000ULL);
    return DecimalText(Draw(state) % 2 ? -n : n, kPlaces[Draw(state) % 5]);
  };
  // Crossing, collinear or parallel pairs from a point within p and
  // directions within d.
  auto constructed = [&](int p, int d) {
    TInt128 base[3], u[3], v[3];
    for (int c = 0; c < 3; ++c) {
      base[c] = pick(-p, p);
      u[c] = pick(-d, d);
      v[c] = pick(-d, d);
    }
    // Shape 0 runs the second segment along v through the same base, so the two lines meet there;
    // 1 keeps it on the first line, along u; 2 moves it by v and keeps u, which makes it parallel.
    const int shape = pick(0, 2);
    // Positions of the four ends along their lines, in steps of the direction. Equal positions
    // make a segment a single point, and the base may lie outside a segment.
    const int a = pick(-2, 2), b = pick(-2, 2), c = pick(-2, 2), e = pick(-2, 2);
    std::array<TInt128, 12> s{};
    for (std::size_t k = 0; k < 3; ++k) {
      // No coordinate exceeds p + 3d in size, the shift by v plus two steps: 18 for the Moved
      // lines, 32 for the Scaled ones.
      s[k] = base[k] + a * u[k];
      s[3 + k] = base[k] + b * u[k];
      const TInt128 shift = shape == 2 ? v[k] : 0;
      const TInt128* along = shape == 0 ? v : u;
      s[6 + k] = base[k] + shift + c * along[k];
      s[9 + k] = base[k] + shift + e * along[k];
    }
    return s;
  };
  std::array<std::string, 12> f;
  switch (kind) {
    case TExactKind::Coplanar: {
      const std::string c = digits17();
      // 0 to 2 give all four ends the same text c in that coordinate; 3 repeats a as both x and y,
      // which puts them in the slanted plane x = y.
      const int axis = pick(0, 3);
      for (std::size_t e = 0; e < 4; ++e) {
        const std::string a = digits17(), b = digits17();
        const std::array<std::string, 3> p = axis == 3   ? std::array<std::string, 3>{a, a, b}
                                             : axis == 0 ? std::array<std::string, 3>{c, a, b}
                                             : axis == 1 ? std::array<std::string, 3>{a, c, b}
                                                         : std::array<std::string, 3>{a, b, c};
        for (std::size_t k = 0; k < 3; ++k) f[3 * e + k] = p[k];
      }
      break;
    }
    case TExactKind::Moved: {
      // Each pair is a digit and its decimal places: {5, 17} moves the coordinate by 5e-17.
      static const int kSteps[6][2] = {{1, 15}, {2, 16}, {5, 17}, {1, 18}, {3, 19}, {5, 20}};
      const std::array<TInt128, 12> s = constructed(9, 3);
      const int* step = kSteps[Draw(state) % 6];
      const std::size_t moved = Draw(state) % 12;
      // Eleven coordinates stay plain integers. The moved one is brought to the step's places
      // first: 7 less 5e-17 is 7 * 10^17 - 5, printed as "6.99999999999999995".
      for (std::size_t i = 0; i < 12; ++i)
        f[i] = i != moved
                   ? DecimalText(s[i], 0)
                   : DecimalText(s[i] * PowerOf10(step[1]) + (Draw(state) % 2 ? step[0] : -step[0]),
                                 step[1]);
      break;
    }
    case TExactKind::Collinear: {
      const int axis = pick(0, 2);
      const std::string a = digits17(), b = digits17();
      // The coordinate along the axis is drawn anew for each end, while the other two repeat a and
      // b, the lower coordinate taking a. With axis 1, x is a and z is b.
      for (std::size_t e = 0; e < 4; ++e)
        for (std::size_t k = 0; k < 3; ++k)
          f[3 * e + k] = static_cast<int>(k) == axis       ? digits17()
                         : k == 0 || (k == 1 && axis == 0) ? a
                                                           : b;
      break;
    }
    case TExactKind::Scaled: {
      const int digits = pick(1, 17);
      // Spans exactly the integers of that many digits: for 3 digits, 100 plus 0 to 899.
      const TInt128 scale =
          PowerOf10(digits - 1) +
          static_cast<TInt128>(Draw(state) % static_cast<std::uint64_t>(9 * PowerOf10(digits - 1)));
      const int places = pick(0, digits);
      const std::array<TInt128, 12> s = constructed(20, 4);
      // One factor for all twelve coordinates keeps the crossing, collinear or parallel shape.
      // With scale 125 and 2 places the factor is 1.25, so -4 becomes -500 and prints as "-5".
      for (std::size_t i = 0; i < 12; ++i) f[i] = DecimalText(s[i] * scale, places);
      break;
    }
  }
  return f;
}

// Holds the kinds written so far, shared by ExactInput, which fills it, and RemoveExactInputs,
// which reads the paths.
std::map<TExactKind, TInput>& ExactInputs() {
  static std::map<TExactKind, TInput> inputs;
  return inputs;
}

// Written at the first request and found again afterwards. The reference stays good while other
// kinds are added, since a map does not move its elements.
const TInput& ExactInput(TExactKind kind) {
  std::map<TExactKind, TInput>& inputs = ExactInputs();
  auto at = inputs.find(kind);
  if (at != inputs.end()) return at->second;
  // Each kind has its own seed, so its lines do not depend on which kinds were made before it.
  std::uint64_t state = 20270104 + static_cast<std::uint64_t>(kind);
  std::string text;
  for (std::size_t i = 0; i < kLines; ++i) {
    const std::array<std::string, 12> f = ExactLine(kind, state);
    for (std::size_t k = 0; k < 12; ++k) text += (k == 0 ? "" : " ") + f[k];
    text += '\n';
  }
  return inputs.emplace(kind, WriteInput(text)).first->second;
}

// On each kind: --exact beside the plain run, and json --exact beside text
// --exact.
void BM_ExactBesidePlainOnExactDecimals(benchmark::State& state, TExactKind kind) {
  const TInput& input = ExactInput(kind);
  RunPaired(state, {INTERSECT3D_BATCH_TOOL, &input, TFeed::File, 0, {"-j", "1", "--exact"}},
            {INTERSECT3D_BATCH_TOOL, &input, TFeed::File, 0});
}
void BM_JsonExactBesideTextExactOnExactDecimals(benchmark::State& state, TExactKind kind) {
  const TInput& input = ExactInput(kind);
  // Both runs have --exact, so the ratio shows the cost of the format alone.
  RunPaired(
      state,
      {INTERSECT3D_BATCH_TOOL, &input, TFeed::File, 0, {"-j", "1", "--exact", "--format=json"}},
      {INTERSECT3D_BATCH_TOOL, &input, TFeed::File, 0, {"-j", "1", "--exact"}});
}

}  // namespace

void RegisterExactRows() {
  // Odd numbers of pairs, so the median is one of the measured ratios.
  RegisterTimedRows({
      {"BM_ExactBesidePlain", BM_ExactBesidePlain, 21},
      {"BM_ExactBesidePlainOnRandom", BM_ExactBesidePlainOnRandom, 21},
  });
  const std::pair<const char*, TExactKind> kinds[] = {{"Coplanar", TExactKind::Coplanar},
                                                      {"Moved", TExactKind::Moved},
                                                      {"Collinear", TExactKind::Collinear},
                                                      {"Scaled", TExactKind::Scaled}};
  // The lambdas copy kind because they run after this loop has ended.
  for (const auto& [name, kind] : kinds)
    RegisterTimedRows({
        {std::string("BM_ExactBesidePlainOnExactDecimals/") + name,
         [kind](benchmark::State& state) { BM_ExactBesidePlainOnExactDecimals(state, kind); }, 11},
        {std::string("BM_JsonExactBesideTextExactOnExactDecimals/") + name,
         [kind](benchmark::State& state) {
           BM_JsonExactBesideTextExactOnExactDecimals(state, kind);
         },
         11},
    });
}

// With INTERSECT3D_OTHER_BATCH, that build beside this one on each kind,
// --exact in text and in json, pair by pair.
void RegisterOtherBuildExactRows() {
  const char* other = std::getenv("INTERSECT3D_OTHER_BATCH");
  // Without the variable there is nothing to compare, and no row is added.
  if (other == nullptr) return;
  const std::pair<const char*, TExactKind> kinds[] = {{"coplanar", TExactKind::Coplanar},
                                                      {"moved", TExactKind::Moved},
                                                      {"collinear", TExactKind::Collinear},
                                                      {"scaled", TExactKind::Scaled}};
  for (const auto& [name, kind] : kinds)
    for (const bool json : {false, true}) {
      const std::string row =
          std::string("BM_OtherBesideTool/") + name + (json ? "-json-exact" : "-exact");
      RegisterTimedRows({{row,
                          [other, kind = kind, json](benchmark::State& state) {
                            // Both builds get the same arguments, so a ratio above 1 means the
                            // other build took longer.
                            std::vector<std::string> args = {"-j", "1", "--exact"};
                            if (json) args.push_back("--format=json");
                            const TInput& input = ExactInput(kind);
                            RunPaired(state, {other, &input, TFeed::File, 0, args},
                                      {INTERSECT3D_BATCH_TOOL, &input, TFeed::File, 0, args});
                          },
                          21}});
    }
}

// To be called after the last benchmark: the entries stay in the map, so a later ExactInput would
// return the path of a removed file. Kinds that never ran have no entry and are not created here.
void RemoveExactInputs() {
  for (const auto& [kind, input] : ExactInputs()) std::remove(input.Path.c_str());
}
