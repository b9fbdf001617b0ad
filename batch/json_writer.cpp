// JSON Lines: one object a line, its keys the column table's in its order
// (each part's where the run asks for it, each only where the row has a
// value), coordinates as numbers that read back to the computed bits.
#include <emmintrin.h>

#include <cstring>
#include <memory>

#include "batch/answer_writer.h"
#include "batch/row_columns.h"
#include "numbers/round_trip_text.h"

namespace {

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

class TJsonWriter final : public TAnswerWriter {
 public:
  explicit TJsonWriter(const TBatchSettings& settings) : settings_(settings) {}

  void Result(const TLineRecord& record, std::string& out) const override {
    Write({&record, nullptr}, out);
  }
  bool WantsExactRationals() const override { return true; }
  void Error(const TLineError& error, std::string& out) const override {
    Write({nullptr, &error}, out);
  }

 private:
  // The row's cells that it has, each as its key and value, in the table's
  // order; a nested object opened at its first column, which every row that
  // has any of its cells has (the row's own first is status, always there).
  void Write(const TRowSource& row, std::string& out) const {
    TRowBytes bytes(out);
    char* const start = bytes.At();
    *start = '{';
    bytes.End(start + 1);
    bool nested = false;  // a nested object is open
    ForEachPart([&](auto part) {
      if (!PartAsked(part.value, settings_)) return;
      bytes.MakeRoom<part.value>();
      ForEachColumnOf<part.value, kJsonOrder>([&](auto index) {
        constexpr std::size_t i = index.value;
        constexpr const TColumn& c = row_columns::kColumns[i];
        if (!c.Has(row)) return;
        char* q = bytes.At();
        constexpr std::string_view in = JsonObject(c.Part);
        constexpr bool first = i == 0 || in != JsonObject(row_columns::kColumns[i - 1].Part);
        if constexpr (first && i > 0) {
          if (nested) *q++ = '}';
          nested = !in.empty();
          if constexpr (!in.empty()) {
            q = PutText(q, ",\"");
            q = PutText(q, in);
            q = PutText(q, "\":{");
          } else {
            *q++ = ',';
          }
        } else if constexpr (!first) {
          *q++ = ',';
        }
        *q++ = '"';
        q = PutText(q, c.Key);
        q = PutText(q, "\":");
        if constexpr (c.Form == TCellForm::Word) {
          *q++ = '"';
          q = PutName(q, c.Text(row));
          *q++ = '"';
          bytes.End(q);
        } else if constexpr (c.Form == TCellForm::Message) {
          bytes.End(q);
          AppendString(c.Text(row), bytes.Out());
        } else if constexpr (c.Form == TCellForm::Flag) {
          bytes.End(PutText(q, "true"));
        } else if constexpr (c.Form == TCellForm::Integer) {
          bytes.End(PutInteger(q, c.Integer(row)));
        } else if constexpr (c.Form == TCellForm::Number) {
          bytes.End(FloatToRoundTripChars(c.Number(row), q));
        } else if constexpr (c.Form == TCellForm::Point) {
          const TPoint3& p = c.Point(row);
          *q++ = '[';
          q = FloatToRoundTripChars(p.X, q);
          *q++ = ',';
          q = FloatToRoundTripChars(p.Y, q);
          *q++ = ',';
          q = FloatToRoundTripChars(p.Z, q);
          *q++ = ']';
          bytes.End(q);
        } else {
          bytes.End(q);
          std::string& o = bytes.Out();
          // Fractions are strings; the 15-digit values numbers.
          constexpr bool quoted =
              c.Form == TCellForm::Rational || c.Form == TCellForm::RationalPoint;
          constexpr int axes = IsPoint(c.Form) ? 3 : 1;
          if constexpr (axes == 3) o += '[';
          for (int axis = 0; axis < axes; ++axis) {
            if (axis > 0) o += ',';
            if constexpr (quoted) o += '"';
            c.Exact(row, axis, o);
            if constexpr (quoted) o += '"';
          }
          if constexpr (axes == 3) o += ']';
        }
      });
    });
    char* q = bytes.At();
    if (nested) *q++ = '}';
    *q++ = '}';
    *q++ = '\n';
    bytes.End(q);
    bytes.Flush();
  }

  TBatchSettings settings_;
};

}  // namespace

std::unique_ptr<TAnswerWriter> MakeJsonWriter(const TBatchSettings& settings) {
  return std::make_unique<TJsonWriter>(settings);
}
