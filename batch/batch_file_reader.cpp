#include "batch/batch_file_reader.h"

#include <algorithm>
#include <cstring>
#include <string_view>

TBatchFileReader::TBatchFileReader(TBatchIo& io) : io_(io), length_(io.Length()) {}

long TBatchFileReader::ReadOn() {
  constexpr std::size_t kRead = TBatchReader::kReadBytes;
  // A read in the middle of the file is whole, and most lines are short: its
  // last newline is then in its last few bytes, and the rest need not be
  // read here.
  if (!atStart_ && length_ > static_cast<long long>(read_)) {
    const std::size_t n = static_cast<std::size_t>(
        std::min<unsigned long long>(kRead, static_cast<unsigned long long>(length_) - read_));
    const std::size_t w = std::min(n, tail_.size());
    const unsigned long long at = read_ + n - w;
    if (io_.ReadAt(tail_.data(), w, at) == static_cast<long>(w)) {
      if (const void* nl = memrchr(tail_.data(), '\n', w)) {
        whole_ = at + static_cast<std::size_t>(static_cast<const char*>(nl) - tail_.data()) + 1;
        read_ += n;
        return static_cast<long>(n);
      }
    }
  }
  // Otherwise every byte, as the read itself gives them.
  chunk_.resize(kRead);
  const long got = io_.ReadAt(chunk_.data(), kRead, read_);
  if (got <= 0) return got;
  const unsigned long long begin = read_;
  unsigned long long from = read_;
  read_ += static_cast<unsigned long long>(got);
  if (atStart_) {
    // Until the mark is told apart, the input so far is the whole input.
    const std::string_view mark = TBatchReader::kByteOrderMark;
    head_.append(chunk_.data(),
                 std::min(static_cast<std::size_t>(got), mark.size() - head_.size()));
    if (!mark.starts_with(head_)) {
      atStart_ = false;
    } else if (head_.size() == mark.size()) {
      carry_ = whole_ = from = mark.size();
      atStart_ = false;
    }
  }
  const char* const bytes = chunk_.data() + (from - begin);
  if (const void* nl = memrchr(bytes, '\n', read_ - from))
    whole_ = from + static_cast<std::size_t>(static_cast<const char*>(nl) - bytes) + 1;
  return got;
}

void TBatchFileReader::Ended(long n) {
  ended_ = true;
  // A file at its end short of what was read has shrunk.
  if (n == 0) {
    const long long now = io_.Length();
    if (now >= 0 && now < static_cast<long long>(read_)) n = kInputChanged;
  }
  failed_ = n < 0;
  changed_ = n == kInputChanged;
}

bool TBatchFileReader::Cut(TBlockSpan& span) {
  whole_ = carriedWhole_;
  while (!ended_) {
    if (whole_ > carry_ && read_ - carry_ >= TBatchReader::kBlockBytes) break;
    // At what looked like the end, look again: a file that grew is then
    // still read the short way.
    if (length_ <= static_cast<long long>(read_)) length_ = io_.Length();
    const long n = ReadOn();
    if (n <= 0) {
      Ended(n);
    } else if (read_ - whole_ > kLongestLine) {
      return PassOverLongLine(span);
    }
  }
  span = {carry_, whole_, false};
  // A last line without its newline still counts (a mark alone is an empty
  // input); after a failed read only whole lines do.
  if (ended_ && !failed_ && read_ > whole_) {
    span = {carry_, read_, true};
    whole_ = read_;
  }
  carry_ = carriedWhole_ = whole_;
  return span.End > span.Begin || span.AddNewline;
}

bool TBatchFileReader::PassOverLongLine(TBlockSpan& span) {
  constexpr std::size_t kRead = TBatchReader::kReadBytes;
  span = {carry_, whole_, false};
  unsigned long long length = read_ - whole_;
  carry_ = carriedWhole_ = read_;
  chunk_.resize(kRead);
  while (true) {
    const long got = io_.ReadAt(chunk_.data(), kRead, read_);
    if (got <= 0) {
      Ended(got);
      break;
    }
    const auto n = static_cast<std::size_t>(got);
    const unsigned long long at = read_;
    read_ += n;
    if (const void* nl = std::memchr(chunk_.data(), '\n', n)) {
      const auto k = static_cast<std::size_t>(static_cast<const char*>(nl) - chunk_.data());
      length += k;
      carry_ = carriedWhole_ = at + k + 1;
      // What follows is carried with its own lines, as reading in order carries it.
      if (const void* last = memrchr(chunk_.data() + k + 1, '\n', n - k - 1))
        carriedWhole_ =
            at + static_cast<std::size_t>(static_cast<const char*>(last) - chunk_.data()) + 1;
      break;
    }
    length += n;
    carry_ = carriedWhole_ = read_;
  }
  if (failed_) return span.End > span.Begin;
  span.LongLine = length;
  return true;
}

TFill TBatchFileReader::Fill(const TBlockSpan& span, TBatchBlock& block) const {
  TByteBuffer& input = block.Input;
  input.Clear();
  block.LongLine = span.LongLine;
  const std::size_t size = static_cast<std::size_t>(span.End - span.Begin);
  char* const to = input.Reserve(size + 1);
  for (std::size_t done = 0; done < size;) {
    const long n = io_.ReadAt(to + done, size - done, span.Begin + done);
    if (n == 0 || n == kInputChanged) return TFill::Changed;
    if (n < 0) return TFill::Failed;
    done += static_cast<std::size_t>(n);
  }
  // Lines are found by their newlines: a file changed since the cut must not
  // leave the block without one at its end.
  if (!span.AddNewline && size > 0 && to[size - 1] != '\n') return TFill::Changed;
  input.Grow(size);
  if (span.AddNewline || span.LongLine > 0) input.Append("\n", 1);
  return TFill::Read;
}
