#include "forms/message_box.h"

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>

#include "forms/widgets.h"

namespace {

void CloseBox(Fl_Widget* w, void*) {
  (w->as_window() ? w->as_window() : w->window())->hide();
}

}  // namespace

void ShowMessageBox(const std::string& title, const std::string& text, Fl_Window* over) {
  constexpr int margin = 16, button_w = 75, button_h = 25, gap = 14;
  const Fl_Font face = FL_HELVETICA;
  const Fl_Fontsize size = 13;
  fl_font(face, size);
  int text_w = 0, text_h = 0;
  fl_measure(text.c_str(), text_w, text_h, 0);
  const int w = std::max(text_w + 2 * margin, button_w + 2 * margin + 100);
  const int h = margin + text_h + gap + button_h + margin;

  int x = 0, y = 0;
  if (over && over->shown()) {
    x = over->x() + (over->w() - w) / 2;
    y = over->y() + (over->h() - h) / 2;
  } else {
    int sx, sy, sw, sh;
    Fl::screen_work_area(sx, sy, sw, sh);
    x = sx + (sw - w) / 2;
    y = sy + (sh - h) / 2;
  }

  Fl_Window box(x, y, w, h);
  box.copy_label(title.c_str());
  auto* message = new Fl_Box(margin, margin, w - 2 * margin, text_h);
  message->copy_label(text.c_str());
  message->labelfont(face);
  message->labelsize(size);
  message->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT | FL_ALIGN_WRAP);
  auto* ok = new TPushButtonWidget((w - button_w) / 2, h - margin - button_h, button_w, button_h);
  ok->label("OK");
  ok->labelsize(size);
  ok->callback(CloseBox);
  box.end();
  box.callback(CloseBox);  // the frame's close button and Escape
  box.set_modal();
  box.show();
  ok->take_focus();
  while (box.shown()) Fl::wait();
}
