// The window program: reads its command line, then the application object
// creates the main window from its stored layout and runs until the window is
// closed.
#include <cstdlib>
#include <exception>
#include <iostream>

#include "window/command_line.h"
#include "window/unit1.h"

int main(int argc, char** argv) {
  const TCommandLine line = ParseCommandLine({argv + 1, argv + argc});
  switch (line.Action) {
    case TCommandLine::TAction::Help:
      std::cout << CommandLineUsage();
      return 0;
    case TCommandLine::TAction::Version:
      std::cout << "intersect3d " INTERSECT3D_VERSION "\n";
      return 0;
    case TCommandLine::TAction::Fail:
      std::cerr << "intersect3d: " << line.Error << '\n';
      return 2;
    case TCommandLine::TAction::Run:
      break;
  }
  if (!line.Display.empty()) setenv("DISPLAY", line.Display.c_str(), 1);

  // The menu entry's StartupWMClass is this name with a capital I.
  Application->WindowClass = "intersect3d";
  try {
    Application->Initialize();
  } catch (const std::exception& e) {
    std::cerr << "intersect3d: " << e.what() << '\n';
    return 1;
  }
  Application->CreateForm<TForm1>(&Form1);
  Application->Run();
  return 0;
}
