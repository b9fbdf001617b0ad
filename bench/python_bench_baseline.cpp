// The baseline of the Python module's benchmark (bench/python_bench.py), as
// a module of its own beside it: the kernel benchmark's pair mix as an
// array, and the kernel benchmark's loop of Intersect over the same pairs.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "kernel/intersection.h"
#include "kernel_bench_pairs.h"

namespace py = pybind11;

namespace {

// Where each pass's sum goes, so that no call is left out.
volatile unsigned g_sink = 0;

using TValues = py::array_t<Extended, py::array::c_style | py::array::forcecast>;

// MakePairMix(seed, perCell) as rows of twelve, the pairs that fault left
// out as the kernel benchmark leaves them out.
TValues PairMix(std::uint64_t seed, std::size_t perCell) {
  std::vector<TBenchPair> pairs;
  for (const TBenchPair& p : MakePairMix(seed, perCell)) {
    TFault fault;
    TryIntersect(p.S1, p.S2, fault);
    if (fault == TFault::None) pairs.push_back(p);
  }
  TValues out({static_cast<py::ssize_t>(pairs.size()), py::ssize_t{12}});
  Extended* v = out.mutable_data();
  for (const TBenchPair& p : pairs) {
    for (const TPoint3* q : {&p.S1.A, &p.S1.B, &p.S2.A, &p.S2.B}) {
      *v++ = q->X;
      *v++ = q->Y;
      *v++ = q->Z;
    }
  }
  return out;
}

// Seconds of the fastest of rounds passes of the kernel benchmark's loop
// (TimeKernel: Intersect on each pair, two fields of its record read).
double TimeIntersect(const TValues& rows, int rounds) {
  std::vector<TBenchPair> pairs(static_cast<std::size_t>(rows.shape(0)));
  const Extended* v = rows.data();
  for (TBenchPair& p : pairs) {
    for (TPoint3* q : {&p.S1.A, &p.S1.B, &p.S2.A, &p.S2.B}) {
      q->X = *v++;
      q->Y = *v++;
      q->Z = *v++;
    }
  }
  double best = 1e300;
  py::gil_scoped_release released;
  for (int r = 0; r < rounds; ++r) {
    const auto start = std::chrono::steady_clock::now();
    unsigned sum = 0;
    for (const TBenchPair& p : pairs) {
      const TIntersection result = Intersect(p.S1, p.S2);
      sum += static_cast<unsigned>(result.Kind) + static_cast<unsigned>(result.Case);
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    g_sink = g_sink + sum;
    if (took.count() < best) best = took.count();
  }
  return best;
}

}  // namespace

PYBIND11_MODULE(intersect3d_bench_baseline, m) {
  m.doc() = "The kernel benchmark's pairs and its Intersect loop, for bench/python_bench.py.";
  m.def("pair_mix", &PairMix, py::arg("seed"), py::arg("per_cell"));
  m.def("time_intersect", &TimeIntersect, py::arg("rows"), py::arg("rounds"));
}
