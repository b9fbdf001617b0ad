#include "forms/widgets.h"

#include <FL/Enumerations.H>
#include <FL/Fl.H>

TPushButtonWidget::TPushButtonWidget(int x, int y, int w, int h) : Fl_Button(x, y, w, h) {}

int TPushButtonWidget::handle(int event) {
  if (event == FL_KEYBOARD && Fl::focus() == this &&
      (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter) &&
      !Fl::event_state(FL_SHIFT | FL_CTRL | FL_ALT | FL_META)) {
    do_callback();
    return 1;
  }
  return Fl_Button::handle(event);
}

TFieldWidget::TFieldWidget(int x, int y, int w, int h) : Fl_Input(x, y, w, h) {}

int TFieldWidget::handle(int event) {
  if (event == FL_KEYBOARD && (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter) &&
      !Fl::event_state(FL_SHIFT | FL_CTRL | FL_ALT | FL_META))
    return 1;
  return Fl_Input::handle(event);
}
