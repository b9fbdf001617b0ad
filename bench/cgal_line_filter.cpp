// The batch tool's peer as a plain C++ program would be written with CGAL:
// each line's twelve numbers by std::strtod, two Segment_3 of the
// inexact-constructions kernel, CGAL::intersection, one line printed per
// pair. The benchmark times it beside intersect3d-batch on the same lines.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/intersections.h>

namespace {

using TKernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using TPoint = TKernel::Point_3;
using TSegment = TKernel::Segment_3;

void PrintPoint(const TPoint& p) { std::printf("(%.15g;%.15g;%.15g)", p.x(), p.y(), p.z()); }

}  // namespace

int main() {
  std::ios::sync_with_stdio(false);
  std::string line;
  unsigned long long number = 0;
  int status = 0;
  while (std::getline(std::cin, line)) {
    ++number;
    double c[12];
    const char* p = line.c_str();
    int count = 0;
    for (; count < 12; ++count) {
      char* end = nullptr;
      c[count] = std::strtod(p, &end);
      if (end == p) break;
      p = end;
    }
    if (count != 12) {
      std::printf("error\n");
      std::fprintf(stderr, "line %llu: not twelve numbers\n", number);
      status = 1;
      continue;
    }
    const TSegment s1(TPoint(c[0], c[1], c[2]), TPoint(c[3], c[4], c[5]));
    const TSegment s2(TPoint(c[6], c[7], c[8]), TPoint(c[9], c[10], c[11]));
    const auto result = CGAL::intersection(s1, s2);
    if (!result) {
      std::printf("empty\n");
    } else if (const TPoint* point = boost::get<TPoint>(&*result)) {
      std::printf("point");
      PrintPoint(*point);
      std::printf("\n");
    } else {
      const TSegment& s = boost::get<TSegment>(*result);
      std::printf("segment");
      PrintPoint(s.source());
      PrintPoint(s.target());
      std::printf("\n");
    }
  }
  return status;
}
