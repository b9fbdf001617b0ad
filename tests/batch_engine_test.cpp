// The batch loop with any number of workers: the same writes, in the same
// order and the same pieces, as with one, however the input arrives.
// Over 500 lines: the scripted inputs and outputs the cases share live here.
#include "batch/batch_engine.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "batch/batch_run.h"

namespace {

// Input handed out in random pieces, now and then with nothing more ready,
// the same way for the same seed; every write is recorded with its stream.
class TScriptedIo final : public TBatchIo {
 public:
  // Pieces of up to longest bytes; with the default, now and then of up to
  // 300,000.
  TScriptedIo(std::string input, std::uint64_t seed, std::size_t longest = 2000)
      : input_(std::move(input)), random_(seed), longest_(longest) {}

  long Read(char* buffer, std::size_t size) override {
    if (at_ == FailReadAt) return -1;
    if (at_ == input_.size()) return 0;
    std::size_t n = 1 + random_() % (longest_ >= 2000 && random_() % 4 == 0 ? 300000 : longest_);
    n = std::min({n, size, input_.size() - at_, FailReadAt - at_});
    input_.copy(buffer, n, at_);
    at_ += n;
    return static_cast<long>(n);
  }
  bool InputReady() override { return random_() % 8 != 0; }
  bool WriteOut(const char* text, std::size_t size) override { return Write('o', text, size); }
  bool WriteErr(const char* text, std::size_t size) override { return Write('e', text, size); }

  std::vector<std::pair<char, std::string>> Writes;
  std::size_t FailOutAfter = static_cast<std::size_t>(-1);
  std::size_t FailReadAt = static_cast<std::size_t>(-1);  // the offset where reading fails

 private:
  bool Write(char stream, const char* text, std::size_t size) {
    if (stream == 'o' && FailOutAfter-- == 0) return false;
    Writes.emplace_back(stream, std::string(text, size));
    return true;
  }
  std::string input_;
  std::size_t at_ = 0;
  std::mt19937_64 random_;
  std::size_t longest_;
};

std::string Input() {
  std::mt19937_64 random(5);
  std::string input = "\xEF\xBB\xBF";
  for (int i = 0; i < 60000; ++i) {
    const int fields = random() % 10 == 0 ? static_cast<int>(random() % 14) : 12;
    for (int f = 0; f < fields; ++f) {
      if (f != 0) input += ' ';
      input += random() % 50 == 0 ? "x" : std::to_string(static_cast<int>(random() % 5) - 2);
    }
    input += random() % 30 == 0 ? "\r\n" : "\n";
  }
  return input + "1 2";  // a last line without its newline
}

// In every format.
TEST(BatchEngine, AnyNumberOfWorkersWritesWhatOneWrites) {
  const std::string input = Input();
  for (const std::string_view format : {"text", "json", "tsv"}) {
    TScriptedIo one(input, 9);
    const int status = RunBatch(one, {.Jobs = 1, .Format = format});
    EXPECT_EQ(status, 1);
    ASSERT_GT(one.Writes.size(), 20u);
    EXPECT_EQ(one.Writes.back().first, 'e');
    const std::string& last = one.Writes.back().second;
    const std::string report = "строка 60001: Нужно 12 чисел через пробел, а в строке их 2.\n";
    EXPECT_TRUE(last == report || last.ends_with("\n" + report))
        << last.substr(last.size() < 200 ? 0 : last.size() - 200);
    for (const unsigned jobs : {2u, 5u, 16u}) {
      TScriptedIo many(input, 9);
      EXPECT_EQ(RunBatch(many, {.Jobs = jobs, .Format = format}), status);
      EXPECT_TRUE(many.Writes == one.Writes) << jobs << " workers, " << format;
    }
  }
}

TEST(BatchEngine, AFailedWriteStopsEveryWorker) {
  const std::string input = Input();
  for (const unsigned jobs : {1u, 6u}) {
    TScriptedIo io(input, 3);
    io.FailOutAfter = 3;
    EXPECT_EQ(RunBatch(io, {.Jobs = jobs}), 3);
    ASSERT_FALSE(io.Writes.empty());
    EXPECT_EQ(io.Writes.back().first, 'e');
    EXPECT_EQ(io.Writes.back().second,
              "intersect3d-batch: стандартный вывод: не удалось записать результат.\n");
  }
}

// The blocks' own answers, so that the engine's order, numbering and
// flushing show apart from what a line says: each line's length, and an
// error "bad" for a line that starts with 'x'.
void AnswerWithLengths(TBatchBlock& block) {
  block.Out.clear();
  block.Messages.clear();
  block.Errors.clear();
  block.Lines = 0;
  const char* p = block.Input.Data();
  const char* const end = p + block.Input.Size();
  for (; p < end; ++block.Lines) {
    const char* const newline =
        static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    if (*p == 'x') {
      block.Out += "error\n";
      block.Messages += "bad";
      block.Errors.push_back({block.Lines, block.Messages.size()});
    } else {
      block.Out += std::to_string(newline - p) + "\n";
    }
    p = newline + 1;
  }
}

std::string ShortLines(int count) {
  std::string input;
  for (int i = 0; i < count; ++i) {
    if (i % 7 == 3) input += 'x';
    input.append(static_cast<std::size_t>(i % 5), '1');
    input += '\n';
  }
  return input;
}

// Whether a thread of its own reads or the answering threads take turns, and
// however many threads there are beside the blocks, even more than there are
// blocks: the writes of one thread.
TEST(BatchEngine, EitherWayOfReadingWritesWhatOneThreadWrites) {
  for (const auto& [input, longest] : {std::pair<std::string, std::size_t>{ShortLines(3), 2},
                                       {ShortLines(2000), 6},
                                       {Input(), 2000}}) {
    TScriptedIo one(input, 4, longest);
    const int status = RunBatchBlocks(one, AnswerWithLengths, 1, true);
    EXPECT_EQ(status, input.size() > 20 ? 1 : 0);
    for (const unsigned jobs : {2u, 3u, 16u})
      for (const bool readerOfItsOwn : {false, true}) {
        TScriptedIo many(input, 4, longest);
        EXPECT_EQ(RunBatchBlocks(many, AnswerWithLengths, jobs, true, readerOfItsOwn), status);
        EXPECT_TRUE(many.Writes == one.Writes)
            << jobs << " threads, reader of its own: " << readerOfItsOwn << ", " << input.size()
            << " bytes";
      }
  }
  // The numbering runs on across the blocks.
  TScriptedIo io(ShortLines(12), 1, 2);
  EXPECT_EQ(RunBatchBlocks(io, AnswerWithLengths, 4, true, false), 1);
  std::string out, err;
  for (const auto& [stream, text] : io.Writes) (stream == 'o' ? out : err) += text;
  EXPECT_EQ(out, "0\n1\n2\nerror\n4\n0\n1\n2\n3\n4\nerror\n1\n");
  EXPECT_EQ(err, "строка 4: bad\nстрока 11: bad\n");
}

// A failed write partway: what came before it is what one thread wrote, then
// the one report; no thread writes after it.
TEST(BatchEngine, AFailedWritePartwayEndsTheOutputThere) {
  const std::string input = ShortLines(3000);
  TScriptedIo one(input, 8, 30);
  RunBatchBlocks(one, AnswerWithLengths, 1, true);
  ASSERT_GT(one.Writes.size(), 80u);
  for (const unsigned jobs : {4u, 16u})
    for (const bool readerOfItsOwn : {false, true}) {
      TScriptedIo io(input, 8, 30);
      io.FailOutAfter = 40;
      EXPECT_EQ(RunBatchBlocks(io, AnswerWithLengths, jobs, true, readerOfItsOwn), 3);
      ASSERT_GE(io.Writes.size(), 41u);
      EXPECT_EQ(
          io.Writes.back(),
          std::make_pair(
              'e', std::string(
                       "intersect3d-batch: стандартный вывод: не удалось записать результат.\n")));
      const std::vector<std::pair<char, std::string>> before(io.Writes.begin(),
                                                             io.Writes.end() - 1);
      ASSERT_LE(before.size(), one.Writes.size());
      EXPECT_TRUE(std::equal(before.begin(), before.end(), one.Writes.begin())) << jobs;
      EXPECT_EQ(
          std::count_if(before.begin(), before.end(), [](const auto& w) { return w.first == 'o'; }),
          40);
    }
}

// A read failing partway, in the middle of a line: the whole lines before it
// are answered and written as one thread writes them, the rest is not, and
// the failure is reported last.
TEST(BatchEngine, AFailedReadPartwayAnswersTheWholeLinesBefore) {
  const std::string input = ShortLines(3000);
  const std::size_t failAt = 4001;
  ASSERT_NE(input[failAt - 1], '\n');
  TScriptedIo one(input, 2, 30);
  one.FailReadAt = failAt;
  EXPECT_EQ(RunBatchBlocks(one, AnswerWithLengths, 1, true), 3);
  ASSERT_FALSE(one.Writes.empty());
  EXPECT_EQ(
      one.Writes.back(),
      std::make_pair(
          'e', std::string(
                   "intersect3d-batch: стандартный ввод: не удалось прочитать входные данные.\n")));
  std::string out;
  for (const auto& [stream, text] : one.Writes) out += stream == 'o' ? text : "";
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'),
            std::count(input.begin(), input.begin() + failAt, '\n'));
  for (const unsigned jobs : {3u, 16u})
    for (const bool readerOfItsOwn : {false, true}) {
      TScriptedIo many(input, 2, 30);
      many.FailReadAt = failAt;
      EXPECT_EQ(RunBatchBlocks(many, AnswerWithLengths, jobs, true, readerOfItsOwn), 3);
      EXPECT_TRUE(many.Writes == one.Writes)
          << jobs << " threads, reader of its own: " << readerOfItsOwn;
    }
}

// Input given piece by piece, each piece ending partway through a line: the
// whole lines so far are answered and written while the reading waits for
// the next piece, whichever thread reads.
class TWaitingIo final : public TBatchIo {
 public:
  explicit TWaitingIo(std::vector<std::string> pieces) : pieces_(std::move(pieces)) {}

  long Read(char* buffer, std::size_t size) override {
    std::unique_lock lock(mutex_);
    if (next_ == pieces_.size()) return 0;
    // Every whole line given so far must have its answer out before more comes.
    if (!written_.wait_for(lock, std::chrono::seconds(5), [&] { return out_ == given_; }))
      TimedOut = true;
    const std::string& piece = pieces_[next_++];
    const std::size_t n = std::min(size, piece.size());
    piece.copy(buffer, n);
    given_ += static_cast<std::size_t>(
        std::count(piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(n), '\n'));
    ready_ = false;
    return static_cast<long>(n);
  }
  bool InputReady() override {
    std::lock_guard lock(mutex_);
    return ready_;
  }
  bool WriteOut(const char* text, std::size_t size) override {
    std::lock_guard lock(mutex_);
    Out.append(text, size);
    out_ += static_cast<std::size_t>(std::count(text, text + size, '\n'));
    written_.notify_all();
    return true;
  }
  bool WriteErr(const char*, std::size_t) override { return true; }

  std::string Out;
  bool TimedOut = false;

 private:
  std::mutex mutex_;
  std::condition_variable written_;
  std::vector<std::string> pieces_;
  std::size_t next_ = 0;
  std::size_t given_ = 0;
  std::size_t out_ = 0;
  bool ready_ = false;
};

TEST(BatchEngine, WholeLinesAreWrittenWhileTheInputWaitsMidLine) {
  for (const unsigned jobs : {1u, 2u, 5u})
    for (const bool readerOfItsOwn : {false, true}) {
      TWaitingIo io({"11\n22", "2\n", "x4", "44", "4\n55555\n6", "66666\n"});
      EXPECT_EQ(RunBatchBlocks(io, AnswerWithLengths, jobs, true, readerOfItsOwn), 1);
      EXPECT_FALSE(io.TimedOut) << jobs << " threads, reader of its own: " << readerOfItsOwn;
      EXPECT_EQ(io.Out, "2\n3\nerror\n5\n6\n");
    }
}

// A regular file: read in order, every read whole as a file's are, or by
// position from any thread. It may tell a length other than its own, fail
// to be read from an offset on, or change after some reads by position:
// shrink, or have its bytes overwritten.
class TFileIo final : public TBatchIo {
 public:
  enum class TLength { True, GrowsAfterFirstLook, TooLong, Unknown };
  enum class TChange { None, Shrinks, Overwritten };

  explicit TFileIo(std::string bytes) : bytes_(std::move(bytes)), shown_(bytes_.size()) {}

  long Read(char* buffer, std::size_t size) override {
    ++inOrderReads_;
    const long n = Give(buffer, size, at_);
    at_ += n > 0 ? static_cast<std::size_t>(n) : 0;
    return n;
  }
  bool InputReady() override { return true; }
  bool WriteOut(const char* text, std::size_t size) override { return Write('o', text, size); }
  bool WriteErr(const char* text, std::size_t size) override { return Write('e', text, size); }
  long long Length() override {
    const auto length = static_cast<long long>(shown_.load());
    switch (Told) {
      case TLength::True: return length;
      case TLength::GrowsAfterFirstLook: return lengthLooks_++ == 0 ? (length + 1) / 2 : length;
      case TLength::TooLong: return length + 10000;
      case TLength::Unknown: return 0;
    }
    return -1;
  }
  long ReadAt(char* buffer, std::size_t size, unsigned long long offset) override {
    if (++positionalReads_ == ChangeAfter) {
      if (Change == TChange::Shrinks) shown_ = bytes_.size() / 2;
      if (Change == TChange::Overwritten) overwritten_ = true;
    }
    return Give(buffer, size, offset);
  }
  void ReadUpTo(unsigned long long offset) override { LeftAt = offset; }

  int InOrderReads() const { return inOrderReads_; }
  int PositionalReads() const { return positionalReads_; }

  std::vector<std::pair<char, std::string>> Writes;
  TLength Told = TLength::True;
  std::size_t FailAt = static_cast<std::size_t>(-1);
  TChange Change = TChange::None;
  int ChangeAfter = 0;
  unsigned long long LeftAt = 0;

 private:
  long Give(char* buffer, std::size_t size, unsigned long long offset) const {
    if (offset >= FailAt) return -1;
    const std::size_t end = std::min(shown_.load(), FailAt);
    if (offset >= end) return 0;
    const std::size_t n = std::min<std::size_t>(size, end - offset);
    if (overwritten_)
      std::memset(buffer, 'y', n);
    else
      bytes_.copy(buffer, n, offset);
    return static_cast<long>(n);
  }
  bool Write(char stream, const char* text, std::size_t size) {
    Writes.emplace_back(stream, std::string(text, size));
    return true;
  }
  const std::string bytes_;
  std::atomic<std::size_t> shown_;
  std::atomic<bool> overwritten_ = false;
  std::atomic<int> positionalReads_ = 0;
  std::atomic<int> lengthLooks_ = 0;
  int inOrderReads_ = 0;
  std::size_t at_ = 0;
};

// Lines of random lengths, some far longer than a block, some empty.
std::string LinesOfAnyLength(std::size_t bytes) {
  std::mt19937_64 random(11);
  std::string input;
  while (input.size() < bytes) {
    const std::size_t kind = random() % 100;
    const std::size_t length = kind < 2    ? random() % 300000
                               : kind < 20 ? random() % 9000
                                           : random() % 200;
    input += std::string(length, random() % 9 == 0 ? 'x' : '1') + "\n";
  }
  return input;
}

// However a file's lines fall about the places where reading in order cuts
// it, reading it by position cuts it there too: the same writes, in the same
// pieces. Nothing is read in order then, and the input is left at its end.
TEST(BatchEngine, AFileReadByPositionIsCutWhereReadingInOrderCutsIt) {
  const std::string mark = "\xEF\xBB\xBF";
  const std::vector<std::string> inputs = {"1 2",
                                           "\n",
                                           "\n\n\n",
                                           mark,
                                           mark + "\n1\n",
                                           "\xEF\xBB",
                                           "\xEF\xBBx\n",
                                           mark + std::string(200000, '1'),
                                           std::string(65535, '1') + "\n" + ShortLines(100),
                                           std::string(65536, '1') + "\n" + ShortLines(100),
                                           std::string(131071, '1') + "\n" + ShortLines(40000),
                                           std::string(70000, '1') + "\n" +
                                               std::string(200000, 'x') + "\n" + ShortLines(5000) +
                                               std::string(300000, '3'),
                                           Input(),
                                           LinesOfAnyLength(3000000)};
  for (const std::string& input : inputs) {
    TFileIo one(input);
    const int status = RunBatchBlocks(one, AnswerWithLengths, 1, true);
    ASSERT_EQ(one.PositionalReads(), 0);
    for (const unsigned jobs : {2u, 3u, 16u})
      for (const TFileIo::TLength told :
           {TFileIo::TLength::True, TFileIo::TLength::GrowsAfterFirstLook,
            TFileIo::TLength::TooLong, TFileIo::TLength::Unknown}) {
        TFileIo many(input);
        many.Told = told;
        EXPECT_EQ(RunBatchBlocks(many, AnswerWithLengths, jobs, true, true), status);
        const std::string what = std::to_string(jobs) + " threads, length told " +
                                 std::to_string(static_cast<int>(told)) + ", " +
                                 std::to_string(input.size()) + " bytes";
        EXPECT_TRUE(many.Writes == one.Writes) << what;
        if (told == TFileIo::TLength::Unknown) {
          EXPECT_EQ(many.PositionalReads(), 0) << what;
        } else {
          EXPECT_EQ(many.InOrderReads(), 0) << what;
          EXPECT_EQ(many.LeftAt, input.size()) << what;
        }
      }
  }
}

// A read by position that fails partway, in the middle of a line, is the
// read in order that fails there.
TEST(BatchEngine, AFileThatCannotBeReadPartwayFailsWhereReadingInOrderDoes) {
  const std::string input = LinesOfAnyLength(2000000);
  for (const std::size_t failAt : {std::size_t{70001}, std::size_t{1000003}, input.size() - 2}) {
    TFileIo one(input);
    one.FailAt = failAt;
    EXPECT_EQ(RunBatchBlocks(one, AnswerWithLengths, 1, true), 3);
    EXPECT_EQ(
        one.Writes.back(),
        std::make_pair(
            'e',
            std::string(
                "intersect3d-batch: стандартный ввод: не удалось прочитать входные данные.\n")));
    for (const unsigned jobs : {3u, 16u}) {
      TFileIo many(input);
      many.FailAt = failAt;
      EXPECT_EQ(RunBatchBlocks(many, AnswerWithLengths, jobs, true), 3);
      EXPECT_TRUE(many.Writes == one.Writes) << jobs << " threads, failing at " << failAt;
    }
  }
}

// A file that shrinks, or whose bytes are overwritten, while it is read: a
// block cut before may no longer be there, or no longer end in a newline.
// Then the run ends as after a failed read, with the change reported last;
// otherwise it ends as usual. It never answers past a block's end.
TEST(BatchEngine, AFileChangedWhileReadNeverGivesABlockWithoutItsLines) {
  const std::string input = ShortLines(600000);
  int failed = 0;
  for (const TFileIo::TChange change : {TFileIo::TChange::Shrinks, TFileIo::TChange::Overwritten})
    for (int after = 1; after <= 60; ++after) {
      TFileIo io(input);
      io.Change = change;
      io.ChangeAfter = after;
      const int status = RunBatchBlocks(io, AnswerWithLengths, 3, true);
      ASSERT_FALSE(io.Writes.empty());
      if (status == 3) {
        ++failed;
        EXPECT_EQ(io.Writes.back(),
                  std::make_pair('e', std::string("intersect3d-batch: стандартный ввод: входной "
                                                  "файл изменился во время чтения.\n")));
      } else {
        EXPECT_TRUE(status == 0 || status == 1) << status;
      }
    }
  EXPECT_GT(failed, 0);
}

// While it lives, threads are made with stacks too large to map, so that
// the system refuses them.
class TRefusedThreads {
 public:
  TRefusedThreads() {
    pthread_getattr_default_np(&usual_);
    pthread_attr_t huge;
    pthread_attr_init(&huge);
    pthread_attr_setstacksize(&huge, std::size_t{1} << 46);
    pthread_setattr_default_np(&huge);
    pthread_attr_destroy(&huge);
  }
  ~TRefusedThreads() {
    pthread_setattr_default_np(&usual_);
    pthread_attr_destroy(&usual_);
  }

 private:
  pthread_attr_t usual_;
};

// Those threads the system gave, if any, and the calling one do all the work.
TEST(BatchEngine, ThreadsTheSystemRefusesAreDoneWithout) {
  const std::string input = ShortLines(2000);
  TScriptedIo one(input, 6, 6);
  ASSERT_EQ(RunBatchBlocks(one, AnswerWithLengths, 1, true), 1);
  for (const bool readerOfItsOwn : {false, true}) {
    TScriptedIo many(input, 6, 6);
    int status = -1;
    {
      const TRefusedThreads refused;
      status = RunBatchBlocks(many, AnswerWithLengths, 8, true, readerOfItsOwn);
    }
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(many.Writes == one.Writes) << "reader of its own: " << readerOfItsOwn;
  }
}

// Each line's length, and "long N" for a line longer than kLongestLine,
// held or passed over, as the tool's answering tells them apart; "error"
// for a line that starts with 'x'. And the most input any block was given.
class TLengthsAndLargest {
 public:
  void operator()(TBatchBlock& block) {
    block.Out.clear();
    block.Messages.clear();
    block.Errors.clear();
    block.Lines = 0;
    const char* p = block.Input.Data();
    const char* const end = p + block.Input.Size();
    for (; p < end; ++block.Lines) {
      const char* const newline =
          static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
      const auto length = static_cast<std::size_t>(newline - p);
      if (block.LongLine > 0 && newline + 1 == end) {
        block.Out += "long " + std::to_string(block.LongLine) + "\n";
      } else if (length > kLongestLine) {
        block.Out += "long " + std::to_string(length) + "\n";
      } else if (*p == 'x') {
        block.Out += "error\n";
        block.Messages += "bad";
        block.Errors.push_back({block.Lines, block.Messages.size()});
      } else {
        block.Out += std::to_string(length) + "\n";
      }
      p = newline + 1;
    }
    std::size_t seen = largest_->load();
    while (seen < block.Input.Size() &&
           !largest_->compare_exchange_weak(seen, block.Input.Size())) {
    }
  }
  std::size_t Largest() const { return largest_->load(); }

 private:
  std::shared_ptr<std::atomic<std::size_t>> largest_ =
      std::make_shared<std::atomic<std::size_t>>(0);
};

std::string OutOf(const std::vector<std::pair<char, std::string>>& writes) {
  std::string out;
  for (const auto& [stream, text] : writes) out += stream == 'o' ? text : "";
  return out;
}

// A line longer than kLongestLine is passed over as it is read, never held
// whole: one thread, many, a pipe's pieces or a file read by position give
// the same writes, and no block is given much more than the limit.
TEST(BatchEngine, ALineLongerThanTheLimitIsPassedOverNotHeld) {
  const std::size_t limit = kLongestLine;
  ASSERT_EQ(limit, 1048576u);
  const std::string mark = "\xEF\xBB\xBF";
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"1\n" + std::string(limit + 5, '7') + "\n22\n", "1\nlong 1048581\n2\n"},
      {std::string(3 * limit, 'x'), "long 3145728\n"},
      {std::string(limit, '1') + "\n333\n", "1048576\n3\n"},
      {mark + std::string(limit + 1, '1') + "\n1\n", "long 1048577\n1\n"},
      {ShortLines(6) + std::string(5 * limit + 3, 'x') + "\n\n" + std::string(limit + 70000, '2') +
           "\n4444",
       "0\n1\n2\nerror\n4\n0\nlong 5242883\n0\nlong 1118576\n4\n"},
  };
  for (const auto& [input, out] : rows) {
    TLengthsAndLargest one;
    TScriptedIo serial(input, 7);
    EXPECT_EQ(RunBatchBlocks(serial, one, 1, true), out.find("error") == std::string::npos ? 0 : 1);
    EXPECT_EQ(OutOf(serial.Writes), out) << input.size() << " bytes";
    EXPECT_LE(one.Largest(), limit + TBatchReader::kBlockBytes + TBatchReader::kReadBytes);
    for (const unsigned jobs : {1u, 4u}) {
      TLengthsAndLargest many;
      TScriptedIo pieces(input, 7);
      RunBatchBlocks(pieces, many, jobs, true);
      EXPECT_TRUE(pieces.Writes == serial.Writes)
          << jobs << " threads, " << input.size() << " bytes";
      TFileIo inOrder(input);
      RunBatchBlocks(inOrder, many, 1, true);
      TFileIo byPosition(input);
      RunBatchBlocks(byPosition, many, jobs + 2, true);
      EXPECT_EQ(OutOf(inOrder.Writes), out);
      EXPECT_TRUE(byPosition.Writes == inOrder.Writes)
          << jobs + 2 << " threads, " << input.size() << " bytes";
      EXPECT_EQ(byPosition.InOrderReads(), 0);
      EXPECT_LE(many.Largest(), limit + TBatchReader::kBlockBytes + TBatchReader::kReadBytes);
    }
  }
}

// Memory running out while a block is answered, partway through it (as the
// tool's answering marks it) or at its start (an exception): every row
// answered before is written as one thread writes it, then the one report,
// and nothing after, with status 3.
TEST(BatchEngine, OutOfMemoryWritesEveryRowAnsweredBefore) {
  const std::string input = ShortLines(20000) + "oom\n" + ShortLines(20000);
  const std::string message =
      "intersect3d-batch: не хватило памяти; ответы даны на строки до той, где её не хватило.\n";
  TScriptedIo whole(input, 12, 3000);
  ASSERT_EQ(RunBatchBlocks(whole, AnswerWithLengths, 1, true), 1);
  const std::string all = OutOf(whole.Writes);
  std::size_t before = 0;  // the rows of the lines before "oom"
  for (int row = 0; row < 20000; ++row) before = all.find('\n', before) + 1;
  for (const bool partway : {true, false})
    for (const unsigned jobs : {1u, 3u, 16u}) {
      // Memory runs out at the line "oom", whichever thread answers it.
      const auto failing = [partway](TBatchBlock& block) {
        const std::string_view bytes(block.Input.Data(), block.Input.Size());
        const std::size_t at = bytes.starts_with("oom\n") ? 0 : bytes.find("\noom\n");
        if (at == std::string_view::npos) return AnswerWithLengths(block);
        if (!partway) throw std::bad_alloc();
        block.Input.Truncate(at == 0 ? 0 : at + 1);
        AnswerWithLengths(block);
        block.OutOfMemory = true;
      };
      TScriptedIo io(input, 12, 3000);
      EXPECT_EQ(RunBatchBlocks(io, failing, jobs, true), 3) << jobs;
      ASSERT_FALSE(io.Writes.empty());
      EXPECT_EQ(io.Writes.back(), std::make_pair('e', message)) << jobs;
      const std::string out = OutOf(io.Writes);
      if (partway) {
        EXPECT_EQ(out, all.substr(0, before)) << jobs;
      } else {
        EXPECT_TRUE(all.starts_with(out)) << jobs;
        EXPECT_LT(out.size(), before);
      }
    }
}

}  // namespace
