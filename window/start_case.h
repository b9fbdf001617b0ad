// A case the program was started with: the main window opens with it.
#pragma once

#include <span>
#include <string>

#include "window/unit1.h"

// Shows Form with Texts in its coordinate fields, in their order, and presses
// «Найти» once, as the user would: the result line, or the message box of
// the press's error over the window. The focus stays on the button.
void OpenCase(TForm1& Form, std::span<const std::string> Texts);
