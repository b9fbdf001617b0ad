#include "batch/batch_io.h"

#include <cerrno>

#include <poll.h>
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
