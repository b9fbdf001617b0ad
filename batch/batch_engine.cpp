#include "batch/batch_engine.h"

#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

namespace {

constexpr std::string_view kReadFailed = "Не удалось прочитать входные данные.\n";
constexpr std::string_view kWriteFailed = "Не удалось записать результат.\n";

int Finish(TBatchIo& io, const TBatchReader& reader, const TBatchWriter& writer) {
  if (writer.OutFailed() || reader.Failed()) {
    const std::string_view m = writer.OutFailed() ? kWriteFailed : kReadFailed;
    io.WriteErr(m.data(), m.size());
    return 3;
  }
  if (writer.ErrFailed()) return 3;
  return writer.AnyError() ? 1 : 0;
}

int RunSerially(TBatchIo& io, const TBlockAnswerer& answer, bool cutWhenInputWaits) {
  TBatchReader reader(io, cutWhenInputWaits);
  TBatchWriter writer(io);
  TBatchBlock block;
  while (!writer.OutFailed() && reader.Next(block)) {
    answer(block);
    writer.Write(block);
  }
  return Finish(io, reader, writer);
}

// A fixed ring of blocks: the reader fills them in order, any worker answers
// any filled one, and the writer takes them back in order. Memory stays at
// the ring's blocks whatever the input's length.
class TBlockRing {
 public:
  explicit TBlockRing(std::size_t size) : slots_(size) {
    for (auto& s : slots_) s.Block = std::make_unique<TBatchBlock>();
  }

  // The reader's next block to fill, once the writer has given it back;
  // nullptr once the writer has stopped.
  TBatchBlock* ToFill() {
    std::unique_lock lock(mutex_);
    Slot& s = slots_[filled_ % slots_.size()];
    changed_.wait(lock, [&] { return s.State == TState::Free || stopped_; });
    return stopped_ ? nullptr : s.Block.get();
  }
  void Filled() {
    std::lock_guard lock(mutex_);
    slots_[filled_++ % slots_.size()].State = TState::Filled;
    changed_.notify_all();
  }
  void NoMoreInput() {
    std::lock_guard lock(mutex_);
    inputEnded_ = true;
    changed_.notify_all();
  }

  // A worker's next filled block and its place in the order, or nullptr when
  // there will be none.
  TBatchBlock* ToAnswer(unsigned long long& index) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return taken_ < filled_ || inputEnded_ || stopped_; });
    if (taken_ == filled_ || stopped_) return nullptr;
    index = taken_++;
    Slot& s = slots_[index % slots_.size()];
    s.State = TState::Answering;
    return s.Block.get();
  }
  void Answered(unsigned long long index) {
    std::lock_guard lock(mutex_);
    slots_[index % slots_.size()].State = TState::Answered;
    changed_.notify_all();
  }

  // The writer's next block in input order, or nullptr after the last.
  TBatchBlock* ToWrite() {
    std::unique_lock lock(mutex_);
    Slot& s = slots_[written_ % slots_.size()];
    changed_.wait(lock, [&] { return s.State == TState::Answered || (inputEnded_ && written_ == filled_); });
    return s.State == TState::Answered ? s.Block.get() : nullptr;
  }
  void Written() {
    std::lock_guard lock(mutex_);
    slots_[written_++ % slots_.size()].State = TState::Free;
    changed_.notify_all();
  }
  // After a failed write: the reader and the workers stop.
  void Stop() {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    changed_.notify_all();
  }

 private:
  enum class TState { Free, Filled, Answering, Answered };
  struct Slot {
    std::unique_ptr<TBatchBlock> Block;
    TState State = TState::Free;
  };
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Slot> slots_;
  unsigned long long filled_ = 0;
  unsigned long long taken_ = 0;
  unsigned long long written_ = 0;
  bool inputEnded_ = false;
  bool stopped_ = false;
};

int RunInParallel(TBatchIo& io, const TBlockAnswerer& answer, unsigned jobs,
                  bool cutWhenInputWaits) {
  TBatchReader reader(io, cutWhenInputWaits);
  TBatchWriter writer(io);
  // Four blocks a worker, so that one slow block (a worker put aside by the
  // system) holds up the others for a while before the ring is full; at most
  // 256 blocks, about 100 MB, whatever jobs is.
  TBlockRing ring(std::min<std::size_t>(4 * static_cast<std::size_t>(jobs), 256));

  std::vector<std::thread> workers;
  for (unsigned i = 0; i < jobs; ++i)
    workers.emplace_back([&ring, &answer] {
      unsigned long long index;
      while (TBatchBlock* block = ring.ToAnswer(index)) {
        answer(*block);
        ring.Answered(index);
      }
    });
  std::thread writing([&] {
    while (TBatchBlock* block = ring.ToWrite()) {
      writer.Write(*block);
      if (writer.OutFailed()) {
        ring.Stop();
        return;
      }
      ring.Written();
    }
  });

  while (TBatchBlock* block = ring.ToFill()) {
    if (!reader.Next(*block)) break;
    ring.Filled();
  }
  ring.NoMoreInput();
  for (std::thread& w : workers) w.join();
  writing.join();
  return Finish(io, reader, writer);
}

}  // namespace

int RunBatchBlocks(TBatchIo& io, const TBlockAnswerer& answer, unsigned jobs,
                   bool cutWhenInputWaits) {
  if (jobs <= 1) return RunSerially(io, answer, cutWhenInputWaits);
  return RunInParallel(io, answer, jobs, cutWhenInputWaits);
}

unsigned UsableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  const int n = CPU_COUNT(&set);
  return n > 0 ? static_cast<unsigned>(n) : 1;
}
