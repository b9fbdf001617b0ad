#include "command/result_text.h"

#include <cstring>

#include "numbers/number_text.h"

namespace {

void AppendText(std::string& out, const char* text) { out.append(text, std::strlen(text)); }

void AppendPoint(const TPoint3& p, std::string& out) {
  const char separator = DecimalSeparator();
  const size_t at = out.size();
  out.resize(at + 3 * kMaxFloatText + 4);
  char* const start = out.data() + at;
  char* q = start;
  *q++ = '(';
  q = FloatToChars(p.X, separator, q);
  *q++ = ';';
  q = FloatToChars(p.Y, separator, q);
  *q++ = ';';
  q = FloatToChars(p.Z, separator, q);
  *q++ = ')';
  out.resize(at + static_cast<size_t>(q - start));
}

void AppendPointLine(const TPoint3& P, std::string& out) {
  AppendText(out, kPointLineStart);
  AppendPoint(P, out);
}

void AppendSegmentLine(const TPoint3& P, const TPoint3& Q, std::string& out) {
  AppendText(out, kSegmentLineStart);
  AppendPoint(P, out);
  AppendText(out, kSegmentLineJoin);
  AppendPoint(Q, out);
}

}  // namespace

std::string PointToText(const TPoint3& p) {
  std::string text;
  AppendPoint(p, text);
  return text;
}

std::string PointLine(const TPoint3& P) {
  std::string line;
  AppendPointLine(P, line);
  return line;
}

std::string SegmentLine(const TPoint3& P, const TPoint3& Q) {
  std::string line;
  AppendSegmentLine(P, Q, line);
  return line;
}

std::string ResultLine(const TIntersection& result) {
  std::string line;
  AppendResultLine(result, line);
  return line;
}

void AppendResultLine(const TIntersection& result, std::string& out) {
  switch (result.Kind) {
    case TIntersectionKind::Point: return AppendPointLine(result.P, out);
    case TIntersectionKind::Segment: return AppendSegmentLine(result.P, result.Q, out);
    case TIntersectionKind::Empty:
      break;
  }
  AppendText(out, result.Case == TIntersectionCase::Collinear ? kCollinearEmptyLine : kEmptyLine);
}
