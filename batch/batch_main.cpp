// intersect3d-batch: the Find command for every line of its input.
#include <iostream>

#include "batch/batch_engine.h"
#include "batch/batch_options.h"
#include "batch/batch_run.h"
#include "numbers/quoted_text.h"
#include "numbers/user_locale.h"

int main(int argc, char** argv) {
  TBatchCommandLine line = ParseBatchCommandLine({argv + 1, argv + argc});
  switch (line.Action) {
    case TBatchCommandLine::TAction::Help:
      std::cout << BatchHelpText();
      return std::cout.flush() ? 0 : 3;
    case TBatchCommandLine::TAction::Version:
      std::cout << "intersect3d-batch " INTERSECT3D_VERSION "\n";
      return std::cout.flush() ? 0 : 3;
    case TBatchCommandLine::TAction::Fail:
      std::cerr << "intersect3d-batch: " << line.Error << " Справка: intersect3d-batch --help\n";
      return 2;
    case TBatchCommandLine::TAction::Run:
      break;
  }
  if (!line.Files.empty() && !(line.Files.size() == 1 && line.Files[0] == "-")) {
    std::cerr << "intersect3d-batch: неизвестный аргумент " << QuotedText(line.Files[0])
              << "; данные читаются только со стандартного ввода. Справка: --help\n";
    return 2;
  }
  if (!line.JobsGiven) line.Settings.Jobs = UsableCores();
  UseUserLocale();
  TFdBatchIo io;
  return RunBatch(io, line.Settings);
}
