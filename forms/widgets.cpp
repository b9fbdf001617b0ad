#include "forms/widgets.h"

#include <algorithm>

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/fl_draw.H>

namespace {

bool PlainEnter() {
  return (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter) &&
         !Fl::event_state(FL_SHIFT | FL_CTRL | FL_ALT | FL_META);
}

}  // namespace

TPushButtonWidget::TPushButtonWidget(int x, int y, int w, int h) : Fl_Button(x, y, w, h) {}

int TPushButtonWidget::handle(int event) {
  if (event == FL_KEYBOARD && Fl::focus() == this && PlainEnter()) {
    do_callback();
    return 1;
  }
  return Fl_Button::handle(event);
}

TFieldWidget::TFieldWidget(int x, int y, int w, int h) : Fl_Input(x, y, w, h) {}

int TFieldWidget::handle(int event) {
  if (event == FL_KEYBOARD && PlainEnter()) return 1;
  return Fl_Input::handle(event);
}

TErrorIconWidget::TErrorIconWidget(int x, int y, int w, int h) : Fl_Widget(x, y, w, h) {
  box(FL_NO_BOX);
}

void TErrorIconWidget::draw() {
  fl_color(fl_rgb_color(0xD0, 0x20, 0x20));
  fl_pie(x(), y(), w(), h(), 0, 360);
  // The cross spans the middle half of the disc.
  const int a = w() / 4, stroke = std::max(2, w() / 8);
  fl_color(FL_WHITE);
  fl_line_style(FL_SOLID | FL_CAP_ROUND, stroke);
  fl_line(x() + a, y() + a, x() + w() - 1 - a, y() + h() - 1 - a);
  fl_line(x() + w() - 1 - a, y() + a, x() + a, y() + h() - 1 - a);
  fl_line_style(0);
}

TMessageTextWidget::TMessageTextWidget(int x, int y, int w, int h, Fl_Font face, Fl_Fontsize size)
    : Fl_Widget(x, y, w, h), face_(face), size_(size) {
  box(FL_NO_BOX);
  align(FL_ALIGN_INSIDE);
}

void TMessageTextWidget::SetLines(const std::string& text, std::vector<std::string> lines) {
  copy_label(text.c_str());
  lines_ = std::move(lines);
}

void TMessageTextWidget::draw() {
  fl_font(face_, size_);
  fl_color(FL_FOREGROUND_COLOR);
  const int lineH = fl_height();
  const int baseline = lineH - fl_descent();
  for (std::size_t i = 0; i < lines_.size(); ++i)
    fl_draw(lines_[i].data(), static_cast<int>(lines_[i].size()), x(),
            y() + static_cast<int>(i) * lineH + baseline);
}
