/*
 * Cuts the bytes read from io_ into blocks of whole lines, and writes answered blocks out with
 * numbered error reports. Next starts each block with what carry_ kept from the call before, reads
 * until the block may end, and puts the unfinished tail back into carry_. A line that grows too
 * long is read through and counted instead of stored. The writer numbers lines by adding up the
 * blocks' line counts.
 */
#include "batch/batch_blocks.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>

// The test includes kReadPast, so the padding exists however full the buffer gets. Growing may
// move the bytes, which ends pointers taken from Data() earlier.
char* TByteBuffer::Reserve(std::size_t n) {
  if (data_.size() < size_ + n + kReadPast)
    data_.resize(std::max(2 * data_.size(), size_ + n + kReadPast));
  return data_.data() + size_;
}

// text must not lie in this buffer, since Reserve may move it before the copy.
void TByteBuffer::Append(const char* text, std::size_t n) {
  std::memcpy(Reserve(n), text, n);
  size_ += n;
}

void TByteBuffer::DropFront(std::size_t offset) {
  std::memmove(data_.data(), data_.data() + offset, size_ - offset);
  size_ -= offset;
}

void TByteBuffer::Truncate(std::size_t size) noexcept { size_ = std::min(size, size_); }

bool TBatchReader::Next(TBatchBlock& block) {
  try {
    return Cut(block);
  } catch (const std::bad_alloc&) {
    // With ended_ set, a later call reads nothing more.
    ended_ = failed_ = outOfMemory_ = true;
    // The bytes of a line not yet whole are dropped with the memory they took.
    TByteBuffer& input = block.Input;
    if (const void* nl = memrchr(input.Data(), '\n', input.Size()))
      input.Truncate(static_cast<std::size_t>(static_cast<const char*>(nl) - input.Data()) + 1);
    else
      input.Clear();
    block.LongLine = 0;
    return input.Size() > 0;
  }
}

bool TBatchReader::Cut(TBatchBlock& block) {
  TByteBuffer& input = block.Input;
  input.Clear();
  input.Append(carry_.Data(), carry_.Size());
  carry_.Clear();
  block.FlushAfter = false;
  block.LongLine = 0;
  // The end of the block's whole lines: just past its last newline.
  std::size_t whole = 0;
  auto findWhole = [&input, &whole](std::size_t from) {
    if (const void* nl = memrchr(input.Data() + from, '\n', input.Size() - from))
      whole = static_cast<std::size_t>(static_cast<const char*>(nl) - input.Data()) + 1;
  };
  // carry_ can hold whole lines too: those that followed an overlong line in its last read.
  findWhole(0);
  while (!ended_) {
    // Without a whole line the reading goes on whatever the size. With one, 131071 bytes still
    // allow another read, so the block can reach 196607.
    if (whole > 0) {
      if (input.Size() >= kBlockBytes) break;
      if (cutWhenInputWaits_ && !io_.InputReady()) {
        block.FlushAfter = true;
        break;
      }
    }
    const long n = io_.Read(input.Reserve(kReadBytes), kReadBytes);
    if (n <= 0) {
      Ended(n);
      break;
    }
    std::size_t from = input.Size();
    input.Grow(static_cast<std::size_t>(n));
    // A first read of one byte that matches the mark leaves atStart_ set, and the next read
    // decides.
    if (atStart_) {
      const std::size_t k = std::min(input.Size(), kByteOrderMark.size());
      if (std::string_view(input.Data(), k) != kByteOrderMark.substr(0, k)) {
        atStart_ = false;
      } else if (k == kByteOrderMark.size()) {
        input.DropFront(k);
        from = 0;
        atStart_ = false;
      }
    }
    findWhole(from);
    if (input.Size() - whole > kLongestLine) return PassOverLongLine(block, whole);
  }
  if (ended_) {
    block.FlushAfter = true;
    // A last line without its newline still counts; after a failed read
    // only whole lines are answered. A mark alone is an empty input.
    if (!failed_ && input.Size() > whole) {
      input.Append("\n", 1);
      whole = input.Size();
    }
  }
  carry_.Append(input.Data() + whole, input.Size() - whole);
  input.Truncate(whole);
  return whole > 0;
}

bool TBatchReader::PassOverLongLine(TBatchBlock& block, std::size_t whole) {
  TByteBuffer& input = block.Input;
  unsigned long long length = input.Size() - whole;
  input.Truncate(whole);
  while (true) {
    // Each read into the same room past the whole lines.
    const long n = io_.Read(input.Reserve(kReadBytes), kReadBytes);
    if (n <= 0) {
      Ended(n);
      break;
    }
    const auto got = static_cast<std::size_t>(n);
    // Taken after Reserve, which may have moved the buffer. Size() stays at whole, so each read
    // overwrites the last.
    const char* const bytes = input.Data() + whole;
    if (const void* nl = std::memchr(bytes, '\n', got)) {
      const auto k = static_cast<std::size_t>(static_cast<const char*>(nl) - bytes);
      length += k;
      carry_.Append(bytes + k + 1, got - k - 1);
      break;
    }
    length += got;
  }
  block.FlushAfter = ended_;
  // After a failed read, as for any line, only a whole one is answered.
  if (failed_) return whole > 0;
  input.Append("\n", 1);
  block.LongLine = length;
  return true;
}

void TBatchWriter::Write(const TBatchBlock& block) {
  const unsigned long long first = nextLine_;
  nextLine_ += block.Lines;
  if (!block.Errors.empty() || block.UnreportedErrors > 0) anyError_ = true;
  if (outFailed_) return;
  if (!io_.WriteOut(block.Out.data(), block.Out.size())) {
    outFailed_ = true;
    return;
  }
  // A failed error stream stops only the reports; later answers are still written.
  if (errFailed_ || block.Errors.empty()) return;
  reports_.clear();
  std::size_t begin = 0;
  for (const TBlockError& e : block.Errors) {
    reports_ += reportPrefix_;
    reports_ += std::to_string(first + e.Line);
    reports_ += ": ";
    // With Ends 20 and 35, the second message is bytes 20 to 34.
    reports_.append(block.Messages, begin, e.End - begin);
    reports_ += '\n';
    begin = e.End;
  }
  if (!io_.WriteErr(reports_.data(), reports_.size())) errFailed_ = true;
}
