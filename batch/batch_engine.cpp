#include "batch/batch_engine.h"

#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <new>
#include <memory>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "batch/batch_file_reader.h"
#include "batch/batch_messages.h"
#include "batch/batch_stop.h"

namespace {

// How the reading ended, when not at the input's end.
enum class TReadEnd { AtEnd, Failed, Changed, OutOfMemory };

int Finish(TBatchIo& io, TReadEnd read, const TBatchWriter& writer) {
  if (writer.OutFailed()) io.OutputFailed = true;
  // The tool is about to end by the signal: nothing more is said.
  if (StopSignal() != 0) return 3;
  if (read == TReadEnd::OutOfMemory && !writer.OutFailed()) {
    io.OutputFailed = true;
    io.WriteErr(kOutOfMemory.data(), kOutOfMemory.size());
    return 3;
  }
  if (writer.OutFailed() || read != TReadEnd::AtEnd) {
    const std::string m =
        writer.OutFailed()
            ? Diagnostic(kStandardOutput, io.WriteError(), "не удалось записать результат.")
        : read == TReadEnd::Changed
            ? Diagnostic(io.InputName(), 0, "входной файл изменился во время чтения.")
            : Diagnostic(io.InputName(), io.ReadError(), "не удалось прочитать входные данные.");
    io.WriteErr(m.data(), m.size());
    return 3;
  }
  if (writer.ErrFailed()) return 3;
  return writer.AnyError() ? 1 : 0;
}

TReadEnd ReadEnd(bool failed, bool changed, bool outOfMemory = false) {
  return outOfMemory ? TReadEnd::OutOfMemory
         : changed   ? TReadEnd::Changed
         : failed    ? TReadEnd::Failed
                     : TReadEnd::AtEnd;
}

int RunSerially(TBatchIo& io, const TBlockAnswerer& answer, bool cutWhenInputWaits,
                std::string_view reportPrefix) {
  TBatchReader reader(io, cutWhenInputWaits);
  TBatchWriter writer(io, reportPrefix);
  TBatchBlock block;
  try {
    while (!writer.OutFailed() && StopSignal() == 0 && reader.Next(block)) {
      answer(block);
      writer.Write(block);
      if (block.OutOfMemory) return Finish(io, TReadEnd::OutOfMemory, writer);
    }
  } catch (const std::bad_alloc&) {
    // What was written stays; the block in work is not.
    return Finish(io, TReadEnd::OutOfMemory, writer);
  }
  return Finish(io, ReadEnd(reader.Failed(), reader.Changed(), reader.OutOfMemory()), writer);
}

// A fixed ring of blocks shared by threads that have no roles: a thread
// reads the next block when the ring has room and too few blocks wait, else
// answers the oldest waiting one; whoever finishes the oldest unwritten block
// writes it and every answered one after it. So there are no more threads
// than cores to share, and a thread sleeps only when there is nothing it
// could do, woken alone. With a core to spare, one more thread does all the
// reading, so that the others only answer. Memory stays at the ring's blocks
// whatever the input's length; a block written is the next one read into,
// so that only as many blocks as are in use at once are ever touched.
//
// A regular file is read by position instead: the reading only finds where
// the next block ends, and the thread that did so then reads the block's
// bytes and answers it while another finds the next cut. Nothing is left
// for a reader of its own to do then.
class TBlockRing {
 public:
  TBlockRing(std::size_t size, unsigned jobs, bool readerOfItsOwn, TBatchReader& reader,
             TBatchFileReader* fileReader, TBatchWriter& writer, const TBlockAnswerer& answer)
      : blocks_(size), slots_(size), jobs_(jobs),
        readerOfItsOwn_(readerOfItsOwn && fileReader == nullptr), reader_(reader),
        fileReader_(fileReader), writer_(writer), answer_(answer) {
    for (auto& b : blocks_) {
      b = std::make_unique<TBatchBlock>();
      free_.push_back(b.get());
    }
  }

  // All the work, on this thread and the others, until there is none left.
  void Run() {
    std::vector<std::thread> others;
    {
      // The others wait until all are made: one that began at once would
      // hold up the making of the rest.
      std::lock_guard hold(mutex_);
      others.reserve(jobs_);
      try {
        for (unsigned long long i = 1; i < jobs_; ++i) others.emplace_back([this] { Answer(); });
        if (readerOfItsOwn_) others.emplace_back([this] { ReadAll(); });
      } catch (const std::exception&) {
        // std::system_error, or std::bad_alloc for a thread's own state.
        // The system would give no more threads: those made share all the
        // work, the reading included (a reader of its own is made last).
        jobs_ = std::min<unsigned long long>(jobs_, others.size() + 1);
        readerOfItsOwn_ = false;
      }
    }
    Answer();
    for (std::thread& t : others) t.join();
  }

  // How the reading ended: Failed or Changed when some block's bytes could
  // not be read, OutOfMemory when a block could not be read or answered.
  TReadEnd End() const noexcept {
    return end_ == TReadEnd::AtEnd && readOutOfMemory_ ? TReadEnd::OutOfMemory : end_;
  }

 private:
  // An answering thread's share of the work, until there is none left.
  void Answer() {
    std::unique_lock lock(mutex_);
    while (true) {
      if (!readerOfItsOwn_ && CanRead() && filled_ - taken_ < jobs_) {
        Read(lock);
      } else if (taken_ < filled_ && !stopped_) {
        AnswerOne(lock);
      } else if (!readerOfItsOwn_ && CanRead()) {
        Read(lock);
      } else if (stopped_ || (inputEnded_ && taken_ == filled_)) {
        // Whoever answers the blocks still out writes them.
        return;
      } else {
        ++answerersAsleep_;
        answerers_.wait(lock);
        --answerersAsleep_;
      }
    }
  }

  // The reader of its own's work: every block, as soon as the ring has room.
  void ReadAll() {
    std::unique_lock lock(mutex_);
    while (!stopped_ && !inputEnded_) {
      if (CanRead()) {
        Read(lock);
      } else {
        readerAsleep_ = true;
        readerWoken_.wait(lock);
        readerAsleep_ = false;
      }
    }
  }

  // Unread: not read, or not answered, for the reason in Slot::End.
  enum class TState { Free, Filled, Answering, Answered, Unread };
  struct Slot {
    TBatchBlock* Block = nullptr;
    TState State = TState::Free;
    TReadEnd End = TReadEnd::AtEnd;
  };

  // The ring has a free slot exactly when a block is free.
  bool CanRead() const { return !reading_ && !inputEnded_ && !stopped_ && !free_.empty(); }

  // Another thread may find work now: one sleeper is enough, since every
  // answering thread can do every kind of its work and looks for more after
  // each piece.
  void WakeAnswerer(std::unique_lock<std::mutex>& lock) {
    if (answerersAsleep_ == 0) return;
    lock.unlock();
    answerers_.notify_one();
    lock.lock();
  }
  // A slot came free.
  void WakeReader(std::unique_lock<std::mutex>& lock) {
    if (!readerOfItsOwn_) {
      WakeAnswerer(lock);
    } else if (readerAsleep_) {
      lock.unlock();
      readerWoken_.notify_one();
      lock.lock();
    }
  }
  void WakeAll() {
    answerers_.notify_all();
    readerWoken_.notify_all();
  }

  void Read(std::unique_lock<std::mutex>& lock) {
    reading_ = true;
    TBatchBlock* const block = free_.back();
    free_.pop_back();
    lock.unlock();
    TBlockSpan span;
    bool got = false;
    try {
      // No new block once a stop signal came; those read are written.
      got = StopSignal() == 0 && (fileReader_ != nullptr ? fileReader_->Cut(span) : reader_.Next(*block));
    } catch (const std::bad_alloc&) {
      // As a read that failed: the blocks before are written.
      readOutOfMemory_ = true;
    }
    lock.lock();
    reading_ = false;
    if (!got) {
      free_.push_back(block);
      inputEnded_ = true;
      WakeAll();
      return;
    }
    const unsigned long long index = filled_++;
    Slot& s = slots_[index % slots_.size()];
    if (fileReader_ == nullptr) {
      s = {block, TState::Filled};
      WakeAnswerer(lock);
      return;
    }
    // Cut but not yet read: no other thread can take it.
    s = {block, TState::Answering};
    ++taken_;
    if (CanRead()) WakeAnswerer(lock);
    lock.unlock();
    TFill read = TFill::Failed;
    bool answered = false;
    try {
      read = fileReader_->Fill(span, *block);
      if (read == TFill::Read) answer_(*block);
      answered = true;
    } catch (const std::bad_alloc&) {
    }
    lock.lock();
    const TReadEnd end = !answered              ? TReadEnd::OutOfMemory
                         : read == TFill::Changed ? TReadEnd::Changed
                                                  : TReadEnd::Failed;
    Done(index, answered && read == TFill::Read ? TState::Answered : TState::Unread, lock, end);
  }

  void AnswerOne(std::unique_lock<std::mutex>& lock) {
    const unsigned long long index = taken_++;
    Slot& s = slots_[index % slots_.size()];
    s.State = TState::Answering;
    // The ring may have more blocks to answer, or room to read into.
    if (taken_ < filled_ || (!readerOfItsOwn_ && CanRead())) WakeAnswerer(lock);
    lock.unlock();
    bool answered = false;
    try {
      answer_(*s.Block);
      answered = true;
    } catch (const std::bad_alloc&) {
    }
    lock.lock();
    Done(index, answered ? TState::Answered : TState::Unread, lock, TReadEnd::OutOfMemory);
  }

  void Done(unsigned long long index, TState state, std::unique_lock<std::mutex>& lock,
            TReadEnd end = TReadEnd::AtEnd) {
    Slot& s = slots_[index % slots_.size()];
    s.State = state;
    s.End = end;
    if (index == written_ && !writing_) WriteInOrder(lock);
  }

  // Writes the oldest block and each answered one after it, the lock given
  // up while writing; another thread that answers the next block meanwhile
  // leaves it to this one.
  void WriteInOrder(std::unique_lock<std::mutex>& lock) {
    writing_ = true;
    while (!stopped_) {
      Slot& s = slots_[written_ % slots_.size()];
      if (s.State == TState::Unread || StopSignal() != 0) {
        // As after a failed read: what came before is written, nothing after.
        if (s.State == TState::Unread) end_ = s.End;
        stopped_ = true;
        WakeAll();
        break;
      }
      if (s.State != TState::Answered) break;
      lock.unlock();
      bool failed = true;
      try {
        writer_.Write(*s.Block);
        failed = writer_.OutFailed();
      } catch (const std::bad_alloc&) {
        end_ = TReadEnd::OutOfMemory;
      }
      lock.lock();
      if (!failed && s.Block->OutOfMemory) {
        end_ = TReadEnd::OutOfMemory;
        failed = true;
      }
      if (failed) {
        // The reading and the answering stop; the blocks still out are dropped.
        stopped_ = true;
        WakeAll();
        break;
      }
      free_.push_back(s.Block);
      s = {};
      ++written_;
      if (CanRead()) WakeReader(lock);
    }
    writing_ = false;
  }

  std::mutex mutex_;
  std::condition_variable answerers_;
  std::condition_variable readerWoken_;
  std::vector<std::unique_ptr<TBatchBlock>> blocks_;
  std::vector<TBatchBlock*> free_;  // the last written on top
  std::vector<Slot> slots_;  // in input order, from written_ to filled_
  unsigned long long jobs_;
  bool readerOfItsOwn_;
  TBatchReader& reader_;
  TBatchFileReader* fileReader_;  // null: the input is read in order
  TBatchWriter& writer_;
  const TBlockAnswerer& answer_;
  unsigned long long filled_ = 0;
  unsigned long long taken_ = 0;
  unsigned long long written_ = 0;
  unsigned answerersAsleep_ = 0;
  bool readerAsleep_ = false;
  bool reading_ = false;
  bool writing_ = false;
  bool inputEnded_ = false;
  bool stopped_ = false;
  bool readOutOfMemory_ = false;
  TReadEnd end_ = TReadEnd::AtEnd;
};

int RunInParallel(TBatchIo& io, const TBlockAnswerer& answer, unsigned jobs,
                  bool cutWhenInputWaits, bool readerOfItsOwn, std::string_view reportPrefix) {
  TBatchReader reader(io, cutWhenInputWaits);
  std::unique_ptr<TBatchFileReader> fileReader;
  // An empty length may be a file whose length is not known ahead (/proc).
  if (io.Length() > 0) fileReader = std::make_unique<TBatchFileReader>(io);
  TBatchWriter writer(io, reportPrefix);
  // Four blocks a thread, so that one slow block (a thread put aside by the
  // system) holds up the others for a while before the ring is full; at most
  // 256 blocks, about 100 MB, whatever jobs is.
  TBlockRing ring(std::min<std::size_t>(4 * static_cast<std::size_t>(jobs), 256), jobs,
                  readerOfItsOwn, reader, fileReader.get(), writer, answer);
  ring.Run();
  TReadEnd end = ring.End();
  if (fileReader == nullptr) {
    if (end == TReadEnd::AtEnd) end = ReadEnd(reader.Failed(), reader.Changed(), reader.OutOfMemory());
    return Finish(io, end, writer);
  }
  io.ReadUpTo(fileReader->Offset());
  if (end == TReadEnd::AtEnd) end = ReadEnd(fileReader->Failed(), fileReader->Changed());
  return Finish(io, end, writer);
}

}  // namespace

int RunBatchBlocks(TBatchIo& io, const TBlockAnswerer& answer, unsigned jobs,
                   bool cutWhenInputWaits, std::string_view reportPrefix) {
  return RunBatchBlocks(io, answer, jobs, cutWhenInputWaits, jobs < UsableCores(), reportPrefix);
}

int RunBatchBlocks(TBatchIo& io, const TBlockAnswerer& answer, unsigned jobs,
                   bool cutWhenInputWaits, bool readerOfItsOwn, std::string_view reportPrefix) {
  if (jobs <= 1) return RunSerially(io, answer, cutWhenInputWaits, reportPrefix);
  return RunInParallel(io, answer, jobs, cutWhenInputWaits, readerOfItsOwn, reportPrefix);
}

unsigned UsableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  const int n = CPU_COUNT(&set);
  return n > 0 ? static_cast<unsigned>(n) : 1;
}
