// The batch tool's command line: options, each a row of one table, and the
// files to read.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "batch/batch_run.h"

struct TBatchCommandLine {
  enum class TAction { Run, Help, Version, Fail };
  TAction Action = TAction::Run;
  TBatchSettings Settings;
  bool JobsGiven = false;  // else one worker per usable core
  // In order; "-" is standard input. None: standard input, unless Lines.
  std::vector<std::string> Files;
  // Of -e, in order: answered as one input before the files.
  std::vector<std::string> Lines;
  std::string Error;  // for Fail: what is wrong, as a sentence
};

// GNU style: options and files in any order, "--" ends the options, a long
// option's value after '=' or as the next argument, "-jN" or "-j N"; a later
// value replaces an earlier one. "--help" or "-h" anywhere before "--" wins over
// everything else, errors included.
TBatchCommandLine ParseBatchCommandLine(std::span<const char* const> args);

// What --help prints.
std::string BatchHelpText();
