// libFuzzer target: one batch input line, any bytes. Whatever the line holds,
// the tool must answer it with exactly one printable UTF-8 line, a result line
// or an error line whose message is whole, and the very line the Find
// command's own raising path gives; the loop must write just that line and
// its report. With the exact second opinion: the same line and a well-formed
// second field. Each field read and the pair decided also as the references
// do: the same bits, or the same refusal or fault.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "batch/batch_formats.h"
#include "batch/batch_line.h"
#include "batch/batch_run.h"
#include "batch/reference/batch_reference.h"
#include "batch/reference/batch_split_reference.h"
#include "command/find_command.h"
#include "kernel/intersection.h"
#include "kernel/reference/intersect_step_by_step.h"
#include "numbers/extended_bits.h"
#include "numbers/faults.h"
#include "numbers/number_text.h"
#include "numbers/reference/library_conversions.h"
#include "numbers/separator_hint.h"

namespace {

void Require(bool condition, const char* what, std::string_view line) {
  if (condition) return;
  std::fprintf(stderr, "batch line fuzz: %s\nline: %.*s\n", what, static_cast<int>(line.size()),
               line.data());
  std::abort();
}

// Decodes code point by code point, apart from the code under test: true when
// text is well-formed UTF-8 holding no control character.
bool IsPrintableUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    size_t extra = 0;
    char32_t c = 0;
    if (b < 0x80) {
      c = b;
    } else if ((b & 0xE0) == 0xC0) {
      extra = 1, c = b & 0x1Fu;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2, c = b & 0x0Fu;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3, c = b & 0x07u;
    } else {
      return false;
    }
    if (i + extra >= text.size()) return false;  // cut short
    for (size_t k = 1; k <= extra; ++k) {
      const auto cb = static_cast<unsigned char>(text[i + k]);
      if ((cb & 0xC0) != 0x80) return false;
      c = (c << 6) | (cb & 0x3Fu);
    }
    static const char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (c < kLeast[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return false;
    i += extra + 1;
  }
  return true;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// "(x;y;z)" at the front of s, each coordinate text reading back as a finite
// number; s is advanced past it.
bool TakePointText(std::string_view& s, char separator) {
  if (!StartsWith(s, "(")) return false;
  const size_t close = s.find(')');
  if (close == std::string_view::npos) return false;
  std::string_view inner = s.substr(1, close - 1);
  s.remove_prefix(close + 1);
  for (int k = 0; k < 3; ++k) {
    const size_t end = k < 2 ? inner.find(';') : inner.size();
    if (end == std::string_view::npos || end == 0) return false;
    try {
      (void)StrToFloat(inner.substr(0, end), separator);
    } catch (const EConvertError&) {
      return false;
    }
    inner.remove_prefix(k < 2 ? end + 1 : end);
  }
  return inner.empty();
}

bool IsResultLine(std::string_view line, char separator) {
  if (line == "Пересечение пусто" || line == "Пересечение пусто.") return true;
  constexpr std::string_view kPoint = "Пересечение состоит из одной точки";
  constexpr std::string_view kSegment = "Пересечение представляет отрезок с концами ";
  if (StartsWith(line, kPoint)) {
    line.remove_prefix(kPoint.size());
    return TakePointText(line, separator) && line.empty();
  }
  if (StartsWith(line, kSegment)) {
    line.remove_prefix(kSegment.size());
    if (!TakePointText(line, separator) || !StartsWith(line, " и ")) return false;
    line.remove_prefix(std::string_view(" и ").size());
    return TakePointText(line, separator) && line.empty();
  }
  return false;
}

// Whole: every quotation closed, none inside another (a quote mark in a
// quoted text is escaped), and the sentence ends.
bool IsWholeMessage(std::string_view message) {
  constexpr std::string_view kOpen = "«", kClose = "»";
  int depth = 0;
  for (size_t i = 0; i < message.size(); ++i) {
    if (message.substr(i, kOpen.size()) == kOpen && ++depth > 1) return false;
    if (message.substr(i, kClose.size()) == kClose && --depth < 0) return false;
  }
  return depth == 0 && message.ends_with('.');
}

// The straightforward way: the Find command on the twelve texts, its
// exceptions caught. The batch answer must be the same, byte for byte.
class TTexts : public TCoordinateTexts {
 public:
  explicit TTexts(const TBatchFields& fields) : fields_(fields) {}
  std::string Text(int i) const override {
    return std::string(fields_.Texts[static_cast<size_t>(i)]);
  }

 private:
  const TBatchFields& fields_;
};

class TLastLine : public TResultBox {
 public:
  void Add(const std::string& line) override { Line = line; }
  void Clear() override { Line.clear(); }
  std::string Line;
};

// With the window's message in shown, which the batch's report says too.
TBatchAnswer ReferenceAnswer(std::string_view line, std::string& shown) {
  const TBatchFields fields = SplitBatchFields(line);
  TBatchAnswer answer;
  answer.IsError = true;
  if (fields.Count != fields.Texts.size()) {
    answer.Message = FieldCountMessage(fields.Count);
    shown = answer.Message;
  } else {
    try {
      TSegment3 Seg1, Seg2;
      TLastLine box;
      RunFindCommand(TTexts(fields), Seg1, Seg2, box);
      answer.IsError = false;
      answer.Line = box.Line;
      return answer;
    } catch (const EFieldConvertError& e) {
      // The window's message says which separator the locale wants where the
      // other would have made a number; the batch's row is the field's alone.
      answer.Message = FieldConvertMessage(e.Reason(), e.Text(), e.Field());
      Require(e.what() == answer.Message + SeparatorHint(e.Text(), DecimalSeparator()),
              "the window's message is not the field's and the separator hint", line);
      shown = e.what();
    } catch (const EConvertError& e) {
      answer.Message = shown = e.what();
    } catch (const EMathError& e) {
      answer.Message = shown = e.what();
    }
  }
  answer.Line = "Ошибка: " + answer.Message;
  return answer;
}

bool SameBits(const TPoint3& p, const TPoint3& q) {
  return SameEncoding(p.X, q.X) && SameEncoding(p.Y, q.Y) && SameEncoding(p.Z, q.Z);
}

// A field as StrToFloat and as the library reads it: the same value to the
// bit, or the same refusal.
bool ReadAsTheReference(std::string_view text, char separator, Extended& value,
                        std::string_view line) {
  bool read = false;
  EConvertError::TReason reason{};
  try {
    value = StrToFloat(text, separator);
    read = true;
  } catch (const EConvertError& e) {
    reason = e.Reason();
  }
  try {
    const Extended reference = StrToFloatByLibrary(text, separator);
    Require(read && SameEncoding(value, reference), "StrToFloat differs from the library", line);
  } catch (const EConvertError& e) {
    Require(!read && e.Reason() == reason, "StrToFloat refuses otherwise than the library", line);
  }
  return read;
}

// Twelve fields that read: Intersect as the step-by-step reference decides.
void CheckAgainstTheReferences(std::string_view line, char separator) {
  const TBatchFields fields = SplitBatchFields(line);
  Extended v[12];
  bool all = fields.Count == fields.Texts.size();
  for (size_t i = 0; i < fields.Texts.size() && i < fields.Count; ++i)
    all = ReadAsTheReference(fields.Texts[i], separator, v[i], line) && all;
  if (!all) return;
  const TSegment3 S1{{v[0], v[1], v[2]}, {v[3], v[4], v[5]}};
  const TSegment3 S2{{v[6], v[7], v[8]}, {v[9], v[10], v[11]}};
  bool faulted = false;
  TIntersection fast;
  try {
    fast = Intersect(S1, S2);
  } catch (const EOverflow&) {
    faulted = true;
  }
  try {
    const TIntersection steps = IntersectStepByStep(S1, S2);
    Require(!faulted && fast.Kind == steps.Kind && fast.Case == steps.Case &&
                SameBits(fast.P, steps.P) && SameBits(fast.Q, steps.Q),
            "Intersect differs from the step-by-step decision", line);
  } catch (const EOverflow&) {
    Require(faulted, "Intersect misses the step-by-step decision's fault", line);
  }
}

void CheckLine(std::string_view line, char separator) {
  SetDecimalSeparator(separator);
  CheckAgainstTheReferences(line, separator);
  const TBatchAnswer answer = AnswerBatchLine(line);
  Require(IsPrintableUtf8(answer.Line), "answer is not printable UTF-8", line);
  std::string shown;
  const TBatchAnswer reference = ReferenceAnswer(line, shown);
  Require(answer.IsError == reference.IsError && answer.Line == reference.Line &&
              answer.Message == reference.Message,
          "answer differs from the Find command's own", line);
  if (answer.IsError) {
    Require(!answer.Message.empty(), "error without a message", line);
    Require(IsWholeMessage(answer.Message), "message is not whole", line);
    Require(answer.Line == "Ошибка: " + answer.Message, "error line is not the message", line);
  } else {
    Require(answer.Message.empty(), "result with a message", line);
    Require(IsResultLine(answer.Line, separator), "not a result line", line);
  }

  // With the exact second opinion: the same first field, then one of the
  // three second fields; error lines unchanged.
  const TBatchAnswer exact = AnswerBatchLine(line, {.Exact = true});
  if (answer.IsError) {
    Require(exact.Line == answer.Line && exact.Exact == TExactVerdict::NotAsked,
            "exact changed an error line", line);
  } else {
    Require(StartsWith(exact.Line, answer.Line + '\t'), "exact changed the first field", line);
    const std::string_view second = std::string_view(exact.Line).substr(answer.Line.size() + 1);
    Require(IsPrintableUtf8(second), "second field is not printable UTF-8", line);
    constexpr std::string_view kDiffers = "Точный расчёт: ";
    switch (exact.Exact) {
      case TExactVerdict::Agrees:
        Require(second == "Точный расчёт совпадает", "wrong agreeing field", line);
        break;
      case TExactVerdict::Differs:
        Require(
            StartsWith(second, kDiffers) && IsResultLine(second.substr(kDiffers.size()), separator),
            "wrong differing field", line);
        break;
      case TExactVerdict::NotChecked:
        Require(StartsWith(second, "Точный расчёт не выполнен: "), "wrong unchecked field", line);
        break;
      case TExactVerdict::NotAsked: Require(false, "exact not asked for a result", line);
    }
  }

  // The loop skips a byte-order mark at the start of its input.
  std::istringstream in("\xEF\xBB\xBF" + std::string(line) + '\n');
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunBatch(in, out, err);
  Require(out.str() == answer.Line + '\n', "loop wrote other than the one answer", line);
  Require(status == (answer.IsError ? 1 : 0), "wrong status", line);
  // The report as the window's message, the separator hint included.
  Require(err.str() == (answer.IsError ? "строка 1: " + shown + '\n' : ""), "wrong report", line);
  // The separator chosen: the row's message alone, the report's too.
  std::istringstream chosenIn("\xEF\xBB\xBF" + std::string(line) + '\n');
  std::ostringstream chosenOut;
  std::ostringstream chosenErr;
  RunBatch(chosenIn, chosenOut, chosenErr, {.Decimal = separator});
  Require(chosenOut.str() == answer.Line + '\n', "a chosen separator changed the row", line);
  Require(chosenErr.str() == (answer.IsError ? "строка 1: " + answer.Message + '\n' : ""),
          "a chosen separator's report is not the row's message", line);

  // The machine formats, without tsv's header: one row, the reference
  // answer's record as their writers write it; json's a whole object.
  for (const std::string_view format : {"json", "tsv"}) {
    for (const bool withExact : {false, true}) {
      const TBatchAnswer& expected = withExact ? exact : answer;
      const auto writer = FindFormat(format)->Make({.Exact = withExact, .Header = false});
      std::istringstream rows("\xEF\xBB\xBF" + std::string(line) + '\n');
      std::ostringstream rowsOut;
      std::ostringstream rowsErr;
      RunBatch(rows, rowsOut, rowsErr, {.Exact = withExact, .Format = format, .Header = false});
      const std::string row = rowsOut.str();
      Require(row == WriteBatchAnswer(expected, *writer), "a machine row differs from the record's",
              line);
      // Its fields printable; tsv's tabs are what part them.
      std::string fields = row.substr(0, row.size() - 1);
      std::replace(fields.begin(), fields.end(), '\t', ' ');
      Require(IsPrintableUtf8(fields) && row.find('\n') == row.size() - 1,
              "a machine row is not one printable line", line);
      if (format == "json")
        Require(row.starts_with("{\"status\":\"") && row.ends_with("}\n"), "not a json object",
                line);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // One input line: the loop has already cut at the newline.
  const std::string_view line = input.substr(0, input.find('\n'));
  CheckLine(line, '.');
  CheckLine(line, ',');
  return 0;
}
