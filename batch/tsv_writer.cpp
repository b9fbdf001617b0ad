// Tab-separated values: a header row naming the columns, then one row a
// line, every row with every column; a value a record does not name is an
// empty field.
#include <cstring>
#include <memory>

#include "batch/answer_writer.h"
#include "batch/record_fields.h"
#include "exact/exact_decimal_integers.h"
#include "exact/exact_digits.h"
#include "exact/exact_distance.h"
#include "numbers/round_trip_text.h"

namespace {

constexpr std::string_view kHeader =
    "status\tmessage\tkind\tcase\tp_x\tp_y\tp_z\tq_x\tq_y\tq_z\tmeeting_x\tmeeting_y\tmeeting_z";
constexpr std::string_view kExactHeader =
    "\texact\texact_reason\texact_kind\texact_case"
    "\texact_p_x\texact_p_y\texact_p_z\texact_q_x\texact_q_y\texact_q_z"
    "\texact_meeting_x\texact_meeting_y\texact_meeting_z"
    "\texact_p_x_rational\texact_p_y_rational\texact_p_z_rational"
    "\texact_q_x_rational\texact_q_y_rational\texact_q_z_rational"
    "\texact_meeting_x_rational\texact_meeting_y_rational\texact_meeting_z_rational";
// With --distance, after the answer's columns and after the exact ones.
constexpr std::string_view kDistanceHeader =
    "\tdistance\tdistance_p_x\tdistance_p_y\tdistance_p_z\tdistance_q_x\tdistance_q_y"
    "\tdistance_q_z\tt\ts\tdistance_error";
constexpr std::string_view kExactDistanceHeader =
    "\texact_distance\texact_distance_square_rational"
    "\texact_distance_p_x\texact_distance_p_y\texact_distance_p_z"
    "\texact_distance_q_x\texact_distance_q_y\texact_distance_q_z"
    "\texact_distance_p_x_rational\texact_distance_p_y_rational\texact_distance_p_z_rational"
    "\texact_distance_q_x_rational\texact_distance_q_y_rational\texact_distance_q_z_rational";
constexpr std::string_view kNoDistance = "\t\t\t\t\t\t\t\t\t\t";
constexpr std::string_view kNoExactDistance = "\t\t\t\t\t\t\t\t\t\t\t\t\t\t";
// The empty fields after status and message, and after the exact verdict
// and reason.
constexpr std::string_view kNoResult = "\t\t\t\t\t\t\t\t\t\t\t";
constexpr std::string_view kNoExactResult = "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";
constexpr std::string_view kNoPoint = "\t\t\t";

constexpr std::size_t kRowRoom = 64 + 3 * (3 * kMaxRoundTripText + 3);

char* Put(char* q, std::string_view text) {
  std::memcpy(q, text.data(), text.size());
  return q + text.size();
}

// Three fields, each after its tab; or three empty ones.
char* PutPoint(char* q, bool named, const TPoint3& p) {
  if (!named) return Put(q, kNoPoint);
  *q++ = '\t';
  q = FloatToRoundTripChars(p.X, q);
  *q++ = '\t';
  q = FloatToRoundTripChars(p.Y, q);
  *q++ = '\t';
  return FloatToRoundTripChars(p.Z, q);
}

// A coordinate's 15-digit text or its rational's, from rationals or from
// the fixed-width integers' fractions.
void AppendCoordinate(const mpq_class& c, bool rational, std::string& out) {
  out += rational ? c.get_str() : ExactToStr(c, '.');
}
void AppendCoordinate(const TExactFraction& c, bool rational, std::string& out) {
  if (rational)
    AppendFractionText(c, out);
  else
    out += FractionToStr(c, '.');
}

template <class Point>
void AppendExactPoint(bool named, const Point& p, bool rational, std::string& out) {
  if (!named) {
    out += kNoPoint;
    return;
  }
  for (const auto* c : {&p.X, &p.Y, &p.Z}) {
    out += '\t';
    AppendCoordinate(*c, rational, out);
  }
}

template <class Point>
void AppendExactRecord(const TIntersectionOf<Point>& e, std::string& out) {
  out += '\t';
  out += KindName(e.Kind);
  out += '\t';
  out += CaseName(e.Case);
  const TNamedPoints named = NamedPoints(e);
  for (const bool rational : {false, true}) {
    AppendExactPoint(named.HasP, e.P, rational, out);
    AppendExactPoint(named.HasQ, e.Q, rational, out);
    AppendExactPoint(named.HasMeeting, e.P, rational, out);
  }
}

void AppendDistance(const TResultRecord& record, std::string& out) {
  if (record.Distance == nullptr) {
    out += kNoDistance;  // nine empty fields, then the fault's
    out += record.DistanceFault;
    return;
  }
  const TSegmentDistance& d = *record.Distance;
  char row[64 + 9 * kMaxRoundTripText];
  char* q = row;
  *q++ = '\t';
  q = FloatToRoundTripChars(d.Distance, q);
  q = PutPoint(q, true, d.P);
  q = PutPoint(q, true, d.Q);
  *q++ = '\t';
  q = FloatToRoundTripChars(d.T, q);
  *q++ = '\t';
  q = FloatToRoundTripChars(d.S, q);
  *q++ = '\t';  // no fault
  out.append(row, static_cast<std::size_t>(q - row));
}

void AppendExactDistance(const TExactOpinion& opinion, std::string& out) {
  if (!opinion.Distance) {
    out += kNoExactDistance;
    return;
  }
  const TExactDistance& d = *opinion.Distance;
  out += '\t';
  out += ExactRootToStr(d.Square, '.');
  out += '\t';
  out += d.Square.get_str();
  for (const bool rational : {false, true}) {
    AppendExactPoint(true, d.P, rational, out);
    AppendExactPoint(true, d.Q, rational, out);
  }
}

void AppendExact(const TExactOpinion& opinion, std::string& out) {
  out += '\t';
  out += VerdictName(opinion.Verdict);
  out += '\t';
  if (opinion.Verdict == TExactVerdict::NotChecked) {
    out += opinion.Reason;
    out += kNoExactResult;
    return;
  }
  if (opinion.Fractions)
    AppendExactRecord(*opinion.Fractions, out);
  else
    AppendExactRecord(opinion.Exact.value(), out);
}

class TTsvWriter final : public TAnswerWriter {
 public:
  explicit TTsvWriter(const TWriterOptions& options) : options_(options) {}

  void Start(std::string& out) const override {
    if (!options_.Header) return;
    out += kHeader;
    if (options_.Distance) out += kDistanceHeader;
    if (options_.Exact) out += kExactHeader;
    if (options_.Exact && options_.Distance) out += kExactDistanceHeader;
    out += '\n';
  }
  void Result(const TResultRecord& record, std::string& out) const override {
    const TIntersection& r = *record.Result;
    char row[kRowRoom];
    char* q = Put(row, "ok\t\t");
    q = Put(q, KindName(r.Kind));
    *q++ = '\t';
    q = Put(q, CaseName(r.Case));
    const TNamedPoints named = NamedPoints(r);
    q = PutPoint(q, named.HasP, r.P);
    q = PutPoint(q, named.HasQ, r.Q);
    q = PutPoint(q, named.HasMeeting, r.P);
    if (record.Exact == nullptr && !record.DistanceAsked) {
      *q++ = '\n';
      out.append(row, static_cast<std::size_t>(q - row));
      return;
    }
    out.append(row, static_cast<std::size_t>(q - row));
    if (record.DistanceAsked) AppendDistance(record, out);
    if (record.Exact != nullptr) {
      AppendExact(*record.Exact, out);
      if (record.DistanceAsked) AppendExactDistance(*record.Exact, out);
    }
    out += '\n';
  }
  bool WantsExactRationals() const override { return true; }
  void Error(std::string_view message, std::string& out) const override {
    out += "error\t";
    out += message;
    out += kNoResult;
    if (options_.Distance) out += kNoDistance;
    if (options_.Exact) {
      out += "\t\t";
      out += kNoExactResult;
      if (options_.Distance) out += kNoExactDistance;
    }
    out += '\n';
  }

 private:
  TWriterOptions options_;
};

}  // namespace

std::unique_ptr<TAnswerWriter> MakeTsvWriter(const TWriterOptions& options) {
  return std::make_unique<TTsvWriter>(options);
}
