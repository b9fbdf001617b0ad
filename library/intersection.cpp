/*
 * Carries the public segment calls over to the kernel and back. Each Try form opens a float
 * environment, recasts its records, calls the kernel function of the same name and hands the fault
 * out as a value. Each raising form calls its Try form and turns the fault into an exception, so
 * both give the same bits.
 */
#include "intersect3d/intersection.h"

#include "intersect3d/distance.h"
#include "library/faults.h"
#include "library/float_environment.h"
#include "library/kernel_records.h"

namespace intersect3d {

TIntersection TryIntersect(const TSegment3& S1, const TSegment3& S2, TFault& fault) {
  // Declared first, so it is still in place while the kernel runs and the result is converted.
  const TFloatEnvironment environment;
  ::TFault f = ::TFault::None;
  const ::TIntersection r = ::TryIntersect(KernelOf(S1), KernelOf(S2), f);
  fault = PublicOf(f);
  return PublicOf(r);
}

TIntersection Intersect(const TSegment3& S1, const TSegment3& S2) {
  TFault fault = TFault::None;
  const TIntersection r = TryIntersect(S1, S2, fault);
  // The cast goes by number, so both TFault lists must keep one order. TryIntersect's environment
  // has already ended when this raises.
  RaisePublic(static_cast<::TFault>(fault));
  return r;
}

TSegmentDistance TrySegmentDistance(const TSegment3& S1, const TSegment3& S2, TFault& fault) {
  const TFloatEnvironment environment;
  ::TFault f = ::TFault::None;
  const ::TSegmentDistance d = ::TrySegmentDistance(KernelOf(S1), KernelOf(S2), f);
  fault = PublicOf(f);
  return PublicOf(d);
}

TSegmentDistance SegmentDistance(const TSegment3& S1, const TSegment3& S2) {
  TFault fault = TFault::None;
  const TSegmentDistance d = TrySegmentDistance(S1, S2, fault);
  RaisePublic(static_cast<::TFault>(fault));
  return d;
}

TSegmentDistance TryAnswerDistance(const TSegment3& S1, const TSegment3& S2,
                                   const TIntersection& answer, TFault& fault) {
  const TFloatEnvironment environment;
  ::TFault f = ::TFault::None;
  // The answer is taken as given, not computed again: it must be Intersect's for these same two
  // segments.
  const ::TSegmentDistance d = ::TryAnswerDistance(KernelOf(S1), KernelOf(S2), KernelOf(answer), f);
  fault = PublicOf(f);
  return PublicOf(d);
}

TSegmentDistance AnswerDistance(const TSegment3& S1, const TSegment3& S2,
                                const TIntersection& answer) {
  TFault fault = TFault::None;
  const TSegmentDistance d = TryAnswerDistance(S1, S2, answer, fault);
  RaisePublic(static_cast<::TFault>(fault));
  return d;
}

}  // namespace intersect3d
