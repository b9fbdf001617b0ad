#include "batch/batch_run.h"

#include <cstring>
#include <istream>
#include <ostream>

#include "batch/batch_answer.h"
#include "batch/batch_engine.h"

namespace {

void AnswerBlock(TBatchBlock& block) {
  block.Out.clear();
  block.Out.reserve(block.Input.Size() + block.Input.Size() / 2);
  block.Messages.clear();
  block.Errors.clear();
  const char* p = block.Input.Data();
  const char* const end = p + block.Input.Size();
  std::size_t line = 0;
  for (; p < end; ++line) {
    const char* const newline =
        static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    if (AnswerBatchLineInto({p, static_cast<size_t>(newline - p)}, block.Out, block.Messages))
      block.Errors.push_back({line, block.Messages.size()});
    p = newline + 1;
  }
  block.Lines = line;
}

class TStreamBatchIo final : public TBatchIo {
 public:
  TStreamBatchIo(std::istream& in, std::ostream& out, std::ostream& err)
      : in_(in), out_(out), err_(err) {}

  long Read(char* buffer, std::size_t size) override {
    std::streambuf& source = *in_.rdbuf();
    std::streamsize n = source.in_avail();
    if (n <= 0) {
      // Wait for one byte, then take what came with it.
      if (source.sgetc() == std::char_traits<char>::eof()) return 0;
      n = std::max<std::streamsize>(1, source.in_avail());
    }
    return static_cast<long>(source.sgetn(buffer, std::min<std::streamsize>(n, static_cast<std::streamsize>(size))));
  }
  bool InputReady() override { return in_.rdbuf()->in_avail() > 0; }
  bool WriteOut(const char* text, std::size_t size) override { return Write(out_, text, size); }
  bool WriteErr(const char* text, std::size_t size) override { return Write(err_, text, size); }

 private:
  static bool Write(std::ostream& s, const char* text, std::size_t size) {
    s.write(text, static_cast<std::streamsize>(size));
    s.flush();
    return static_cast<bool>(s);
  }
  std::istream& in_;
  std::ostream& out_;
  std::ostream& err_;
};

}  // namespace

int RunBatch(TBatchIo& io, unsigned jobs, TBatchFlushing flushing) {
  return RunBatchBlocks(io, AnswerBlock, jobs, flushing == TBatchFlushing::WhenInputWouldWait);
}

int RunBatch(std::istream& in, std::ostream& out, std::ostream& err, TBatchFlushing flushing) {
  TStreamBatchIo io(in, out, err);
  return RunBatch(io, 1, flushing);
}
