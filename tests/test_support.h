// Small helpers shared by the kernel and command tests.
#pragma once

#include <string>
#include <vector>

#include "kernel/geometry.h"
#include "kernel/line_list.h"
#include "platform/number_text.h"

inline TSegment3 Seg(Extended ax, Extended ay, Extended az, Extended bx, Extended by,
                     Extended bz) {
  return {{ax, ay, az}, {bx, by, bz}};
}

inline TSegment3 Reversed(TSegment3 s) {
  SwapEnds(s);
  return s;
}

// Bitwise equality: tells -0 from 0 and is exact.
inline bool SameBits(const TPoint3& p, const TPoint3& q) {
  return std::signbit(p.X) == std::signbit(q.X) && std::signbit(p.Y) == std::signbit(q.Y) &&
         std::signbit(p.Z) == std::signbit(q.Z) && p.X == q.X && p.Y == q.Y && p.Z == q.Z;
}

inline bool SameBits(const TSegment3& s, const TSegment3& t) {
  return SameBits(s.A, t.A) && SameBits(s.B, t.B);
}

class TRecordedLines : public TLineList {
 public:
  void Add(const std::string& line) override { lines.push_back(line); }
  std::vector<std::string> lines;
};

// Sets the default decimal separator for one test and puts the old one back.
class TSeparatorScope {
 public:
  explicit TSeparatorScope(char separator) : saved_(DecimalSeparator()) {
    SetDecimalSeparator(separator);
  }
  ~TSeparatorScope() { SetDecimalSeparator(saved_); }
  TSeparatorScope(const TSeparatorScope&) = delete;
  TSeparatorScope& operator=(const TSeparatorScope&) = delete;

 private:
  char saved_;
};
