// The result box's FLTK editor, apart from widgets.h because FLTK's editor
// header brings Xlib's macros with it. Internal to the forms layer.
#pragma once

#include <FL/Fl_Text_Editor.H>

#include "forms/text_widget_owner.h"

// A multi-line editor whose pastes and context menu are its control's.
class TMemoWidget : public Fl_Text_Editor {
 public:
  TMemoWidget(int x, int y, int w, int h);
  ~TMemoWidget() override;
  int handle(int event) override;
  void Owner(TTextWidgetOwner* owner) noexcept { owner_ = owner; }
  // Shows buffer, which outlives the widget.
  void Buffer(Fl_Text_Buffer* buffer);

 private:
  // FLTK's drag-scroll timer selects from where a drag began; a text made
  // shorter mid-drag (a press of «Найти», a cut) left that place past its
  // end, and FLTK 1.3 then read beyond its buffer. It is kept within the text.
  static void KeepDragInText(int, int, int, int, const char*, void* widget);

  TTextWidgetOwner* owner_ = nullptr;
};
