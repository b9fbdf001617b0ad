// FLTK widgets with the keys of the desktop the forms imitate, where FLTK's
// defaults differ. Internal to the forms layer.
#pragma once

#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>

// Space (FLTK's default) and also Enter press the focused button.
class TPushButtonWidget : public Fl_Button {
 public:
  TPushButtonWidget(int x, int y, int w, int h);
  int handle(int event) override;
};

// A single-line field in which Enter does nothing; FLTK would move the
// focus on.
class TFieldWidget : public Fl_Input {
 public:
  TFieldWidget(int x, int y, int w, int h);
  int handle(int event) override;
};
