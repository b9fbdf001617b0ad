// The context menu of a control: a short list of commands popped up where
// the user asked for it.
#pragma once

#include <string>
#include <vector>

#include "forms/component.h"

class Fl_Widget;

// One command of a menu. A caption of "-" is a dividing line.
struct TMenuItem {
  std::string Caption;
  TNotifyEvent OnClick;
  bool Enabled = true;
  int Shortcut = 0;  // an FLTK shortcut, only shown beside the caption
};

inline TMenuItem MenuDivider() { return {"-", nullptr}; }

// Pops items up at x, y of widget's window, in widget's text face and size,
// and runs the chosen item's OnClick for Sender (what it lets escape goes to
// the application's handler). Returns when the menu has gone.
void PopupContextMenu(TObject* Sender, Fl_Widget& widget, const std::vector<TMenuItem>& items,
                      int x, int y);
