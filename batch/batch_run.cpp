/*
 * Answers the inputs one after another and offers RunBatch in three forms. The main form makes the
 * writer, sends its opening text, then opens each name and hands the input to RunBatchBlocks with
 * a callback to AnswerBlock, which turns a block of lines into output, messages and error
 * positions. Workers may answer blocks at the same time, so what they share is the settings, the
 * constant writer and an atomic tally. The other two forms wrap an open TBatchIo or a set of
 * streams and end in the main one.
 */
#include "batch/batch_run.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <istream>
#include <memory>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "batch/batch_answer.h"
#include "batch/batch_engine.h"
#include "batch/batch_formats.h"
#include "batch/batch_long_line.h"
#include "batch/batch_messages.h"
#include "batch/batch_stop.h"

namespace {

// How the exact second opinion went, summed over the blocks by whichever
// workers answer them.
struct TExactTally {
  // Lines that got an answer: neither errors nor lines passed over as comments.
  std::atomic<unsigned long long> Results{0};
  std::atomic<unsigned long long> Differing{0};
  std::atomic<unsigned long long> Unchecked{0};

  // The counters are read one by one, so they agree with each other only when no worker is adding;
  // RunBatch calls this after its last input.
  std::string Line() const {
    return "Точный расчёт не совпал с ответом в строках: " + std::to_string(Differing) + " из " +
           std::to_string(Results) + "; не выполнен в строках: " + std::to_string(Unchecked) +
           ".\n";
  }
};

// A line too long to be kept is an error of its own, whatever it holds.
void AnswerLongLine(unsigned long long length, const TAnswerWriter& writer, TBatchBlock& block) {
  const std::string message = LongLineMessage(length);
  writer.Error({TLineErrorCode::LineTooLong, 0, message}, block.Out);
  block.Messages += message;
}

// A line of blanks alone, or one whose first non-blank character is '#'.
bool IsComment(std::string_view line) {
  // A line ending in "\r\n" still has its '\r' here; left in place, it would keep a blank line
  // from counting as blank.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const std::size_t at = line.find_first_not_of(" \t");
  return at == std::string_view::npos || line[at] == '#';
}

// Every line of the block, the last one included, has to end in a newline, as the loop finds the
// lines by it. The results are reset first, so a block can be used again.
void AnswerBlock(TBatchBlock& block, const TBatchSettings& settings, const TAnswerWriter& writer,
                 TExactTally* tally) {
  block.Out.clear();
  // A first guess of one and a half times the input, 1500 bytes for 1000, to spare regrowing; Out
  // may still grow past it.
  block.Out.reserve(block.Input.Size() + block.Input.Size() / 2);
  block.Messages.clear();
  block.Errors.clear();
  block.UnreportedErrors = 0;
  block.OutOfMemory = false;
  const char* p = block.Input.Data();
  const char* const end = p + block.Input.Size();
  std::size_t line = 0;
  std::size_t passedOver = 0;
  unsigned long long differing = 0;
  unsigned long long unchecked = 0;
  for (; p < end; ++line) {
    const char* const newline =
        static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    TExactVerdict verdict = TExactVerdict::NotAsked;
    const auto length = static_cast<size_t>(newline - p);
    // Where this line's output and messages begin, so that they can be cut off again if memory
    // runs out or, for messages, under Quiet.
    const std::size_t outAt = block.Out.size();
    const std::size_t messagesAt = block.Messages.size();
    bool error = false;
    try {
      // A line is too long in one of two ways: it stands here whole and its length shows it, or it
      // is the block's last and LongLine holds the length that its bytes here do not show.
      if (length > kLongestLine || (block.LongLine > 0 && newline + 1 == end)) {
        AnswerLongLine(length > kLongestLine ? length : block.LongLine, writer, block);
        error = true;
      } else if (settings.Comments && IsComment({p, length})) {
        // Still counted in line, so the numbers of later lines stay those of the input.
        ++passedOver;
      } else {
        error =
            AnswerBatchLineInto({p, length}, settings, writer, block.Out, block.Messages, &verdict);
      }
    } catch (const std::bad_alloc&) {
      // The lines answered so far are written; this one's row is not.
      block.Out.resize(outAt);
      block.Messages.resize(messagesAt);
      // The break skips ++line, so Lines below counts only the lines before this one.
      block.OutOfMemory = true;
      break;
    }
    if (error && settings.Quiet) {
      // The row in Out stays. Only the message goes, and the count remembers the error.
      block.Messages.resize(messagesAt);
      ++block.UnreportedErrors;
    } else if (error) {
      // The line's index within the block, from 0, and the offset in Messages where its message
      // ends.
      block.Errors.push_back({line, block.Messages.size()});
    }
    differing += verdict == TExactVerdict::Differs ? 1 : 0;
    unchecked += verdict == TExactVerdict::NotChecked ? 1 : 0;
    p = newline + 1;
  }
  block.Lines = line;
  if (tally != nullptr) {
    // An error is in just one of the two counts, so 10 lines with 1 error and 2 comments add 7.
    // The sums go in once a block, not at each line.
    tally->Results += line - block.Errors.size() - block.UnreportedErrors - passedOver;
    tally->Differing += differing;
    tally->Unchecked += unchecked;
  }
}

class TStreamBatchIo final : public TBatchIo {
 public:
  TStreamBatchIo(std::istream& in, std::ostream& out, std::ostream& err)
      : in_(in), out_(out), err_(err) {}

  // Returns what has already come, up to size bytes, and waits only when there is nothing; 0 means
  // the end.
  long Read(char* buffer, std::size_t size) override {
    std::streambuf& source = *in_.rdbuf();
    std::streamsize n = source.in_avail();
    if (n <= 0) {
      // Wait for one byte, then take what came with it.
      if (source.sgetc() == std::char_traits<char>::eof()) return 0;
      // sgetc leaves its byte unread, yet in_avail may still report none, hence at least 1. Asking
      // sgetn for no more than n keeps it from waiting for bytes yet to come.
      n = std::max<std::streamsize>(1, source.in_avail());
    }
    return static_cast<long>(
        source.sgetn(buffer, std::min<std::streamsize>(n, static_cast<std::streamsize>(size))));
  }
  bool InputReady() override { return in_.rdbuf()->in_avail() > 0; }
  bool WriteOut(const char* text, std::size_t size) override { return Write(out_, text, size); }
  bool WriteErr(const char* text, std::size_t size) override { return Write(err_, text, size); }

 private:
  static bool Write(std::ostream& s, const char* text, std::size_t size) {
    s.write(text, static_cast<std::streamsize>(size));
    // Flushed at each write, so that a failure shows in the stream's state now and not at some
    // later write.
    s.flush();
    return static_cast<bool>(s);
  }
  std::istream& in_;
  std::ostream& out_;
  std::ostream& err_;
};

}  // namespace

// Returns the worst status among the inputs, or 3 at once when output fails or a stop signal has
// come. The format must be a known one, else it throws.
int RunBatch(const std::vector<std::string>& names, const TBatchOpener& open, TBatchIo& out,
             const TBatchSettings& settings) {
  const TFormat* const format = FindFormat(settings.Format);
  if (format == nullptr) throw std::invalid_argument("no such format");
  const std::unique_ptr<TAnswerWriter> writer = format->Make(settings);
  std::string start;
  writer->Start(start);
  if (!start.empty() && !out.WriteOut(start.data(), start.size())) {
    const std::string m =
        Diagnostic(kStandardOutput, out.WriteError(), "не удалось записать результат.");
    out.WriteErr(m.data(), m.size());
    return 3;
  }
  TExactTally tally;
  TExactTally* const counted = settings.Exact ? &tally : nullptr;
  const TAnswerWriter& w = *writer;
  const TBlockAnswerer answer = [&settings, &w, counted](TBatchBlock& block) {
    AnswerBlock(block, settings, w, counted);
  };
  int status = 0;
  for (const std::string& name : names) {
    if (StopSignal() != 0) return 3;
    int error = 0;
    const std::unique_ptr<TBatchIo> io = open(name, error);
    if (io == nullptr) {
      const std::string m = Diagnostic(name, error, "не удалось открыть.");
      // An input that cannot be opened costs status 3 but not the inputs after it.
      if (!out.WriteErr(m.data(), m.size())) return 3;
      status = 3;
      continue;
    }
    const std::string prefix =
        names.size() > 1 ? QuotedFileName(name) + ":" : std::string(kLinePrefix);
    const int s = RunBatchBlocks(*io, answer, settings.Jobs,
                                 settings.Flushing == TBatchFlushing::WhenInputWouldWait,
                                 std::string_view(prefix));
    // Once the answers cannot be written, or memory ran out, or a stop
    // signal came, nothing more is: not even the tally.
    if (io->OutputFailed || StopSignal() != 0) return 3;
    // The larger is kept, so a 1 from one file survives a 0 from the next.
    status = std::max(status, s);
  }
  if (!settings.Exact || settings.Quiet) return status;
  const std::string line = tally.Line();
  return out.WriteErr(line.data(), line.size()) ? status : 3;
}

// The one input, already open: lent, not owned.
class TLentIo final : public TBatchIo {
 public:
  explicit TLentIo(TBatchIo& io) : io_(io) {}
  // OutputFailed is a field and is not forwarded like the calls, so what was set on the wrapper is
  // handed back before it goes.
  ~TLentIo() override { io_.OutputFailed = io_.OutputFailed || OutputFailed; }
  long Read(char* buffer, std::size_t size) override { return io_.Read(buffer, size); }
  bool InputReady() override { return io_.InputReady(); }
  bool WriteOut(const char* text, std::size_t size) override { return io_.WriteOut(text, size); }
  bool WriteErr(const char* text, std::size_t size) override { return io_.WriteErr(text, size); }
  // TBatchIo has versions of its own for this and the methods below; one not forwarded would
  // quietly answer for the wrapper instead of io_.
  long long Length() override { return io_.Length(); }
  long ReadAt(char* buffer, std::size_t size, unsigned long long offset) override {
    return io_.ReadAt(buffer, size, offset);
  }
  void ReadUpTo(unsigned long long offset) override { io_.ReadUpTo(offset); }
  int ReadError() const override { return io_.ReadError(); }
  int WriteError() const override { return io_.WriteError(); }
  std::string InputName() const override { return io_.InputName(); }

 private:
  TBatchIo& io_;
};

// io serves as both input and output. The opener ignores the name, which is there for messages.
int RunBatch(TBatchIo& io, const TBatchSettings& settings) {
  return RunBatch(
      {io.InputName()}, [&io](const std::string&, int&) { return std::make_unique<TLentIo>(io); },
      io, settings);
}

int RunBatch(std::istream& in, std::ostream& out, std::ostream& err,
             const TBatchSettings& settings) {
  TStreamBatchIo io(in, out, err);
  // A copy, as the caller's settings are constant; these streams are served by one worker whatever
  // Jobs asks for.
  TBatchSettings one = settings;
  one.Jobs = 1;
  return RunBatch(io, one);
}
