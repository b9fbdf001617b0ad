// The exact decision against a second, independent formulation: CGAL's
// segment intersection over GMP rationals, on random small integer ends
// that make every degenerate case common. On such ends the 80-bit answer is
// exact too, so the batch tool's second opinion must agree with it.
#include <cstdio>
#include <random>
#include <sstream>
#include <string>

#include <CGAL/Gmpq.h>
#include <CGAL/Simple_cartesian.h>
#include <CGAL/intersections.h>
#include <gtest/gtest.h>

#include "batch/reference/batch_reference.h"
#include "exact/exact_intersection.h"

namespace {

using Kernel = CGAL::Simple_cartesian<CGAL::Gmpq>;
using Point = Kernel::Point_3;
using Segment = Kernel::Segment_3;

mpq_class Q(const CGAL::Gmpq& v) { return mpq_class(v.mpq()); }

bool Same(const TExactPoint& p, const Point& c) {
  return p.X == Q(c.x()) && p.Y == Q(c.y()) && p.Z == Q(c.z());
}

Point ToCgal(const TExactPoint& p) {
  return {CGAL::Gmpq(p.X.get_mpq_t()), CGAL::Gmpq(p.Y.get_mpq_t()), CGAL::Gmpq(p.Z.get_mpq_t())};
}

// CGAL's answer as text: "empty", "point x y z" or "segment" with both ends
// in either order, which ours must match in kind and points.
void ExpectSameAsCgal(const TExactSegment& s1, const TExactSegment& s2, int (&kinds)[3]) {
  const Point a1 = ToCgal(s1.A), b1 = ToCgal(s1.B), a2 = ToCgal(s2.A), b2 = ToCgal(s2.B);
  const TExactIntersection r = ExactIntersect(s1, s2);
  ++kinds[static_cast<int>(r.Kind)];
  auto describe = [&] {
    std::ostringstream o;
    o << a1 << " - " << b1 << " | " << a2 << " - " << b2;
    return o.str();
  };
  // CGAL takes no zero-length segment: a point is asked with has_on.
  if (a1 == b1 || a2 == b2) {
    const bool onOther =
        a1 == b1 ? (a2 == b2 ? a1 == a2 : Segment(a2, b2).has_on(a1)) : Segment(a1, b1).has_on(a2);
    ASSERT_EQ(r.Kind, onOther ? TIntersectionKind::Point : TIntersectionKind::Empty) << describe();
    if (onOther) {
      EXPECT_TRUE(Same(r.P, a1 == b1 ? a1 : a2)) << describe();
    }
    return;
  }
  const auto result = CGAL::intersection(Segment(a1, b1), Segment(a2, b2));
  if (!result) {
    EXPECT_EQ(r.Kind, TIntersectionKind::Empty) << describe();
  } else if (const Point* p = boost::get<Point>(&*result)) {
    ASSERT_EQ(r.Kind, TIntersectionKind::Point) << describe();
    EXPECT_TRUE(Same(r.P, *p)) << describe();
  } else {
    const Segment& s = boost::get<Segment>(*result);
    ASSERT_EQ(r.Kind, TIntersectionKind::Segment) << describe();
    EXPECT_TRUE((Same(r.P, s.source()) && Same(r.Q, s.target())) ||
                (Same(r.P, s.target()) && Same(r.Q, s.source())))
        << describe();
    // Along the first segment: P comes first.
    const auto d1 = b1 - a1;
    EXPECT_LT((ToCgal(r.P) - a1) * d1, (ToCgal(r.Q) - a1) * d1) << describe();
  }
}

TEST(ExactIntersect, AgreesWithCgalOnSmallIntegers) {
  std::mt19937 random(2024);
  std::uniform_int_distribution<int> small(-2, 2);
  std::uniform_int_distribution<int> param(-3, 3);
  std::uniform_int_distribution<int> shape(0, 3);
  auto point = [&] { return TExactPoint{small(random), small(random), small(random)}; };
  auto text = [](const TExactSegment& s) {
    std::string t;
    for (const TExactPoint* p : {&s.A, &s.B})
      for (const mpq_class* c : {&p->X, &p->Y, &p->Z}) t += c->get_str() + " ";
    return t;
  };
  int kinds[3] = {};
  for (int i = 0; i < 20000; ++i) {
    TExactSegment s1{point(), point()};
    TExactSegment s2{point(), point()};
    if (shape(random) == 0) {
      // All four ends on one line: base + k * direction.
      const TExactPoint base = point();
      const TExactPoint dir = point();
      auto on = [&] {
        const int k = param(random);
        return TExactPoint{base.X + k * dir.X, base.Y + k * dir.Y, base.Z + k * dir.Z};
      };
      s1 = {on(), on()};
      s2 = {on(), on()};
    }
    ExpectSameAsCgal(s1, s2, kinds);
    const std::string line = text(s1) + text(s2);
    const TBatchAnswer answer = AnswerBatchLine(line, {.Exact = true});
    EXPECT_EQ(answer.Exact, TExactVerdict::Agrees) << line << "\n" << answer.Line;
    if (HasFailure()) return;
  }
  // Every kind well represented: empty, point, segment.
  for (int count : kinds) EXPECT_GT(count, 1000);
  std::printf("empty %d, point %d, segment %d\n", kinds[0], kinds[1], kinds[2]);
}

}  // namespace
