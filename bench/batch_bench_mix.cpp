/*
 * Builds pairs of segments whose kind of intersection is known in advance, by constructing each
 * from random points and directions that force the case. All draws come from one generator seeded
 * once, so the order of the draws decides the pairs, and changing it changes the whole mix. The
 * coordinates become texts at the end, and a pair's texts can be joined into one input line.
 */
#include "batch_bench_mix.h"

#include <random>

#include "numbers/number_text.h"

namespace {

class TQuarters {
 public:
  explicit TQuarters(std::uint64_t seed) : rng_(seed) {}
  // A whole number in [lo, hi].
  long Whole(long lo, long hi) {
    // The + 1 makes hi reachable. The remainder is used because the standard leaves the results of
    // uniform_int_distribution to the library, while mt19937_64 itself is fixed.
    return lo + static_cast<long>(rng_() % static_cast<std::uint64_t>(hi - lo + 1));
  }
  // Braces evaluate from left to right, so X, Y and Z are drawn in that order with any compiler.
  TPoint3 Point(long range) { return {Quarter(range), Quarter(range), Quarter(range)}; }

 private:
  // A range of 50 draws a whole number from -200 to 200, giving -50 to 50 in steps of 0.25.
  // Quarters are exact in binary.
  Extended Quarter(long range) { return static_cast<Extended>(Whole(-4 * range, 4 * range)) / 4; }
  std::mt19937_64 rng_;
};

TPoint3 Plus(const TPoint3& a, const TPoint3& b) { return {a.X + b.X, a.Y + b.Y, a.Z + b.Z}; }
TPoint3 Minus(const TPoint3& a, const TPoint3& b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }
TPoint3 Times(Extended k, const TPoint3& a) { return {k * a.X, k * a.Y, k * a.Z}; }

// The cross product compared with exact zero, which works because small quarters multiply without
// rounding. A zero vector counts as parallel to everything, hence the separate IsZero tests.
bool AreParallelVectors(const TPoint3& u, const TPoint3& v) {
  return u.Y * v.Z - u.Z * v.Y == 0 && u.Z * v.X - u.X * v.Z == 0 && u.X * v.Y - u.Y * v.X == 0;
}

// The triple product: zero exactly when the three vectors lie in one plane.
Extended Det(const TPoint3& u, const TPoint3& v, const TPoint3& w) {
  return u.X * (v.Y * w.Z - v.Z * w.Y) - u.Y * (v.X * w.Z - v.Z * w.X) +
         u.Z * (v.X * w.Y - v.Y * w.X);
}

bool IsZero(const TPoint3& v) { return v.X == 0 && v.Y == 0 && v.Z == 0; }

// A direction that is not zero and, unless avoid is zero, not parallel to it.
TPoint3 RandomDirection(TQuarters& q, const TPoint3& avoid) {
  while (true) {
    const TPoint3 d = q.Point(8);
    // Rejected draws also advance the generator.
    if (!IsZero(d) && (IsZero(avoid) || !AreParallelVectors(d, avoid))) return d;
  }
}

TTextPair Make(TPairCase c, const TSegment3& s1, const TSegment3& s2, const TPoint3& p,
               const TPoint3& q) {
  TTextPair pair;
  pair.Case = c;
  const std::array<Extended, 12> values = {s1.A.X, s1.A.Y, s1.A.Z, s1.B.X, s1.B.Y, s1.B.Z,
                                           s2.A.X, s2.A.Y, s2.A.Z, s2.B.X, s2.B.Y, s2.B.Z};
  for (size_t i = 0; i < values.size(); ++i) pair.Texts[i] = FloatToStr(values[i], '.');
  pair.P = p;
  pair.Q = q;
  return pair;
}

TTextPair MakeOne(TPairCase c, TQuarters& q) {
  const TPoint3 zero{};
  switch (c) {
    case TPairCase::Crossing: {
      // Both segments centred on P, so the lines meet inside both.
      const TPoint3 p = q.Point(50);
      const TPoint3 u = RandomDirection(q, zero);
      const TPoint3 v = RandomDirection(q, u);
      return Make(c, {Minus(p, u), Plus(p, u)}, {Minus(p, v), Plus(p, v)}, p, p);
    }
    case TPairCase::Collinear: {
      // S1 runs from a to a + 4d, S2 from a + b*d to a + e*d: overlap a + b*d .. a + 4d.
      const TPoint3 a = q.Point(50);
      const TPoint3 d = RandomDirection(q, zero);
      // With b at most 3 and e at least 5, the end of S1 at 4 lies strictly between them: b = 2
      // and e = 6 give 0..4 and 2..6, which share 2..4.
      const auto b = static_cast<Extended>(q.Whole(1, 3));
      const auto e = static_cast<Extended>(q.Whole(5, 7));
      const TPoint3 from = Plus(a, Times(b, d));
      const TPoint3 to = Plus(a, Times(4, d));
      return Make(c, {a, to}, {from, Plus(a, Times(e, d))}, from, to);
    }
    case TPairCase::Parallel: {
      const TPoint3 a = q.Point(50);
      const TPoint3 d = RandomDirection(q, zero);
      // Not parallel to d, so the second line is never the first one again.
      const TPoint3 offset = RandomDirection(q, d);
      const TPoint3 a2 = Plus(a, offset);
      // Odd numbers from -5 to 7, so never zero: the second segment has a length, and may point
      // the other way.
      const auto k = static_cast<Extended>(q.Whole(-3, 3) * 2 + 1);
      return Make(c, {a, Plus(a, d)}, {a2, Plus(a2, Times(k, d))}, zero, zero);
    }
    case TPairCase::Skew: break;
  }
  while (true) {
    const TPoint3 a1 = q.Point(50);
    const TPoint3 d1 = RandomDirection(q, zero);
    const TPoint3 a2 = q.Point(50);
    const TPoint3 d2 = RandomDirection(q, d1);
    // The lines are skew only if the vector between them leaves the plane of both directions;
    // otherwise all four draws are repeated.
    if (Det(Minus(a2, a1), d1, d2) != 0)
      return Make(c, {a1, Plus(a1, d1)}, {a2, Plus(a2, d2)}, zero, zero);
  }
}

}  // namespace

std::vector<TTextPair> MakeTextPairMix(std::uint64_t seed, std::size_t perCase) {
  TQuarters q(seed);
  std::vector<TTextPair> mix;
  mix.reserve(4 * perCase);
  for (std::size_t i = 0; i < perCase; ++i)
    for (TPairCase c :
         {TPairCase::Crossing, TPairCase::Collinear, TPairCase::Parallel, TPairCase::Skew})
      mix.push_back(MakeOne(c, q));
  return mix;
}

std::string BatchLineOf(const TTextPair& pair) {
  std::string line;
  for (const std::string& text : pair.Texts) {
    // No text is empty, so line is empty only before the first one and no space leads.
    if (!line.empty()) line += ' ';
    line += text;
  }
  return line;
}
