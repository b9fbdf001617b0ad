/*
 * Turns the arguments into a TCommandLine in one walk, and builds the help from the same kOptions
 * table that the walk searches. An argument is either a case text or an option, whose row then
 * sets its own field of the line through Apply. Checks that need the whole line, such as the
 * number of case texts, wait until the walk is over. A failure is returned as a new line that
 * carries only the error.
 */
#include "window/command_line.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "numbers/quoted_text.h"
#include "text/help_table.h"
#include "text/program_notice.h"

namespace {

struct TOption {
  const char* Name;
  const char* Short;  // the same option's one-letter form, or nullptr
  const char* Value;  // what its one value is called; nullptr: it takes none
  const char* Help;
  // value is the argument after the option, or nullptr for a row whose Value is nullptr.
  void (*Apply)(TCommandLine& line, const char* value);
};

// A new option is one more row.
constexpr TOption kOptions[] = {
    {"-display", nullptr, "дисплей", "открыть окно на этом X-дисплее, а не на заданном в DISPLAY",
     [](TCommandLine& line, const char* value) { line.Display = value; }},
    {"--help", "-h", nullptr, "показать эту справку и выйти",
     [](TCommandLine& line, const char*) { line.Action = TCommandLine::TAction::Help; }},
    {"--version", nullptr, nullptr, "показать версию и выйти",
     [](TCommandLine& line, const char*) { line.Action = TCommandLine::TAction::Version; }},
    {"--view", nullptr, nullptr, "открыть рядом окно с отрезками и их пересечением в 3D",
     [](TCommandLine& line, const char*) { line.View = true; }},
    {"--picture", nullptr, "файл", "записать рисунок случая в файл SVG, не открывая окна",
     [](TCommandLine& line, const char* value) { line.Picture = value; }},
};

TCommandLine Failed(std::string error) {
  TCommandLine line;
  line.Action = TCommandLine::TAction::Fail;
  line.Error = std::move(error) + " Справка: intersect3d --help";
  return line;
}

// -1, -.5 and -,5 are numbers, whatever the locale's separator: the press
// that reads them decides.
bool IsNegativeNumber(const char* arg) {
  // For a lone "-" arg[1] is the terminating zero, so it is no number and goes on to the option
  // search, where it fails.
  return arg[0] == '-' && ((arg[1] >= '0' && arg[1] <= '9') || arg[1] == '.' || arg[1] == ',');
}

}  // namespace

TCommandLine ParseCommandLine(std::span<const char* const> args) {
  TCommandLine line;
  bool options = true;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // Only the first "--" is dropped: a second one finds options off and becomes a case text.
    if (options && std::strcmp(args[i], "--") == 0) {
      options = false;
      continue;
    }
    if (!options || args[i][0] != '-' || IsNegativeNumber(args[i])) {
      line.Case.emplace_back(args[i]);
      continue;
    }
    const TOption* option = nullptr;
    for (const TOption& o : kOptions)
      if (std::strcmp(args[i], o.Name) == 0 || (o.Short && std::strcmp(args[i], o.Short) == 0))
        option = &o;
    if (!option) return Failed("неизвестный аргумент " + QuotedText(args[i]) + ".");
    const char* value = nullptr;
    if (option->Value) {
      // A value may begin with "-", so "--picture -" sets Picture to "-". An empty value counts as
      // a missing one.
      if (i + 1 == args.size() || !*args[i + 1])
        return Failed(std::string("после «") + option->Name + "» нужно указать " + option->Value +
                      ".");
      value = args[++i];
    }
    // The rows assign, so the last of a repeated option wins, and so does the later of --help and
    // --version.
    option->Apply(line, value);
  }
  // Asked only of a run, so "--help 1 2 3" still gives the help.
  if (line.Action == TCommandLine::TAction::Run && !line.Case.empty() &&
      line.Case.size() != kCaseTexts)
    return Failed("координат в командной строке: " + std::to_string(line.Case.size()) +
                  ", а нужно " + std::to_string(kCaseTexts) +
                  " (x y z начала и конца первого отрезка, затем второго).");
  // After the check above a run's case is either empty or complete, so only the empty one is left
  // to refuse.
  if (line.Action == TCommandLine::TAction::Run && !line.Picture.empty() && line.Case.empty())
    return Failed("для «--picture» нужен случай: двенадцать координат.");
  return line;
}

std::string CommandLineUsage() {
  std::string usage =
      "Использование: intersect3d [параметры] [X1 Y1 Z1 X2 Y2 Z2 X3 Y3 Z3 X4 Y4 Z4]\n"
      "Окно для поиска пересечения двух отрезков в пространстве.\n"
      "Двенадцать чисел - x y z начала и конца первого отрезка, затем второго: окно\n"
      "откроется с ними в полях, и «Найти» будет нажата один раз. Так открывается и\n"
      "строка входных данных intersect3d-batch, например пятая строка файла:\n"
      "  intersect3d $(sed -n 5p cases.txt)\n"
      "Параметры:\n";
  std::vector<THelpRow> rows;
  // Head is joined into a string the row owns, such as "-h, --help", while Help only views the
  // table's literal.
  for (const TOption& o : kOptions)
    rows.push_back({(o.Short ? std::string(o.Short) + ", " : std::string()) + o.Name +
                        (o.Value ? std::string(" ") + o.Value : std::string()),
                    o.Help});
  // The parser handles "--" before it searches the table, so its row is added by hand.
  rows.push_back({"--", "дальше только числа, даже если начинаются с «-»"});
  usage += HelpTable(rows);
  usage +=
      "Код завершения: 0 - окно закрыто или рисунок записан, 1 - нет X-дисплея или\n"
      "случай для --picture не решён, 2 - неверные аргументы, 3 - не удалось вывести\n"
      "справку, версию или рисунок.\n";
  return usage;
}

std::string CommandLineVersion(std::string_view version) {
  return VersionNotice("intersect3d", version);
}
