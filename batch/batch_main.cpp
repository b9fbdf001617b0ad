// intersect3d-batch: the Find command for every line of its input files.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <memory>
#include <new>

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
  if (line.Files.empty()) line.Files.emplace_back("-");
  if (!line.JobsGiven) line.Settings.Jobs = UsableCores();
  CatchStopSignals();
  TFdBatchIo out;
  return RunBatch(line.Files, Open, out, line.Settings);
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
