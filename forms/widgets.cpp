/*
 * Gives FLTK's button, input and editor the forms' keys, and draws a message box's icon and text.
 * Each handle() looks at an event first, returning 1 to consume it or passing it on to its FLTK
 * base class. The field and the editor share OwnerEvent, which hands pastes and menu requests to
 * their control; without an owner FLTK's own paste handling stays.
 */
#include "forms/widgets.h"

#include <algorithm>

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include "forms/memo_widget.h"

namespace {

bool PlainEnter() {
  return (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter) &&
         !Fl::event_state(FL_SHIFT | FL_CTRL | FL_ALT | FL_META);
}

// The four modifiers must equal mods exactly: Ctrl+Shift+V gives FL_SHIFT | FL_CTRL, not FL_CTRL,
// and is no paste key.
bool OnlyModifiers(int mods) {
  return Fl::event_state(FL_SHIFT | FL_CTRL | FL_ALT | FL_META) == mods;
}

// The keys of a paste from the clipboard.
bool PasteKey() {
  return (Fl::event_key() == 'v' && OnlyModifiers(FL_CTRL)) ||
         (Fl::event_key() == FL_Insert && OnlyModifiers(FL_SHIFT));
}

bool MenuKey() {
  return (Fl::event_key() == FL_Menu && OnlyModifiers(0)) ||
         (Fl::event_key() == FL_F + 10 && OnlyModifiers(FL_SHIFT));
}

// The events both text widgets give their control: 1 when it took the
// event, 0 when the widget goes on as FLTK's.
int OwnerEvent(Fl_Widget& w, TTextWidgetOwner* owner, int event) {
  if (!owner) return 0;
  switch (event) {
    case FL_KEYBOARD:
      if (PasteKey()) {
        owner->PasteRequested(true);
        return 1;
      }
      if (MenuKey()) {
        // From the keyboard the menu is asked for at the widget's lower edge, a quarter of the way
        // in, not at the pointer: x 40 and width 200 give 90.
        owner->ContextMenuRequested(w.x() + w.w() / 4, w.y() + w.h());
        return 1;
      }
      return 0;
    case FL_PUSH:
      if (Fl::event_button() != FL_RIGHT_MOUSE) return 0;
      if (Fl::focus() != &w) w.take_focus();
      owner->ContextMenuRequested(Fl::event_x(), Fl::event_y());
      return 1;
    case FL_RELEASE: return Fl::event_button() == FL_RIGHT_MOUSE ? 1 : 0;
    case FL_PASTE: return owner->TakePaste(Fl::event_text(), Fl::event_length()) ? 1 : 0;
    default: return 0;
  }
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
  if (OwnerEvent(*this, owner_, event)) return 1;
  // FLTK placed the cursor where the middle button went down.
  if (owner_ && event == FL_RELEASE && Fl::event_button() == FL_MIDDLE_MOUSE) {
    // Without this, a quick second press could count as a double click and select a word.
    Fl::event_is_click(0);
    owner_->PasteRequested(false);
    return 1;
  }
  return Fl_Input::handle(event);
}

TMemoWidget::TMemoWidget(int x, int y, int w, int h) : Fl_Text_Editor(x, y, w, h) {}

TMemoWidget::~TMemoWidget() {
  // The buffer outlives the widget and would go on calling KeepDragInText with a dead pointer.
  if (buffer()) buffer()->remove_modify_callback(KeepDragInText, this);
}

void TMemoWidget::Buffer(Fl_Text_Buffer* b) {
  if (buffer()) buffer()->remove_modify_callback(KeepDragInText, this);
  buffer(b);
  // After the display's own callback, which brings its lines up to date.
  if (b) b->add_modify_callback(KeepDragInText, this);
}

// Runs after a change to the buffer: a drag begun at 120 in a text cut to 30 bytes now begins at
// 30.
void TMemoWidget::KeepDragInText(int, int, int, int, const char*, void* widget) {
  auto* self = static_cast<TMemoWidget*>(widget);
  self->dragPos = std::clamp(self->dragPos, 0, self->buffer()->length());
}

int TMemoWidget::handle(int event) {
  if (OwnerEvent(*this, owner_, event)) return 1;
  if (owner_ && event == FL_PUSH && Fl::event_button() == FL_MIDDLE_MOUSE) {
    // As FLTK's editor does, with the paste its control's.
    if (buffer()->selected()) buffer()->unselect();
    // The cursor moves to the pointer before the request, so the control finds it where the text
    // was clicked.
    insert_position(xy_to_position(Fl::event_x(), Fl::event_y(), CURSOR_POS));
    take_focus();
    owner_->PasteRequested(false);
    return 1;
  }
  return Fl_Text_Editor::handle(event);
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
  // For a width and height of 32, a is 8: the stroke runs from x + 8 to x + 23, equally far from
  // both edges.
  fl_line(x() + a, y() + a, x() + w() - 1 - a, y() + h() - 1 - a);
  fl_line(x() + w() - 1 - a, y() + a, x() + a, y() + h() - 1 - a);
  // The line style is shared drawing state; later drawing would inherit the thick stroke.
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
