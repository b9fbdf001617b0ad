// The window program: reads its command line, then the application object
// creates the main window from its stored layout and runs until the window is
// closed. With --view a second window draws each answer in 3D; with a case's
// twelve texts the window opens with them and «Найти» pressed once.
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <exception>
#include <string>

#include "intersect3d_icons.h"
#include "numbers/user_locale.h"
#include "text/program_notice.h"
#include "window/command_line.h"
#include "window/picture_file.h"
#include "window/start_case.h"
#include "window/unit1.h"
#include "window/view_opener.h"

namespace {

// Not through iostreams: their start-up alone makes the program's peak
// memory grow by a twentieth.
void Complain(const std::string& text) { WriteWhole(STDERR_FILENO, "intersect3d: " + text + "\n"); }

// 3 when the text did not reach standard output whole, with the system's
// reason, as for the batch tool.
int Print(const std::string& text, const char* what) {
  const int error = WriteWhole(STDOUT_FILENO, text);
  if (error == 0) return 0;
  Complain(std::string("не удалось вывести ") + what + ": " + std::strerror(error) + ".");
  return 3;
}

}  // namespace

int main(int argc, char** argv) {
  // Numbers are read and written with the separator of the user's locale,
  // as in the batch tool, and the system's reasons are in the user's language.
  UseUserLocale();
  const TCommandLine line = ParseCommandLine({argv + 1, argv + argc});
  switch (line.Action) {
    case TCommandLine::TAction::Help: return Print(CommandLineUsage(), "справку");
    case TCommandLine::TAction::Version:
      return Print(CommandLineVersion(INTERSECT3D_VERSION), "версию");
    case TCommandLine::TAction::Fail: Complain(line.Error); return 2;
    case TCommandLine::TAction::Run: break;
  }
  if (!line.Picture.empty()) return WritePictureFile(line.Picture, line.Case);
  // The menu entry's StartupWMClass is this name with a capital I.
  Application->WindowClass = "intersect3d";
  Application->DisplayName = line.Display;
  for (std::size_t i = 0; i < intersect3d_icon_sizes.size(); ++i)
    Application->Icons.push_back({intersect3d_icon_sizes[i], intersect3d_icon_pixels[i]});
  try {
    Application->Initialize();
  } catch (const std::exception& e) {
    Complain(e.what());
    return 1;
  }
  Application->CreateForm<TForm1>(&Form1);
  TViewOpener views(*Form1);
  if (line.View) views.Open();
  if (!line.Case.empty()) OpenCase(*Form1, line.Case);
  Application->Run();
  return 0;
}
