// The window program's command line: which arguments it takes, and the one
// line it fails with on the others.
#include <gtest/gtest.h>

#include <vector>

#include "window/command_line.h"

namespace {

using TAction = TCommandLine::TAction;

TCommandLine Parse(std::vector<const char*> args) { return ParseCommandLine(args); }

}  // namespace

TEST(CommandLine, ReadsEachOption) {
  EXPECT_EQ(Parse({}).Action, TAction::Run);
  EXPECT_EQ(Parse({"--help"}).Action, TAction::Help);
  EXPECT_EQ(Parse({"--version"}).Action, TAction::Version);
  EXPECT_FALSE(Parse({}).View);
  const TCommandLine view = Parse({"--view", "-display", ":2"});
  EXPECT_EQ(view.Action, TAction::Run);
  EXPECT_TRUE(view.View);
  EXPECT_EQ(view.Display, ":2");
  const TCommandLine display = Parse({"-display", ":3.0"});
  EXPECT_EQ(display.Action, TAction::Run);
  EXPECT_EQ(display.Display, ":3.0");
  EXPECT_EQ(Parse({}).Display, "");
  // The value is taken as it is, even when it looks like an option.
  EXPECT_EQ(Parse({"-display", "--help"}).Action, TAction::Run);
}

TEST(CommandLine, FailsOnTheFirstArgumentItDoesNotKnow) {
  struct TRow {
    std::vector<const char*> args;
    const char* error;
  };
  const TRow rows[] = {
      {{"segments.txt"},
       "неизвестный аргумент «segments.txt». Справка: intersect3d --help"},
      {{"-h"}, "неизвестный аргумент «-h». Справка: intersect3d --help"},
      {{"--help", "--bogus"}, "неизвестный аргумент «--bogus». Справка: intersect3d --help"},
      {{"--display", ":1"}, "неизвестный аргумент «--display». Справка: intersect3d --help"},
      {{"--version", ""}, "неизвестный аргумент «». Справка: intersect3d --help"},
      {{"--view=1"}, "неизвестный аргумент «--view=1». Справка: intersect3d --help"},
      // Bytes that are not text, shown rather than sent to the terminal.
      {{"\xff\x1b[31m"}, "неизвестный аргумент «\\xFF\\x1B[31m». Справка: intersect3d --help"},
      {{"-display"}, "после «-display» нужно указать дисплей. Справка: intersect3d --help"},
      {{"-display", ""}, "после «-display» нужно указать дисплей. Справка: intersect3d --help"},
  };
  for (const TRow& r : rows) {
    const TCommandLine line = Parse(r.args);
    EXPECT_EQ(line.Action, TAction::Fail) << r.error;
    EXPECT_EQ(line.Error, r.error);
  }
}

TEST(CommandLine, UsageListsEveryOptionInOneColumn) {
  EXPECT_EQ(CommandLineUsage(),
            "Использование: intersect3d [параметры]\n"
            "Окно для поиска пересечения двух отрезков в пространстве.\n"
            "Параметры:\n"
            "  -display дисплей  открыть окно на этом X-дисплее, а не на заданном в DISPLAY\n"
            "  --help            показать эту справку и выйти\n"
            "  --version         показать версию и выйти\n"
            "  --view            открыть рядом второе окно: отрезки и их пересечение в "
            "трёхмерном виде\n"
            "Код завершения: 0 - окно закрыто, 1 - нет X-дисплея, 2 - неверные аргументы.\n");
}
