// The batch tool's in-place answering against the straightforward one:
// the word-at-a-time split against SplitBatchFields, and whole answers
// against AnswerBatchLine on generated lines of every kind, in every format,
// with and without the exact second opinion.
#include "batch/batch_answer.h"

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "batch/batch_formats.h"
#include "batch/reference/batch_reference.h"
#include "batch/reference/batch_split_reference.h"
#include "gate_cases.h"

namespace {

// A line as it would sit in the tool's input buffer: more bytes after it.
struct TBuffered {
  explicit TBuffered(const std::string& line) : text(line + std::string(kAfter)) {}
  std::string_view View() const {
    return std::string_view(text).substr(0, text.size() - kAfter.size());
  }
  static constexpr std::string_view kAfter = "\n1 2 3 4 5 6 7 8 9 10 11 12 13 14 15";
  std::string text;
};

TEST(BatchAnswer, SplitsLikeSplitBatchFields) {
  std::mt19937_64 random(11);
  static const char kBytes[] = "  \t\t\rab1.-e\xd0\x9f";
  for (int i = 0; i < 200000; ++i) {
    std::string line;
    // Now and then a line around the length where the split changes its
    // way, and chunk-long fields and blank runs.
    const size_t length =
        i % 5000 == 0 ? 0xFFC0 - 2 + random() % 4 : random() % (i % 10 == 0 ? 300 : 80);
    const bool runs = i % 7 == 0;
    while (line.size() < length) {
      const char c = kBytes[random() % (sizeof kBytes - 1)];
      line.append(runs ? 1 + random() % 70 : 1, c);
    }
    line.resize(length);
    const TBuffered buffered(line);
    const TBatchFields expected = SplitBatchFields(buffered.View());
    TBatchFields got;
    SplitBatchFieldsInBuffer(buffered.View(), got);
    ASSERT_EQ(got.Count, expected.Count) << line;
    for (size_t f = 0; f < expected.Count && f < 12; ++f) {
      ASSERT_EQ(got.Texts[f], expected.Texts[f]) << line;
      ASSERT_EQ(got.Texts[f].data(), expected.Texts[f].data()) << line;
    }
  }
}

std::string Field(std::mt19937_64& random) {
  static const char* const kOdd[] = {"1e4000",
                                     "-1e4000",
                                     "1e-5000",
                                     "1.18e4932",
                                     "1e2467",
                                     "abc",
                                     "",
                                     "1,5",
                                     "0x10",
                                     "1e",
                                     "--1",
                                     "\xff",
                                     "-0",
                                     "0.1",
                                     "1e308",
                                     "3.6e-4951",
                                     "12345678901234567890123"};
  switch (random() % 6) {
    case 0: return std::to_string(static_cast<int>(random() % 9) - 4);
    case 1:
      return std::to_string(static_cast<int>(random() % 401) - 200) + "." +
             std::to_string(random() % 100);
    case 2: return std::to_string(static_cast<int>(random() % 9) - 4) + ".25";
    case 3: return kOdd[random() % (sizeof kOdd / sizeof *kOdd)];
    default: {
      char buf[40];
      std::snprintf(buf, sizeof buf, "%.17g",
                    static_cast<double>(static_cast<long long>(random() % 2000001) - 1000000) /
                        static_cast<double>(1 + random() % 1000));
      return buf;
    }
  }
}

TEST(BatchAnswer, AnswersLikeAnswerBatchLine) {
  std::vector<std::unique_ptr<TAnswerWriter>> writers;
  std::vector<std::unique_ptr<TAnswerWriter>> exactWriters;
  for (const TFormat& format : Formats()) {
    writers.push_back(format.Make({}));
    exactWriters.push_back(format.Make({.Exact = true}));
  }
  std::mt19937_64 random(12);
  const long n = GateCases(200000, 10);
  for (long i = 0; i < n; ++i) {
    std::string line;
    const int count = random() % 20 == 0 ? static_cast<int>(random() % 15) : 12;
    // Small integers meet, cross and overlap often; the odd field rarely.
    const bool simple = random() % 2 == 0;
    for (int f = 0; f < count; ++f) {
      if (f != 0) line += random() % 5 == 0 ? "\t " : " ";
      line += simple ? std::to_string(static_cast<int>(random() % 5) - 2) : Field(random);
    }
    if (random() % 50 == 0) line += "\r";
    const TBuffered buffered(line);
    const TBatchAnswer expected = AnswerBatchLine(buffered.View());
    for (std::size_t w = 0; w < writers.size(); ++w) {
      std::string out = "before\n";
      std::string message = "earlier";
      const bool isError = AnswerBatchLineInto(buffered.View(), {}, *writers[w], out, message);
      ASSERT_EQ(isError, expected.IsError) << line;
      ASSERT_EQ(out, "before\n" + WriteBatchAnswer(expected, *writers[w])) << line;
      // The report's, with the separator hint where there is one.
      ASSERT_EQ(message, "earlier" + expected.Report) << line;
    }
    if (i % 10 != 0) continue;
    // With the exact second opinion too: the same rows and verdict.
    const TBatchAnswer exact = AnswerBatchLine(buffered.View(), {.Exact = true});
    for (std::size_t w = 0; w < exactWriters.size(); ++w) {
      std::string out;
      std::string message;
      TExactVerdict verdict = TExactVerdict::NotAsked;
      ASSERT_EQ(AnswerBatchLineInto(buffered.View(), {.Exact = true}, *exactWriters[w], out,
                                    message, &verdict),
                exact.IsError)
          << line;
      ASSERT_EQ(out, WriteBatchAnswer(exact, *exactWriters[w])) << line;
      ASSERT_EQ(verdict, exact.Exact) << line;
    }
    // With the distance, alone and (on fewer lines: it is slow) with the
    // exact opinion: the same rows from the kernel's one pass as from its
    // reference, and the same verdict.
    for (const bool withExact : {false, true}) {
      if (withExact && i % 50 != 0) continue;
      const TBatchSettings settings = {.Exact = withExact, .Distance = true};
      const TBatchAnswer far = AnswerBatchLine(buffered.View(), settings);
      for (const TFormat& format : Formats()) {
        const auto writer = format.Make(settings);
        std::string out;
        std::string message;
        TExactVerdict verdict = TExactVerdict::NotAsked;
        ASSERT_EQ(AnswerBatchLineInto(buffered.View(), settings, *writer, out, message, &verdict),
                  far.IsError)
            << line;
        ASSERT_EQ(out, WriteBatchAnswer(far, *writer)) << format.Name << ": " << line;
        ASSERT_EQ(verdict, withExact ? far.Exact : TExactVerdict::NotAsked) << line;
      }
    }
  }
}

}  // namespace
