// The result box's FLTK editor, apart from widgets.h because FLTK's editor
// header brings Xlib's macros with it. Internal to the forms layer.
#pragma once

#include <FL/Fl_Text_Editor.H>

#include "forms/text_widget_owner.h"

// A multi-line editor whose pastes and context menu are its control's.
class TMemoWidget : public Fl_Text_Editor {
 public:
  TMemoWidget(int x, int y, int w, int h);
  int handle(int event) override;
  void Owner(TTextWidgetOwner* owner) noexcept { owner_ = owner; }

 private:
  TTextWidgetOwner* owner_ = nullptr;
};
