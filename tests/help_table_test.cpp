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

// A help too long for 80 columns goes on below, in its column, broken at
// blanks; a word longer than the room left stands alone on its line.
TEST(HelpTable, BreaksALongHelpAtBlanksWithinEightyColumns) {
  const std::string words =
      "отвечать в N потоков (по умолчанию - по числу доступных ядер); вывод от N не зависит";
  const std::string longWord(70, 'x');
  const std::string longHelp = longWord + " y";  // the rows keep views
  const THelpRow rows[] = {
      {"-j, --jobs=N", words},
      {"--x", longHelp},
  };
  EXPECT_EQ(HelpTable(rows),
            "  -j, --jobs=N  отвечать в N потоков (по умолчанию - по числу доступных ядер);\n"
            "                вывод от N не зависит\n"
            "  --x           " +
                longWord +
                "\n"
                "                y\n");
}

TEST(HelpTable, NoRowsNoText) { EXPECT_EQ(HelpTable({}), ""); }

}  // namespace
