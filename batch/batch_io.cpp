/*
 * Carries the batch tool's bytes to and from file descriptors, or takes its input from a text in
 * memory. Reading in order moves the descriptor's own offset, while ReadAt leaves it alone, so
 * threads can read different places at once; ReadUpTo then moves it to match. Positions count from
 * start_, whose -1 turns the positional calls off.
 */
#include "batch/batch_io.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "batch/batch_stop.h"

namespace {

bool WriteAll(int fd, const char* text, std::size_t size, std::atomic<int>& error) {
  while (size > 0) {
    const ssize_t n = write(fd, text, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return false;
    }
    // A write may take only part of the text: if 4 bytes of 10 go out, the next round offers the
    // other 6.
    text += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

TFdBatchIo::TFdBatchIo() : TFdBatchIo(STDIN_FILENO, "стандартный ввод") {}

TFdBatchIo::~TFdBatchIo() {
  if (owned_) close(fd_);
}

TFdBatchIo::TFdBatchIo(int fd, std::string name, bool owned)
    : fd_(fd), name_(std::move(name)), owned_(owned) {
  struct stat s {};
  // The offset may not be 0: input shared with a program that read before.
  if (fstat(fd_, &s) == 0 && S_ISREG(s.st_mode)) start_ = lseek(fd_, 0, SEEK_CUR);
}

long TFdBatchIo::Read(char* buffer, std::size_t size) {
  // The wait for input, and not the read, is what a stop signal ends: a
  // signal that comes just before it has already made the stop descriptor
  // ready.
  if (const int stop = StopSignalFd(); stop >= 0) {
    pollfd p[2] = {{fd_, POLLIN, 0}, {stop, POLLIN, 0}};
    while (poll(p, 2, -1) < 0)
      if (errno != EINTR) break;
    // Checked even when input is ready as well, so a stop wins over waiting data.
    if (StopSignal() != 0) return -1;
  }
  while (true) {
    const ssize_t n = read(fd_, buffer, size);
    if (n > 0) return static_cast<long>(n);
    if (n == 0) return Shrank() ? kInputChanged : 0;
    if (StopSignal() != 0) return -1;
    if (errno != EINTR) {
      readError_ = errno;
      return -1;
    }
  }
}

// An offset beyond the file's size means it shrank: 8192 bytes in, a size of 5000 is a change,
// while 8192 is the plain end.
bool TFdBatchIo::Shrank() const {
  if (start_ < 0) return false;
  struct stat s {};
  const off_t at = lseek(fd_, 0, SEEK_CUR);
  return fstat(fd_, &s) == 0 && at >= 0 && s.st_size < at;
}

bool TFdBatchIo::InputReady() {
  pollfd p{fd_, POLLIN, 0};
  // An error or a hang-up is ready too: the read that follows reports it.
  return poll(&p, 1, 0) != 0;
}

bool TFdBatchIo::WriteOut(const char* text, std::size_t size) {
  return WriteAll(STDOUT_FILENO, text, size, writeError_);
}

bool TFdBatchIo::WriteErr(const char* text, std::size_t size) {
  // Kept out of writeError_, which speaks for standard output only.
  std::atomic<int> ignored{0};
  return WriteAll(STDERR_FILENO, text, size, ignored);
}

long long TFdBatchIo::Length() {
  struct stat s {};
  if (start_ < 0 || fstat(fd_, &s) != 0) return -1;
  // With reading begun at 100 in a file of 1000 bytes the length is 900; a file cut to below its
  // start gives 0, not a negative length.
  return s.st_size > start_ ? s.st_size - start_ : 0;
}

long TFdBatchIo::ReadAt(char* buffer, std::size_t size, unsigned long long offset) {
  if (start_ < 0) return -1;
  while (true) {
    const ssize_t n = pread(fd_, buffer, size, start_ + static_cast<off_t>(offset));
    if (n >= 0) return static_cast<long>(n);
    if (errno != EINTR) {
      readError_ = errno;
      return -1;
    }
  }
}

void TFdBatchIo::ReadUpTo(unsigned long long offset) {
  if (start_ >= 0) lseek(fd_, start_ + static_cast<off_t>(offset), SEEK_SET);
}

TTextBatchIo::TTextBatchIo(std::string text, std::string name)
    : text_(std::move(text)), name_(std::move(name)) {}

long TTextBatchIo::Read(char* buffer, std::size_t size) {
  if (StopSignal() != 0) return -1;
  // at_ never passes the text's size, so the subtraction cannot wrap, and at the end n is 0, which
  // callers take as the end of input.
  const std::size_t n = std::min(size, text_.size() - at_);
  std::memcpy(buffer, text_.data() + at_, n);
  at_ += n;
  return static_cast<long>(n);
}
