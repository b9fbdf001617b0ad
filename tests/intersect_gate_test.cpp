// The one-pass decision, in both its forms (the fault raised, and the fault
// as a value), against the step-by-step one, on 10^6 generated pairs of
// every kind (INTERSECT3D_GATE_CASES sets another count): the same record
// to the bit, or the same fault; and each path of the decision drawn.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

#include "gate_cases.h"
#include "kernel/intersection.h"
#include "kernel/reference/intersect_step_by_step.h"
#include "numbers/extended_bits.h"

namespace {

enum class TFamily { Integers, Decimals, Huge, Tiny, Edges, Overflowing, AnyBits };
constexpr int kFamilies = 7;

class TPairs {
 public:
  explicit TPairs(std::uint64_t seed) : random_(seed) {}

  Extended Coordinate(TFamily family) {
    switch (family) {
      case TFamily::Integers: return static_cast<Extended>(Draw(17)) - 8;
      case TFamily::Decimals:
        return (static_cast<Extended>(Draw(2001)) - 1000) / (Draw(2) ? 4 : 10);
      case TFamily::Huge:
        return Signed(std::ldexp(Fraction(), 900 + static_cast<int>(Draw(15400))));
      case TFamily::Tiny:
        return Signed(std::ldexp(Fraction(), -900 - static_cast<int>(Draw(15550))));
      case TFamily::Edges: {
        // Either side of the bounds of the unchecked pass.
        static const Extended edges[] = {0x1p-1000L,
                                         0x1p1000L,
                                         0x1.fffffffffffffffep999L,
                                         0x1.fffffffffffffffep-1001L,
                                         0x1p1001L,
                                         0x1p-1001L,
                                         1.0L,
                                         0.0L,
                                         -0.0L};
        return Signed(edges[Draw(9)] * (Draw(2) ? 1 : static_cast<Extended>(Draw(7) + 1)));
      }
      case TFamily::Overflowing:
        return Signed(std::numeric_limits<Extended>::max() / static_cast<Extended>(Draw(8) + 1));
      case TFamily::AnyBits: break;
    }
    return Signed(std::ldexp(Fraction(), static_cast<int>(Draw(32800)) - 16440));
  }

  TPoint3 Point(TFamily f) { return {Coordinate(f), Coordinate(f), Coordinate(f)}; }

  // A pair built to be crossing, collinear, parallel, degenerate, nearly
  // parallel or just random, over coordinates of one family (sometimes two).
  void Pair(TFamily f, TSegment3& S1, TSegment3& S2) {
    const TFamily g = Draw(8) == 0 ? static_cast<TFamily>(Draw(kFamilies)) : f;
    S1 = {Point(f), Point(f)};
    const TPoint3 d = Minus(S1.B, S1.A);
    const Extended a = Coordinate(g) / 4;
    const Extended b = Coordinate(g) / 4;
    switch (Draw(7)) {
      case 0:  // crossing: through a point of the first line
        S2.A = Point(g);
        S2.B = Plus(Plus(S1.A, Times(a, d)), Minus(Plus(S1.A, Times(a, d)), S2.A));
        break;
      case 1:  // collinear
        S2 = {Plus(S1.A, Times(a, d)), Plus(S1.A, Times(b, d))};
        break;
      case 2:  // parallel
        S2.A = Point(g);
        S2.B = Plus(S2.A, Times(a, d));
        break;
      case 3:  // degenerate: points, shared or repeated ends
        S2 = Draw(2) ? TSegment3{S1.B, S1.A} : TSegment3{S1.A, S1.A};
        if (Draw(2)) S1.B = S1.A;
        if (Draw(2)) S2.B = Point(g);
        break;
      case 4: {  // nearly parallel: one coordinate off by one unit in the last place
        S2.A = Point(g);
        S2.B = Plus(S2.A, d);
        Extended& c = Draw(3) == 0 ? S2.B.X : Draw(2) ? S2.B.Y : S2.B.Z;
        c = std::nextafter(c, Draw(2) ? std::numeric_limits<Extended>::infinity() : -c);
        break;
      }
      default: S2 = {Point(g), Point(g)}; break;
    }
  }

 private:
  std::uint64_t Draw(std::uint64_t n) { return random_() % n; }
  Extended Fraction() { return static_cast<Extended>(random_() | 1ULL << 63) * 0x1p-64L; }
  Extended Signed(Extended x) { return Draw(2) ? -x : x; }
  static TPoint3 Minus(const TPoint3& p, const TPoint3& q) {
    return {p.X - q.X, p.Y - q.Y, p.Z - q.Z};
  }
  static TPoint3 Plus(const TPoint3& p, const TPoint3& q) {
    return {p.X + q.X, p.Y + q.Y, p.Z + q.Z};
  }
  static TPoint3 Times(Extended k, const TPoint3& p) { return {k * p.X, k * p.Y, k * p.Z}; }

  std::mt19937_64 random_;
};

bool SameBits(Extended a, Extended b) { return std::memcmp(&a, &b, 10) == 0 || (a != a && b != b); }

bool SameBits(const TPoint3& p, const TPoint3& q) {
  return SameBits(p.X, q.X) && SameBits(p.Y, q.Y) && SameBits(p.Z, q.Z);
}

std::string Describe(const TSegment3& S1, const TSegment3& S2) {
  char buf[512];
  std::snprintf(buf, sizeof buf, "(%La %La %La)-(%La %La %La) (%La %La %La)-(%La %La %La)", S1.A.X,
                S1.A.Y, S1.A.Z, S1.B.X, S1.B.Y, S1.B.Z, S2.A.X, S2.A.Y, S2.A.Z, S2.B.X, S2.B.Y,
                S2.B.Z);
  return buf;
}

struct TOutcome {
  TIntersection Result;
  const std::type_info* Fault = nullptr;
  bool Cleared = true;  // the record holds nothing (Empty, Skew, points at the origin)
};

template <class F>
TOutcome Outcome(F decide, const TSegment3& S1, const TSegment3& S2) {
  TOutcome o;
  try {
    o.Result = decide(S1, S2);
  } catch (const EMathError& e) {
    o.Fault = &typeid(e);
  }
  return o;
}

// TryIntersect's outcome, the batch tool's form: its fault as the type of
// the exception that stands for it; and its record, which after a fault
// must hold nothing of the computation.
TOutcome ValueOutcome(const TSegment3& S1, const TSegment3& S2) {
  TOutcome o;
  TFault fault = TFault::None;
  o.Result = TryIntersect(S1, S2, fault);
  switch (fault) {
    case TFault::None: break;
    case TFault::Overflow: o.Fault = &typeid(EOverflow); break;
    case TFault::ZeroDivide: o.Fault = &typeid(EZeroDivide); break;
    case TFault::InvalidOp: o.Fault = &typeid(EInvalidOp); break;
  }
  const TPoint3 origin;
  o.Cleared = o.Result.Kind == TIntersectionKind::Empty &&
              o.Result.Case == TIntersectionCase::Skew && SameBits(o.Result.P, origin) &&
              SameBits(o.Result.Q, origin);
  return o;
}

// Intersect's outcome and TryIntersect's against the steps': the same fault
// or the same record to the bit. Gives the steps' outcome.
TOutcome Agreed(const TSegment3& S1, const TSegment3& S2) {
  const TOutcome steps = Outcome(IntersectStepByStep, S1, S2);
  for (const TOutcome& fast : {Outcome(Intersect, S1, S2), ValueOutcome(S1, S2)}) {
    [&] {
      ASSERT_EQ(fast.Fault == nullptr, steps.Fault == nullptr) << Describe(S1, S2);
      if (steps.Fault != nullptr) {
        ASSERT_EQ(*fast.Fault, *steps.Fault) << Describe(S1, S2);
        ASSERT_TRUE(fast.Cleared) << Describe(S1, S2);
        return;
      }
      ASSERT_EQ(fast.Result.Kind, steps.Result.Kind) << Describe(S1, S2);
      ASSERT_EQ(fast.Result.Case, steps.Result.Case) << Describe(S1, S2);
      ASSERT_TRUE(SameBits(fast.Result.P, steps.Result.P)) << Describe(S1, S2);
      ASSERT_TRUE(SameBits(fast.Result.Q, steps.Result.Q)) << Describe(S1, S2);
    }();
    if (testing::Test::HasFatalFailure()) break;
  }
  return steps;
}

// Whether every coordinate is 0 or a normal number of magnitude in
// [2^-1000, 2^1000): where the one pass leaves out its tests for faults.
bool InUncheckedRange(const TSegment3& S1, const TSegment3& S2) {
  for (const TPoint3* p : {&S1.A, &S1.B, &S2.A, &S2.B})
    for (const Extended x : {p->X, p->Y, p->Z})
      if (x != 0 && !(std::isnormal(x) && std::fabs(x) >= 0x1p-1000L && std::fabs(x) < 0x1p1000L))
        return false;
  return true;
}

// The paths of the decision a pair takes, told from the pair and the steps'
// outcome: each case in either pass, and the turns inside two of them.
struct TPaths {
  long Faults = 0;
  long Kinds[3] = {};
  long Cases[2][4] = {};    // [in the unchecked range][case]
  long OtherPivot = 0;      // crossing lines whose X/Y minor is 0
  long RolesExchanged = 0;  // collinear, the first segment a point, the second not

  void Count(const TSegment3& S1, const TSegment3& S2, const TOutcome& steps) {
    if (steps.Fault != nullptr) {
      ++Faults;
      return;
    }
    const TIntersection& r = steps.Result;
    ++Kinds[static_cast<int>(r.Kind)];
    ++Cases[InUncheckedRange(S1, S2) ? 1 : 0][static_cast<int>(r.Case)];
    const TPoint3 d1 = {S1.B.X - S1.A.X, S1.B.Y - S1.A.Y, S1.B.Z - S1.A.Z};
    const TPoint3 d2 = {S2.B.X - S2.A.X, S2.B.Y - S2.A.Y, S2.B.Z - S2.A.Z};
    if (r.Case == TIntersectionCase::Crossing && d1.X * d2.Y - d2.X * d1.Y == 0) ++OtherPivot;
    const auto isPoint = [](const TPoint3& d) { return d.X == 0 && d.Y == 0 && d.Z == 0; };
    if (r.Case == TIntersectionCase::Collinear && isPoint(d1) && !isPoint(d2)) ++RolesExchanged;
  }
};

TEST(IntersectGate, OnePassAgreesWithTheStepsOnEveryFamily) {
  TPairs pairs(20261225);
  const long n = GateCases(1000000);
  TPaths paths;
  for (long i = 0; i < n; ++i) {
    TSegment3 S1;
    TSegment3 S2;
    pairs.Pair(static_cast<TFamily>(i % kFamilies), S1, S2);
    TOutcome steps;
    ASSERT_NO_FATAL_FAILURE(steps = Agreed(S1, S2));
    paths.Count(S1, S2, steps);
  }
  // The set must reach every outcome and every path, or the comparison
  // proves little.
  EXPECT_GT(paths.Faults, n / 50);
  for (const long k : paths.Kinds) EXPECT_GT(k, n / 50);
  for (const auto& pass : paths.Cases)
    for (const long c : pass) EXPECT_GT(c, n / 200);
  EXPECT_GT(paths.OtherPivot, n / 1000);
  EXPECT_GT(paths.RolesExchanged, n / 1000);
  std::printf(
      "faults %ld; checked: collinear %ld, skew %ld, crossing %ld, parallel %ld; "
      "unchecked: %ld, %ld, %ld, %ld; other pivot %ld, roles exchanged %ld of %ld\n",
      paths.Faults, paths.Cases[0][0], paths.Cases[0][1], paths.Cases[0][2], paths.Cases[0][3],
      paths.Cases[1][0], paths.Cases[1][1], paths.Cases[1][2], paths.Cases[1][3], paths.OtherPivot,
      paths.RolesExchanged, n);
}

// Pairs on small lattices, where exact zero tests decide: collinear pairs
// with every order of their ends, touching and zero-length ones, zeros of
// either sign; parallel pairs shifted off the line along one axis; and
// crossing pairs in a plane parallel to a coordinate plane. Scaled by powers
// of two up to either bound of the unchecked pass and just beyond it.
class TLatticePairs {
 public:
  explicit TLatticePairs(std::uint64_t seed) : random_(seed) {}

  void Pair(TSegment3& S1, TSegment3& S2) {
    static const int scales[] = {0, 0, 0, -1000, -1001, -1003, 995, 996, 997, 1000};
    const int scale = scales[Draw(10)];
    TPoint3 u = Direction();
    const TPoint3 A = {Small(4), Small(4), Small(4)};
    auto at = [&](Extended k) { return TPoint3{A.X + k * u.X, A.Y + k * u.Y, A.Z + k * u.Z}; };
    switch (Draw(4)) {
      case 0:
      case 1:  // collinear
        S1 = {at(Small(3)), at(Small(3))};
        S2 = {at(Small(3)), at(Small(3))};
        break;
      case 2: {  // parallel, off the line along one axis
        S1 = {at(Small(3)), at(Small(3))};
        S2 = {at(Small(3)), at(Small(3))};
        Extended& a = Draw(3) == 0 ? S2.A.X : Draw(2) ? S2.A.Y : S2.A.Z;
        Extended& b = &a == &S2.A.X ? S2.B.X : &a == &S2.A.Y ? S2.B.Y : S2.B.Z;
        a += 1;
        b += 1;
        break;
      }
      default: {  // in a plane of one constant coordinate, or one end off it
        S1 = {{Small(4), Small(4), Small(4)}, {Small(4), Small(4), Small(4)}};
        S2 = {{Small(4), Small(4), Small(4)}, {Small(4), Small(4), Small(4)}};
        const int axis = static_cast<int>(Draw(3));
        const Extended c = Small(4);
        for (TPoint3* p : {&S1.A, &S1.B, &S2.A, &S2.B})
          (axis == 0 ? p->X : axis == 1 ? p->Y : p->Z) = c;
        if (Draw(4) == 0) (axis == 0 ? S2.B.X : axis == 1 ? S2.B.Y : S2.B.Z) += 1;  // off it
        break;
      }
    }
    for (TPoint3* p : {&S1.A, &S1.B, &S2.A, &S2.B})
      for (Extended* x : {&p->X, &p->Y, &p->Z}) {
        *x = std::ldexp(*x, scale);
        if (*x == 0 && Draw(2)) *x = -*x;
      }
  }

 private:
  std::uint64_t Draw(std::uint64_t n) { return random_() % n; }
  Extended Small(int m) {
    return static_cast<Extended>(static_cast<int>(Draw(2 * static_cast<std::uint64_t>(m) + 1)) - m);
  }

  // Along an axis, in a coordinate plane or anywhere.
  TPoint3 Direction() {
    for (;;) {
      TPoint3 u = {Small(2), Small(2), Small(2)};
      const std::uint64_t keep = Draw(3);
      if (keep == 0)
        u = Draw(3) == 0 ? TPoint3{u.X, 0, 0} : Draw(2) ? TPoint3{0, u.Y, 0} : TPoint3{0, 0, u.Z};
      else if (keep == 1)
        (Draw(3) == 0 ? u.X : Draw(2) ? u.Y : u.Z) = 0;
      if (u.X != 0 || u.Y != 0 || u.Z != 0) return u;
    }
  }

  std::mt19937_64 random_;
};

TEST(IntersectGate, OnePassAgreesWithTheStepsOnLattices) {
  TLatticePairs pairs(20261226);
  const long n = GateCases(1000000);
  long faults = 0;
  long collinear[3] = {};
  long cases[4] = {};
  for (long i = 0; i < n; ++i) {
    TSegment3 S1;
    TSegment3 S2;
    pairs.Pair(S1, S2);
    TOutcome steps;
    ASSERT_NO_FATAL_FAILURE(steps = Agreed(S1, S2));
    if (steps.Fault != nullptr) {
      ++faults;
      continue;
    }
    ++cases[static_cast<int>(steps.Result.Case)];
    if (steps.Result.Case == TIntersectionCase::Collinear)
      ++collinear[static_cast<int>(steps.Result.Kind)];
  }
  // Overlaps of every shape and each case of the decision. (Nothing here
  // overflows, not even just beyond the bounds, where the checked pass is
  // asked.)
  EXPECT_EQ(faults, 0);
  for (const long k : collinear) EXPECT_GT(k, n / 50);
  for (const long c : cases) EXPECT_GT(c, n / 100);
}

// Coordinates set by their bytes: the 80-bit encodings that are no ordinary
// number and the values either side of the bounds of the unchecked pass, each
// in one place of pairs of every case; and the six padding bytes after each
// coordinate clean or holding garbage, different for each. Where a pass is
// chosen from the bits and ends are compared by their bits, the outcome must
// be the steps'.
TEST(IntersectGate, OnePassAgreesWithTheStepsOnOddEncodings) {
  struct TBits {
    std::uint64_t Significand;
    std::uint16_t SignAndExponent;
  };
  static const TBits encodings[] = {
      {0x4000000000000000, 0x3fff},  // unnormal with the exponent of 1
      {0, 0xbfff},                   // pseudo-zero with the exponent of -1
      {0x8000000000000001, 0x0000},  // pseudo-denormal
      {0x0000000000000001, 0x8000},  // denormal
      {0, 0x7fff},                   // pseudo-infinity
      {0x4000000000000000, 0xffff},  // pseudo-NaN
      {0x8000000000000000, 0x7fff},  // infinity
      {0xc000000000000000, 0xffff},  // NaN
      {0x8000000000000000, 0x43e7},  // 2^1000
      {0xffffffffffffffff, 0xc3e6},  // just below -2^1000
      {0x8000000000000000, 0x3c17},  // 2^-1000
      {0xffffffffffffffff, 0xbc16},  // just below -2^-1000
      {0, 0x8000},                   // -0
  };
  static const TSegment3 pairs[][2] = {
      {{{0, 0, 0}, {2, 2, 0}}, {{0, 2, 0}, {2, 0, 0}}},  // crossing
      {{{0, 0, 0}, {4, 4, 4}}, {{6, 6, 6}, {2, 2, 2}}},  // collinear, overlapping
      {{{0, 0, 0}, {4, 4, 4}}, {{2, 2, 2}, {2, 2, 2}}},  // a point inside, equal ends
      {{{-1, -1, -1}, {1, 1, 1}}, {{0, 0, 0}, {-0.0L, -0.0L, -0.0L}}},  // zeros of both signs
      {{{1, 1, 1}, {1, 1, 1}}, {{0, 0, 0}, {2, 2, 2}}},                 // a point first
      {{{0, 0, 0}, {1, 2, 3}}, {{1, 0, 0}, {2, 2, 3}}},                 // parallel
      {{{0, 0, 0}, {1, 0, 0}}, {{0, 1, 1}, {0, 2, 1}}},                 // skew
  };
  std::mt19937_64 garbage(20261227);
  long faults = 0;
  long records = 0;
  for (const auto& pair : pairs)
    for (int round = 0; round < 3; ++round)
      for (int place = -1; place < 12; ++place)
        for (const TBits& bits : encodings) {
          TSegment3 S1 = pair[0];
          TSegment3 S2 = pair[1];
          Extended* coordinates[] = {&S1.A.X, &S1.A.Y, &S1.A.Z, &S1.B.X, &S1.B.Y, &S1.B.Z,
                                     &S2.A.X, &S2.A.Y, &S2.A.Z, &S2.B.X, &S2.B.Y, &S2.B.Z};
          for (Extended* x : coordinates) {
            const std::uint64_t padding = round == 0 ? 0 : garbage();
            std::memcpy(reinterpret_cast<unsigned char*>(x) + 10, &padding, 6);
          }
          if (place >= 0) {
            StoreExtendedBits(bits.Significand, bits.SignAndExponent, *coordinates[place]);
          }
          TOutcome steps;
          ASSERT_NO_FATAL_FAILURE(steps = Agreed(S1, S2));
          ++(steps.Fault != nullptr ? faults : records);
        }
  // Encodings that fault and encodings that give a record.
  EXPECT_GT(faults, 0);
  EXPECT_GT(records, 0);
}

}  // namespace
