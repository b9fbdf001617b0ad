// Small helpers shared by the kernel and command tests: segments, bitwise
// comparison, and the check of a result record under the symmetries of a row.
#pragma once

#include <cmath>
#include <ostream>

#include <gtest/gtest.h>

#include "kernel/geometry.h"
#include "kernel/intersection.h"

inline TSegment3 Seg(Extended ax, Extended ay, Extended az, Extended bx, Extended by, Extended bz) {
  return {{ax, ay, az}, {bx, by, bz}};
}

inline TSegment3 Reversed(TSegment3 s) {
  SwapEnds(s);
  return s;
}

// Bitwise equality: tells -0 from 0 and is exact.
inline bool SameBits(Extended x, Extended y) {
  return std::signbit(x) == std::signbit(y) && x == y;
}

inline bool SameBits(const TPoint3& p, const TPoint3& q) {
  return SameBits(p.X, q.X) && SameBits(p.Y, q.Y) && SameBits(p.Z, q.Z);
}

inline bool SameBits(const TSegment3& s, const TSegment3& t) {
  return SameBits(s.A, t.A) && SameBits(s.B, t.B);
}

// Every field, the points to the bit.
inline bool SameBits(const TIntersection& r, const TIntersection& s) {
  return r.Kind == s.Kind && r.Case == s.Case && SameBits(r.P, s.P) && SameBits(r.Q, s.Q);
}

inline std::ostream& operator<<(std::ostream& out, const TPoint3& p) {
  const auto flags = out.flags();
  out << std::hexfloat << '(' << p.X << "; " << p.Y << "; " << p.Z << ')';
  out.flags(flags);
  return out;
}

inline std::ostream& operator<<(std::ostream& out, const TIntersection& r) {
  static const char* const kinds[] = {"Empty", "Point", "Segment"};
  static const char* const cases[] = {"Collinear", "Skew", "Crossing", "Parallel"};
  return out << kinds[static_cast<int>(r.Kind)] << '/' << cases[static_cast<int>(r.Case)] << " P"
             << r.P << " Q" << r.Q;
}

inline TIntersection Empty(TIntersectionCase c) { return {TIntersectionKind::Empty, c, {}, {}}; }

inline TIntersection PointOf(TIntersectionCase c, const TPoint3& p) {
  return {TIntersectionKind::Point, c, p, {}};
}

inline TIntersection SegmentOf(const TPoint3& p, const TPoint3& q) {
  return {TIntersectionKind::Segment, TIntersectionCase::Collinear, p, q};
}

// The changes of a row's input under which its record must stay the same.
enum TSymmetry : unsigned {
  kNone = 0,
  kExchanged = 1,       // S2, S1
  kFirstReversed = 2,   // S1 with its ends exchanged
  kSecondReversed = 4,  // S2 likewise
  kAll = 7,
};

struct TRecordRow {
  const char* what;
  TSegment3 s1, s2;
  TIntersection expected;
  unsigned same;  // TSymmetry bits
};

// Checks entry on the row as given and under each of its symmetries alone.
template <class TEntry>
void ExpectRecord(const TRecordRow& row, TEntry entry) {
  const auto check = [&](const TSegment3& s1, const TSegment3& s2, const char* how) {
    const TIntersection got = entry(s1, s2);
    EXPECT_TRUE(SameBits(got, row.expected))
        << row.what << how << "\n  got      " << got << "\n  expected " << row.expected;
  };
  check(row.s1, row.s2, "");
  if (row.same & kExchanged) check(row.s2, row.s1, ", exchanged");
  if (row.same & kFirstReversed) check(Reversed(row.s1), row.s2, ", first reversed");
  if (row.same & kSecondReversed) check(row.s1, Reversed(row.s2), ", second reversed");
}
