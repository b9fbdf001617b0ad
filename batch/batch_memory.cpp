#include "batch/batch_memory.h"

#include <alloca.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// More than a thrown exception and the unwinding through the tool take.
constexpr std::size_t kReserveBytes = std::size_t{1} << 16;

std::atomic<void*> reserve{nullptr};

void GiveBackTheReserve() {
  std::free(reserve.exchange(nullptr));
  throw std::bad_alloc();
}

// The main thread's stack grows as it is used, and under a limit of address
// space a growth the heap left no room for is a SIGSEGV, deep in GMP. More
// than GMP takes for the exact path's largest numbers.
constexpr std::size_t kStackBytes = std::size_t{1} << 20;

// The address space the process has mapped, from /proc; 0 when unknown.
std::size_t MappedBytes() {
  const int fd = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  char text[64] = {};
  const ssize_t n = read(fd, text, sizeof text - 1);
  close(fd);
  const auto pages = static_cast<std::size_t>(std::strtoull(text, nullptr, 10));
  return n > 0 ? pages * static_cast<std::size_t>(getpagesize()) : 0;
}

[[gnu::noinline]] void GrowTheStack(std::size_t bytes) {
  auto* const area = static_cast<volatile char*>(alloca(bytes));
  for (std::size_t i = 0; i < bytes; i += 4096) area[i] = 0;
}

// The C library gives each thread an arena of its own that reserves 64 MiB
// of address space; one that cannot be had leaves the thread to map and
// unmap every allocation, a hundred times slower. Under a limit, threads
// share as many arenas as leave most of the room for what they hold.
void PrepareForALimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return;
  constexpr rlim_t kRoomPerArena = rlim_t{256} << 20;
  mallopt(M_ARENA_MAX, static_cast<int>(std::clamp<rlim_t>(limit.rlim_cur / kRoomPerArena, 1, 64)));
  // Grown now, by as much as leaves room for the rest, within its own limit.
  const std::size_t mapped = MappedBytes();
  rlimit stack{};
  if (mapped == 0 || mapped >= limit.rlim_cur || getrlimit(RLIMIT_STACK, &stack) != 0) return;
  std::size_t bytes = std::min<std::size_t>(kStackBytes, (limit.rlim_cur - mapped) / 4);
  if (stack.rlim_cur != RLIM_INFINITY) bytes = std::min<std::size_t>(bytes, stack.rlim_cur / 2);
  GrowTheStack(bytes);
}

}  // namespace

bool KeepMemoryForOutOfMemory() {
  PrepareForALimit();
  void* const block = std::malloc(kReserveBytes);
  if (block == nullptr) return false;
  // Touched, so that the system has given it and gives it back.
  static_cast<volatile char*>(block)[0] = 1;
  std::free(reserve.exchange(block));
  std::set_new_handler(GiveBackTheReserve);
  return true;
}
