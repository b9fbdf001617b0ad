#include "kernel_bench_pairs.h"

#include <cmath>
#include <random>
#include <utility>

#include "batch_bench_mix.h"
#include "numbers/number_text.h"

namespace {

// Pairs are built as shared point + multiples of direction vectors, so every
// coordinate is a double and, for the relations the generator intends, every
// sum and product of the relation tests is exact in extended precision: a
// crossing pair is coplanar to the last bit and the kernel takes the crossing
// path. Bit budgets (random reals): points are multiples of 2^-10 below 2^10,
// directions multiples of 2^-4 below 8, steps multiples of 2^-3 below 16; the
// differences then need at most 15 significant bits and Det3 at most 48.
class TGenerator {
 public:
  explicit TGenerator(std::uint64_t seed) : rng_(seed) {}

  // Uniform in lo..hi; the modulo bias is far below anything a timing shows.
  std::int64_t Int(std::int64_t lo, std::int64_t hi) {
    const auto span = static_cast<std::uint64_t>(hi - lo) + 1;
    return lo + static_cast<std::int64_t>(rng_() % span);
  }

  // A multiple of 2^-fracBits in lo..hi.
  Extended Dyadic(std::int64_t lo, std::int64_t hi, int fracBits) {
    const std::int64_t scale = std::int64_t{1} << fracBits;
    return std::ldexp(static_cast<Extended>(Int(lo * scale, hi * scale)), -fracBits);
  }

  // A double with a full 53-bit significand in lo..hi.
  Extended Real(double lo, double hi) {
    const double unit = std::ldexp(static_cast<double>(rng_() >> 11), -53);
    return static_cast<Extended>(lo + (hi - lo) * unit);
  }

  bool Chance(int inFour) { return Int(0, 3) < inFour; }

  std::uint64_t Next() { return rng_(); }

 private:
  std::mt19937_64 rng_;
};

TPoint3 Add(const TPoint3& p, Extended k, const TPoint3& v) {
  return {p.X + k * v.X, p.Y + k * v.Y, p.Z + k * v.Z};
}

TPoint3 Sum(const TPoint3& p, const TPoint3& q) { return {p.X + q.X, p.Y + q.Y, p.Z + q.Z}; }

bool ParallelVectors(const TPoint3& u, const TPoint3& v) {
  return u.Y * v.Z - u.Z * v.Y == 0 && u.Z * v.X - u.X * v.Z == 0 && u.X * v.Y - u.Y * v.X == 0;
}

class TPairMaker {
 public:
  TPairMaker(TGenerator& gen, TFamily family) : gen_(gen), family_(family) {}

  TBenchPair Make(TKind kind) {
    TBenchPair pair;
    pair.Family = family_;
    pair.Intended = kind;
    switch (kind) {
      case TKind::Crossing: Crossing(pair); break;
      case TKind::Collinear: Collinear(pair); break;
      case TKind::Parallel: Parallel(pair); break;
      case TKind::Skew: Skew(pair); break;
    }
    return pair;
  }

 private:
  bool Integer() const { return family_ == TFamily::SmallInteger; }

  TPoint3 Point() {
    if (Integer()) return {Coord(-50, 50), Coord(-50, 50), Coord(-50, 50)};
    return {gen_.Dyadic(-512, 512, 10), gen_.Dyadic(-512, 512, 10), gen_.Dyadic(-512, 512, 10)};
  }

  Extended Coord(std::int64_t lo, std::int64_t hi) {
    return static_cast<Extended>(gen_.Int(lo, hi));
  }

  TPoint3 Vector() {
    for (;;) {
      const TPoint3 v =
          Integer() ? TPoint3{Coord(-5, 5), Coord(-5, 5), Coord(-5, 5)}
                    : TPoint3{gen_.Dyadic(-8, 8, 4), gen_.Dyadic(-8, 8, 4), gen_.Dyadic(-8, 8, 4)};
      if (v.X != 0 || v.Y != 0 || v.Z != 0) return v;
    }
  }

  TPoint3 NotParallelTo(const TPoint3& u) {
    for (;;) {
      const TPoint3 v = Vector();
      if (!ParallelVectors(u, v)) return v;
    }
  }

  // A step along a direction: a whole number, or a multiple of 1/8.
  Extended Step(std::int64_t lo, std::int64_t hi) {
    return Integer() ? Coord(lo, hi) : gen_.Dyadic(lo, hi, 3);
  }

  // Two different steps, so no segment has zero length.
  std::pair<Extended, Extended> Steps(std::int64_t lo, std::int64_t hi) {
    for (;;) {
      const Extended p = Step(lo, hi);
      const Extended q = Step(lo, hi);
      if (p != q) return {p, q};
    }
  }

  // Two steps, not both 0, so no segment has zero length.
  std::pair<Extended, Extended> OpenSteps(std::int64_t lo, std::int64_t hi) {
    for (;;) {
      const Extended p = Step(lo, hi);
      const Extended q = Step(lo, hi);
      if (p != 0 || q != 0) return {p, q};
    }
  }

  // Both lines through a shared point P, which a step of 0 puts at an end;
  // one pair in four meets outside the second segment.
  void Crossing(TBenchPair& pair) {
    const TPoint3 P = Point();
    const TPoint3 u = Vector();
    const TPoint3 v = NotParallelTo(u);
    const auto [a, b] = OpenSteps(0, 6);
    pair.S1 = {Add(P, -a, u), Add(P, b, u)};
    if (gen_.Chance(3)) {
      const auto [c, e] = OpenSteps(0, 6);
      pair.S2 = {Add(P, -c, v), Add(P, e, v)};
    } else {
      const auto [c, e] = Steps(1, 6);
      pair.S2 = {Add(P, c, v), Add(P, e, v)};
    }
    if (gen_.Chance(2)) SwapEnds(pair.S1);
    if (gen_.Chance(2)) SwapEnds(pair.S2);
  }

  // Overlapping, touching, nested, apart and reversed, all on one line.
  void Collinear(TBenchPair& pair) {
    const TPoint3 A = Point();
    const TPoint3 u = Vector();
    const Extended k = Step(1, 8);
    const auto [p, q] = Steps(-4, 12);
    pair.S1 = {A, Add(A, k, u)};
    pair.S2 = {Add(A, p, u), Add(A, q, u)};
  }

  // The second segment on a line shifted off the first by a vector not
  // parallel to it.
  void Parallel(TBenchPair& pair) {
    const TPoint3 A = Point();
    const TPoint3 u = Vector();
    const TPoint3 o = NotParallelTo(u);
    const Extended k = Step(1, 8);
    const auto [p, q] = Steps(-4, 12);
    const TPoint3 B = Sum(A, o);
    pair.S1 = {A, Add(A, k, u)};
    pair.S2 = {Add(B, p, u), Add(B, q, u)};
  }

  // Small-integer skew pairs are four random points; random-real ones are
  // four full-precision doubles, the typical input that no construction
  // makes exact.
  void Skew(TBenchPair& pair) {
    if (Integer()) {
      pair.S1 = {Point(), Point()};
      pair.S2 = {Point(), Point()};
      return;
    }
    auto real = [this] {
      return TPoint3{gen_.Real(-1000, 1000), gen_.Real(-1000, 1000), gen_.Real(-1000, 1000)};
    };
    pair.S1 = {real(), real()};
    pair.S2 = {real(), real()};
  }

  TGenerator& gen_;
  TFamily family_;
};

}  // namespace

const char* FamilyName(TFamily family) {
  switch (family) {
    case TFamily::SmallInteger: return "small_integer";
    case TFamily::RandomReal: return "random_real";
    case TFamily::BatchMix: break;
  }
  return "batch_mix";
}

std::vector<TBenchPair> MakeBatchMixPairs(std::uint64_t seed, std::size_t perCase) {
  std::vector<TBenchPair> pairs;
  for (const TTextPair& text : MakeTextPairMix(seed, perCase)) {
    Extended v[12];
    for (std::size_t i = 0; i < 12; ++i) v[i] = StrToFloat(text.Texts[i], '.');
    TBenchPair p;
    p.S1 = {{v[0], v[1], v[2]}, {v[3], v[4], v[5]}};
    p.S2 = {{v[6], v[7], v[8]}, {v[9], v[10], v[11]}};
    p.Family = TFamily::BatchMix;
    switch (text.Case) {
      case TPairCase::Crossing: p.Intended = TKind::Crossing; break;
      case TPairCase::Collinear: p.Intended = TKind::Collinear; break;
      case TPairCase::Parallel: p.Intended = TKind::Parallel; break;
      case TPairCase::Skew: p.Intended = TKind::Skew; break;
    }
    pairs.push_back(p);
  }
  return pairs;
}

const char* KindName(TKind kind) {
  switch (kind) {
    case TKind::Crossing: return "crossing";
    case TKind::Collinear: return "collinear";
    case TKind::Parallel: return "parallel";
    case TKind::Skew: break;
  }
  return "skew";
}

std::vector<TBenchPair> MakePairMix(std::uint64_t seed, std::size_t perCell) {
  TGenerator gen(seed);
  std::vector<TBenchPair> pairs;
  for (const TFamily family : kFamilies) {
    TPairMaker maker(gen, family);
    for (const TKind kind : kKinds)
      for (std::size_t i = 0; i < perCell; ++i) pairs.push_back(maker.Make(kind));
  }
  // Interleaved, so the branches of the decision are not predictable from
  // the order of the pairs.
  for (std::size_t i = pairs.size(); i > 1; --i) std::swap(pairs[i - 1], pairs[gen.Next() % i]);
  return pairs;
}

TShape ShapeOf(const TIntersection& result) {
  switch (result.Kind) {
    case TIntersectionKind::Point: return TShape::Point;
    case TIntersectionKind::Segment: return TShape::Segment;
    case TIntersectionKind::Empty: break;
  }
  return TShape::Empty;
}

TDoublePair ToCgalInput(const TBenchPair& pair, std::size_t& inexact) {
  const std::array<Extended, 12> c = {pair.S1.A.X, pair.S1.A.Y, pair.S1.A.Z, pair.S1.B.X,
                                      pair.S1.B.Y, pair.S1.B.Z, pair.S2.A.X, pair.S2.A.Y,
                                      pair.S2.A.Z, pair.S2.B.X, pair.S2.B.Y, pair.S2.B.Z};
  TDoublePair out{};
  for (std::size_t i = 0; i < c.size(); ++i) {
    out[i] = static_cast<double>(c[i]);
    if (static_cast<Extended>(out[i]) != c[i]) ++inexact;
  }
  return out;
}
