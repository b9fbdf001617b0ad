// A case as one line of twelve numbers: what a paste holds, and the line the
// fields are copied as.
#include "command/number_line.h"

#include <array>
#include <string>

#include <gtest/gtest.h>

#include "separator_scope.h"

namespace {

using TTwelve = std::array<std::string, 12>;

// Three texts to a point, the first segment's start and end before the second's, so index 4 is the
// y of the first segment's end. The same case is the expected result of the paste rows and the
// input of the joined line, which holds both directions to one order of fields.
const TTwelve kCrossing = {"0", "0", "0", "2", "0", "0", "1", "-1", "0", "1", "1", "0"};

struct TPasteRow {
  const char* What;
  std::string Text;
  char Separator;
  bool Found;
  // Compared only where Found is true; rows to be refused leave it as twelve empty strings.
  TTwelve Texts;
};

TEST(FindTwelveNumbers, TakesExactlyTwelveNumbersPartedByBlanksTabsAndLineEnds) {
  const TPasteRow rows[] = {
      {"blanks", "0 0 0 2 0 0 1 -1 0 1 1 0", '.', true, kCrossing},
      {"tabs", "0\t0\t0\t2\t0\t0\t1\t-1\t0\t1\t1\t0", '.', true, kCrossing},
      {"newlines, a line a point", "0 0 0\n2 0 0\n1 -1 0\n1 1 0\n", '.', true, kCrossing},
      {"CRLF and runs of blanks round it", "  \r\n0  0\t 0\r\n2 0 0 1 -1 0 1 1 0\r\n\n", '.', true,
       kCrossing},
      {"comma locale",
       "0,5 -1,25e3 3 4 5 6 7 8 9 10 11 1E-4951",
       ',',
       true,
       {"0,5", "-1,25e3", "3", "4", "5", "6", "7", "8", "9", "10", "11", "1E-4951"}},
      {"a point where the separator is a comma", "0.5 0 0 2 0 0 1 -1 0 1 1 0", ',', false, {}},
      {"a comma where it is a point", "0,5 0 0 2 0 0 1 -1 0 1 1 0", '.', false, {}},
      {"eleven numbers", "0 0 0 2 0 0 1 -1 0 1 1", '.', false, {}},
      {"thirteen numbers", "0 0 0 2 0 0 1 -1 0 1 1 0 7", '.', false, {}},
      {"a number and text", "5 abc", '.', false, {}},
      {"twelve words, one of them text", "0 0 0 2 0 0 1 -1 0 1 1 x", '.', false, {}},
      {"one number", "42", '.', false, {}},
      {"an out-of-range number", "1e5000 0 0 2 0 0 1 -1 0 1 1 0", '.', false, {}},
      {"numbers parted by commas", "0,0,0,2,0,0,1,-1,0,1,1,0", '.', false, {}},
      {"nothing but blanks", " \t\n", '.', false, {}},
      {"empty", "", '.', false, {}},
  };
  for (const TPasteRow& row : rows) {
    SCOPED_TRACE(row.What);
    const auto found = FindTwelveNumbers(row.Text, row.Separator);
    // An ASSERT, so that a row wrongly refused ends the test here, before the empty optional is
    // dereferenced below.
    ASSERT_EQ(found.has_value(), row.Found);
    if (row.Found) {
      EXPECT_EQ(*found, row.Texts);
    }
  }
}

TEST(FindTwelveNumbers, ReadsWithTheDefaultSeparatorWhenNoneIsGiven) {
  // Has to outlive both calls, since neither passes a separator: with a comma in force "0,5" is a
  // number and "0.5" is not.
  const TSeparatorScope comma(',');
  EXPECT_TRUE(FindTwelveNumbers("0,5 0 0 2 0 0 1 -1 0 1 1 0").has_value());
  EXPECT_FALSE(FindTwelveNumbers("0.5 0 0 2 0 0 1 -1 0 1 1 0").has_value());
}

// A thirteenth word ends the search, however much text follows it.
TEST(FindTwelveNumbers, StopsAtTheThirteenthWord) {
  std::string text = "0 0 0 2 0 0 1 -1 0 1 1 0 ";
  // The text so far ends in a blank, so these 2^20 sevens make one word of their own, the
  // thirteenth, and do not lengthen the twelfth.
  text += std::string(1 << 20, '7');
  EXPECT_FALSE(FindTwelveNumbers(text, '.').has_value());
}

// Serves the fields from a fixed array, so that CoordinatesLine can be tested through its
// interface alone.
class TTexts : public TCoordinateTexts {
 public:
  explicit TTexts(TTwelve texts) : texts_(std::move(texts)) {}
  // With at(), an index outside 0 to 11 throws and fails the test; a negative one becomes a huge
  // size_t and throws as well.
  std::string Text(int index) const override { return texts_.at(static_cast<size_t>(index)); }

 private:
  TTwelve texts_;
};

TEST(CoordinatesLine, JoinsTheTwelveTrimmedTextsWithOneBlank) {
  EXPECT_EQ(CoordinatesLine(TTexts(kCrossing)), "0 0 0 2 0 0 1 -1 0 1 1 0");
  // The first three fields cover a blank in front, a tab behind, and both kinds on both sides.
  EXPECT_EQ(CoordinatesLine(TTexts(
                {" 1.5", "2\t", " \t-3e2 ", "4", "5", "6", "7", "8", "9", "10", "11", "12"})),
            "1.5 2 -3e2 4 5 6 7 8 9 10 11 12");
}

TEST(CoordinatesLine, KeepsTheTextsAsTyped) {
  const TSeparatorScope comma(',');
  // Texts that converting and printing again would alter: "0,50" would lose its last zero and "+4"
  // its sign.
  EXPECT_EQ(CoordinatesLine(TTexts({"0,50", "1E+3", "-0", "+4", "5", "6", "7", "8", "9", "10", "11",
                                    "0,000000000000000000000001"})),
            "0,50 1E+3 -0 +4 5 6 7 8 9 10 11 0,000000000000000000000001");
}

// A field that is not a number raises as the Find command would, naming the
// first such field.
TEST(CoordinatesLine, RaisesTheConversionErrorOfTheFirstBadField) {
  TTwelve texts = kCrossing;
  // Two fields are bad, 4 and 7, so the index checked below shows that the earlier one is
  // reported.
  texts[4] = "";
  texts[7] = "abc";
  try {
    CoordinatesLine(TTexts(texts));
    FAIL() << "no error";
  } catch (const EFieldConvertError& e) {
    EXPECT_EQ(e.Field(), 4);
    EXPECT_STREQ(e.what(), "Не задана координата y конца первого отрезка: поле пустое.");
  }
  texts[4] = "1 2";
  EXPECT_THROW(CoordinatesLine(TTexts(texts)), EFieldConvertError);
}

}  // namespace
