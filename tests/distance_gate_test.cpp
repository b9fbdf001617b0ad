// The 80-bit distance against the exact one of the same 80-bit ends, on a
// large generated set: within the header's bound of 32*u*M, and the largest
// errors found, printed; and the one pass against the step-by-step
// reference, bit for bit; and on pairs that overflow, each form of the one
// pass (the fault raised, and the fault as a value, which the batch tool
// uses) against the reference, fault for fault. The count comes from
// INTERSECT3D_GATE_CASES.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include <gmpxx.h>
#include <gtest/gtest.h>

#include "exact/exact_distance.h"
#include "gate_cases.h"
#include "kernel/intersection.h"
#include "kernel/reference/intersect_step_by_step.h"
#include "kernel/reference/segment_distance_step_by_step.h"
#include "kernel/segment_distance.h"

namespace {

bool SameBits(Extended x, Extended y) { return std::signbit(x) == std::signbit(y) && x == y; }

bool SameBits(const TPoint3& p, const TPoint3& q) {
  return SameBits(p.X, q.X) && SameBits(p.Y, q.Y) && SameBits(p.Z, q.Z);
}

// The exact value of a finite extended number.
mpq_class Exact(Extended x) {
  if (x == 0) return 0;
  int e;
  const Extended f = std::frexp(x, &e);  // |f| in [1/2, 1)
  const auto m = static_cast<std::uint64_t>(std::ldexp(std::fabs(f), 64));
  mpz_class z(static_cast<unsigned long>(m >> 32));
  z <<= 32;
  z += static_cast<unsigned long>(m & 0xffffffffU);
  if (f < 0) z = -z;
  mpq_class q(z);
  if (e - 64 >= 0)
    mpq_mul_2exp(q.get_mpq_t(), q.get_mpq_t(), static_cast<unsigned long>(e - 64));
  else
    mpq_div_2exp(q.get_mpq_t(), q.get_mpq_t(), static_cast<unsigned long>(64 - e));
  return q;
}

TExactPoint Exact(const TPoint3& p) { return {Exact(p.X), Exact(p.Y), Exact(p.Z)}; }

enum class TFamily {
  Integers,
  Decimals,
  Wide,
  Far,
  NearCrossing,
  NearParallel,
  Degenerate,
  Lattice,
  RangeEdges
};
constexpr int kFamilies = 9;
const char* const kFamilyNames[] = {"integers",   "decimals",      "wide",
                                    "far",        "near crossing", "near parallel",
                                    "degenerate", "lattice",       "range edges"};

Extended Largest(const TSegment3& s1, const TSegment3& s2) {
  Extended m = 0;
  for (const TPoint3* p : {&s1.A, &s1.B, &s2.A, &s2.B})
    m = std::max({m, std::fabs(p->X), std::fabs(p->Y), std::fabs(p->Z)});
  return m;
}

class TPairs {
 public:
  explicit TPairs(std::uint64_t seed) : random_(seed) {}

  std::uint64_t Draw(std::uint64_t n) { return random_() % n; }
  Extended Fraction() {  // in [-1, 1), 64 random bits
    return std::ldexp(static_cast<Extended>(random_()), -63) - 1;
  }
  TPoint3 Point(int scale) {
    return {std::ldexp(Fraction(), scale), std::ldexp(Fraction(), scale),
            std::ldexp(Fraction(), scale)};
  }
  static TPoint3 Plus(const TPoint3& p, Extended k, const TPoint3& d) {
    return {p.X + k * d.X, p.Y + k * d.Y, p.Z + k * d.Z};
  }

  // shift: the power of two the ends were scaled by, 0 but for Far.
  void Pair(TFamily f, TSegment3& s1, TSegment3& s2, int& shift) {
    shift = 0;
    const auto small = [&] { return static_cast<Extended>(Draw(17)) - 8; };
    switch (f) {
      case TFamily::Integers:
        s1 = {{small(), small(), small()}, {small(), small(), small()}};
        s2 = {{small(), small(), small()}, {small(), small(), small()}};
        return;
      case TFamily::Decimals: {
        const auto dec = [&] { return (static_cast<Extended>(Draw(2001)) - 1000) / 10; };
        s1 = {{dec(), dec(), dec()}, {dec(), dec(), dec()}};
        s2 = {{dec(), dec(), dec()}, {dec(), dec(), dec()}};
        return;
      }
      case TFamily::Wide: {  // each end at its own scale
        const auto scale = [&] { return static_cast<int>(Draw(121)) - 60; };
        s1 = {Point(scale()), Point(scale())};
        s2 = {Point(scale()), Point(scale())};
        return;
      }
      case TFamily::Far: {  // any other family near the ends of the bound's range
        static const TFamily others[] = {TFamily::Integers,     TFamily::Decimals,
                                         TFamily::Wide,         TFamily::NearCrossing,
                                         TFamily::NearParallel, TFamily::Degenerate};
        Pair(others[Draw(6)], s1, s2, shift);
        shift = Draw(2) ? 7900 : -7900;
        for (TPoint3* p : {&s1.A, &s1.B, &s2.A, &s2.B})
          *p = {std::ldexp(p->X, shift), std::ldexp(p->Y, shift), std::ldexp(p->Z, shift)};
        return;
      }
      case TFamily::NearCrossing: {  // through a rounded point of the first
        const int scale = static_cast<int>(Draw(61)) - 30;
        s1 = {Point(scale), Point(scale)};
        const TPoint3 d{s1.B.X - s1.A.X, s1.B.Y - s1.A.Y, s1.B.Z - s1.A.Z};
        const TPoint3 m = Plus(s1.A, Fraction() * 2, d);
        s2.A = Point(scale);
        s2.B = {2 * m.X - s2.A.X, 2 * m.Y - s2.A.Y, 2 * m.Z - s2.A.Z};
        return;
      }
      case TFamily::NearParallel: {  // a copy shifted, a last bit off
        const int scale = static_cast<int>(Draw(61)) - 30;
        s1 = {Point(scale), Point(scale)};
        const TPoint3 d{s1.B.X - s1.A.X, s1.B.Y - s1.A.Y, s1.B.Z - s1.A.Z};
        const TPoint3 offset = Point(scale - static_cast<int>(Draw(40)));
        s2.A = Plus(s1.A, 1, offset);
        s2.B = Plus(s2.A, Draw(2) ? Fraction() * 3 : 1, d);
        Extended& c = Draw(3) == 0 ? s2.B.X : Draw(2) ? s2.B.Y : s2.B.Z;
        if (Draw(2)) c = std::nextafter(c, Draw(2) ? c + 1 : c - 1);
        return;
      }
      case TFamily::Lattice: {
        // Built as the kernel benchmark builds its pairs, where the exact
        // ties are: through a shared point, on one line, on parallel lines,
        // an end on the other segment; small integers, zeros of both signs,
        // zero-length segments now and then.
        const auto v = [&] {
          const Extended x = static_cast<Extended>(Draw(9)) - 4;
          return x == 0 && Draw(2) ? -x : x;
        };
        const auto point = [&] { return TPoint3{v(), v(), v()}; };
        const TPoint3 p = point();
        const TPoint3 u = point();
        const TPoint3 o = point();
        const auto k = [&] { return static_cast<Extended>(Draw(7)) - 3; };
        switch (Draw(5)) {
          case 0:
            s1 = {Plus(p, k(), u), Plus(p, k(), u)};
            s2 = {Plus(p, k(), o), Plus(p, k(), o)};
            break;
          case 1:
            s1 = {Plus(p, k(), u), Plus(p, k(), u)};
            s2 = {Plus(p, k(), u), Plus(p, k(), u)};
            break;
          case 2: {
            const TPoint3 q = Plus(p, 1, o);
            s1 = {Plus(p, k(), u), Plus(p, k(), u)};
            s2 = {Plus(q, k(), u), Plus(q, k(), u)};
            break;
          }
          case 3:
            s1 = {p, Plus(p, k(), u)};
            s2 = {Draw(2) ? s1.B : Plus(p, k(), u), Plus(p, k(), o)};
            break;
          default:
            s1 = {point(), point()};
            s2 = {point(), point()};
            break;
        }
        // Twelve zeros have no unit u*M to measure an error in.
        const auto zero = [](const TPoint3& q) { return q.X == 0 && q.Y == 0 && q.Z == 0; };
        if (zero(s1.A) && zero(s1.B) && zero(s2.A) && zero(s2.B)) s2.B.X = 1;
        return;
      }
      case TFamily::RangeEdges: {
        // Coordinates near both ends of the one pass's range, 2^-1000 and
        // 2^1000, and zeros: its coordinates read back from two doubles
        // there, the low one subnormal near 2^-1000.
        const auto c = [&]() -> Extended {
          switch (Draw(3)) {
            case 0: return Draw(2) ? 0.0L : -0.0L;
            case 1: return std::ldexp(Fraction(), -990 - static_cast<int>(Draw(10)));
            default: return std::ldexp(Fraction(), 990 + static_cast<int>(Draw(10)));
          }
        };
        s1 = {{c(), c(), c()}, {c(), c(), c()}};
        s2 = {{c(), c(), c()}, {c(), c(), c()}};
        if (Largest(s1, s2) == 0) s2.B.X = 1;
        return;
      }
      case TFamily::Degenerate: {  // zero-length, shared ends, collinear
        s1 = {Point(0), Point(0)};
        s2 = {Point(0), Point(0)};
        const TPoint3 d{s1.B.X - s1.A.X, s1.B.Y - s1.A.Y, s1.B.Z - s1.A.Z};
        switch (Draw(4)) {
          case 0: s1.B = s1.A; break;
          case 1:
            s2.B = s2.A;
            if (Draw(2)) s1.B = s1.A;
            break;
          case 2: s2.A = Draw(2) ? s1.A : s1.B; break;
          default: s2 = {Plus(s1.A, Fraction() * 2, d), Plus(s1.A, Fraction() * 2, d)}; break;
        }
        return;
      }
    }
  }

 private:
  std::mt19937_64 random_;
};

TEST(DistanceGate, WithinTheBoundOfTheExactDistance) {
  const long cases = GateCases(1'000'000);
  TPairs pairs(20261226);
  mpf_set_default_prec(256);
  double worstRelative[kFamilies] = {};
  double worstScaled[kFamilies] = {};
  double worstApart[kFamilies] = {};  // relative, over distances of at least 2^-32*M
  long counted[kFamilies] = {};
  long faults = 0;
  for (long i = 0; i < cases; ++i) {
    const auto f = static_cast<TFamily>(i % kFamilies);
    TSegment3 s1, s2;
    int shift;
    pairs.Pair(f, s1, s2, shift);
    TSegmentDistance r;
    try {
      r = SegmentDistance(s1, s2);
    } catch (const EMathError&) {
      ++faults;  // none is expected within the bound's range
      continue;
    }
    ASSERT_TRUE(r.T >= 0 && r.T <= 1 && r.S >= 0 && r.S <= 1);
    // The one pass gives the reference's bits.
    const TSegmentDistance c = SegmentDistanceStepByStep(s1, s2);
    ASSERT_TRUE(SameBits(r.Distance, c.Distance) && SameBits(r.T, c.T) && SameBits(r.S, c.S) &&
                SameBits(r.P, c.P) && SameBits(r.Q, c.Q))
        << "pair " << i;
    // Far ends and their distance are compared scaled back: the exact
    // distance scales with the ends, and the exact work stays small.
    const auto back = [&](const TPoint3& p) {
      return Exact(
          TPoint3{std::ldexp(p.X, -shift), std::ldexp(p.Y, -shift), std::ldexp(p.Z, -shift)});
    };
    const TExactDistance x =
        ExactSegmentDistance({back(s1.A), back(s1.B)}, {back(s2.A), back(s2.B)});
    // |d - exact| <= E, told exactly: (d - E)^2 <= exact^2 <= (d + E)^2.
    const Extended m = std::ldexp(Largest(s1, s2), -shift);
    const mpq_class bound = Exact(std::ldexp(m, -64 + 5));  // 32*u*M
    const mpq_class d = Exact(std::ldexp(r.Distance, -shift));
    mpq_class low = d - bound;
    if (sgn(low) < 0) low = 0;
    const mpq_class high = d + bound;
    ASSERT_TRUE(low * low <= x.Square && x.Square <= high * high)
        << kFamilyNames[static_cast<int>(f)] << " pair " << i << ": " << std::hexfloat << s1.A.X
        << ' ' << s1.A.Y << ' ' << s1.A.Z << ' ' << s1.B.X << ' ' << s1.B.Y << ' ' << s1.B.Z << ' '
        << s2.A.X << ' ' << s2.A.Y << ' ' << s2.A.Z << ' ' << s2.B.X << ' ' << s2.B.Y << ' '
        << s2.B.Z << " distance " << r.Distance;
    // The errors, to 256 bits: relative to the distance, and in units of u*M.
    const mpf_class exact = sqrt(mpf_class(x.Square));
    const mpf_class error = abs(mpf_class(d) - exact);
    const int k = static_cast<int>(f);
    ++counted[k];
    const double scaled = mpf_class(error / mpf_class(Exact(std::ldexp(m, -64)))).get_d();
    worstScaled[k] = std::max(worstScaled[k], scaled);
    if (sgn(x.Square) > 0) {
      const double relative = mpf_class(error / exact).get_d();
      worstRelative[k] = std::max(worstRelative[k], relative);
      if (exact >= mpf_class(Exact(std::ldexp(m, -32))))
        worstApart[k] = std::max(worstApart[k], relative);
    }
  }
  EXPECT_EQ(faults, 0);
  for (int k = 0; k < kFamilies; ++k) {
    std::printf(
        "%-14s %8ld pairs: largest error %.3g u*M; relative %.3g, %.3g at distances >= 2^-32*M\n",
        kFamilyNames[k], counted[k], worstScaled[k], worstRelative[k], worstApart[k]);
    RecordProperty(std::string("relative_") + std::to_string(k), std::to_string(worstRelative[k]));
  }
}

// An outcome of the distance: the record, or that it faulted.
struct TDistanceOutcome {
  TSegmentDistance Record;
  bool Fault = false;
};

template <class F>
TDistanceOutcome Raised(F distance) {
  TDistanceOutcome o;
  try {
    o.Record = distance();
  } catch (const EOverflow&) {
    o.Fault = true;
  }
  return o;
}

// The form with the fault as a value: the kernel's one fault, Overflow, and
// then a record of zeros.
template <class F>
TDistanceOutcome AsValue(F distance, bool& cleared) {
  TDistanceOutcome o;
  TFault fault = TFault::None;
  o.Record = distance(fault);
  o.Fault = fault != TFault::None;
  cleared = fault == TFault::None || fault == TFault::Overflow;
  if (o.Fault) {
    const TPoint3 origin{};
    const TSegmentDistance& r = o.Record;
    cleared = cleared && SameBits(r.Distance, 0) && SameBits(r.T, 0) && SameBits(r.S, 0) &&
              SameBits(r.P, origin) && SameBits(r.Q, origin);
  }
  return o;
}

bool SameOutcome(const TDistanceOutcome& a, const TDistanceOutcome& b) {
  if (a.Fault || b.Fault) return a.Fault == b.Fault;
  const TSegmentDistance& r = a.Record;
  const TSegmentDistance& c = b.Record;
  return SameBits(r.Distance, c.Distance) && SameBits(r.T, c.T) && SameBits(r.S, c.S) &&
         SameBits(r.P, c.P) && SameBits(r.Q, c.Q);
}

// AnswerDistance's rule for a Point or Segment answer, written with the
// kernel's primitives: the point's clamped parameter along each segment.
Extended ParameterStepByStep(const TPoint3& P, const TSegment3& S) {
  const TPoint3 d = Direction(S);
  const Extended a = Dot(d, d);
  if (a == 0) return 0;
  const Extended h = Dot(d, Direction(TSegment3{S.A, P}));
  if (h <= 0) return 0;
  if (h >= a) return 1;
  return h / a;
}

TSegmentDistance AnswerDistanceStepByStep(const TSegment3& S1, const TSegment3& S2,
                                          const TIntersection& answer) {
  if (answer.Kind == TIntersectionKind::Empty) return SegmentDistanceStepByStep(S1, S2);
  TSegmentDistance r;
  r.P = answer.P;
  r.Q = answer.P;
  r.T = ParameterStepByStep(answer.P, S1);
  r.S = ParameterStepByStep(answer.P, S2);
  return r;
}

std::string Describe(const TSegment3& s1, const TSegment3& s2) {
  char buf[512];
  std::snprintf(buf, sizeof buf, "(%La %La %La)-(%La %La %La) (%La %La %La)-(%La %La %La)", s1.A.X,
                s1.A.Y, s1.A.Z, s1.B.X, s1.B.Y, s1.B.Z, s2.A.X, s2.A.Y, s2.A.Z, s2.B.X, s2.B.Y,
                s2.B.Z);
  return buf;
}

// Small integers times powers of two up to the top of the range, each
// segment at a scale of its own and now and then a coordinate at another:
// pairs that cross at a point (a Point answer, whose parameters may
// overflow where the answer did not), on one line, or anywhere.
TEST(DistanceGate, EachFormFaultsWhereTheStepsFault) {
  std::mt19937_64 random(20270104);
  const auto draw = [&](std::uint64_t n) { return random() % n; };
  static const int kScales[] = {0, 0, 1000, 4000, 6000, 7000, 8000, 9000, 12000, 16370};
  const auto scale = [&] { return kScales[draw(10)]; };
  const long cases = GateCases(1'000'000);
  long faults = 0;
  long records = 0;
  long answerFaults = 0;  // of Point or Segment answers
  long answerRecords = 0;
  for (long i = 0; i < cases; ++i) {
    const int k1 = scale();
    const int k2 = scale();
    const auto c = [&](int k) {
      const Extended x =
          std::ldexp(static_cast<Extended>(draw(17)) - 8, draw(8) == 0 ? scale() : k);
      return x == 0 && draw(2) ? -x : x;
    };
    const auto point = [&](int k) { return TPoint3{c(k), c(k), c(k)}; };
    TSegment3 s1;
    TSegment3 s2;
    switch (draw(3)) {
      case 0: {  // crossing at p, each segment at its own scale
        const TPoint3 p = point(k2);
        const TPoint3 u = point(k1);
        const TPoint3 v = point(k2);
        s1 = {{p.X - u.X, p.Y - u.Y, p.Z - u.Z}, {p.X + u.X, p.Y + u.Y, p.Z + u.Z}};
        s2 = {{p.X - v.X, p.Y - v.Y, p.Z - v.Z}, {p.X + v.X, p.Y + v.Y, p.Z + v.Z}};
        break;
      }
      case 1: {  // on one line
        const TPoint3 p = point(k2);
        const TPoint3 u = point(k1);
        const auto at = [&](Extended t) {
          return TPoint3{p.X + t * u.X, p.Y + t * u.Y, p.Z + t * u.Z};
        };
        const auto t = [&] { return static_cast<Extended>(draw(7)) - 3; };
        s1 = {at(t()), at(t())};
        s2 = {at(t()), at(t())};
        break;
      }
      default:
        s1 = {point(k1), point(k1)};
        s2 = {point(k2), point(k2)};
        break;
    }
    const TDistanceOutcome steps = Raised([&] { return SegmentDistanceStepByStep(s1, s2); });
    bool cleared = true;
    const TDistanceOutcome value =
        AsValue([&](TFault& f) { return TrySegmentDistance(s1, s2, f); }, cleared);
    ASSERT_TRUE(SameOutcome(Raised([&] { return SegmentDistance(s1, s2); }), steps))
        << Describe(s1, s2);
    ASSERT_TRUE(SameOutcome(value, steps)) << Describe(s1, s2);
    ASSERT_TRUE(cleared) << Describe(s1, s2);
    ++(steps.Fault ? faults : records);

    // The distance beside the answer, where there is one.
    TIntersection answer;
    try {
      answer = IntersectStepByStep(s1, s2);
    } catch (const EOverflow&) {
      continue;
    }
    const TDistanceOutcome answerSteps =
        Raised([&] { return AnswerDistanceStepByStep(s1, s2, answer); });
    const TDistanceOutcome answerValue =
        AsValue([&](TFault& f) { return TryAnswerDistance(s1, s2, answer, f); }, cleared);
    ASSERT_TRUE(SameOutcome(Raised([&] { return AnswerDistance(s1, s2, answer); }), answerSteps))
        << Describe(s1, s2);
    ASSERT_TRUE(SameOutcome(answerValue, answerSteps)) << Describe(s1, s2);
    ASSERT_TRUE(cleared) << Describe(s1, s2);
    if (answer.Kind != TIntersectionKind::Empty)
      ++(answerSteps.Fault ? answerFaults : answerRecords);
  }
  // Faults and records of both, or the comparison proves little.
  EXPECT_GT(faults, cases / 20);
  EXPECT_GT(records, cases / 20);
  EXPECT_GT(answerFaults, cases / 1000);
  EXPECT_GT(answerRecords, cases / 100);
  std::printf("distance: %ld faults, %ld records; beside a point or segment answer: %ld, %ld\n",
              faults, records, answerFaults, answerRecords);
}

}  // namespace
