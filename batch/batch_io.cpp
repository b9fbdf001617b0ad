#include "batch/batch_io.h"

#include <cerrno>

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "batch/batch_stop.h"

namespace {

bool WriteAll(int fd, const char* text, std::size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, text, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

TFdBatchIo::TFdBatchIo() {
  struct stat s {};
  // The offset may not be 0: input shared with a program that read before.
  if (fstat(STDIN_FILENO, &s) == 0 && S_ISREG(s.st_mode)) start_ = lseek(STDIN_FILENO, 0, SEEK_CUR);
}

long TFdBatchIo::Read(char* buffer, std::size_t size) {
  // The wait for input, and not the read, is what a stop signal ends: a
  // signal that comes just before it has already made the stop descriptor
  // ready.
  if (const int stop = StopSignalFd(); stop >= 0) {
    pollfd p[2] = {{STDIN_FILENO, POLLIN, 0}, {stop, POLLIN, 0}};
    while (poll(p, 2, -1) < 0)
      if (errno != EINTR) break;
    if (StopSignal() != 0) return -1;
  }
  while (true) {
    const ssize_t n = read(STDIN_FILENO, buffer, size);
    if (n > 0) return static_cast<long>(n);
    if (n == 0) return Shrank() ? kInputChanged : 0;
    if (errno != EINTR || StopSignal() != 0) return -1;
  }
}

bool TFdBatchIo::Shrank() const {
  if (start_ < 0) return false;
  struct stat s {};
  const off_t at = lseek(STDIN_FILENO, 0, SEEK_CUR);
  return fstat(STDIN_FILENO, &s) == 0 && at >= 0 && s.st_size < at;
}

bool TFdBatchIo::InputReady() {
  pollfd p{STDIN_FILENO, POLLIN, 0};
  // An error or a hang-up is ready too: the read that follows reports it.
  return poll(&p, 1, 0) != 0;
}

bool TFdBatchIo::WriteOut(const char* text, std::size_t size) {
  return WriteAll(STDOUT_FILENO, text, size);
}

bool TFdBatchIo::WriteErr(const char* text, std::size_t size) {
  return WriteAll(STDERR_FILENO, text, size);
}

long long TFdBatchIo::Length() {
  struct stat s {};
  if (start_ < 0 || fstat(STDIN_FILENO, &s) != 0) return -1;
  return s.st_size > start_ ? s.st_size - start_ : 0;
}

long TFdBatchIo::ReadAt(char* buffer, std::size_t size, unsigned long long offset) {
  if (start_ < 0) return -1;
  while (true) {
    const ssize_t n = pread(STDIN_FILENO, buffer, size, start_ + static_cast<off_t>(offset));
    if (n >= 0) return static_cast<long>(n);
    if (errno != EINTR) return -1;
  }
}

void TFdBatchIo::ReadUpTo(unsigned long long offset) {
  if (start_ >= 0) lseek(STDIN_FILENO, start_ + static_cast<off_t>(offset), SEEK_SET);
}
