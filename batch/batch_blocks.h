// The batch tool's unit of work: a block of whole input lines and what they
// answer. The reader cuts the input into blocks the same way whatever the
// number of workers, and the writer writes each block's answers and reports
// at the same moments, so the output never depends on how many answered.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_io.h"
#include "batch/batch_long_line.h"
#include "numbers/number_text.h"

// A growable byte buffer whose bytes may be read a little past its size, as
// the in-place number reading does.
class TByteBuffer {
 public:
  static constexpr std::size_t kReadPast = kReadPastText;

  const char* Data() const noexcept { return data_.data(); }
  char* Data() noexcept { return data_.data(); }
  std::size_t Size() const noexcept { return size_; }
  void Clear() noexcept { size_ = 0; }
  // Room for at least n more bytes after Size(); returns where they go.
  char* Reserve(std::size_t n);
  void Grow(std::size_t n) noexcept { size_ += n; }
  void Append(const char* text, std::size_t n);
  // Keeps the first size bytes.
  void Truncate(std::size_t size) noexcept;
  // Keeps only the bytes from offset on.
  void DropFront(std::size_t offset);

 private:
  std::string data_;  // size() is the capacity in use; bytes past size_ are padding
  std::size_t size_ = 0;
};

// An error of a block: which of its lines (from 0), and where its message
// ends in the block's Messages.
struct TBlockError {
  std::size_t Line = 0;
  std::size_t End = 0;
};

struct TBatchBlock {
  TByteBuffer Input;        // whole lines, each ending in '\n'
  bool FlushAfter = false;  // the input had nothing more ready, or ended
  // The length of the block's last line when that is longer than
  // kLongestLine and so was not kept: an empty line stands for it in Input.
  // 0 otherwise.
  unsigned long long LongLine = 0;
  // Filled by the answering: the answers, one line each, the errors' messages
  // one after the other, and the number of lines. The writer numbers the
  // errors' lines, in input order, so the reader need not count them.
  std::string Out;
  std::string Messages;
  std::vector<TBlockError> Errors;
  std::size_t UnreportedErrors = 0;  // error lines without a report (--quiet)
  std::size_t Lines = 0;
  // Memory ran out while answering: only the first Lines lines are answered,
  // and no block after this one will be.
  bool OutOfMemory = false;
};

// Cuts the input into blocks of whole lines: a block ends once it holds
// about kBlockBytes, or (if so asked) when the input has nothing more
// ready, or at its end, or with a line found longer than kLongestLine
// after a read (which it holds as LongLine). A last line without a newline
// gets one; a byte-order mark at the very start is dropped. TBatchFileReader cuts a
// regular file in the same places by position: a change to the cutting here
// is a change there too, and the tests hold the two to the same blocks.
class TBatchReader {
 public:
  static constexpr std::size_t kBlockBytes = 1 << 17;
  // What each read asks for.
  static constexpr std::size_t kReadBytes = 1 << 16;
  // A byte-order mark that some editors put at the start of a UTF-8 file.
  static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

  TBatchReader(TBatchIo& io, bool cutWhenInputWaits)
      : io_(io), cutWhenInputWaits_(cutWhenInputWaits) {}
  // Fills block with the next lines; false when there are none left.
  bool Next(TBatchBlock& block);
  bool Failed() const noexcept { return failed_; }
  // The reading failed because the input changed under it.
  bool Changed() const noexcept { return changed_; }
  // The reading failed for want of memory; the whole lines before were given.
  bool OutOfMemory() const noexcept { return outOfMemory_; }

 private:
  bool Cut(TBatchBlock& block);
  // Passes over the line from whole on in block's input, whose first bytes
  // are there, to its newline, and keeps what follows for the next block.
  // Whether the block has any lines.
  bool PassOverLongLine(TBatchBlock& block, std::size_t whole);
  void Ended(long n) noexcept {
    ended_ = true;
    failed_ = n < 0;
    changed_ = n == kInputChanged;
  }

  TBatchIo& io_;
  bool cutWhenInputWaits_;
  TByteBuffer carry_;  // the start of a line not yet complete
  bool atStart_ = true;
  bool ended_ = false;
  bool failed_ = false;
  bool changed_ = false;
  bool outOfMemory_ = false;
};

// How a report names a line of the only input: "строка N: message". With
// several inputs, "name:" takes its place, as grep names them.
inline constexpr std::string_view kLinePrefix = "строка ";

// Writes each block's answers, then its reports, reportPrefix and the
// line's number, ": " and the message, as the block arrives; blocks come in
// input order.
class TBatchWriter {
 public:
  explicit TBatchWriter(TBatchIo& io, std::string_view reportPrefix = kLinePrefix)
      : io_(io), reportPrefix_(reportPrefix) {}
  void Write(const TBatchBlock& block);
  bool AnyError() const noexcept { return anyError_; }
  bool OutFailed() const noexcept { return outFailed_; }
  bool ErrFailed() const noexcept { return errFailed_; }

 private:
  TBatchIo& io_;
  std::string reportPrefix_;
  unsigned long long nextLine_ = 1;  // the number of the block's first line
  std::string reports_;
  bool anyError_ = false;
  bool outFailed_ = false;
  bool errFailed_ = false;
};
