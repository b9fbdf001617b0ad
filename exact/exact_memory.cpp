#include "exact/exact_memory.h"

#include <gmp.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Size classes 16 B << k, up to 1 MiB; larger blocks are their own size.
constexpr int kClasses = 17;
constexpr int kBig = kClasses;
constexpr std::size_t kSmallest = 16;
constexpr std::size_t kLargestClass = kSmallest << (kClasses - 1);

// Marks a block as a number's or as given back, so that a second give-back
// of the same block (by a number whose growth failed) is seen.
constexpr std::uint32_t kLive = 0x6C697665;
constexpr std::uint32_t kGivenBack = 0x66726565;

struct alignas(16) THeader {
  std::uint32_t Class;
  std::uint32_t State;
  std::size_t Capacity;
};
static_assert(sizeof(THeader) == 16);

// What a thread keeps for each class: about 256 KiB of blocks.
constexpr int kMostKept = 32;
constexpr int Kept(int k) {
  return static_cast<int>(
      std::clamp<std::size_t>((std::size_t{256} << 10) / (kSmallest << k), 1, kMostKept));
}
// What a failed allocation leaves of each class when it gives the rest to
// the system: the blocks given back last, which a number whose growth just
// failed may still name.
constexpr int kKeptOnFailure = 4;

// Trivially destructible, so that it outlives the thread's destructors: a
// static number ended at exit gives its block back to the system.
struct TKept {
  THeader* Blocks[kClasses][kMostKept];
  int Count[kClasses];
  THeader* LastBig;
  // From a failed allocation to the next one (the throw's unwinding), blocks
  // given back are held here, linked through their first bytes, and none
  // goes to the system: each stays ours to read the mark of.
  THeader* Held;
  bool Failed;
  bool Registered;
  bool Closed;
};
thread_local TKept kept;

THeader*& NextHeld(THeader* h) { return *reinterpret_cast<THeader**>(h + 1); }

void GiveAllBack(int leave) {
  for (int k = 0; k < kClasses; ++k) {
    const int stay = std::min(leave, kept.Count[k]);
    const int go = kept.Count[k] - stay;
    for (int i = 0; i < go; ++i) std::free(kept.Blocks[k][i]);
    std::memmove(&kept.Blocks[k][0], &kept.Blocks[k][go],
                 sizeof(THeader*) * static_cast<std::size_t>(stay));
    kept.Count[k] = stay;
  }
  if (leave == 0) {
    std::free(kept.LastBig);
    kept.LastBig = nullptr;
  }
}

// A block given back, kept for the thread's next numbers.
void Keep(THeader* h) {
  if (h->Class == kBig) {
    std::free(kept.LastBig);
    kept.LastBig = h;
    return;
  }
  const int k = static_cast<int>(h->Class);
  if (kept.Count[k] == Kept(k)) {
    // The oldest goes, so that the last given back stays.
    std::free(kept.Blocks[k][0]);
    std::memmove(&kept.Blocks[k][0], &kept.Blocks[k][1],
                 sizeof(THeader*) * static_cast<std::size_t>(kept.Count[k] - 1));
    --kept.Count[k];
  }
  kept.Blocks[k][kept.Count[k]++] = h;
}

void KeepTheHeld() {
  kept.Failed = false;
  while (THeader* const h = kept.Held) {
    kept.Held = NextHeld(h);
    Keep(h);
  }
}

struct TCloser {
  ~TCloser() {
    KeepTheHeld();
    GiveAllBack(0);
    kept.Closed = true;
  }
};
thread_local TCloser closer;

int ClassOf(std::size_t size) {
  if (size > kLargestClass) return kBig;
  int k = 0;
  while ((kSmallest << k) < size) ++k;
  return k;
}

void* Allocate(std::size_t size) {
  // The unwinding of a failure is over: no number it left is used again.
  if (kept.Failed) KeepTheHeld();
  const int k = ClassOf(size);
  THeader* h = nullptr;
  if (k != kBig && kept.Count[k] > 0) {
    h = kept.Blocks[k][--kept.Count[k]];
  } else {
    if (!kept.Registered) {
      kept.Registered = true;
      [[maybe_unused]] const TCloser* const made = &closer;
    }
    const std::size_t capacity = k == kBig ? size : kSmallest << k;
    for (bool triedKept = false;;) {
      h = capacity <= SIZE_MAX - sizeof(THeader)
              ? static_cast<THeader*>(std::malloc(sizeof(THeader) + capacity))
              : nullptr;
      if (h != nullptr) break;
      if (!triedKept) {
        GiveAllBack(kKeptOnFailure);
        triedKept = true;
        continue;
      }
      kept.Failed = true;
      // As operator new: the handler may make room, or throw.
      const std::new_handler handler = std::get_new_handler();
      if (handler == nullptr) throw std::bad_alloc();
      handler();
    }
    kept.Failed = false;
    h->Class = static_cast<std::uint32_t>(k);
    h->Capacity = capacity;
  }
  h->State = kLive;
  return h + 1;
}

void GiveBack(void* block, std::size_t) {
  THeader* const h = static_cast<THeader*>(block) - 1;
  // Given back already: a number whose growth failed still names it.
  if (h->State != kLive) return;
  h->State = kGivenBack;
  if (kept.Closed) {
    std::free(h);
  } else if (kept.Failed) {
    NextHeld(h) = kept.Held;
    kept.Held = h;
  } else {
    Keep(h);
  }
}

void* Reallocate(void* block, std::size_t oldSize, std::size_t newSize) {
  const THeader* const h = static_cast<const THeader*>(block) - 1;
  if (newSize <= h->Capacity) return block;
  // Made first: when it cannot be had, the number keeps its block.
  void* const grown = Allocate(newSize);
  std::memcpy(grown, block, std::min(oldSize, h->Capacity));
  GiveBack(block, oldSize);
  return grown;
}

}  // namespace

void UseExactMemory() { mp_set_memory_functions(Allocate, Reallocate, GiveBack); }
