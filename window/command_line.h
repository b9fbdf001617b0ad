// The window program's command line: what to do, read from a table of options
// before the display is opened.
#pragma once

#include <span>
#include <string>

struct TCommandLine {
  enum class TAction { Run, Help, Version, Fail };
  TAction Action = TAction::Run;
  std::string Display;  // from -display; empty: DISPLAY as it is
  bool View = false;    // --view: the 3D view beside the main window
  std::string Error;    // for Fail: one line, without the program's name
};

// Reads the arguments after the program's name; the first one not understood
// makes it Fail.
TCommandLine ParseCommandLine(std::span<const char* const> args);

// The text --help prints, one line an option.
std::string CommandLineUsage();
