/*
 * Runs CGAL's segment intersection and squared distance over a fixed list of pairs, with one class
 * template instantiated for three kernels. MakeCgalPairs picks the instantiation and hands it back
 * behind the abstract TCgalPairs, so callers need none of CGAL's types. Segments are built in the
 * constructor and only read afterwards, which keeps their construction out of the timed calls.
 */
#include "kernel_bench_cgal.h"

#include <CGAL/Exact_predicates_exact_constructions_kernel.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Simple_cartesian.h>
#include <CGAL/intersections.h>
#include <CGAL/squared_distance_3.h>

namespace {

template <class K>
class TCgalPairsOf final : public TCgalPairs {
 public:
  using Point = typename K::Point_3;
  using Segment = typename K::Segment_3;

  explicit TCgalPairsOf(const std::vector<TDoublePair>& pairs) {
    segments_.reserve(pairs.size());
    for (const TDoublePair& c : pairs)
      segments_.push_back({Segment(Point(c[0], c[1], c[2]), Point(c[3], c[4], c[5])),
                           Segment(Point(c[6], c[7], c[8]), Point(c[9], c[10], c[11]))});
  }

  std::size_t Size() const override { return segments_.size(); }

  // The index is not checked and must be below Size().
  TShape Intersect(std::size_t index) const override {
    const auto& [s1, s2] = segments_[index];
    const auto result = CGAL::intersection(s1, s2);
    if (!result) return TShape::Empty;
    // The pointer form of boost::get yields null on a type mismatch instead of throwing, so a
    // non-empty result that holds no Point counts as a Segment.
    return boost::get<Point>(&*result) != nullptr ? TShape::Point : TShape::Segment;
  }

  unsigned IntersectAll() const override {
    unsigned sum = 0;
    // Adds the enum values: one empty, one point and one segment result give 0 + 1 + 2 = 3.
    for (std::size_t i = 0; i < segments_.size(); ++i) sum += static_cast<unsigned>(Intersect(i));
    return sum;
  }

  double SquaredDistance(std::size_t index) const override {
    const auto& [s1, s2] = segments_[index];
    // The square comes in the kernel's own number type, so it is converted to double here, inside
    // the timed call.
    return CGAL::to_double(CGAL::squared_distance(s1, s2));
  }

  double SquaredDistanceAll() const override {
    double sum = 0;
    for (std::size_t i = 0; i < segments_.size(); ++i) sum += SquaredDistance(i);
    return sum;
  }

 private:
  std::vector<std::pair<Segment, Segment>> segments_;
};

}  // namespace

// The benchmark's main prints these names from the sixth character on, "cgal_epeck" as "epeck", so
// each needs its five-character prefix.
const char* CgalKernelName(TCgalKernel kernel) {
  switch (kernel) {
    case TCgalKernel::ExactConstructions: return "cgal_epeck";
    case TCgalKernel::InexactConstructions: return "cgal_epick";
    case TCgalKernel::SimpleCartesianLongDouble: break;
  }
  return "cgal_sc_ld";
}

std::unique_ptr<TCgalPairs> MakeCgalPairs(TCgalKernel kernel,
                                          const std::vector<TDoublePair>& pairs) {
  if (kernel == TCgalKernel::ExactConstructions)
    return std::make_unique<TCgalPairsOf<CGAL::Exact_predicates_exact_constructions_kernel>>(pairs);
  if (kernel == TCgalKernel::SimpleCartesianLongDouble)
    return std::make_unique<TCgalPairsOf<CGAL::Simple_cartesian<long double>>>(pairs);
  return std::make_unique<TCgalPairsOf<CGAL::Exact_predicates_inexact_constructions_kernel>>(pairs);
}
