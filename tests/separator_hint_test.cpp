// The hint a message gets when a text is a number with the other decimal
// separator than the locale's.
#include "numbers/separator_hint.h"

#include <string>

#include <gtest/gtest.h>

namespace {

TEST(SeparatorHintTest, NamesTheSeparatorTheLocaleExpects) {
  struct TRow {
    const char* Text;
    char Separator;
    const char* Hint;
  };
  const TRow rows[] = {
      {"0.5", ',', " В этой локали дробная часть отделяется запятой: «0,5»."},
      {"-1.25e3", ',', " В этой локали дробная часть отделяется запятой: «-1,25e3»."},
      {"0,5", '.', " В этой локали дробная часть отделяется точкой: «0.5»."},
      {" 2,", '.', " В этой локали дробная часть отделяется точкой: « 2.»."},
      // Not a number either way, or not for want of the separator.
      {"1.000,5", ',', ""},
      {"1.000.5", ',', ""},
      {"0.5x", ',', ""},
      {"abc", ',', ""},
      {"", ',', ""},
      {"0,5", ',', ""},  // the separator is not what is wrong
      // A locale whose separator is neither: no guess.
      {"0.5", '/', ""},
  };
  for (const TRow& row : rows)
    EXPECT_EQ(SeparatorHint(row.Text, row.Separator), row.Hint) << row.Text;
}

}  // namespace
