// The batch tool's chunked split against the byte-by-byte one, on
// INTERSECT3D_GATE_CASES generated lines (10^6 unless set): hostile bytes,
// lines of numbers with one field too few or too many, fields and blank runs
// across the chunks' edges, very long lines; and literal rows.
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "batch/batch_answer.h"
#include "batch/reference/batch_split_reference.h"
#include "gate_cases.h"
#include "numbers/buffer_reading.h"

namespace {

// The line in a buffer with kReadPastText bytes after it, as the tool's
// blocks hold it: blanks, so that a split reading past the end would find
// its fields go on, or a digit, so that it would find one more.
class TBuffered {
 public:
  TBuffered(const std::string& line, char after)
      : text_(line + std::string(kReadPastText, after)), size_(line.size()) {}
  std::string_view View() const { return std::string_view(text_).substr(0, size_); }

 private:
  std::string text_;
  size_t size_;
};

// A view none of the split's own texts can be: the slots past Count must
// keep it.
const std::string_view kUntouched = "untouched";

void ExpectSplitsAsReference(const std::string& line, char after) {
  const TBuffered buffered(line, after);
  const TBatchFields expected = SplitBatchFields(buffered.View());
  TBatchFields got;
  got.Texts.fill(kUntouched);
  SplitBatchFieldsInBuffer(buffered.View(), got);
  ASSERT_EQ(got.Count, expected.Count) << '"' << line << '"';
  for (size_t f = 0; f < 12; ++f) {
    if (f < expected.Count) {
      ASSERT_EQ(got.Texts[f], expected.Texts[f]) << '"' << line << "\" field " << f;
      ASSERT_EQ(got.Texts[f].data(), expected.Texts[f].data()) << '"' << line << '"';
    } else {
      ASSERT_EQ(got.Texts[f].data(), kUntouched.data()) << '"' << line << "\" field " << f;
    }
  }
}

std::string Blanks(std::mt19937_64& random, size_t most) {
  static const char kBlanks[] = " \t";
  std::string run(1 + random() % most, ' ');
  for (char& c : run) c = kBlanks[random() % 2];
  return run;
}

std::string Number(std::mt19937_64& random) {
  char buf[40];
  switch (random() % 4) {
    case 0: return std::to_string(static_cast<int>(random() % 19) - 9);
    case 1: {
      const double v = static_cast<double>(random() >> 11) * 0x1p-53 * 2000 - 1000;
      std::snprintf(buf, sizeof buf, "%.17g", v);
      std::string text = buf;
      // Now and then as a comma locale writes it.
      if (random() % 4 == 0)
        for (char& c : text)
          if (c == '.') c = ',';
      return text;
    }
    case 2: {
      std::snprintf(buf, sizeof buf, "%.17Le", static_cast<long double>(random() >> 11) * 0x1p-40L);
      return buf;
    }
    default: return std::string(1 + random() % 70, static_cast<char>('0' + random() % 10));
  }
}

// 11, 12 or 13 numbers between runs of blanks, perhaps blanks around them
// and a '\r' at the end.
std::string NumberLine(std::mt19937_64& random) {
  const int count = 11 + static_cast<int>(random() % 3);
  std::string line = random() % 4 == 0 ? Blanks(random, 70) : "";
  for (int f = 0; f < count; ++f) {
    if (f > 0) line += random() % 3 == 0 ? Blanks(random, 3) : " ";
    line += Number(random);
  }
  if (random() % 4 == 0) line += Blanks(random, 70);
  if (random() % 4 == 0) line += '\r';
  return line;
}

// Any bytes, in runs or one by one: blanks, '\r' and NUL anywhere, the
// blanks' near neighbours, bytes of UTF-8 and bytes that are none.
std::string HostileLine(std::mt19937_64& random, size_t length) {
  static const char kBytes[] = " \t\t  \r\n\v\f\0ab1.,-e+\xd0\x9f\x80\xff\x20\x09\x89\xa0";
  const bool runs = random() % 3 == 0;
  std::string line;
  while (line.size() < length)
    line.append(runs ? 1 + random() % 80 : 1, kBytes[random() % (sizeof kBytes - 1)]);
  line.resize(length);
  return line;
}

// Its length a whole number of chunks, or one byte either side, its last
// byte a blank or not.
std::string ChunkEdgeLine(std::mt19937_64& random) {
  const size_t length = 64 * (1 + random() % 6) - 1 + random() % 3;
  std::string line = NumberLine(random);
  while (line.size() < length) line += " " + Number(random);
  line.resize(length);
  if (random() % 2 == 0) line.back() = random() % 2 == 0 ? ' ' : '\t';
  return line;
}

TEST(BatchSplitGate, SplitsAsTheReferenceOnGeneratedLines) {
  const long cases = GateCases(1000000);
  std::mt19937_64 random(20261226);
  long longLines = 0, manyFields = 0, twelve = 0, chunkEdges = 0;
  for (long i = 0; i < cases; ++i) {
    std::string line;
    switch (i % 4) {
      case 0: line = NumberLine(random); break;
      case 1: line = HostileLine(random, random() % (i % 40 == 1 ? 400 : 100)); break;
      case 2: line = ChunkEdgeLine(random); break;
      default:
        // Now and then a very long line: of numbers, or of anything.
        if (i % 2000 == 3) {
          const size_t length = 60000 + random() % 150000;
          if (random() % 2 == 0) {
            line = HostileLine(random, length);
          } else {
            while (line.size() < length) line += Number(random) + Blanks(random, 2);
          }
          ++longLines;
        } else {
          line = NumberLine(random);
        }
    }
    if (i % 4 == 2) ++chunkEdges;
    const char after = random() % 2 == 0 ? ' ' : '7';
    ASSERT_NO_FATAL_FAILURE(ExpectSplitsAsReference(line, after));
    const size_t count = SplitBatchFields(line).Count;
    twelve += count == 12;
    manyFields += count > 12;
  }
  std::printf("%ld lines: %ld of twelve fields, %ld of more, %ld at chunk edges, %ld long\n", cases,
              twelve, manyFields, chunkEdges, longLines);
  EXPECT_GT(twelve, cases / 10);
  EXPECT_GT(manyFields, cases / 20);
  EXPECT_GT(longLines, 0);
}

TEST(BatchSplitGate, SplitsLiteralRows) {
  using namespace std::string_literals;
  struct Row {
    std::string line;
    size_t count;
    std::vector<std::string> kept;
  };
  const std::string digits64(64, '7');
  const std::vector<Row> rows = {
      {"", 0, {}},
      {" \t \t", 0, {}},
      {"\r", 0, {}},
      {"1 2\r", 2, {"1", "2"}},
      {"1\r2 \r\r", 2, {"1\r2", "\r"}},
      {"a\0b\tc"s, 2, {"a\0b"s, "c"}},
      {"\t\t-0.5\t 1,5  ", 2, {"-0.5", "1,5"}},
      {digits64, 1, {digits64}},
      {digits64 + "\r", 1, {digits64}},
      {std::string(63, '7') + " 8", 2, {std::string(63, '7'), "8"}},
      {std::string(64, ' ') + "9", 1, {"9"}},
      {std::string(63, ' ') + "9" + std::string(64, ' '), 1, {"9"}},
      {"1 2 3 4 5 6 7 8 9 10 11", 11, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}},
      {"1 2 3 4 5 6 7 8 9 10 11 12 13",
       13,
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}},
      {"\xd0\x9f \xff\xfe \x80", 3, {"\xd0\x9f", "\xff\xfe", "\x80"}},
  };
  for (const Row& row : rows) {
    for (const char after : {' ', '7'}) {
      const TBuffered buffered(row.line, after);
      TBatchFields got;
      SplitBatchFieldsInBuffer(buffered.View(), got);
      EXPECT_EQ(got.Count, row.count) << '"' << row.line << '"';
      std::vector<std::string> kept;
      for (size_t f = 0; f < got.Count && f < 12; ++f) kept.emplace_back(got.Texts[f]);
      EXPECT_EQ(kept, row.kept) << '"' << row.line << '"';
    }
  }
  // A line of many fields is counted to the end.
  std::string many;
  for (int f = 0; f < 100000; ++f) many += "1 ";
  TBatchFields got;
  SplitBatchFieldsInBuffer(TBuffered(many, '7').View(), got);
  EXPECT_EQ(got.Count, 100000U);
}

}  // namespace
