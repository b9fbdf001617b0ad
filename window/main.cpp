// The window program: reads its command line, then the application object
// creates the main window from its stored layout and runs until the window is
// closed. With --view a second window draws each answer in 3D; with a case's
// twelve texts the window opens with them and «Найти» pressed once.
#include <unistd.h>

#include <cstring>
#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "intersect3d_icons.h"
#include "numbers/user_locale.h"
#include "text/program_notice.h"
#include "window/command_line.h"
#include "window/intersection_view.h"
#include "window/start_case.h"
#include "window/unit1.h"

namespace {

// 3 when the text did not reach standard output whole, with the system's
// reason, as for the batch tool.
int Print(const std::string& text, const char* what) {
  const int error = WriteWhole(STDOUT_FILENO, text);
  if (error == 0) return 0;
  std::cerr << "intersect3d: не удалось вывести " << what << ": " << std::strerror(error) << ".\n";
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
    case TCommandLine::TAction::Fail: std::cerr << "intersect3d: " << line.Error << '\n'; return 2;
    case TCommandLine::TAction::Run: break;
  }
  // The menu entry's StartupWMClass is this name with a capital I.
  Application->WindowClass = "intersect3d";
  Application->DisplayName = line.Display;
  Application->Icons.assign(intersect3d_icons.begin(), intersect3d_icons.end());
  try {
    Application->Initialize();
  } catch (const std::exception& e) {
    std::cerr << "intersect3d: " << e.what() << '\n';
    return 1;
  }
  Application->CreateForm<TForm1>(&Form1);
  std::unique_ptr<TIntersectionView> view;
  if (line.View) {
    view = std::make_unique<TIntersectionView>(Form1Layout, Form1->PixelsPerInch());
    OnIntersectionFound = [&view](const TSegment3& Seg1, const TSegment3& Seg2,
                                  const TIntersection& Found) {
      view->Present(PictureOf(Seg1, Seg2, Found));
    };
    OnIntersectionFault = [&view](const std::string& Message) { view->Fault(Message); };
    view->Show();
    view->StayAbove(*Form1);
  }
  if (!line.Case.empty()) OpenCase(*Form1, line.Case);
  Application->Run();
  return 0;
}
