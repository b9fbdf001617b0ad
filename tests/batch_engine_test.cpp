// The batch loop with any number of workers: the same writes, in the same
// order and the same pieces, as with one, however the input arrives.
#include "batch/batch_run.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// Input handed out in random pieces, now and then with nothing more ready,
// the same way for the same seed; every write is recorded with its stream.
class TScriptedIo final : public TBatchIo {
 public:
  TScriptedIo(std::string input, std::uint64_t seed) : input_(std::move(input)), random_(seed) {}

  long Read(char* buffer, std::size_t size) override {
    if (at_ == input_.size()) return 0;
    std::size_t n = 1 + random_() % (random_() % 4 == 0 ? 300000 : 2000);
    n = std::min({n, size, input_.size() - at_});
    input_.copy(buffer, n, at_);
    at_ += n;
    return static_cast<long>(n);
  }
  bool InputReady() override { return random_() % 8 != 0; }
  bool WriteOut(const char* text, std::size_t size) override { return Write('o', text, size); }
  bool WriteErr(const char* text, std::size_t size) override { return Write('e', text, size); }

  std::vector<std::pair<char, std::string>> Writes;
  std::size_t FailOutAfter = static_cast<std::size_t>(-1);

 private:
  bool Write(char stream, const char* text, std::size_t size) {
    if (stream == 'o' && FailOutAfter-- == 0) return false;
    Writes.emplace_back(stream, std::string(text, size));
    return true;
  }
  std::string input_;
  std::size_t at_ = 0;
  std::mt19937_64 random_;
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

TEST(BatchEngine, AnyNumberOfWorkersWritesWhatOneWrites) {
  const std::string input = Input();
  TScriptedIo one(input, 9);
  const int status = RunBatch(one, 1);
  EXPECT_EQ(status, 1);
  ASSERT_GT(one.Writes.size(), 20u);
  EXPECT_EQ(one.Writes.back().first, 'e');
  const std::string& last = one.Writes.back().second;
  const std::string report = "строка 60001: Нужно 12 чисел через пробел, а в строке их 2.\n";
  EXPECT_TRUE(last == report || last.ends_with("\n" + report))
      << last.substr(last.size() < 200 ? 0 : last.size() - 200);
  for (const unsigned jobs : {2u, 5u, 16u}) {
    TScriptedIo many(input, 9);
    EXPECT_EQ(RunBatch(many, jobs), status);
    EXPECT_TRUE(many.Writes == one.Writes) << jobs << " workers";
  }
}

TEST(BatchEngine, AFailedWriteStopsEveryWorker) {
  const std::string input = Input();
  for (const unsigned jobs : {1u, 6u}) {
    TScriptedIo io(input, 3);
    io.FailOutAfter = 3;
    EXPECT_EQ(RunBatch(io, jobs), 3);
    ASSERT_FALSE(io.Writes.empty());
    EXPECT_EQ(io.Writes.back().first, 'e');
    EXPECT_EQ(io.Writes.back().second, "Не удалось записать результат.\n");
  }
}

}  // namespace
