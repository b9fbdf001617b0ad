#include "batch/batch_run.h"

#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "batch/batch_flush.h"
#include "batch/batch_line.h"

namespace {

// Answers and error reports held back and written together, in large
// writes: at the moments the loop chooses and whenever they grow large.
class TBatchOutput {
 public:
  TBatchOutput(std::ostream& out, std::ostream& err) : out_(out), err_(err) {
    out_text_.reserve(kFlushAt + 1024);
  }

  void Answer(unsigned long long number, const TBatchAnswer& answer) {
    out_text_ += answer.Line;
    out_text_ += '\n';
    if (answer.IsError) {
      err_text_ += "строка ";
      err_text_ += std::to_string(number);
      err_text_ += ": ";
      err_text_ += answer.Message;
      err_text_ += '\n';
    }
    if (out_text_.size() + err_text_.size() >= kFlushAt) Flush();
  }

  // One more line for standard error, after the reports.
  void Report(const std::string& line) {
    err_text_ += line;
    err_text_ += '\n';
  }

  // Writes out what is held, standard output first, and pushes both streams
  // on to where they go.
  void Flush() {
    if (!out_text_.empty() && out_) out_.write(out_text_.data(), Size(out_text_));
    if (!err_text_.empty() && err_) err_.write(err_text_.data(), Size(err_text_));
    out_text_.clear();
    err_text_.clear();
    out_.flush();
    err_.flush();
  }

  bool OutFailed() const { return !out_; }
  bool ErrFailed() const { return !err_; }

 private:
  static constexpr std::size_t kFlushAt = 1 << 16;
  static std::streamsize Size(const std::string& s) { return static_cast<std::streamsize>(s.size()); }

  std::ostream& out_;
  std::ostream& err_;
  std::string out_text_;
  std::string err_text_;
};

// A byte-order mark that some editors put at the start of a UTF-8 file.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

// How the exact second opinion went, for the last line on standard error.
struct TExactTally {
  unsigned long long Results = 0;
  unsigned long long Differing = 0;
  unsigned long long Unchecked = 0;

  void Count(const TBatchAnswer& answer) {
    if (!answer.IsError) ++Results;
    if (answer.Exact == TExactVerdict::Differs) ++Differing;
    if (answer.Exact == TExactVerdict::NotChecked) ++Unchecked;
  }
  std::string Line() const {
    return "Точный расчёт не совпал с ответом в строках: " + std::to_string(Differing) + " из " +
           std::to_string(Results) + "; не выполнен в строках: " + std::to_string(Unchecked) + ".";
  }
};

int RunBatch(std::istream& in, std::ostream& out, std::ostream& err, TBatchFlushing flushing,
             bool exact) {
  TBatchOutput output(out, err);
  // The reference reads the same way and only skips the writing out.
  TFlushBeforeWaitBuf source(*in.rdbuf(), [&output, flushing] {
    if (flushing == TBatchFlushing::WhenInputWouldWait) output.Flush();
  });
  std::istream lines(&source);
  bool anyError = false;
  TExactTally tally;
  unsigned long long number = 0;
  std::string line;
  while (std::getline(lines, line)) {
    ++number;
    std::string_view text = line;
    if (number == 1 && text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    const TBatchAnswer answer = AnswerBatchLine(text, exact);
    anyError = anyError || answer.IsError;
    tally.Count(answer);
    output.Answer(number, answer);
    if (output.OutFailed()) break;
  }
  if (exact && !output.OutFailed()) output.Report(tally.Line());
  output.Flush();
  if (lines.bad() || output.OutFailed()) {
    err << (output.OutFailed() ? "Не удалось записать результат." : "Не удалось прочитать входные данные.")
        << '\n';
    err.flush();
    return 3;
  }
  if (output.ErrFailed()) return 3;
  return anyError ? 1 : 0;
}
