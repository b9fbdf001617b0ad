#include "window/command_line.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

#include "numbers/quoted_text.h"
#include "text/utf8.h"

namespace {

struct TOption {
  const char* Name;
  const char* Value;  // what its one value is called; nullptr: it takes none
  const char* Help;
  void (*Apply)(TCommandLine& line, const char* value);
};

// A new option is one more row.
constexpr TOption kOptions[] = {
    {"-display", "дисплей", "открыть окно на этом X-дисплее, а не на заданном в DISPLAY",
     [](TCommandLine& line, const char* value) { line.Display = value; }},
    {"--help", nullptr, "показать эту справку и выйти",
     [](TCommandLine& line, const char*) { line.Action = TCommandLine::TAction::Help; }},
    {"--version", nullptr, "показать версию и выйти",
     [](TCommandLine& line, const char*) { line.Action = TCommandLine::TAction::Version; }},
    {"--view", nullptr, "открыть рядом второе окно: отрезки и их пересечение в трёхмерном виде",
     [](TCommandLine& line, const char*) { line.View = true; }},
};

TCommandLine Failed(std::string error) {
  TCommandLine line;
  line.Action = TCommandLine::TAction::Fail;
  line.Error = std::move(error) + " Справка: intersect3d --help";
  return line;
}

// Characters, not bytes: the names of values are Russian.
std::size_t Width(const std::string& text) { return Utf8Characters(text); }

}  // namespace

TCommandLine ParseCommandLine(std::span<const char* const> args) {
  TCommandLine line;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const TOption* option = nullptr;
    for (const TOption& o : kOptions)
      if (std::strcmp(args[i], o.Name) == 0) option = &o;
    if (!option) return Failed("неизвестный аргумент " + QuotedText(args[i]) + ".");
    const char* value = nullptr;
    if (option->Value) {
      if (i + 1 == args.size() || !*args[i + 1])
        return Failed(std::string("после «") + option->Name + "» нужно указать " + option->Value +
                      ".");
      value = args[++i];
    }
    option->Apply(line, value);
  }
  return line;
}

std::string CommandLineUsage() {
  std::string usage =
      "Использование: intersect3d [параметры]\n"
      "Окно для поиска пересечения двух отрезков в пространстве.\n"
      "Параметры:\n";
  std::string heads[std::size(kOptions)];
  std::size_t width = 0;
  for (std::size_t i = 0; i < std::size(kOptions); ++i) {
    heads[i] = kOptions[i].Name;
    if (kOptions[i].Value) heads[i] += std::string(" ") + kOptions[i].Value;
    width = std::max(width, Width(heads[i]));
  }
  for (std::size_t i = 0; i < std::size(kOptions); ++i)
    usage +=
        "  " + heads[i] + std::string(width - Width(heads[i]) + 2, ' ') + kOptions[i].Help + "\n";
  usage += "Код завершения: 0 - окно закрыто, 1 - нет X-дисплея, 2 - неверные аргументы.\n";
  return usage;
}
