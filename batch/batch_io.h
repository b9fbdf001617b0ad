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

  // Input that can be read at any place, as a regular file can, by several
  // threads at once: where its reading begins, or -1 when it cannot.
  virtual long long ReadAtStart() { return -1; }
  // Up to size bytes from offset on, as Read gives them.
  virtual long ReadAt(char* /*buffer*/, std::size_t /*size*/, long long /*offset*/) { return -1; }
  // After reading at places: leaves the input as if read up to offset.
  virtual void ReadUpTo(long long /*offset*/) {}
};

// Standard input, output and error as the file descriptors 0, 1 and 2.
class TFdBatchIo final : public TBatchIo {
 public:
  long Read(char* buffer, std::size_t size) override;
  bool InputReady() override;
  bool WriteOut(const char* text, std::size_t size) override;
  bool WriteErr(const char* text, std::size_t size) override;
  long long ReadAtStart() override;
  long ReadAt(char* buffer, std::size_t size, long long offset) override;
  void ReadUpTo(long long offset) override;
};
