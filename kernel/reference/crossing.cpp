#include "kernel/reference/crossing.h"

namespace {

bool InUnitRange(Extended x) { return x >= 0 && x <= 1; }

}  // namespace

bool Solve2x2(Extended a11, Extended a12, Extended a21, Extended a22, Extended b1, Extended b2,
              Extended& t, Extended& s) {
  // D is not tested before the divisions: a zero D faults in Divide (x/0 or
  // 0/0) like any other fault. An output is assigned only after its quotient
  // is formed without a fault.
  try {
    const Extended D = Det2(a11, a12, a21, a22);
    t = Divide(Det2(b1, a12, b2, a22), D);
    s = Divide(Det2(a11, b1, a21, b2), D);
    return true;
  } catch (const EMathError&) {
    return false;
  }
}

TCrossing LocateCrossing(const TSegment3& S1, const TSegment3& S2) {
  const TPoint3 d1 = Direction(S1);
  const TPoint3 d2 = Direction(S2);
  const TPoint3 w = Direction(TSegment3{S1.A, S2.A});

  // The first pivot whose minor is not exactly 0, not the largest: the X/Y
  // and X/Z minors are AreParallel's third and second components, so under
  // AreCrossing at least one of the three (the Y/Z one untested) is non-zero.
  Extended t = 0;
  Extended s = 0;
  bool solved;
  if (Det2(d1.X, d2.X, d1.Y, d2.Y) != 0)
    solved = Solve2x2(d1.X, -d2.X, d1.Y, -d2.Y, w.X, w.Y, t, s);
  else if (Det2(d1.X, d2.X, d1.Z, d2.Z) != 0)
    solved = Solve2x2(d1.X, -d2.X, d1.Z, -d2.Z, w.X, w.Z, t, s);
  else
    solved = Solve2x2(d1.Y, -d2.Y, d1.Z, -d2.Z, w.Y, w.Z, t, s);
  // Under the precondition only magnitudes beyond the range make the solve
  // fail, and no point follows from an unwritten t.
  if (!solved) RaiseOverflow();

  TCrossing c;
  c.Point.X = Checked(d1.X * t + S1.A.X);
  c.Point.Y = Checked(d1.Y * t + S1.A.Y);
  c.Point.Z = Checked(d1.Z * t + S1.A.Z);
  c.OnBothSegments = InUnitRange(t) && InUnitRange(s);
  return c;
}

TPoint3 CrossingPoint(const TSegment3& S1, const TSegment3& S2) {
  return LocateCrossing(S1, S2).Point;
}
