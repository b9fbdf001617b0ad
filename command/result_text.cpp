#include "command/result_text.h"

#include <cstring>
#include <string>

#include "numbers/number_text.h"

namespace {

constexpr size_t Length(const char* text) { return std::char_traits<char>::length(text); }

// Room for a point text at the start of the room FloatToChars needs for its
// last coordinate.
constexpr size_t kPointRoom = 3 * kMaxFloatText + 3 + kFloatCharsRoom;
// Room for the longest line, written in place before the text is cut to its
// length.
constexpr size_t kLineRoom =
    Length(kSegmentLineStart) + kPointRoom + Length(kSegmentLineJoin) + kPointRoom;

char* WriteText(char* q, const char* text, size_t length) {
  std::memcpy(q, text, length);
  return q + length;
}

char* WritePoint(const TPoint3& p, char separator, char* q) {
  *q++ = '(';
  q = FloatToChars(p.X, separator, q);
  *q++ = ';';
  q = FloatToChars(p.Y, separator, q);
  *q++ = ';';
  q = FloatToChars(p.Z, separator, q);
  *q++ = ')';
  return q;
}

char* WritePointLine(const TPoint3& P, char separator, char* q) {
  q = WriteText(q, kPointLineStart, Length(kPointLineStart));
  return WritePoint(P, separator, q);
}

char* WriteSegmentLine(const TPoint3& P, const TPoint3& Q, char separator, char* q) {
  q = WriteText(q, kSegmentLineStart, Length(kSegmentLineStart));
  q = WritePoint(P, separator, q);
  q = WriteText(q, kSegmentLineJoin, Length(kSegmentLineJoin));
  return WritePoint(Q, separator, q);
}

// Whatever writes at most room bytes, appended to out in place: one resize
// out, one back.
template <class Write>
void AppendWritten(std::string& out, size_t room, const Write& write) {
  const size_t at = out.size();
  out.resize(at + room);
  char* const start = out.data() + at;
  out.resize(at + static_cast<size_t>(write(start) - start));
}

}  // namespace

std::string PointToText(const TPoint3& p) {
  std::string text;
  AppendWritten(text, kPointRoom, [&](char* q) { return WritePoint(p, DecimalSeparator(), q); });
  return text;
}

std::string PointLine(const TPoint3& P) {
  std::string line;
  AppendWritten(line, kLineRoom,
                [&](char* q) { return WritePointLine(P, DecimalSeparator(), q); });
  return line;
}

std::string SegmentLine(const TPoint3& P, const TPoint3& Q) {
  std::string line;
  AppendWritten(line, kLineRoom,
                [&](char* q) { return WriteSegmentLine(P, Q, DecimalSeparator(), q); });
  return line;
}

std::string ResultLine(const TIntersection& result) {
  std::string line;
  AppendResultLine(result, line);
  return line;
}

void AppendResultLine(const TIntersection& result, std::string& out) {
  const char separator = DecimalSeparator();
  switch (result.Kind) {
    case TIntersectionKind::Point:
      return AppendWritten(out, kLineRoom,
                           [&](char* q) { return WritePointLine(result.P, separator, q); });
    case TIntersectionKind::Segment:
      return AppendWritten(out, kLineRoom, [&](char* q) {
        return WriteSegmentLine(result.P, result.Q, separator, q);
      });
    case TIntersectionKind::Empty:
      break;
  }
  if (result.Case == TIntersectionCase::Collinear)
    out.append(kCollinearEmptyLine, Length(kCollinearEmptyLine));
  else
    out.append(kEmptyLine, Length(kEmptyLine));
}
