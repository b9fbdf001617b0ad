#include "batch/batch_flush.h"

#include <algorithm>

// in_avail is the count a read can take without waiting: what the buffer
// holds, else what its source has ready (a file stream asks the descriptor),
// and -1 at a known end.
bool InputWouldWait(std::streambuf& source) { return source.in_avail() <= 0; }

TFlushBeforeWaitBuf::TFlushBeforeWaitBuf(std::streambuf& source, std::function<void()> flush)
    : source_(source), flush_(std::move(flush)) {}

TFlushBeforeWaitBuf::int_type TFlushBeforeWaitBuf::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (InputWouldWait(source_)) {
    flush_();
    // Waits for the first byte or the end; after it the rest of what came
    // is ready.
    if (traits_type::eq_int_type(source_.sgetc(), traits_type::eof())) return traits_type::eof();
  }
  const std::streamsize ready = std::max<std::streamsize>(source_.in_avail(), 1);
  const std::streamsize got =
      source_.sgetn(buffer_.data(), std::min(ready, kBufferSize));
  if (got <= 0) return traits_type::eof();
  setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
  return traits_type::to_int_type(*gptr());
}
