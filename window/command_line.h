// The window program's command line: what to do, read from a table of options
// before the display is opened.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// How many texts a case given on the command line has: one a field.
inline constexpr std::size_t kCaseTexts = 12;

struct TCommandLine {
  enum class TAction { Run, Help, Version, Fail };
  TAction Action = TAction::Run;
  std::string Display;  // from -display; empty: DISPLAY as it is
  bool View = false;    // --view: the 3D view beside the main window
  std::string Picture;  // --picture: where the case's picture goes as SVG, no window
  // A case to open with: the texts of the coordinate fields, in their order, as
  // given; whether they are numbers is the Find command's to say. Empty: none.
  std::vector<std::string> Case;
  std::string Error;  // for Fail: one line, without the program's name
};

// Reads the arguments after the program's name. An argument that begins with
// "-" is an option unless a digit or a decimal separator follows the "-"
// (-1, -.5, -,5) or it comes after "--"; every other argument is a text of
// the case. The first option not understood makes it Fail, and so does a case
// of other than kCaseTexts texts, unless --help or --version is given.
TCommandLine ParseCommandLine(std::span<const char* const> args);

// The text --help prints, one line an option.
std::string CommandLineUsage();

// The text --version prints: the version, the copyright and the licence.
std::string CommandLineVersion(std::string_view version);
