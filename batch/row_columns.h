// The machine formats' one column table: json's keys and tsv's header, each
// row's cells and its empty ones are all read from it, so a new column is
// one more row here. In a header, as a constant, so that each writer's loop
// over it is unrolled and each cell's getter inlined: the table costs a row
// nothing over writing its cells by hand. Over 500 lines because every
// column of every format is one row here, and nowhere else.
#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "batch/batch_settings.h"
#include "batch/line_record.h"
#include "batch/record_fields.h"
#include "exact/exact_decimal_integers.h"
#include "exact/exact_digits.h"
#include "exact/exact_distance.h"
#include "numbers/faults.h"
#include "numbers/round_trip_text.h"

// What one row is written from: a line's record, or the line's error.
struct TRowSource {
  const TLineRecord* Record = nullptr;  // null for an error
  const TLineError* Error = nullptr;    // null for a record
};

// The parts of a row, in the order they are written. A part is in every row
// of a run whose settings ask for it (PartAsked), and nowhere else.
enum class TColumnPart { Answer, Distance, Exact, ExactDistance };

constexpr bool PartAsked(TColumnPart part, const TBatchSettings& settings) {
  switch (part) {
    case TColumnPart::Answer: return true;
    case TColumnPart::Distance: return settings.Distance;
    case TColumnPart::Exact: return settings.Exact;
    case TColumnPart::ExactDistance: return settings.Exact && settings.Distance;
  }
  return false;
}

// The json object a part's keys are in ("": the row's own), and what tsv
// puts before its keys to name its columns.
constexpr std::string_view JsonObject(TColumnPart part) {
  return part == TColumnPart::Exact || part == TColumnPart::ExactDistance ? "exact" : "";
}
constexpr std::string_view TsvPrefix(TColumnPart part) {
  return part == TColumnPart::Exact || part == TColumnPart::ExactDistance ? "exact_" : "";
}

// How a cell's value is written. A point is a json array and three tsv
// columns, its key's "_x", "_y", "_z" before any "_rational".
enum class TCellForm {
  Word,           // a name of at most 16 bytes: a json string with nothing to escape
  Message,        // a sentence: a json string, escaped
  Flag,           // a fact that holds: json's true, tsv's "true" (absent: empty)
  Integer,        // a small count or index: a json number
  Number,         // an 80-bit value in the digits that read back to its bits
  Point,          // three such
  Decimal,        // an exact value to 15 digits: a json number
  DecimalPoint,   // three such
  Rational,       // an exact value as a fraction: a json string
  RationalPoint,  // three such
};

constexpr bool IsPoint(TCellForm form) {
  return form == TCellForm::Point || form == TCellForm::DecimalPoint ||
         form == TCellForm::RationalPoint;
}

struct TColumn {
  TColumnPart Part;
  std::string_view Key;  // in its part's json object; after its part's prefix in tsv
  TCellForm Form;
  // Whether the row has the value: where not, json has no key and tsv an
  // empty cell (three for a point).
  bool (*Has)(const TRowSource&);
  // The value, by form: Text for Word and Message, Integer, Number, Point,
  // and Exact for the exact forms, which appends the text of the coordinate
  // axis (0 for a single value).
  std::string_view (*Text)(const TRowSource&) = nullptr;
  int (*Integer)(const TRowSource&) = nullptr;
  const Extended& (*Number)(const TRowSource&) = nullptr;
  const TPoint3& (*Point)(const TRowSource&) = nullptr;
  void (*Exact)(const TRowSource&, int axis, std::string& out) = nullptr;
  std::string_view TsvName = {};  // where the tsv column is not named as above
  // Added after tsv's first layout: at the end of its rows, after every
  // part, so that scripts that take tsv's columns by position read the
  // same ones.
  bool TsvAtEnd = false;
};

namespace row_columns {

inline const TIntersection& Answer(const TRowSource& r) { return r.Record->Intersection; }
inline const TDistanceAnswer& Gap(const TRowSource& r) { return *r.Record->Distance; }
inline const TExactOpinion& Opinion(const TRowSource& r) { return *r.Record->Exact; }
inline const TExactDistance& ExactGap(const TRowSource& r) { return *Opinion(r).Distance; }

inline bool Ok(const TRowSource& r) { return r.Record != nullptr; }
inline bool HasGap(const TRowSource& r) {
  return Ok(r) && r.Record->Distance && Gap(r).Fault == TFault::None;
}
inline bool HasGapFault(const TRowSource& r) {
  return Ok(r) && r.Record->Distance && Gap(r).Fault != TFault::None;
}
inline bool HasOpinion(const TRowSource& r) { return Ok(r) && r.Record->Exact; }
inline bool Checked(const TRowSource& r) {
  return HasOpinion(r) && Opinion(r).Verdict != TExactVerdict::NotChecked;
}
inline bool NotChecked(const TRowSource& r) {
  return HasOpinion(r) && Opinion(r).Verdict == TExactVerdict::NotChecked;
}
inline bool HasExactGap(const TRowSource& r) {
  return HasOpinion(r) && Opinion(r).Distance.has_value();
}

// f on the exact record, in fixed-width fractions or in rationals.
template <class F>
decltype(auto) OnExactRecord(const TRowSource& r, F f) {
  const TExactOpinion& o = Opinion(r);
  return o.Fractions ? f(*o.Fractions) : f(o.Exact.value());
}

template <class Point>
const auto& Axis(const Point& p, int axis) {
  return axis == 0 ? p.X : axis == 1 ? p.Y : p.Z;
}

inline void AppendDecimal(const mpq_class& c, std::string& out) { out += ExactToStr(c, '.'); }
inline void AppendDecimal(const TExactFraction& c, std::string& out) {
  out += FractionToStr(c, '.');
}
inline void AppendRational(const mpq_class& c, std::string& out) { out += c.get_str(); }
inline void AppendRational(const TExactFraction& c, std::string& out) {
  AppendFractionText(c, out);
}

// The exact record's point the names pick (P or Q), if its kind names it.
template <bool (*Named)(const TNamedPoints&)>
bool HasExactPoint(const TRowSource& r) {
  return Checked(r) && OnExactRecord(r, [](const auto& e) { return Named(NamedPoints(e)); });
}
template <bool IsQ, bool Rational>
void ExactPointAxis(const TRowSource& r, int axis, std::string& out) {
  OnExactRecord(r, [axis, &out](const auto& e) {
    const auto& c = Axis(IsQ ? e.Q : e.P, axis);
    if constexpr (Rational)
      AppendRational(c, out);
    else
      AppendDecimal(c, out);
  });
}
template <bool IsQ, bool Rational>
void ExactGapAxis(const TRowSource& r, int axis, std::string& out) {
  const auto& c = Axis(IsQ ? ExactGap(r).Q : ExactGap(r).P, axis);
  if constexpr (Rational)
    AppendRational(c, out);
  else
    AppendDecimal(c, out);
}

constexpr bool NamesP(const TNamedPoints& n) { return n.HasP; }
constexpr bool NamesQ(const TNamedPoints& n) { return n.HasQ; }
constexpr bool NamesMeeting(const TNamedPoints& n) { return n.HasMeeting; }

using P = TColumnPart;
using F = TCellForm;

// Every column, in json's order; tsv puts a part's rational points after
// its other columns (TsvOrder).
inline constexpr TColumn kColumns[] = {
    {.Part = P::Answer,
     .Key = "status",
     .Form = F::Word,
     .Has = [](const TRowSource&) { return true; },
     .Text = [](const TRowSource& r) { return std::string_view(Ok(r) ? "ok" : "error"); }},
    {.Part = P::Answer,
     .Key = "message",
     .Form = F::Message,
     .Has = [](const TRowSource& r) { return !Ok(r); },
     .Text = [](const TRowSource& r) { return r.Error->Message; }},
    {.Part = P::Answer,
     .Key = "code",
     .Form = F::Word,
     .Has = [](const TRowSource& r) { return !Ok(r); },
     .Text = [](const TRowSource& r) { return ErrorCodeName(r.Error->Code); },
     .TsvAtEnd = true},
    {.Part = P::Answer,
     .Key = "field",
     .Form = F::Integer,
     .Has = [](const TRowSource& r) { return !Ok(r) && r.Error->Field != 0; },
     .Integer = [](const TRowSource& r) { return r.Error->Field; },
     .TsvAtEnd = true},
    {.Part = P::Answer,
     .Key = "kind",
     .Form = F::Word,
     .Has = Ok,
     .Text = [](const TRowSource& r) { return KindName(Answer(r).Kind); }},
    {.Part = P::Answer,
     .Key = "case",
     .Form = F::Word,
     .Has = Ok,
     .Text = [](const TRowSource& r) { return CaseName(Answer(r).Case); }},
    {.Part = P::Answer,
     .Key = "p",
     .Form = F::Point,
     .Has = [](const TRowSource& r) { return Ok(r) && NamedPoints(Answer(r)).HasP; },
     .Point = [](const TRowSource& r) -> const TPoint3& { return Answer(r).P; }},
    {.Part = P::Answer,
     .Key = "q",
     .Form = F::Point,
     .Has = [](const TRowSource& r) { return Ok(r) && NamedPoints(Answer(r)).HasQ; },
     .Point = [](const TRowSource& r) -> const TPoint3& { return Answer(r).Q; }},
    {.Part = P::Answer,
     .Key = "meeting",
     .Form = F::Point,
     .Has = [](const TRowSource& r) { return Ok(r) && NamedPoints(Answer(r)).HasMeeting; },
     .Point = [](const TRowSource& r) -> const TPoint3& { return Answer(r).P; }},

    {.Part = P::Distance,
     .Key = "distance",
     .Form = F::Number,
     .Has = HasGap,
     .Number = [](const TRowSource& r) -> const Extended& { return Gap(r).Value.Distance; }},
    {.Part = P::Distance,
     .Key = "distance_p",
     .Form = F::Point,
     .Has = HasGap,
     .Point = [](const TRowSource& r) -> const TPoint3& { return Gap(r).Value.P; }},
    {.Part = P::Distance,
     .Key = "distance_q",
     .Form = F::Point,
     .Has = HasGap,
     .Point = [](const TRowSource& r) -> const TPoint3& { return Gap(r).Value.Q; }},
    {.Part = P::Distance,
     .Key = "t",
     .Form = F::Number,
     .Has = HasGap,
     .Number = [](const TRowSource& r) -> const Extended& { return Gap(r).Value.T; }},
    {.Part = P::Distance,
     .Key = "s",
     .Form = F::Number,
     .Has = HasGap,
     .Number = [](const TRowSource& r) -> const Extended& { return Gap(r).Value.S; }},
    {.Part = P::Distance,
     .Key = "distance_error",
     .Form = F::Message,
     .Has = HasGapFault,
     .Text = [](const TRowSource& r) { return FaultMessage(Gap(r).Fault); }},
    {.Part = P::Distance,
     .Key = "distance_disagrees",
     .Form = F::Flag,
     .Has = [](const TRowSource& r) { return HasGap(r) && Gap(r).BeyondAnswer; },
     .TsvAtEnd = true},
    {.Part = P::Distance,
     .Key = "distance_code",
     .Form = F::Word,
     .Has = HasGapFault,
     .Text = [](const TRowSource& r) { return ErrorCodeName(FaultCode(Gap(r).Fault)); },
     .TsvAtEnd = true},

    {.Part = P::Exact,
     .Key = "verdict",
     .Form = F::Word,
     .Has = HasOpinion,
     .Text = [](const TRowSource& r) { return VerdictName(Opinion(r).Verdict); },
     .TsvName = "exact"},
    {.Part = P::Exact,
     .Key = "reason",
     .Form = F::Message,
     .Has = NotChecked,
     .Text = [](const TRowSource& r) { return std::string_view(Opinion(r).Reason); }},
    {.Part = P::Exact,
     .Key = "code",
     .Form = F::Word,
     .Has = NotChecked,
     .Text = [](const TRowSource&) { return kExactLimitCode; },
     .TsvAtEnd = true},
    {.Part = P::Exact,
     .Key = "field",
     .Form = F::Integer,
     .Has = [](const TRowSource& r) { return NotChecked(r) && Opinion(r).ReasonField != 0; },
     .Integer = [](const TRowSource& r) { return Opinion(r).ReasonField; },
     .TsvAtEnd = true},
    {.Part = P::Exact,
     .Key = "kind",
     .Form = F::Word,
     .Has = Checked,
     .Text =
         [](const TRowSource& r) {
           return KindName(OnExactRecord(r, [](const auto& e) { return e.Kind; }));
         }},
    {.Part = P::Exact,
     .Key = "case",
     .Form = F::Word,
     .Has = Checked,
     .Text =
         [](const TRowSource& r) {
           return CaseName(OnExactRecord(r, [](const auto& e) { return e.Case; }));
         }},
    {.Part = P::Exact,
     .Key = "p",
     .Form = F::DecimalPoint,
     .Has = HasExactPoint<NamesP>,
     .Exact = ExactPointAxis<false, false>},
    {.Part = P::Exact,
     .Key = "p_rational",
     .Form = F::RationalPoint,
     .Has = HasExactPoint<NamesP>,
     .Exact = ExactPointAxis<false, true>},
    {.Part = P::Exact,
     .Key = "q",
     .Form = F::DecimalPoint,
     .Has = HasExactPoint<NamesQ>,
     .Exact = ExactPointAxis<true, false>},
    {.Part = P::Exact,
     .Key = "q_rational",
     .Form = F::RationalPoint,
     .Has = HasExactPoint<NamesQ>,
     .Exact = ExactPointAxis<true, true>},
    {.Part = P::Exact,
     .Key = "meeting",
     .Form = F::DecimalPoint,
     .Has = HasExactPoint<NamesMeeting>,
     .Exact = ExactPointAxis<false, false>},
    {.Part = P::Exact,
     .Key = "meeting_rational",
     .Form = F::RationalPoint,
     .Has = HasExactPoint<NamesMeeting>,
     .Exact = ExactPointAxis<false, true>},

    {.Part = P::ExactDistance,
     .Key = "distance",
     .Form = F::Decimal,
     .Has = HasExactGap,
     .Exact = [](const TRowSource& r, int,
                 std::string& out) { out += ExactRootToStr(ExactGap(r).Square, '.'); }},
    {.Part = P::ExactDistance,
     .Key = "distance_square_rational",
     .Form = F::Rational,
     .Has = HasExactGap,
     .Exact = [](const TRowSource& r, int,
                 std::string& out) { out += ExactGap(r).Square.get_str(); }},
    {.Part = P::ExactDistance,
     .Key = "distance_p",
     .Form = F::DecimalPoint,
     .Has = HasExactGap,
     .Exact = ExactGapAxis<false, false>},
    {.Part = P::ExactDistance,
     .Key = "distance_p_rational",
     .Form = F::RationalPoint,
     .Has = HasExactGap,
     .Exact = ExactGapAxis<false, true>},
    {.Part = P::ExactDistance,
     .Key = "distance_q",
     .Form = F::DecimalPoint,
     .Has = HasExactGap,
     .Exact = ExactGapAxis<true, false>},
    {.Part = P::ExactDistance,
     .Key = "distance_q_rational",
     .Form = F::RationalPoint,
     .Has = HasExactGap,
     .Exact = ExactGapAxis<true, true>},
};

inline constexpr std::size_t kColumnCount = std::size(kColumns);

}  // namespace row_columns

// The table's columns in tsv's order: by part, each part's rational points
// after its other columns, as tsv's header has always had them; then the
// columns added since (TsvAtEnd), in the table's order.
inline constexpr std::array<std::size_t, row_columns::kColumnCount> kTsvOrder = [] {
  using row_columns::kColumns;
  std::array<std::size_t, row_columns::kColumnCount> order{};
  std::size_t n = 0;
  for (std::size_t begin = 0; begin < std::size(kColumns);) {
    std::size_t end = begin;
    while (end < std::size(kColumns) && kColumns[end].Part == kColumns[begin].Part) ++end;
    for (const bool last : {false, true})
      for (std::size_t i = begin; i < end; ++i)
        if (!kColumns[i].TsvAtEnd && (kColumns[i].Form == TCellForm::RationalPoint) == last)
          order[n++] = i;
    begin = end;
  }
  for (std::size_t i = 0; i < std::size(kColumns); ++i)
    if (kColumns[i].TsvAtEnd) order[n++] = i;
  return order;
}();

// The table's own order, json's.
inline constexpr std::array<std::size_t, row_columns::kColumnCount> kJsonOrder = [] {
  std::array<std::size_t, row_columns::kColumnCount> order{};
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  return order;
}();

// f(std::integral_constant<std::size_t, I>) for each column index I of
// order that is of part (and, unless AtEnd is -1, whose TsvAtEnd is AtEnd),
// in order's order: each column's row a constant, so that its getters
// inline.
template <TColumnPart Part, const std::array<std::size_t, row_columns::kColumnCount>& Order,
          int AtEnd = -1, class F>
void ForEachColumnOf(F&& f) {
  [&]<std::size_t... K>(std::index_sequence<K...>) {
    (
        [&] {
          constexpr const TColumn& c = row_columns::kColumns[Order[K]];
          if constexpr (c.Part == Part && (AtEnd < 0 || c.TsvAtEnd == (AtEnd == 1)))
            f(std::integral_constant<std::size_t, Order[K]>{});
        }(),
        ...);
  }
  (std::make_index_sequence<row_columns::kColumnCount>{});
}

// f(std::integral_constant<TColumnPart, Part>) for each part of a row, in
// order.
template <class F>
void ForEachPart(F&& f) {
  f(std::integral_constant<TColumnPart, TColumnPart::Answer>{});
  f(std::integral_constant<TColumnPart, TColumnPart::Distance>{});
  f(std::integral_constant<TColumnPart, TColumnPart::Exact>{});
  f(std::integral_constant<TColumnPart, TColumnPart::ExactDistance>{});
}

// A column's tsv names: its key after its part's prefix, a point's axis
// before any "_rational".
inline std::vector<std::string> TsvNames(const TColumn& c) {
  if (!c.TsvName.empty()) return {std::string(c.TsvName)};
  const std::string prefix(TsvPrefix(c.Part));
  if (!IsPoint(c.Form)) return {prefix + std::string(c.Key)};
  constexpr std::string_view kRational = "_rational";
  const bool rational = c.Key.ends_with(kRational);
  const std::string stem(rational ? c.Key.substr(0, c.Key.size() - kRational.size()) : c.Key);
  std::vector<std::string> names;
  for (const char* axis : {"_x", "_y", "_z"})
    names.push_back(prefix + stem + axis + (rational ? std::string(kRational) : ""));
  return names;
}

// The most bytes a cell writes into a row's gathered bytes, its key and
// separators with it; 0 for a text of any length, which is written to the
// output itself.
constexpr std::size_t CellRoom(TCellForm form) {
  constexpr std::size_t kKey = 40;  // a key, its quotes and separators
  switch (form) {
    case TCellForm::Word: return kKey + 24;
    case TCellForm::Integer: return kKey + 12;
    case TCellForm::Flag: return kKey + 4;
    case TCellForm::Number: return kKey + kMaxRoundTripText;
    case TCellForm::Point: return kKey + 3 * (kMaxRoundTripText + 1) + 2;
    default: break;
  }
  return kKey;
}

// The most a part's cells write between two texts of any length; a json
// object opened and closed with them.
constexpr std::size_t PartRoom(TColumnPart part) {
  std::size_t room = 32;
  for (const TColumn& c : row_columns::kColumns)
    if (c.Part == part) room += CellRoom(c.Form);
  return room;
}

// Bytes of a row gathered on the stack and appended to out in one go where
// they can be: one append for a row of an answer alone.
class TRowBytes {
 public:
  static constexpr std::size_t kRoom = 1024;

  explicit TRowBytes(std::string& out) : out_(out) {}
  // Room for a part's cells (PartRoom): one test a part, none a cell.
  template <TColumnPart Part>
  void MakeRoom() {
    static_assert(PartRoom(Part) <= kRoom);
    if (static_cast<std::size_t>(bytes_ + kRoom - at_) < PartRoom(Part)) Flush();
  }
  // Where the next cell is written; End takes its end.
  char* At() const { return at_; }
  void End(char* at) { at_ = at; }
  // The output itself, for a text of any length, after what was gathered;
  // the gathered bytes are then none, the room whole again.
  std::string& Out() {
    Flush();
    return out_;
  }
  void Flush() {
    out_.append(bytes_, static_cast<std::size_t>(at_ - bytes_));
    at_ = bytes_;
  }

 private:
  std::string& out_;
  char bytes_[kRoom];
  char* at_ = bytes_;
};

inline char* PutInteger(char* q, int n) { return std::to_chars(q, q + 12, n).ptr; }

inline char* PutText(char* q, std::string_view text) {
  std::memcpy(q, text.data(), text.size());
  return q + text.size();
}

// A name of at most 16 bytes, in two overlapping copies rather than a byte
// at a time: a row's names are most of its small copies.
inline char* PutName(char* q, std::string_view name) {
  const char* const p = name.data();
  const std::size_t n = name.size();
  if (n >= 8) {
    std::memcpy(q, p, 8);
    std::memcpy(q + n - 8, p + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(q, p, 4);
    std::memcpy(q + n - 4, p + n - 4, 4);
  } else if (n > 0) {
    q[0] = p[0];
    q[n / 2] = p[n / 2];
    q[n - 1] = p[n - 1];
  }
  return q + n;
}
