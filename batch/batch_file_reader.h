// Input that is a regular file, read by position: one thread at a time finds
// where each block ends, reading only around the cut, and the block's bytes
// are read afterwards by whichever thread answers it. The blocks are exactly
// those TBatchReader cuts from the same file, so the output, and how the two
// streams interleave, does not depend on which way the input was read.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "batch/batch_blocks.h"
#include "batch/batch_io.h"

// A block's place in the input: its bytes from Begin to End, and a newline
// after them when the input's last line had none.
struct TBlockSpan {
  unsigned long long Begin = 0;
  unsigned long long End = 0;
  bool AddNewline = false;
  unsigned long long LongLine = 0;  // as TBatchBlock's: a line after End not kept
};

enum class TFill { Read, Changed, Failed };

class TBatchFileReader {
 public:
  // io's Length() must be 0 or more.
  explicit TBatchFileReader(TBatchIo& io);
  // Where the next block is; false when there are none left. One thread at
  // a time.
  bool Cut(TBlockSpan& span);
  // Reads span's bytes into block: Changed when they are no longer all there
  // (the file shrank) or no longer end a line, Failed when a read fails.
  // Any number of threads at once.
  TFill Fill(const TBlockSpan& span, TBatchBlock& block) const;
  bool Failed() const noexcept { return failed_; }
  // The reading failed because the file was found shorter than what was read.
  bool Changed() const noexcept { return changed_; }
  // How far the input has been read in order.
  unsigned long long Offset() const noexcept { return read_; }

 private:
  // The next read, as TBatchReader's would see it: moves whole_ past its last
  // newline, if it has one, and drops the mark at the start. The count, 0 at
  // the end, -1 when reading failed.
  long ReadOn();
  // As TBatchReader's: from whole_, passes over the line begun there to its
  // newline, into span after the whole lines before it. Whether span has any.
  bool PassOverLongLine(TBlockSpan& span);
  void Ended(long n);

  TBatchIo& io_;
  long long length_;              // as last seen
  unsigned long long carry_ = 0;  // where the line not yet complete begins
  unsigned long long read_ = 0;   // how far the reading in order has come
  unsigned long long whole_ = 0;  // just past the last newline of carry_ to read_; carry_ for none
  unsigned long long carriedWhole_ = 0;  // whole_ for what is carried, as a block begins
  bool atStart_ = true;
  bool ended_ = false;
  bool failed_ = false;
  bool changed_ = false;
  std::string head_;               // the first bytes, while they may yet be the mark
  std::vector<char> chunk_;        // a read's bytes, when all of them are needed
  std::array<char, 4096> tail_{};  // the end of a read, where its last newline most likely is
};
