#include "batch/batch_line.h"

#include "batch/batch_exact.h"
#include "command/find_command.h"
#include "numbers/blanks.h"
#include "numbers/faults.h"

namespace {

class TFieldTexts : public TCoordinateTexts {
 public:
  explicit TFieldTexts(const TBatchFields& fields) : fields_(fields) {}
  std::string Text(int index) const override {
    return std::string(fields_.Texts[static_cast<size_t>(index)]);
  }

 private:
  const TBatchFields& fields_;
};

// The Find command leaves exactly one line in a box that works; keeping the
// last one and counting them lets a broken promise show instead of hiding.
class TOneLineBox : public TResultBox {
 public:
  void Add(const std::string& line) override {
    line_ = line;
    ++count_;
  }
  void Clear() override {
    line_.clear();
    count_ = 0;
  }
  const std::string& Line() const {
    if (count_ != 1) throw std::logic_error("the Find command left other than one line");
    return line_;
  }

 private:
  std::string line_;
  int count_ = 0;
};

}  // namespace

TBatchAnswer ErrorAnswer(std::string message) {
  TBatchAnswer answer;
  answer.IsError = true;
  answer.Line = "Ошибка: " + message;
  answer.Message = std::move(message);
  return answer;
}

std::string FieldCountMessage(size_t count) {
  if (count == 0) return "Строка пуста: нужно 12 чисел через пробел.";
  // "их N" keeps the noun clear of Russian number agreement.
  return "Нужно 12 чисел через пробел, а в строке их " + std::to_string(count) + ".";
}

TBatchFields SplitBatchFields(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  TBatchFields fields;
  size_t i = 0;
  const size_t n = line.size();
  while (true) {
    while (i < n && IsBlank(line[i])) ++i;
    if (i == n) break;
    const size_t start = i;
    while (i < n && !IsBlank(line[i])) ++i;
    if (fields.Count < fields.Texts.size()) fields.Texts[fields.Count] = line.substr(start, i - start);
    ++fields.Count;
  }
  return fields;
}

// Errors are answers, not exceptions: a file of bad lines is answered about
// as fast as a file of good ones. Only an arithmetic fault raises, from deep
// in the kernel.
TBatchAnswer AnswerBatchLine(std::string_view line, bool exact) {
  const TBatchFields fields = SplitBatchFields(line);
  if (fields.Count != fields.Texts.size()) return ErrorAnswer(FieldCountMessage(fields.Count));
  TSegment3 Seg1;
  TSegment3 Seg2;
  if (TReadFailure failure; !TryReadSegments(TFieldTexts(fields), Seg1, Seg2, failure))
    return ErrorAnswer(FieldConvertMessage(failure.Reason, failure.Text, failure.Field));
  try {
    TOneLineBox box;
    WriteIntersection(Seg1, Seg2, box);
    TBatchAnswer answer;
    answer.Line = box.Line();
    if (exact) {
      const TExactOpinion opinion = ExactOpinion(fields, Seg1, Seg2, answer.Line);
      answer.Exact = opinion.Verdict;
      answer.Line += '\t';
      answer.Line += opinion.Field;
    }
    return answer;
  } catch (const EMathError& e) {
    return ErrorAnswer(e.what());
  }
}
