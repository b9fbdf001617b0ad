// FLTK widgets with the keys of the desktop the forms imitate, where FLTK's
// defaults differ. Internal to the forms layer.
#pragma once

#include <string>
#include <vector>

#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Widget.H>

#include "forms/text_widget_owner.h"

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
  void Owner(TTextWidgetOwner* owner) noexcept { owner_ = owner; }

 private:
  TTextWidgetOwner* owner_ = nullptr;
};

// The error icon of a message box: a red disc with a white cross.
class TErrorIconWidget : public Fl_Widget {
 public:
  TErrorIconWidget(int x, int y, int w, int h);
  void draw() override;
};

// A message drawn line by line exactly as it is: a label would read '@' as
// the start of a symbol. The label holds the whole text, undrawn.
class TMessageTextWidget : public Fl_Widget {
 public:
  TMessageTextWidget(int x, int y, int w, int h, Fl_Font face, Fl_Fontsize size);
  void SetLines(const std::string& text, std::vector<std::string> lines);
  const std::vector<std::string>& Lines() const noexcept { return lines_; }
  Fl_Fontsize Size() const noexcept { return size_; }
  void draw() override;

 private:
  Fl_Font face_;
  Fl_Fontsize size_;
  std::vector<std::string> lines_;
};
