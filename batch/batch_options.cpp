/*
 * Turns the command line into a TBatchCommandLine and writes the help text, both from one table of
 * options, kOptions. ParseBatchCommandLine first scans the raw arguments for a help request;
 * failing that, Parse walks them, finds each option's row by its long or short name and calls the
 * row's Apply, which stores the value or returns an error sentence. The first such sentence ends
 * the walk and turns the action into Fail. BatchHelpText builds its list of options from the same
 * rows, so a new row is parsed and shown in the help alike.
 */
#include "batch/batch_options.h"

#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "batch/batch_formats.h"
#include "batch/batch_long_line.h"
#include "exact/exact_intersection.h"
#include "numbers/quoted_text.h"
#include "text/help_table.h"

namespace {

// How many workers -j may ask for.
constexpr unsigned kMaxJobs = 1024;

// Value does two jobs: the help shows it after '=', and its being empty tells Parse that the
// option takes no value, so that "--exact=1" is refused before Apply is called.
struct TOption {
  std::string_view Name;
  char Short;              // '\0': no short form
  std::string_view Value;  // what its value is called; empty: it takes none
  std::string_view Help;
  // Empty, or what is wrong with the value.
  std::string (*Apply)(TBatchCommandLine& line, std::string_view value);
};

// Takes digits alone: a sign, a blank or an empty value is refused. Leading zeros pass, so "007"
// asks for 7 workers.
std::string ApplyJobs(TBatchCommandLine& line, std::string_view value) {
  unsigned n = 0;
  bool ok = !value.empty();
  for (const char c : value) {
    // The limit is tested at each digit, so n is at most 1024 before it is multiplied and cannot
    // overflow, however long the value: "99999" stops at its fourth digit, where 9999 > 1024.
    if (c < '0' || c > '9' || (n = n * 10 + static_cast<unsigned>(c - '0')) > kMaxJobs) {
      ok = false;
      break;
    }
  }
  // Zeros alone get through the loop with ok still true, hence the separate test of n.
  if (!ok || n == 0)
    return "число потоков должно быть целым от 1 до " + std::to_string(kMaxJobs) + ", а не " +
           QuotedText(value) + ".";
  // The two are set together: without JobsGiven, main puts the number of usable cores in place of
  // Jobs.
  line.Settings.Jobs = n;
  line.JobsGiven = true;
  return {};
}

// A name that FindFormat does not know is answered with the names in Formats(), so that list needs
// no upkeep here.
std::string ApplyFormat(TBatchCommandLine& line, std::string_view value) {
  const TFormat* const format = FindFormat(value);
  if (format == nullptr) {
    std::string names;
    for (const TFormat& f : Formats()) names += (names.empty() ? "" : ", ") + std::string(f.Name);
    return "формат " + QuotedText(value) + " неизвестен; есть: " + names + ".";
  }
  // The name of the format found, not the argument's text; RunBatch looks the format up again by
  // it.
  line.Settings.Format = format->Name;
  return {};
}

// In Settings '\0' stands for the locale's separator. The other values are compared whole, so ".,"
// is refused rather than cut to its first character.
std::string ApplyDecimal(TBatchCommandLine& line, std::string_view value) {
  if (value == "locale") {
    line.Settings.Decimal = '\0';
  } else if (value == "." || value == ",") {
    line.Settings.Decimal = value[0];
  } else {
    return "разделитель должен быть «.», «,» или «locale», а не " + QuotedText(value) + ".";
  }
  return {};
}

// A switch: the settings' field it sets, to value.
template <bool TBatchSettings::*Field, bool Value = true>
std::string Set(TBatchCommandLine& line, std::string_view /*value*/) {
  // Field is a template argument, so each switch gets a plain function that fits Apply's pointer
  // type. --no-header is the row that passes false, as it clears a field that is otherwise on.
  line.Settings.*Field = Value;
  return {};
}

// A new option is one more row, and one more field of TBatchSettings.
constexpr TOption kOptions[] = {
    {"--format", '\0', "ФОРМАТ", "вид вывода (см. ниже); по умолчанию text", ApplyFormat},
    {"--exact", '\0', "", "второе мнение точной арифметики (см. ниже)",
     Set<&TBatchSettings::Exact>},
    {"--distance", '\0', "", "расстояние между отрезками и ближайшие точки (см. ниже)",
     Set<&TBatchSettings::Distance>},
    {"--jobs", 'j', "N",
     "отвечать в N потоков (по умолчанию - по числу доступных ядер); вывод от N не зависит",
     ApplyJobs},
    {"--line", 'e', "СТРОКА", "ответить на СТРОКУ, как на строку файла (см. ниже)",
     [](TBatchCommandLine& line, std::string_view value) {
       // Adds where other options replace: -e given twice leaves two lines, --jobs given twice
       // leaves the last number.
       line.Lines.emplace_back(value);
       return std::string();
     }},
    {"--comments", '\0', "", "пропускать пустые строки и строки, где первый непробельный знак - #",
     Set<&TBatchSettings::Comments>},
    {"--decimal", '\0', "ЗНАК",
     "десятичный разделитель чисел на входе: \".\", \",\" или locale - из локали (так по "
     "умолчанию)",
     ApplyDecimal},
    {"--quiet", 'q', "",
     "не выводить в поток ошибок причины ошибок в строках (они есть в выводе) и итог --exact",
     Set<&TBatchSettings::Quiet>},
    {"--no-header", '\0', "", "tsv: без строки заголовка (для частей, которые потом склеиваются)",
     Set<&TBatchSettings::Header, false>},
    {"--help", 'h', "", "показать эту справку и выйти",
     [](TBatchCommandLine& line, std::string_view) {
       // Reached only where the early scan for help stopped too soon: in "-e -- --help" that scan
       // ends at "--", which Parse then takes as the value of -e.
       line.Action = TBatchCommandLine::TAction::Help;
       return std::string();
     }},
    {"--version", '\0', "", "показать версию и выйти",
     [](TBatchCommandLine& line, std::string_view) {
       // Changes Run alone, so that a Help set earlier in the walk stays. The walk goes on after
       // it, and a wrong argument further on still makes the result Fail.
       if (line.Action == TBatchCommandLine::TAction::Run)
         line.Action = TBatchCommandLine::TAction::Version;
       return std::string();
     }},
};

// Only a whole name matches: "--form" is not taken as short for --format. The pointer is into the
// constant table, so it stays valid, and null means that there is no such option.
const TOption* FindLong(std::string_view name) {
  for (const TOption& o : kOptions)
    if (o.Name == name) return &o;
  return nullptr;
}

// Rows without a short form hold '\0' and are passed over, so they can be found by their long name
// alone.
const TOption* FindShort(char c) {
  for (const TOption& o : kOptions)
    if (o.Short != '\0' && o.Short == c) return &o;
  return nullptr;
}

// The first error, as the tool reports it.
std::string Parse(std::span<const char* const> args, TBatchCommandLine& line) {
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // A view of the caller's argument, not a copy; Files and Lines make strings of their own from
    // it.
    const std::string_view arg = args[i];
    // A lone "-" is too short to be an option and so becomes a file, the name for standard input.
    // An empty argument goes the same way.
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      line.Files.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      // Only the first "--" is dropped. A second one comes after optionsEnded is set and is kept
      // as a file name.
      optionsEnded = true;
      continue;
    }
    const TOption* option = nullptr;
    std::string_view value;
    // Kept apart from value because a value may be given and empty: "--format=" must not take the
    // next argument as its value.
    bool hasValue = false;
    std::string_view given = arg;  // as the user wrote the option, for messages
    if (arg[1] == '-') {
      // Split at the first '=', so a value may hold more of them. Without one, equals is npos and
      // substr gives the whole argument.
      const std::size_t equals = arg.find('=');
      given = arg.substr(0, equals);
      option = FindLong(given);
      if (equals != std::string_view::npos) {
        value = arg.substr(equals + 1);
        hasValue = true;
      }
    } else {
      // The rest of the argument is the value as it stands: "-j8" gives "8", while "-j=8" gives
      // "=8", which ApplyJobs refuses.
      given = arg.substr(0, 2);
      option = FindShort(arg[1]);
      if (arg.size() > 2) {
        value = arg.substr(2);
        hasValue = true;
      }
    }
    // Short switches cannot be joined: in "-qj4" the text "j4" counts as a value of -q, which
    // takes none, so the whole argument is reported as unknown.
    if (option == nullptr || (hasValue && option->Value.empty()))
      return "неизвестный аргумент " + QuotedText(arg) + ".";
    if (!option->Value.empty() && !hasValue) {
      if (i + 1 == args.size())
        return "после " + std::string(given) + " нужно указать " + std::string(option->Value) + ".";
      // The next argument is taken whatever it looks like, so that a line for -e may begin with a
      // minus sign. Moving i past it keeps the loop from reading it again as an option or a file.
      value = args[++i];
    }
    // Called at once, in the order of the arguments, so the error reported is that of the leftmost
    // wrong one. It begins with the name as typed, "-j: " or "--jobs: ".
    if (std::string error = option->Apply(line, value); !error.empty())
      return std::string(given) + ": " + error;
  }
  return {};
}

}  // namespace

// The scan for help compares arguments without knowing which are values, so in "-e --help" help
// wins as well. It returns a line with nothing but the action set.
TBatchCommandLine ParseBatchCommandLine(std::span<const char* const> args) {
  TBatchCommandLine line;
  for (const char* arg : args) {
    if (std::strcmp(arg, "--") == 0) break;
    if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
      line.Action = TBatchCommandLine::TAction::Help;
      return line;
    }
  }
  // Parse fills line as it goes, so after an error the options before it are still stored. Action
  // tells the caller to use Error alone, and it replaces a Version set on the way.
  if (std::string error = Parse(args, line); !error.empty()) {
    line.Action = TBatchCommandLine::TAction::Fail;
    line.Error = std::move(error);
  }
  return line;
}

namespace {

// One line an option: its names, then its help.
std::string OptionLines() {
  std::vector<THelpRow> rows;
  for (const TOption& o : kOptions) {
    // The four blanks are as wide as "-j, ", so that the long names begin in one column.
    std::string head = o.Short != '\0' ? std::string("-") + o.Short + ", " : std::string("    ");
    head += o.Name;
    // Written with '=' for options that have a short form too, giving "-j, --jobs=N".
    if (!o.Value.empty()) {
      head += '=';
      head += o.Value;
    }
    rows.push_back({std::move(head), o.Help});
  }
  return HelpTable(rows);
}

// One line a format: its name, then its help.
std::string FormatLines() {
  std::vector<THelpRow> rows;
  for (const TFormat& f : Formats()) rows.push_back({std::string(f.Name), f.Help});
  return HelpTable(rows);
}

}  // namespace

// The limits of exact arithmetic and of line length come from their constants and follow them. The
// 12 numbers, 15 digits and 21 digits are part of the prose and have to be changed by hand.
std::string BatchHelpText() {
  const std::string limit = std::to_string(kExactPlaces);
  std::string text =
      "Использование: intersect3d-batch [ПАРАМЕТР]... [ФАЙЛ]...\n"
      "Читает файлы по порядку (\"-\" и отсутствие файлов - стандартный ввод) построчно.\n"
      "В каждой строке 12 чисел через пробелы или табуляции: x y z начала и x y z конца\n"
      "первого отрезка, затем то же для второго. На каждую строку выводит одну строку:\n"
      "пересечение отрезков или ошибку; номер строки с ошибкой и причина выводятся и в\n"
      "стандартный поток ошибок (при нескольких файлах - с именем файла: a.txt:5: ...).\n"
      "Десятичный разделитель чисел - из локали (при LC_ALL=C это точка); на входе\n"
      "его можно задать и --decimal, а в тексте ответов он всегда из локали.\n"
      "Параметры и файлы - в любом порядке; после \"--\" всё - имена файлов.\n"
      "\n"
      "Параметры:\n";
  text += OptionLines();
  text +=
      "\nС -e СТРОКА (можно несколько раз, как у sed -e) ответы даются на эти строки по\n"
      "порядку, как на строки одного файла, а затем на файлы, если они указаны;\n"
      "стандартный ввод тогда читается, только если указан \"-\". Строки, пропущенные\n"
      "по --comments, не дают ни вывода, ни ошибки, но номера строк в сообщениях их\n"
      "считают. С --quiet код завершения тот же.\n";
  text += "\nФорматы (--format=ФОРМАТ):\n";
  text += FormatLines();
  // The literals between two plus signs are joined by the compiler into one, so each + has a
  // std::string on one side, as it must.
  text +=
      "В json и tsv у каждой строки поля: status (ok или error), message (текст\n"
      "ошибки), kind (empty, point, segment), case (collinear, skew, crossing,\n"
      "parallel), p и q (точка или концы отрезка в порядке текстовой строки), meeting\n"
      "(точка, где прямые пересекаются вне отрезка). Координаты записаны с точкой и\n"
      "столькими цифрами, сколько нужно, чтобы прочитать то же 80-битное число (не\n"
      "больше 21).\n"
      "\n"
      "Код завершения: 0 - все строки решены, 1 - была ошибка хотя бы в одной строке,\n"
      "2 - неверные аргументы, 3 - ошибка чтения или записи (в том числе файл, который\n"
      "не удалось открыть; остальные файлы всё равно читаются), нехватка памяти или\n"
      "входной файл, изменившийся во время чтения.\n"
      "\n"
      "Строка длиннее " +
      std::to_string(kLongestLine) +
      " байт не хранится: на неё выводится ошибка, и работа\n"
      "идёт дальше; так памяти нужно не больше нескольких таких длин на поток.\n"
      "SIGINT, SIGTERM и SIGHUP прекращают чтение: вывод кончается концом строки, затем\n"
      "программа завершается тем же сигналом.\n"
      "\n"
      "--exact: второе мнение точной арифметики. Ответ выше вычислен в 80-битных\n"
      "числах, а они не равны набранным десятичным. С --exact после ответа идут\n"
      "табуляция и второе поле: пересечение отрезков, концы которых - точные\n"
      "значения набранных чисел, вычисленное в рациональных числах без округлений.\n"
      "  Точный расчёт совпадает       - то же пересечение, те же координаты\n"
      "                                  (\"Пересечение пусто\" и \"Пересечение\n"
      "                                  пусто.\" считаются одним ответом);\n"
      "  Точный расчёт: <ответ>        - точный ответ в той же форме, координаты\n"
      "                                  округлены до 15 значащих цифр;\n"
      "  Точный расчёт не выполнен: <причина> - числа строки вне пределов точного\n"
      "                                  расчёта: больше " +
      limit +
      " значащих цифр в одном\n"
      "                                  числе или больше " +
      limit +
      " десятичных разрядов\n"
      "                                  от старшего до младшего во всей строке\n"
      "                                  (разряд единиц считается всегда).\n"
      "В json и tsv то же - полями: exact (agrees, differs, unchecked), exact_reason,\n"
      "точные kind, case и координаты: округлённые до 15 цифр и дробями (rational).\n"
      "Строки с ошибкой выводятся как без --exact, без второго поля. В конце в\n"
      "стандартный поток ошибок выводится строка: в скольких строках точный расчёт\n"
      "не совпал с ответом и в скольких не выполнен. Код завершения тот же.\n"
      "Пример: строка\n"
      "  6 -3.4 9 -0.8 7.7 9 -4.1 -1.45 18.2 9.3 5.75 -0.2\n"
      "даёт \"Пересечение пусто<TAB>Точный расчёт: Пересечение состоит из одной\n"
      "точки(2.6;2.15;9)\": отрезки пересекаются в середине, но не в 80-битных числах.\n"
      "\n"
      "--distance: после ответа табуляция и поле \"расстояние D между P и Q\": расстояние\n"
      "между отрезками и ближайшие точки P первого и Q второго (где пара не одна -\n"
      "с ближайшей к началу первого отрезка P). Расстояние всегда вычисленное, и там,\n"
      "где ответ говорит, что отрезки пересекаются; если оно больше своей погрешности,\n"
      "в конце поля \"(не сходится с ответом: отрезки не пересекаются)\". Где отрезки\n"
      "не пересекаются, а расстояние вышло 0, - \"отрезки ближе, чем различает\n"
      "арифметика: между P и Q\".\n"
      "С --exact второе мнение сравнивает и расстояние (15 цифр) и точки, а при\n"
      "несовпадении после точного ответа даёт \"; расстояние D между P и Q\" точно.\n"
      "В json и tsv - поля distance, distance_p, distance_q, t, s (доли длины отрезков\n"
      "от их начал), distance_disagrees, distance_error (если расстояние не\n"
      "вычислено), с --exact ещё\n"
      "exact_distance, exact_distance_square_rational, exact_distance_p и _q.\n";
  return text;
}
