// Where the batch tool reads its lines and writes its answers and reports.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>

// What Read and ReadAt give, instead of a count, when a regular file is
// found shorter than what was already read of it: it changed under the reader.
constexpr long kInputChanged = -2;

class TBatchIo {
 public:
  virtual ~TBatchIo() = default;
  // Up to size bytes into buffer, waiting only when nothing is there yet:
  // the count, 0 at the end of the input, -1 when reading failed or a stop
  // signal came (StopSignal()), or kInputChanged.
  virtual long Read(char* buffer, std::size_t size) = 0;
  // True when Read would return at once.
  virtual bool InputReady() = 0;
  // The whole of text to standard output or standard error; false on a failure.
  virtual bool WriteOut(const char* text, std::size_t size) = 0;
  virtual bool WriteErr(const char* text, std::size_t size) = 0;

  // Input that is a regular file may also be read by position, by several
  // threads at once; offsets count from where the input began.
  // Its length from there (it may change), or -1 when it is not such a file.
  virtual long long Length() { return -1; }
  // Up to size bytes from offset, as Read gives them there: the count, 0 at
  // the end, -1 when reading failed.
  virtual long ReadAt(char* /*buffer*/, std::size_t /*size*/, unsigned long long /*offset*/) {
    return -1;
  }
  // Leaves the input where reading it in order would have, offset bytes on.
  virtual void ReadUpTo(unsigned long long /*offset*/) {}

  // Why the last failed read or write to standard output failed: an errno
  // value, or 0 when not known.
  virtual int ReadError() const { return 0; }
  virtual int WriteError() const { return 0; }
  // What messages call the input.
  virtual std::string InputName() const { return "стандартный ввод"; }

  // Set once standard output could not be written, or memory ran out:
  // nothing more is.
  bool OutputFailed = false;
};

// Input from a file descriptor, standard input (0) unless given, named
// name in messages, and closed at the end when owned; standard output and
// error as the descriptors 1 and 2.
class TFdBatchIo final : public TBatchIo {
 public:
  TFdBatchIo();
  TFdBatchIo(int fd, std::string name, bool owned = false);
  ~TFdBatchIo() override;
  TFdBatchIo(const TFdBatchIo&) = delete;
  TFdBatchIo& operator=(const TFdBatchIo&) = delete;
  long Read(char* buffer, std::size_t size) override;
  bool InputReady() override;
  bool WriteOut(const char* text, std::size_t size) override;
  bool WriteErr(const char* text, std::size_t size) override;
  long long Length() override;
  long ReadAt(char* buffer, std::size_t size, unsigned long long offset) override;
  void ReadUpTo(unsigned long long offset) override;
  int ReadError() const override { return readError_.load(std::memory_order_relaxed); }
  int WriteError() const override { return writeError_.load(std::memory_order_relaxed); }
  std::string InputName() const override { return name_; }

 private:
  // The input is a regular file now shorter than where its reading stands.
  bool Shrank() const;
  int fd_;
  std::string name_;
  bool owned_;
  long long start_ = -1;  // where a regular file's reading began; -1 for other input
  // Workers read by position at once.
  std::atomic<int> readError_{0};
  std::atomic<int> writeError_{0};
};

// Input from a text in memory (the lines given on the command line), named
// name in messages; standard output and error as TFdBatchIo writes them.
class TTextBatchIo final : public TBatchIo {
 public:
  TTextBatchIo(std::string text, std::string name);
  long Read(char* buffer, std::size_t size) override;
  bool InputReady() override { return true; }
  bool WriteOut(const char* text, std::size_t size) override { return out_.WriteOut(text, size); }
  bool WriteErr(const char* text, std::size_t size) override { return out_.WriteErr(text, size); }
  int WriteError() const override { return out_.WriteError(); }
  std::string InputName() const override { return name_; }

 private:
  std::string text_;
  std::size_t at_ = 0;
  std::string name_;
  TFdBatchIo out_;
};
