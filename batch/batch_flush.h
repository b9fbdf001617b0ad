// When the batch tool writes out what it has buffered: whenever reading on
// would have to wait. A program that feeds the tool one line at a time then
// gets each answer before it sends the next, while input that is already
// there, from a file or a fast pipe, is answered in large writes.
#pragma once

#include <array>
#include <functional>
#include <streambuf>

// True when source holds nothing that can be read without waiting: its
// buffer is empty and what it reads from has nothing ready, or is at its end.
bool InputWouldWait(std::streambuf& source);

// An input buffer over source that calls flush each time it is about to read
// from source and InputWouldWait, then reads what source has. For an
// istream's line reading: a line cut across two reads flushes too.
class TFlushBeforeWaitBuf : public std::streambuf {
 public:
  TFlushBeforeWaitBuf(std::streambuf& source, std::function<void()> flush);

 protected:
  int_type underflow() override;

 private:
  std::streambuf& source_;
  std::function<void()> flush_;
  static constexpr std::streamsize kBufferSize = 1 << 16;
  std::array<char, kBufferSize> buffer_;
};
