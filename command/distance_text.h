// How far apart the segments are, in words: the field the batch tool's
// --distance adds after the answer.
#pragma once

#include <string>

#include "kernel/intersection.h"
#include "kernel/segment_distance.h"

inline constexpr const char* kDistanceStart = "расстояние ";
inline constexpr const char* kDistanceBetween = " между ";
inline constexpr const char* kDistanceJoin = " и ";
// Instead of "расстояние 0" where the segments do not meet: closer than the
// arithmetic can tell apart from touching. Followed by the two points.
inline constexpr const char* kDistanceUnresolved = "отрезки ближе, чем различает арифметика:";
// Followed by the fault's message, when the distance could not be computed.
inline constexpr const char* kDistanceFault = "расстояние не вычислено: ";
// Between the exact answer's line and its distance.
inline constexpr const char* kExactDistanceJoin = "; ";

// "расстояние D между P и Q" from the texts of the distance and the two
// closest points; with distance empty, the unresolved wording before the
// points.
std::string DistancePhrase(const std::string& distance, const std::string& p, const std::string& q);

// The phrase for AnswerDistance's record beside answer, numbers by FloatToStr
// and points by PointToText with the current decimal separator; unresolved
// for an empty answer whose distance came out 0.
std::string DistanceText(const TSegmentDistance& distance, const TIntersection& answer);
