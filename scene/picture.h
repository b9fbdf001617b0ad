// What the view draws for one answer, in world coordinates: the two
// segments, their ends, and how they meet. Built from the very record the
// result line was printed from.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kernel/geometry.h"
#include "kernel/intersection.h"
#include "kernel/segment_distance.h"

// Gap: the shortest segment between two segments that do not meet.
enum class TInk { First, Second, Common, Gap };

enum class TStrokeStyle { Solid, Dashed, Thick };

struct TStroke {
  TPoint3 From, To;
  TInk Ink;
  TStrokeStyle Style;
};

// CommonEnd: an end of the common segment, which its thick stroke shows.
enum class TMarkStyle { End, CommonPoint, CommonEnd, MeetingPoint };

struct TMark {
  TPoint3 At;
  TInk Ink;
  TMarkStyle Style;
  std::string Label;  // empty: none
  TPoint3 Other;      // the segment's other end, which the label stands away from
};

struct TPicture {
  TIntersection Found;
  std::vector<TStroke> Strokes;  // in drawing order, later ones on top
  std::vector<TMark> Marks;      // drawn after every stroke
  std::vector<TPoint3> Extent;   // every point the fit must hold
  // How far apart the segments are (SegmentDistance's record, whatever the
  // answer), unless that could not be computed (an arithmetic fault).
  std::optional<TSegmentDistance> Gap;
};

// The segments in their inks with their ends labelled A₁ B₁ A₂ B₂; the common
// point or the common segment (thick) in the common ink, labelled with their
// coordinates as the result line writes them; for lines that meet
// outside a segment, the meeting point and the lines' missing parts dashed;
// and the shortest connecting segment between the closest points, dashed in
// its own ink over the segments, whenever it has a length (also beside an
// answer that says the segments meet, which it then contradicts).
TPicture PictureOf(const TSegment3& S1, const TSegment3& S2, const TIntersection& found);

// True when p lies on the line of s beyond one of its ends; p must lie on
// that line. Sign tests on halved coordinates: no difference can overflow.
bool BeyondEnds(const TSegment3& s, const TPoint3& p, TPoint3& nearerEnd);
