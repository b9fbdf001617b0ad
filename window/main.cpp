// The window program: the application object creates the main window from
// its stored layout and runs until the window is closed.
#include "window/unit1.h"

int main() {
  Application->Initialize();
  Application->CreateForm<TForm1>(&Form1);
  Application->Run();
  return 0;
}
