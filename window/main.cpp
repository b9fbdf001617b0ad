// The window program: reads its command line, then the application object
// creates the main window from its stored layout and runs until the window is
// closed. With --view a second window draws each answer in 3D.
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>

#include "intersect3d_icons.h"
#include "numbers/user_locale.h"
#include "window/command_line.h"
#include "window/intersection_view.h"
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
  Application->Icons.assign(intersect3d_icons.begin(), intersect3d_icons.end());
  // Numbers are read and written with the separator of the user's locale,
  // as in the batch tool.
  UseUserLocale();
  try {
    Application->Initialize();
  } catch (const std::exception& e) {
    std::cerr << "intersect3d: " << e.what() << '\n';
    return 1;
  }
  Application->CreateForm<TForm1>(&Form1);
  std::unique_ptr<TIntersectionView> view;
  if (line.View) {
    view = std::make_unique<TIntersectionView>();
    OnIntersectionFound = [&view](const TSegment3& Seg1, const TSegment3& Seg2,
                                  const TIntersection& Found) {
      view->Present(PictureOf(Seg1, Seg2, Found));
    };
    view->Show();
  }
  Application->Run();
  return 0;
}
