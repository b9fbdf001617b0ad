#include "batch/batch_memory.h"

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

}  // namespace

bool KeepMemoryForOutOfMemory() {
  void* const block = std::malloc(kReserveBytes);
  if (block == nullptr) return false;
  // Touched, so that the system has given it and gives it back.
  static_cast<volatile char*>(block)[0] = 1;
  std::free(reserve.exchange(block));
  std::set_new_handler(GiveBackTheReserve);
  return true;
}
