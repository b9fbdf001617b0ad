#include "batch/batch_memory.h"

#include <malloc.h>
#include <sys/resource.h>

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

// The C library gives each thread an arena of its own that reserves 64 MiB
// of address space; one that cannot be had leaves the thread to map and
// unmap every allocation, a hundred times slower. Under a limit, threads
// share as many arenas as leave most of the room for what they hold.
void ShareArenasUnderALimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return;
  constexpr rlim_t kRoomPerArena = rlim_t{256} << 20;
  mallopt(M_ARENA_MAX, static_cast<int>(std::clamp<rlim_t>(limit.rlim_cur / kRoomPerArena, 1, 64)));
}

}  // namespace

bool KeepMemoryForOutOfMemory() {
  ShareArenasUnderALimit();
  void* const block = std::malloc(kReserveBytes);
  if (block == nullptr) return false;
  // Touched, so that the system has given it and gives it back.
  static_cast<volatile char*>(block)[0] = 1;
  std::free(reserve.exchange(block));
  std::set_new_handler(GiveBackTheReserve);
  return true;
}
