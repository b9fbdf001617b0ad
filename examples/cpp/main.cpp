// A program that uses the intersect3d library: it reads lines of twelve
// numbers (the two segments' ends, x y z each) from standard input and
// writes for each the row `intersect3d-batch --format=json` writes, with
// the exact second opinion (`--exact`) and the distance (`--distance`) when
// given those options.
#include <intersect3d/intersect3d.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <cmath>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace intersect3d;

// Empty leaves the switch for the final return, which also gives a result for a value outside the
// enumerators.
const char* KindName(TIntersectionKind kind) {
  switch (kind) {
    case TIntersectionKind::Point: return "point";
    case TIntersectionKind::Segment: return "segment";
    case TIntersectionKind::Empty: break;
  }
  return "empty";
}

const char* CaseName(TIntersectionCase c) {
  switch (c) {
    case TIntersectionCase::Collinear: return "collinear";
    case TIntersectionCase::Crossing: return "crossing";
    case TIntersectionCase::Parallel: return "parallel";
    case TIntersectionCase::Skew: break;
  }
  return "skew";
}

// Quotes the text and escapes what JSON forbids inside a string: quotes, backslashes and control
// characters. Bytes from 0x80 up pass unchanged, which is why the comparison is made on unsigned
// char; a signed one would take them for control characters.
std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      static constexpr char kHex[] = "0123456789abcdef";
      // Two hex digits are enough below 0x20: a tab, 0x09, ends in 0009.
      out += "\\u00";
      out += kHex[(c >> 4) & 0xF];
      out += kHex[c & 0xF];
    } else {
      out += c;
    }
  }
  return out + '"';
}

// The bits of each coordinate, as text that reads back to them.
std::string Point(const char* key, const TPoint3& p) {
  return std::string(",\"") + key + "\":[" + FloatToRoundTripStr(p.X) + ',' +
         FloatToRoundTripStr(p.Y) + ',' + FloatToRoundTripStr(p.Z) + ']';
}

// JSON numbers have '.' whatever the locale's separator.
std::string Decimal(std::string text, char separator) {
  std::replace(text.begin(), text.end(), separator, '.');
  return text;
}

// Writes the point twice: decimals as JSON numbers under key, and fractions under key with a
// suffix. The fractions are quoted because JSON has no rational literal.
std::string ExactPoint(const char* key, const TExactPoint& p, char separator) {
  return std::string(",\"") + key + "\":[" + Decimal(p.X.Decimal, separator) + ',' +
         Decimal(p.Y.Decimal, separator) + ',' + Decimal(p.Z.Decimal, separator) + "],\"" + key +
         "_rational\":[\"" + p.X.Fraction + "\",\"" + p.Y.Fraction + "\",\"" + p.Z.Fraction + "\"]";
}

// Chooses which points an answer shows, for both the rounded and the exact kind; points formats
// one of them. A Point gives p, a Segment p and q. An Empty answer gives nothing, except in the
// Crossing case, where P is written as "meeting".
template <class Answer, class Points>
std::string Named(const Answer& a, Points points) {
  std::string out;
  if (a.Kind != TIntersectionKind::Empty) out += points("p", a.P);
  if (a.Kind == TIntersectionKind::Segment) out += points("q", a.Q);
  if (a.Kind == TIntersectionKind::Empty && a.Case == TIntersectionCase::Crossing)
    out += points("meeting", a.P);
  return out;
}

// Leaves the JSON object open: Row appends the optional parts and the closing brace.
std::string Answer(const TIntersection& found) {
  return std::string("{\"status\":\"ok\",\"kind\":\"") + KindName(found.Kind) + "\",\"case\":\"" +
         CaseName(found.Case) + '"' + Named(found, Point);
}

// Starts with a comma, as the other optional parts do, so it can follow any member already
// written.
std::string ExactDistance(const TExactDistance& d, char separator) {
  return ",\"distance\":" + Decimal(d.Distance, separator) + ",\"distance_square_rational\":\"" +
         d.Square + '"' + ExactPoint("distance_p", d.P, separator) +
         ExactPoint("distance_q", d.Q, separator);
}

std::string Exact(const TExactOpinion& opinion, char separator, bool distance) {
  // The batch tool also gives the field of a number with too many digits
  // ("field"), which the opinion does not carry.
  if (opinion.Verdict == TExactVerdict::Unchecked)
    return ",\"exact\":{\"verdict\":\"unchecked\",\"reason\":" + JsonString(opinion.Reason) +
           ",\"code\":\"exact_limit\"}";
  // Named passes only a key and a point, so the lambda supplies the separator that ExactPoint also
  // needs.
  return std::string(",\"exact\":{\"verdict\":\"") +
         (opinion.Verdict == TExactVerdict::Agrees ? "agrees" : "differs") + "\",\"kind\":\"" +
         KindName(opinion.Kind) + "\",\"case\":\"" + CaseName(opinion.Case) + '"' +
         Named(opinion,
               [separator](const char* key, const TExactPoint& p) {
                 return ExactPoint(key, p, separator);
               }) +
         (distance ? ExactDistance(opinion.Distance, separator) : "") + '}';
}

// The batch tool's name of a fault.
const char* FaultCode(TFault fault) {
  // The default also takes None, but the callers here pass only real faults.
  switch (fault) {
    case TFault::ZeroDivide: return "zero_divide";
    case TFault::InvalidOp: return "invalid_operation";
    default: return "overflow";
  }
}

// Whether d, beside an answer that says the segments meet, is beyond its
// bound of 32 * 2^-64 times the largest coordinate's magnitude: the two
// disagree, and the answer is the one that is wrong.
bool Disagrees(const TSegment3& S1, const TSegment3& S2, const TIntersection& found,
               const TSegmentDistance& d) {
  // An empty answer claims no common point, so no distance can contradict it.
  if (found.Kind == TIntersectionKind::Empty) return false;
  long double m = 0;
  for (const TPoint3* p : {&S1.A, &S1.B, &S2.A, &S2.B})
    m = std::max({m, std::fabs(p->X), std::fabs(p->Y), std::fabs(p->Z)});
  // 32 * 2^-64 is 2^-59. With a largest coordinate of 1024 = 2^10, a distance above 2^-49
  // disagrees.
  return d.Distance > std::ldexp(m, -59);
}

// After a fault only the message and code are written; neither d nor disagrees is read.
std::string Distance(const TSegmentDistance& d, TFault fault, bool disagrees) {
  if (fault != TFault::None)
    return ",\"distance_error\":" + JsonString(FaultMessage(fault)) + ",\"distance_code\":\"" +
           FaultCode(fault) + '"';
  return ",\"distance\":" + FloatToRoundTripStr(d.Distance) + Point("distance_p", d.P) +
         Point("distance_q", d.Q) + ",\"t\":" + FloatToRoundTripStr(d.T) +
         ",\"s\":" + FloatToRoundTripStr(d.S) + (disagrees ? ",\"distance_disagrees\":true" : "");
}

// Builds the complete JSON object for one line. Conversion and arithmetic exceptions become error
// rows here, so that a bad line does not stop the lines after it. The text is returned only when
// whole, so no half-written row precedes an error.
std::string Row(const std::array<std::string_view, 12>& texts, char separator, bool exact,
                bool distance) {
  try {
    TSegment3 S1, S2;
    ReadSegments(texts, separator, S1, S2);
    // The opinion carries the ordinary answer and distance as well, so neither is computed again.
    // The segments read above still serve Disagrees, whose result Distance ignores when
    // DistanceFault is set.
    if (exact) {
      const TExactOpinion opinion = ExactOpinion(texts, separator, distance);
      const TSegmentDistance& d = opinion.FoundDistance;
      return Answer(opinion.Found) +
             (distance ? Distance(d, opinion.DistanceFault, Disagrees(S1, S2, opinion.Found, d))
                       : "") +
             Exact(opinion, separator, distance) + '}';
    }
    const TIntersection found = Intersect(S1, S2);
    if (!distance) return Answer(found) + '}';
    TFault fault = TFault::None;
    const TSegmentDistance d = TrySegmentDistance(S1, S2, fault);
    // The fault is tested first, so that d is compared only when the distance was computed.
    return Answer(found) +
           Distance(d, fault, fault == TFault::None && Disagrees(S1, S2, found, d)) + '}';
  } catch (const EConvertError& e) {  // a text that is not a number
    const char* const code = e.Reason() == EConvertError::TReason::Empty        ? "empty_field"
                             : e.Reason() == EConvertError::TReason::OutOfRange ? "out_of_range"
                                                                                : "not_a_number";
    // Adds one so that fields count from 1: a Field() of 0 is reported as 1.
    return "{\"status\":\"error\",\"message\":" + JsonString(e.what()) + ",\"code\":\"" + code +
           "\",\"field\":" + std::to_string(e.Field() + 1) + '}';
  } catch (const EMathError& e) {  // a fault
    // The exception's type tells the fault; any EMathError that is neither of the two named counts
    // as overflow.
    const TFault fault = dynamic_cast<const EZeroDivide*>(&e) != nullptr  ? TFault::ZeroDivide
                         : dynamic_cast<const EInvalidOp*>(&e) != nullptr ? TFault::InvalidOp
                                                                          : TFault::Overflow;
    return "{\"status\":\"error\",\"message\":" + JsonString(e.what()) + ",\"code\":\"" +
           FaultCode(fault) + "\"}";
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Numbers are read with the separator of the user's locale, as the programs do.
  std::setlocale(LC_ALL, "");
  // Must follow setlocale: a program starts in the "C" locale, whatever the user's settings.
  const char separator = LocaleSeparator();
  bool exact = false, distance = false;
  for (int i = 1; i < argc; ++i) {
    // Options may come in any order or be repeated; other arguments are ignored.
    exact = exact || std::strcmp(argv[i], "--exact") == 0;
    distance = distance || std::strcmp(argv[i], "--distance") == 0;
  }
  std::string line;
  while (std::getline(std::cin, line)) {
    // The fields are views into line, not copies, so they hold only until the next getline
    // overwrites it.
    std::vector<std::string_view> fields;
    for (size_t i = 0; i < line.size();) {
      // Carriage return counts as a blank, so lines ending in CR LF read the same. Only blanks
      // left means npos, and the loop ends.
      const size_t start = line.find_first_not_of(" \t\r", i);
      if (start == std::string::npos) break;
      // The last field may have no blank after it; npos is then cut down to the line's length. In
      // "1 2" the second field starts at 2 and ends at 3.
      const size_t end = std::min(line.find_first_of(" \t\r", start), line.size());
      fields.emplace_back(line.data() + start, end - start);
      i = end;
    }
    // Checked before the copy below, which would otherwise write past the array or leave entries
    // empty. An error row is still written, so rows stay matched to input lines.
    if (fields.size() != 12) {
      std::cout << "{\"status\":\"error\",\"message\":\"not twelve numbers\",\"code\":\""
                << (fields.empty() ? "empty_line" : "field_count") << "\"}\n";
      continue;
    }
    std::array<std::string_view, 12> texts;
    std::copy(fields.begin(), fields.end(), texts.begin());
    std::cout << Row(texts, separator, exact, distance) << '\n';
  }
}
