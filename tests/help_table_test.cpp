#include "text/help_table.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// The helps line up on the screen, where a Russian letter is one column and
// two bytes: counted in bytes, the ASCII rows would get more blanks.
TEST(HelpTable, LinesTheHelpsUpTwoCharactersPastTheWidestHead) {
  const THelpRow rows[] = {
      {"-d, --display=дисплей", "first"},
      {"--view", "second"},
      {"--", ""},
  };
  EXPECT_EQ(HelpTable(rows),
            "  -d, --display=дисплей  first\n"
            "  --view                 second\n"
            "  --                     \n");
}

TEST(HelpTable, NoRowsNoText) { EXPECT_EQ(HelpTable({}), ""); }

}  // namespace
