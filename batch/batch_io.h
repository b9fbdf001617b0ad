// Where the batch tool reads its lines and writes its answers and reports.
#pragma once

#include <cstddef>

class TBatchIo {
 public:
  virtual ~TBatchIo() = default;
  // Up to size bytes into buffer, waiting only when nothing is there yet:
  // the count, 0 at the end of the input, -1 when reading failed.
  virtual long Read(char* buffer, std::size_t size) = 0;
  // True when Read would return at once.
  virtual bool InputReady() = 0;
  // The whole of text to standard output or standard error; false on a failure.
  virtual bool WriteOut(const char* text, std::size_t size) = 0;
  virtual bool WriteErr(const char* text, std::size_t size) = 0;
};

// Standard input, output and error as the file descriptors 0, 1 and 2.
class TFdBatchIo final : public TBatchIo {
 public:
  long Read(char* buffer, std::size_t size) override;
  bool InputReady() override;
  bool WriteOut(const char* text, std::size_t size) override;
  bool WriteErr(const char* text, std::size_t size) override;
};
