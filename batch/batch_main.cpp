// intersect3d-batch: the Find command for every line of its input files.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_engine.h"
#include "batch/batch_memory.h"
#include "batch/batch_messages.h"
#include "batch/batch_options.h"
#include "batch/batch_run.h"
#include "batch/batch_stop.h"
#include "exact/exact_memory.h"
#include "numbers/user_locale.h"
#include "text/program_notice.h"

namespace {

// What reports over several inputs call the lines of -e.
constexpr std::string_view kLinesName = "-e";

std::unique_ptr<TBatchIo> Open(const std::string& name, int& error) {
  if (name == "-") return std::make_unique<TFdBatchIo>(STDIN_FILENO, "стандартный ввод");
  const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return nullptr;
  }
  return std::make_unique<TFdBatchIo>(fd, name, true);
}

// 3 when the text did not reach standard output whole, said with the reason.
int Print(const std::string& text) {
  const int error = WriteWhole(STDOUT_FILENO, text);
  if (error == 0) return 0;
  std::cerr << Diagnostic(kStandardOutput, error, "не удалось вывести текст.");
  return 3;
}

// The tool once it has room to fail in.
int Run(int argc, char** argv) {
  UseUserLocale();
  TBatchCommandLine line = ParseBatchCommandLine({argv + 1, argv + argc});
  switch (line.Action) {
    case TBatchCommandLine::TAction::Help: return Print(BatchHelpText());
    case TBatchCommandLine::TAction::Version:
      return Print(VersionNotice(kProgramName, INTERSECT3D_VERSION));
    case TBatchCommandLine::TAction::Fail:
      std::cerr << "intersect3d-batch: " << line.Error << " Справка: intersect3d-batch --help\n";
      return 2;
    case TBatchCommandLine::TAction::Run: break;
  }
  // The lines of -e as one input before the files, as sed joins its -e.
  std::vector<std::string> names;
  std::string lines;
  if (!line.Lines.empty()) {
    names.emplace_back(kLinesName);
    for (const std::string& l : line.Lines) lines += l + '\n';
  } else if (line.Files.empty()) {
    names.emplace_back("-");
  }
  names.insert(names.end(), line.Files.begin(), line.Files.end());
  if (!line.JobsGiven) line.Settings.Jobs = UsableCores();
  CatchStopSignals();
  // The first input opened is the lines, when there are any: a file named
  // "-e" after "--" is still a file.
  bool linesOpened = line.Lines.empty();
  const TBatchOpener open = [&](const std::string& name, int& error) -> std::unique_ptr<TBatchIo> {
    if (linesOpened) return Open(name, error);
    linesOpened = true;
    return std::make_unique<TTextBatchIo>(std::move(lines), std::string(kLinesName));
  };
  TFdBatchIo out;
  return RunBatch(names, open, out, line.Settings);
}

}  // namespace

int main(int argc, char** argv) {
  int status = 3;
  bool outOfMemory = true;
  try {
    // Without room for the reserve, not even a throw would have room.
    if (KeepMemoryForOutOfMemory()) {
      UseExactMemory();
      status = Run(argc, argv);
      outOfMemory = false;
    }
  } catch (const std::bad_alloc&) {
    status = 3;
  }
  // Before any answer, or past the last: what was written stays written.
  if (outOfMemory) {
    [[maybe_unused]] const ssize_t n =
        write(STDERR_FILENO, kOutOfMemory.data(), kOutOfMemory.size());
  }
  EndByStopSignal();
  return status;
}
