// JSON Lines: one object a line, keys in a fixed order, coordinates as
// numbers that read back to the computed bits.
#include <emmintrin.h>

#include <cstring>
#include <memory>

#include "batch/answer_writer.h"
#include "batch/record_fields.h"
#include "exact/exact_decimal_integers.h"
#include "exact/exact_digits.h"
#include "exact/exact_distance.h"
#include "numbers/round_trip_text.h"

namespace {

// The longest row without --exact: a segment's.
constexpr std::size_t kRowRoom = 128 + 2 * (3 * kMaxRoundTripText + 8);

char* Put(char* q, std::string_view text) {
  std::memcpy(q, text.data(), text.size());
  return q + text.size();
}

char* PutPoint(char* q, std::string_view key, const TPoint3& p) {
  q = Put(q, key);
  *q++ = '[';
  q = FloatToRoundTripChars(p.X, q);
  *q++ = ',';
  q = FloatToRoundTripChars(p.Y, q);
  *q++ = ',';
  q = FloatToRoundTripChars(p.Z, q);
  *q++ = ']';
  return q;
}

bool MustEscape(char c) { return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20; }

// Where the first byte at or after i that a JSON string escapes is, or the
// end: 16 bytes at a time, as an error line's message is long.
std::size_t NextToEscape(std::string_view text, std::size_t i) {
  for (; i + 16 <= text.size(); i += 16) {
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
    const __m128i quote =
        _mm_or_si128(_mm_cmpeq_epi8(b, _mm_set1_epi8('"')), _mm_cmpeq_epi8(b, _mm_set1_epi8('\\')));
    const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(b, _mm_set1_epi8(0x1F)), b);
    if (const int mask = _mm_movemask_epi8(_mm_or_si128(quote, control)); mask != 0)
      return i + static_cast<unsigned>(__builtin_ctz(static_cast<unsigned>(mask)));
  }
  while (i < text.size() && !MustEscape(text[i])) ++i;
  return i;
}

// A JSON string: '"' and '\' escaped, and every control character; the
// runs between them appended whole.
void AppendString(std::string_view text, std::string& out) {
  out += '"';
  for (std::size_t run = 0;;) {
    const std::size_t i = NextToEscape(text, run);
    out.append(text, run, i - run);
    if (i == text.size()) break;
    const char c = text[i];
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out += kHex[(c >> 4) & 0xF];
      out += kHex[c & 0xF];
    }
    run = i + 1;
  }
  out += '"';
}

// A coordinate's 15-digit text and its rational's, from rationals or from
// the fixed-width integers' fractions.
void AppendRounded(const mpq_class& c, std::string& out) { out += ExactToStr(c, '.'); }
void AppendRounded(const TExactFraction& c, std::string& out) { out += FractionToStr(c, '.'); }
void AppendRational(const mpq_class& c, std::string& out) { out += c.get_str(); }
void AppendRational(const TExactFraction& c, std::string& out) { AppendFractionText(c, out); }

template <class Point>
void AppendExactPoint(std::string_view key, const Point& p, std::string& out) {
  out += ",\"";
  out += key;
  out += "\":[";
  AppendRounded(p.X, out);
  out += ',';
  AppendRounded(p.Y, out);
  out += ',';
  AppendRounded(p.Z, out);
  out += "],\"";
  out += key;
  out += "_rational\":[\"";
  AppendRational(p.X, out);
  out += "\",\"";
  AppendRational(p.Y, out);
  out += "\",\"";
  AppendRational(p.Z, out);
  out += "\"]";
}

// With --distance: the distance, the closest points and their parameters,
// or the fault that stopped them.
void AppendDistance(const TResultRecord& record, std::string& out) {
  if (record.Distance == nullptr) {
    out += ",\"distance_error\":";
    AppendString(record.DistanceFault, out);
    return;
  }
  const TSegmentDistance& d = *record.Distance;
  // Seven numbers and the keys.
  char row[128 + 9 * kMaxRoundTripText];
  char* q = Put(row, ",\"distance\":");
  q = FloatToRoundTripChars(d.Distance, q);
  q = PutPoint(q, ",\"distance_p\":", d.P);
  q = PutPoint(q, ",\"distance_q\":", d.Q);
  q = Put(q, ",\"t\":");
  q = FloatToRoundTripChars(d.T, q);
  q = Put(q, ",\"s\":");
  q = FloatToRoundTripChars(d.S, q);
  out.append(row, static_cast<std::size_t>(q - row));
}

// The exact distance to 15 digits and its square as a fraction, and the
// exact closest points.
void AppendExactDistance(const TExactDistance& d, std::string& out) {
  out += ",\"distance\":";
  out += ExactRootToStr(d.Square, '.');
  out += ",\"distance_square_rational\":\"";
  out += d.Square.get_str();
  out += '"';
  AppendExactPoint("distance_p", d.P, out);
  AppendExactPoint("distance_q", d.Q, out);
}

template <class Point>
void AppendExactRecord(const TIntersectionOf<Point>& e, std::string& out) {
  out += ",\"kind\":\"";
  out += KindName(e.Kind);
  out += "\",\"case\":\"";
  out += CaseName(e.Case);
  out += '"';
  const TNamedPoints named = NamedPoints(e);
  if (named.HasP) AppendExactPoint("p", e.P, out);
  if (named.HasQ) AppendExactPoint("q", e.Q, out);
  if (named.HasMeeting) AppendExactPoint("meeting", e.P, out);
}

void AppendExact(const TExactOpinion& opinion, std::string& out) {
  out += ",\"exact\":{\"verdict\":\"";
  out += VerdictName(opinion.Verdict);
  out += '"';
  if (opinion.Verdict == TExactVerdict::NotChecked) {
    out += ",\"reason\":";
    AppendString(opinion.Reason, out);
    out += '}';
    return;
  }
  if (opinion.Fractions)
    AppendExactRecord(*opinion.Fractions, out);
  else
    AppendExactRecord(opinion.Exact.value(), out);
  if (opinion.Distance) AppendExactDistance(*opinion.Distance, out);
  out += '}';
}

class TJsonWriter final : public TAnswerWriter {
 public:
  void Result(const TResultRecord& record, std::string& out) const override {
    const TIntersection& r = *record.Result;
    char row[kRowRoom];
    char* q = Put(row, "{\"status\":\"ok\",\"kind\":\"");
    q = Put(q, KindName(r.Kind));
    q = Put(q, "\",\"case\":\"");
    q = Put(q, CaseName(r.Case));
    *q++ = '"';
    const TNamedPoints named = NamedPoints(r);
    if (named.HasP) q = PutPoint(q, ",\"p\":", r.P);
    if (named.HasQ) q = PutPoint(q, ",\"q\":", r.Q);
    if (named.HasMeeting) q = PutPoint(q, ",\"meeting\":", r.P);
    if (record.Exact == nullptr && !record.DistanceAsked) {
      q = Put(q, "}\n");
      out.append(row, static_cast<std::size_t>(q - row));
      return;
    }
    out.append(row, static_cast<std::size_t>(q - row));
    if (record.DistanceAsked) AppendDistance(record, out);
    if (record.Exact != nullptr) AppendExact(*record.Exact, out);
    out += "}\n";
  }
  bool WantsExactRationals() const override { return true; }
  void Error(std::string_view message, std::string& out) const override {
    out += "{\"status\":\"error\",\"message\":";
    AppendString(message, out);
    out += "}\n";
  }
};

}  // namespace

std::unique_ptr<TAnswerWriter> MakeJsonWriter(const TWriterOptions& /*options*/) {
  return std::make_unique<TJsonWriter>();
}
