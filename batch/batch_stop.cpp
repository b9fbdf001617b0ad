#include "batch/batch_stop.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <iterator>

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Each signal's disposition when the tool began, to go back to.
struct sigaction atStart[std::size(kStopSignals)];
bool handled[std::size(kStopSignals)] = {};

std::atomic<int> caught{0};
static_assert(std::atomic<int>::is_always_lock_free);
int wakeRead = -1;
int wakeWrite = -1;

void OnStopSignal(int signal) {
  const int saved = errno;
  int none = 0;
  caught.compare_exchange_strong(none, signal);
  // A second signal is not waited for: it does what it did before the tool
  // caught it. One ignored at the start was never caught and stays ignored.
  for (std::size_t i = 0; i < std::size(kStopSignals); ++i)
    if (handled[i]) sigaction(kStopSignals[i], &atStart[i], nullptr);
  const char byte = 0;
  [[maybe_unused]] const ssize_t n = write(wakeWrite, &byte, 1);
  errno = saved;
}

}  // namespace

void CatchStopSignals() {
  int fds[2];
  if (wakeRead < 0 && pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
    wakeRead = fds[0];
    wakeWrite = fds[1];
  }
  for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
    const int s = kStopSignals[i];
    if (handled[i] || sigaction(s, nullptr, &atStart[i]) != 0 || atStart[i].sa_handler == SIG_IGN)
      continue;
    struct sigaction stop {};
    stop.sa_handler = OnStopSignal;
    sigemptyset(&stop.sa_mask);
    for (const int other : kStopSignals) sigaddset(&stop.sa_mask, other);
    // No SA_RESTART: a wait for input ends on the signal.
    stop.sa_flags = 0;
    handled[i] = sigaction(s, &stop, nullptr) == 0;
  }
}

int StopSignal() noexcept { return caught.load(std::memory_order_relaxed); }

int StopSignalFd() noexcept { return wakeRead; }

void EndByStopSignal() {
  const int s = StopSignal();
  if (s == 0) return;
  struct sigaction usual {};
  usual.sa_handler = SIG_DFL;
  sigaction(s, &usual, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, s);
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  raise(s);
  // Not reached: the default action of each of the three ends the process.
  _exit(128 + s);
}
