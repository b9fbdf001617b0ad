#include "batch/batch_io.h"

#include <cerrno>

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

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
  while (true) {
    const ssize_t n = read(STDIN_FILENO, buffer, size);
    if (n >= 0) return static_cast<long>(n);
    if (errno != EINTR) return -1;
  }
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
