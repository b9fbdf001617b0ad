// Tab-separated values: a header row naming the columns, then one row a
// line, every row with every column of the parts the run asks for; a value
// a row does not have is an empty cell. Columns, header and cells are the
// column table's.
#include <memory>

#include "batch/answer_writer.h"
#include "batch/row_columns.h"
#include "numbers/round_trip_text.h"

namespace {

// A column's names: its key after its part's prefix, a point's axis before
// any "_rational".
void AppendNames(const TColumn& c, std::string& out) {
  if (!c.TsvName.empty()) {
    out += c.TsvName;
    return;
  }
  if (!IsPoint(c.Form)) {
    out += TsvPrefix(c.Part);
    out += c.Key;
    return;
  }
  constexpr std::string_view kRational = "_rational";
  const bool rational = c.Key.ends_with(kRational);
  const std::string_view stem = rational ? c.Key.substr(0, c.Key.size() - kRational.size()) : c.Key;
  for (const char* axis : {"_x", "_y", "_z"}) {
    if (axis[1] != 'x') out += '\t';
    out += TsvPrefix(c.Part);
    out += stem;
    out += axis;
    if (rational) out += kRational;
  }
}

class TTsvWriter final : public TAnswerWriter {
 public:
  explicit TTsvWriter(const TBatchSettings& settings) : settings_(settings) {}

  void Start(std::string& out) const override {
    if (!settings_.Header) return;
    bool first = true;
    for (const std::size_t i : kTsvOrder) {
      const TColumn& c = row_columns::kColumns[i];
      if (!PartAsked(c.Part, settings_)) continue;
      if (!first) out += '\t';
      first = false;
      AppendNames(c, out);
    }
    out += '\n';
  }
  void Result(const TLineRecord& record, std::string& out) const override {
    Write({&record, {}}, out);
  }
  bool WantsExactRationals() const override { return true; }
  void Error(std::string_view message, std::string& out) const override {
    Write({nullptr, message}, out);
  }

 private:
  // Each cell after a tab, but the first.
  void Write(const TRowSource& row, std::string& out) const {
    TRowBytes bytes(out);
    ForEachPart([&](auto part) {
      if (!PartAsked(part.value, settings_)) return;
      bytes.MakeRoom<part.value>();
      ForEachColumnOf<part.value, kTsvOrder>([&](auto index) {
        constexpr const TColumn& c = row_columns::kColumns[index.value];
        constexpr int axes = IsPoint(c.Form) ? 3 : 1;
        char* q = bytes.At();
        if (!c.Has(row)) {
          // Empty cells: their tabs alone.
          for (int axis = index.value == kTsvOrder[0] ? 1 : 0; axis < axes; ++axis) *q++ = '\t';
          bytes.End(q);
          return;
        }
        if constexpr (index.value != kTsvOrder[0]) *q++ = '\t';
        if constexpr (c.Form == TCellForm::Word) {
          bytes.End(PutName(q, c.Text(row)));
        } else if constexpr (c.Form == TCellForm::Message) {
          bytes.End(q);
          bytes.Out() += c.Text(row);
        } else if constexpr (c.Form == TCellForm::Number) {
          bytes.End(FloatToRoundTripChars(c.Number(row), q));
        } else if constexpr (c.Form == TCellForm::Point) {
          const TPoint3& p = c.Point(row);
          q = FloatToRoundTripChars(p.X, q);
          *q++ = '\t';
          q = FloatToRoundTripChars(p.Y, q);
          *q++ = '\t';
          bytes.End(FloatToRoundTripChars(p.Z, q));
        } else {
          bytes.End(q);
          std::string& o = bytes.Out();
          for (int axis = 0; axis < axes; ++axis) {
            if (axis > 0) o += '\t';
            c.Exact(row, axis, o);
          }
        }
      });
    });
    char* q = bytes.At();
    *q++ = '\n';
    bytes.End(q);
    bytes.Flush();
  }

  TBatchSettings settings_;
};

}  // namespace

std::unique_ptr<TAnswerWriter> MakeTsvWriter(const TBatchSettings& settings) {
  return std::make_unique<TTsvWriter>(settings);
}
