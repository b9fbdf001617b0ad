// The window program's command line: which arguments it takes, the case it
// opens with, and the one line it fails with on the others.
#include "window/command_line.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using TAction = TCommandLine::TAction;

// The list holds the arguments alone, without the program's name, so an empty list stands for a
// plain start and gives Run.
TCommandLine Parse(std::vector<const char*> args) { return ParseCommandLine(args); }

}  // namespace

// Each check parses a fresh list, so nothing carries over from one to the next. An option that
// isn't given leaves its field at the default: View false, Display empty.
TEST(CommandLine, ReadsEachOption) {
  EXPECT_EQ(Parse({}).Action, TAction::Run);
  EXPECT_EQ(Parse({"--help"}).Action, TAction::Help);
  EXPECT_EQ(Parse({"-h"}).Action, TAction::Help);
  EXPECT_EQ(Parse({"--version"}).Action, TAction::Version);
  EXPECT_FALSE(Parse({}).View);
  // "-display" takes the argument after it as its value, so ":2" is not counted as a coordinate.
  // Three arguments thus leave no texts, and the action is Run.
  const TCommandLine view = Parse({"--view", "-display", ":2"});
  EXPECT_EQ(view.Action, TAction::Run);
  EXPECT_TRUE(view.View);
  EXPECT_EQ(view.Display, ":2");
  const TCommandLine display = Parse({"-display", ":3.0"});
  EXPECT_EQ(display.Action, TAction::Run);
  EXPECT_EQ(display.Display, ":3.0");
  EXPECT_EQ(Parse({}).Display, "");
  // Fourteen arguments: the option, its value "-" and twelve texts. The lone "-" is accepted only
  // because it stands in the value's place; as an argument of its own it is unknown. The "-1"
  // further on is a coordinate, not an option.
  const TCommandLine picture =
      Parse({"--picture", "-", "0", "0", "0", "2", "0", "0", "1", "-1", "0", "1", "1", "0"});
  EXPECT_EQ(picture.Action, TAction::Run);
  EXPECT_EQ(picture.Picture, "-");
  EXPECT_EQ(picture.Case.size(), 12u);
  // The value is taken as it is, even when it looks like an option.
  EXPECT_EQ(Parse({"-display", "--help"}).Action, TAction::Run);
}

// An unknown argument outranks the other outcomes. "--help" before "--bogus" does not end the
// reading, "-x" fails even though twelve good texts follow it, and "-" followed by "0" is reported
// as unknown, not as a wrong count of texts.
TEST(CommandLine, FailsOnTheFirstArgumentItDoesNotKnow) {
  struct TRow {
    std::vector<const char*> args;
    const char* error;
  };
  // Options match as whole words, so "--view=1" is not "--view", and a minus sign before a letter,
  // as in "-e5", does not start a number. In the row with raw bytes the argument holds one byte
  // for each escape, while the expected text has doubled backslashes: the message spells each such
  // byte as four visible characters. A missing display and an empty one give the same message.
  const TRow rows[] = {
      {{"-v"}, "неизвестный аргумент «-v». Справка: intersect3d --help"},
      {{"--help", "--bogus"}, "неизвестный аргумент «--bogus». Справка: intersect3d --help"},
      {{"--display", ":1"}, "неизвестный аргумент «--display». Справка: intersect3d --help"},
      {{"-x", "0", "0", "0", "2", "0", "0", "1", "-1", "0", "1", "1", "0"},
       "неизвестный аргумент «-x». Справка: intersect3d --help"},
      {{"-", "0"}, "неизвестный аргумент «-». Справка: intersect3d --help"},
      {{"-e5"}, "неизвестный аргумент «-e5». Справка: intersect3d --help"},
      {{"--view=1"}, "неизвестный аргумент «--view=1». Справка: intersect3d --help"},
      // Bytes that are not text, shown rather than sent to the terminal.
      {{"-\xff\x1b[31m"}, "неизвестный аргумент «-\\xFF\\x1B[31m». Справка: intersect3d --help"},
      {{"-display"}, "после «-display» нужно указать дисплей. Справка: intersect3d --help"},
      {{"-display", ""}, "после «-display» нужно указать дисплей. Справка: intersect3d --help"},
  };
  for (const TRow& r : rows) {
    const TCommandLine line = Parse(r.args);
    // The expected message is printed on failure because it tells which row went wrong; the rows
    // have no names.
    EXPECT_EQ(line.Action, TAction::Fail) << r.error;
    EXPECT_EQ(line.Error, r.error);
  }
}

// Twelve texts as the command line gives them, minus signs and all.
const std::vector<std::string> kCrossing = {"0", "0",  "0", "2", "0", "0",
                                            "1", "-1", "0", "1", "1", "0"};

// Texts are gathered in order while options are taken out from among them. With "-display" and
// ":1" after the sixth text, the last six still join the first six, which makes twelve.
TEST(CommandLine, TakesTwelveTextsAsACaseWhereverTheOptionsStand) {
  struct TRow {
    std::vector<const char*> args;
    // The texts expected in Case, character for character. "abc", the empty text and " -1" come
    // through unchanged, so a text that is no number does not fail at this stage.
    std::vector<std::string> texts;
    bool view;
  };
  // In the last row the first "--view" is an option and sets View. The first "--" is dropped, and
  // the twelve arguments after it are texts: six that look like options, the second "--" among
  // them, then six zeros.
  const TRow rows[] = {
      {{"0", "0", "0", "2", "0", "0", "1", "-1", "0", "1", "1", "0"}, kCrossing, false},
      {{"--view", "0", "0", "0", "2", "0", "0", "1", "-1", "0", "1", "1", "0"}, kCrossing, true},
      {{"0", "0", "0", "2", "0", "0", "1", "-1", "0", "1", "1", "0", "--view"}, kCrossing, true},
      {{"0", "0", "0", "2", "0", "0", "-display", ":1", "1", "-1", "0", "1", "1", "0"},
       kCrossing,
       false},
      {{"--", "0", "0", "0", "2", "0", "0", "1", "-1", "0", "1", "1", "0"}, kCrossing, false},
      // Minus signs before digits and separators are numbers; after "--"
      // anything is a text, even an option's name or "--" itself.
      {{"-1", "-.5", "-,5", "-0", "-9e9", "-1.5E-3", "+1", "1e5", "abc", "", " -1", "0,5"},
       {"-1", "-.5", "-,5", "-0", "-9e9", "-1.5E-3", "+1", "1e5", "abc", "", " -1", "0,5"},
       false},
      {{"--view", "--", "--view", "-x", "-", "--", "-display", "--help", "0", "0", "0", "0", "0",
        "0"},
       {"--view", "-x", "-", "--", "-display", "--help", "0", "0", "0", "0", "0", "0"},
       true},
  };
  for (const TRow& r : rows) {
    const TCommandLine line = Parse(r.args);
    EXPECT_EQ(line.Action, TAction::Run) << line.Error;
    EXPECT_EQ(line.Case, r.texts);
    EXPECT_EQ(line.View, r.view);
  }
  // Here "-1" is the display's value although it looks like a coordinate. Were it taken as a text,
  // there would be thirteen and the parse would fail.
  const TCommandLine display =
      Parse({"-display", "-1", "0", "0", "0", "2", "0", "0", "1", "-1", "0", "1", "1", "0"});
  EXPECT_EQ(display.Display, "-1");
  EXPECT_EQ(display.Case, kCrossing);
  // A lone "--" adds no text, and no texts at all is the one count besides twelve that still runs.
  EXPECT_TRUE(Parse({"--"}).Case.empty());
  EXPECT_EQ(Parse({"--"}).Action, TAction::Run);
}

// The count is judged after the unknown arguments and after help and version: "--help" with two
// texts still gives Help, where the two texts alone would fail.
TEST(CommandLine, FailsOnAnyOtherCountOfTextsSaveForHelpAndVersion) {
  struct TRow {
    std::vector<const char*> args;
    // Counts the texts, not the arguments: "--view" with an empty text is two arguments but one
    // text, and so is "--" followed by "--view".
    std::size_t count;
  };
  const TRow rows[] = {
      {{"segments.txt"}, 1},
      {{"0", "0", "0", "2", "0", "0", "1", "-1", "0", "1", "1"}, 11},
      {{"0", "0", "0", "2", "0", "0", "1", "-1", "0", "1", "1", "0", "7"}, 13},
      {{"--view", ""}, 1},
      {{"--", "--view"}, 1},
  };
  for (const TRow& r : rows) {
    const TCommandLine line = Parse(r.args);
    EXPECT_EQ(line.Action, TAction::Fail);
    EXPECT_EQ(line.Error, "координат в командной строке: " + std::to_string(r.count) +
                              ", а нужно 12 (x y z начала и конца первого отрезка, затем "
                              "второго). Справка: intersect3d --help");
  }
  // "p.svg" goes to the option as its value, which leaves no texts. That would do for opening the
  // window, but a picture needs a case, so this has its own message in place of the count.
  EXPECT_EQ(Parse({"--picture", "p.svg"}).Error,
            "для «--picture» нужен случай: двенадцать координат. Справка: intersect3d --help");
  EXPECT_EQ(Parse({"--help", "1", "2"}).Action, TAction::Help);
  EXPECT_EQ(Parse({"--version", ""}).Action, TAction::Version);
}

// The whole text is compared, so a new option or a changed word has to be entered here too.
// Descriptions start after twenty characters, counted in letters and not in bytes: "дисплей" is
// seven letters but fourteen bytes in UTF-8, so padding by byte length would break the column.
TEST(CommandLine, UsageListsEveryOptionInOneColumn) {
  EXPECT_EQ(CommandLineUsage(),
            "Использование: intersect3d [параметры] [X1 Y1 Z1 X2 Y2 Z2 X3 Y3 Z3 X4 Y4 Z4]\n"
            "Окно для поиска пересечения двух отрезков в пространстве.\n"
            "Двенадцать чисел - x y z начала и конца первого отрезка, затем второго: окно\n"
            "откроется с ними в полях, и «Найти» будет нажата один раз. Так открывается и\n"
            "строка входных данных intersect3d-batch, например пятая строка файла:\n"
            "  intersect3d $(sed -n 5p cases.txt)\n"
            "Параметры:\n"
            "  -display дисплей  открыть окно на этом X-дисплее, а не на заданном в DISPLAY\n"
            "  -h, --help        показать эту справку и выйти\n"
            "  --version         показать версию и выйти\n"
            "  --view            открыть рядом окно с отрезками и их пересечением в 3D\n"
            "  --picture файл    записать рисунок случая в файл SVG, не открывая окна\n"
            "  --                дальше только числа, даже если начинаются с «-»\n"
            "Код завершения: 0 - окно закрыто или рисунок записан, 1 - нет X-дисплея или\n"
            "случай для --picture не решён, 2 - неверные аргументы, 3 - не удалось вывести\n"
            "справку, версию или рисунок.\n");
}

// The number comes from the caller and appears only in the first line, so this text doesn't change
// with the program's own version.
TEST(CommandLine, VersionNamesTheLicence) {
  EXPECT_EQ(CommandLineVersion("2.3.4"),
            "intersect3d 2.3.4\n"
            "Copyright (c) 2026 The intersect3d developers\n"
            "Лицензия MIT: программу можно использовать, копировать, изменять и\n"
            "распространять свободно; она предоставляется как есть, без каких-либо гарантий.\n");
}
