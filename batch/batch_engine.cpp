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

// A fixed ring of blocks shared by the jobs threads, none of which has a
// role of its own: a thread reads the next block when the ring has room and
// too few blocks wait to be answered, else answers the oldest waiting one,
// and the thread that finishes the oldest unwritten block writes it and every
// answered one after it. So there are as many threads as jobs, whatever they
// do, and a thread sleeps only when there is nothing it could do. Memory
// stays at the ring's blocks whatever the input's length.
class TBlockRing {
 public:
  TBlockRing(std::size_t size, unsigned jobs, TBatchReader& reader, TBatchWriter& writer,
             const TBlockAnswerer& answer)
      : slots_(size), jobs_(jobs), reader_(reader), writer_(writer), answer_(answer) {
    for (auto& s : slots_) s.Block = std::make_unique<TBatchBlock>();
  }

  // One thread's share of the work, until there is none left.
  void Work() {
    std::unique_lock lock(mutex_);
    while (true) {
      if (CanRead() && (taken_ == filled_ || filled_ - taken_ < jobs_)) {
        Read(lock);
      } else if (taken_ < filled_ && !stopped_) {
        Answer(lock);
      } else if (CanRead()) {
        Read(lock);
      } else if (stopped_ || (inputEnded_ && taken_ == filled_)) {
        // Whoever answers the blocks still out writes them.
        return;
      } else {
        ++sleeping_;
        wake_.wait(lock);
        --sleeping_;
      }
    }
  }

 private:
  enum class TState { Free, Filled, Answering, Answered };
  struct Slot {
    std::unique_ptr<TBatchBlock> Block;
    TState State = TState::Free;
  };

  bool CanRead() const {
    return !reading_ && !inputEnded_ && !stopped_ && slots_[filled_ % slots_.size()].State == TState::Free;
  }

  // Another thread may find work now: one sleeper is enough, since every
  // thread can do every kind of work and looks for more after each piece.
  void WakeOne(std::unique_lock<std::mutex>& lock) {
    if (sleeping_ == 0) return;
    lock.unlock();
    wake_.notify_one();
    lock.lock();
  }
  void WakeAll() { wake_.notify_all(); }

  void Read(std::unique_lock<std::mutex>& lock) {
    reading_ = true;
    TBatchBlock& block = *slots_[filled_ % slots_.size()].Block;
    lock.unlock();
    const bool got = reader_.Next(block);
    lock.lock();
    reading_ = false;
    if (got) {
      slots_[filled_++ % slots_.size()].State = TState::Filled;
      WakeOne(lock);
    } else {
      inputEnded_ = true;
      WakeAll();
    }
  }

  void Answer(std::unique_lock<std::mutex>& lock) {
    const unsigned long long index = taken_++;
    Slot& s = slots_[index % slots_.size()];
    s.State = TState::Answering;
    // The ring may have room to read into, or more blocks to answer.
    if (CanRead() || taken_ < filled_) WakeOne(lock);
    lock.unlock();
    answer_(*s.Block);
    lock.lock();
    s.State = TState::Answered;
    if (index == written_ && !writing_) WriteInOrder(lock);
  }

  // Writes the oldest block and each answered one after it, the lock given
  // up while writing; another thread that answers the next block meanwhile
  // leaves it to this one.
  void WriteInOrder(std::unique_lock<std::mutex>& lock) {
    writing_ = true;
    while (!stopped_) {
      Slot& s = slots_[written_ % slots_.size()];
      if (s.State != TState::Answered) break;
      lock.unlock();
      writer_.Write(*s.Block);
      const bool failed = writer_.OutFailed();
      lock.lock();
      if (failed) {
        // The reading and the answering stop; the blocks still out are dropped.
        stopped_ = true;
        WakeAll();
        break;
      }
      s.State = TState::Free;
      ++written_;
      if (CanRead()) WakeOne(lock);
    }
    writing_ = false;
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<Slot> slots_;
  const unsigned long long jobs_;
  TBatchReader& reader_;
  TBatchWriter& writer_;
  const TBlockAnswerer& answer_;
  unsigned long long filled_ = 0;
  unsigned long long taken_ = 0;
  unsigned long long written_ = 0;
  unsigned sleeping_ = 0;
  bool reading_ = false;
  bool writing_ = false;
  bool inputEnded_ = false;
  bool stopped_ = false;
};

int RunInParallel(TBatchIo& io, const TBlockAnswerer& answer, unsigned jobs,
                  bool cutWhenInputWaits) {
  TBatchReader reader(io, cutWhenInputWaits);
  TBatchWriter writer(io);
  // Four blocks a thread, so that one slow block (a thread put aside by the
  // system) holds up the others for a while before the ring is full; at most
  // 256 blocks, about 100 MB, whatever jobs is.
  TBlockRing ring(std::min<std::size_t>(4 * static_cast<std::size_t>(jobs), 256), jobs, reader,
                  writer, answer);
  std::vector<std::thread> others;
  for (unsigned i = 1; i < jobs; ++i) others.emplace_back([&ring] { ring.Work(); });
  ring.Work();
  for (std::thread& t : others) t.join();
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
