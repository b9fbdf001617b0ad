// Breaking a message box's text into its lines, apart from any display.
#include "forms/message_box.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Ten pixels a character, whatever the character.
int TenPerCharacter(std::string_view s) {
  int n = 0;
  for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return 10 * n;
}

TEST(MessageBox, WrapsAtSpacesAndBreaksOnlyWordsTooLong) {
  struct TRow {
    std::string text;
    std::size_t chars;
    int width;
    std::vector<std::string> lines;
  };
  const std::vector<TRow> rows = {
      {"", 60, 1000, {""}},
      {"один два три", 60, 1000, {"один два три"}},
      {"один два три", 8, 1000, {"один два", "три"}},
      {"один два три", 60, 80, {"один два", "три"}},  // the width binds first
      {"один  два\nтри", 60, 1000, {"один два", "три"}},
      {"1@-> @1 @@", 4, 1000, {"1@->", "@1", "@@"}},
      // A word longer than a line is cut between characters, never inside one.
      {"абвгдежзий к", 4, 1000, {"абвг", "дежз", "ий к"}},
      {"aaaaaaaaaaaaa", 60, 50, {"aaaaa", "aaaaa", "aaa"}},
      {"x", 60, 1, {"x"}},  // a line always takes one character
  };
  for (const TRow& r : rows)
    EXPECT_EQ(WrapMessage(r.text, r.chars, r.width, TenPerCharacter), r.lines) << r.text;
}

}  // namespace
