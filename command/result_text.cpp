#include "command/result_text.h"

#include <cstring>
#include <string>

#include "numbers/number_text.h"
#include "numbers/point_text.h"

namespace {

constexpr size_t Length(const char* text) { return std::char_traits<char>::length(text); }

// Room for the longest line and a newline, with the room FloatToChars needs
// for the last coordinate.
constexpr size_t kPointRoom = 3 * kMaxFloatText + 4;
constexpr size_t kLineRoom = Length(kSegmentLineStart) + kPointRoom + Length(kSegmentLineJoin) +
                             kPointRoom + kFloatCharsRoom + 1;

char* WriteText(char* q, const char* text, size_t length) {
  std::memcpy(q, text, length);
  return q + length;
}

char* WritePoint(const TPoint3& p, char separator, char* q) {
  WritePointText(
      p, [&](char c) { *q++ = c; }, [&](const Extended& v) { q = FloatToChars(v, separator, q); });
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

// A line with numbers: a point's or a segment's.
char* WriteNumberLine(const TIntersection& result, char separator, char* q) {
  return result.Kind == TIntersectionKind::Point
             ? WritePointLine(result.P, separator, q)
             : WriteSegmentLine(result.P, result.Q, separator, q);
}

// A line that has no number, with its newline: appended at a length known
// when compiling, so the copy is a few moves.
template <size_t N>
struct TFixedLine {
  char Chars[N + 1];
};
template <size_t N>
constexpr TFixedLine<N> WithNewline(const char* text) {
  TFixedLine<N> line{};
  for (size_t i = 0; i < N; ++i) line.Chars[i] = text[i];
  line.Chars[N] = '\n';
  return line;
}
constexpr auto kEmpty = WithNewline<Length(kEmptyLine)>(kEmptyLine);
constexpr auto kCollinearEmpty = WithNewline<Length(kCollinearEmptyLine)>(kCollinearEmptyLine);

// The line written on the stack and appended to out in one go: growing out
// first would clear the room, which costs more than the copy.
template <bool kNewline>
void AppendLine(const TIntersection& result, std::string& out) {
  if (result.Kind == TIntersectionKind::Empty) {
    if (result.Case == TIntersectionCase::Collinear)
      out.append(kCollinearEmpty.Chars, sizeof kCollinearEmpty.Chars - (kNewline ? 0 : 1));
    else
      out.append(kEmpty.Chars, sizeof kEmpty.Chars - (kNewline ? 0 : 1));
    return;
  }
  char line[kLineRoom];
  char* end = WriteNumberLine(result, DecimalSeparator(), line);
  *end = '\n';
  end += kNewline ? 1 : 0;
  out.append(line, static_cast<size_t>(end - line));
}

}  // namespace

std::string PointToText(const TPoint3& p) {
  char text[kPointRoom + kFloatCharsRoom];
  return std::string(text, WritePoint(p, DecimalSeparator(), text));
}

std::string ResultLine(const TIntersection& result) {
  std::string line;
  AppendLine<false>(result, line);
  return line;
}

void AppendResultLine(const TIntersection& result, std::string& out) {
  AppendLine<false>(result, out);
}

void AppendResultLineAndNewline(const TIntersection& result, std::string& out) {
  AppendLine<true>(result, out);
}
