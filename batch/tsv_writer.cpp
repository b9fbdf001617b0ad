// Tab-separated values: a header row naming the columns, then one row a
// line, every row with every column of the parts the run asks for; a value
// a row does not have is an empty cell. Columns, header and cells are the
// column table's.
#include <memory>

#include "batch/answer_writer.h"
#include "batch/row_columns.h"
#include "numbers/round_trip_text.h"

namespace {

class TTsvWriter final : public TAnswerWriter {
 public:
  explicit TTsvWriter(const TBatchSettings& settings) : settings_(settings) {}

  void Start(std::string& out) const override {
    if (!settings_.Header) return;
    bool first = true;
    for (const std::size_t i : kTsvOrder) {
      const TColumn& c = row_columns::kColumns[i];
      if (!PartAsked(c.Part, settings_)) continue;
      for (const std::string& name : TsvNames(c)) {
        if (!first) out += '\t';
        first = false;
        out += name;
      }
    }
    out += '\n';
  }
  void Result(const TLineRecord& record, std::string& out) const override {
    Write({&record, nullptr}, out);
  }
  bool WantsExactRationals() const override { return true; }
  void Error(const TLineError& error, std::string& out) const override {
    Write({nullptr, &error}, out);
  }

 private:
  // Every column of the parts asked for, in tsv's order.
  void Write(const TRowSource& row, std::string& out) const {
    TRowBytes bytes(out);
    // The parts' first columns, then those added at the end.
    const auto cells = [&](auto atEnd) {
      ForEachPart([&](auto part) {
        if (!PartAsked(part.value, settings_)) return;
        bytes.MakeRoom<part.value>();
        ForEachColumnOf<part.value, kTsvOrder, atEnd.value>(
            [&](auto index) { Cell<index.value>(row, bytes); });
      });
    };
    cells(std::integral_constant<int, 0>{});
    cells(std::integral_constant<int, 1>{});
    char* q = bytes.At();
    *q++ = '\n';
    bytes.End(q);
    bytes.Flush();
  }

  // Column I's cells, each after a tab but the row's first.
  template <std::size_t I>
  static void Cell(const TRowSource& row, TRowBytes& bytes) {
    constexpr const TColumn& c = row_columns::kColumns[I];
    constexpr int axes = IsPoint(c.Form) ? 3 : 1;
    char* q = bytes.At();
    if (!c.Has(row)) {
      // Empty cells: their tabs alone.
      for (int axis = I == kTsvOrder[0] ? 1 : 0; axis < axes; ++axis) *q++ = '\t';
      bytes.End(q);
      return;
    }
    if constexpr (I != kTsvOrder[0]) *q++ = '\t';
    if constexpr (c.Form == TCellForm::Word) {
      bytes.End(PutName(q, c.Text(row)));
    } else if constexpr (c.Form == TCellForm::Message) {
      bytes.End(q);
      bytes.Out() += c.Text(row);
    } else if constexpr (c.Form == TCellForm::Flag) {
      bytes.End(PutText(q, "true"));
    } else if constexpr (c.Form == TCellForm::Integer) {
      bytes.End(PutInteger(q, c.Integer(row)));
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
  }

  TBatchSettings settings_;
};

}  // namespace

std::unique_ptr<TAnswerWriter> MakeTsvWriter(const TBatchSettings& settings) {
  return std::make_unique<TTsvWriter>(settings);
}
