#include "forms/context_menu.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <FL/Fl.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Menu_Window.H>
#include <FL/Fl_Text_Display.H>
#include <FL/Fl_Widget.H>
#include <FL/fl_draw.H>
#include <FL/fl_utf8.h>

#include "forms/events.h"

namespace {

void TextStyle(Fl_Widget& w, Fl_Font& face, Fl_Fontsize& size) {
  face = w.labelfont();
  size = w.labelsize();
  if (auto* input = dynamic_cast<Fl_Input_*>(&w)) {
    face = input->textfont();
    size = input->textsize();
  } else if (auto* text = dynamic_cast<Fl_Text_Display*>(&w)) {
    face = text->textfont();
    size = text->textsize();
  }
}

// Extra height of a row, as in FLTK's own menus.
constexpr int kLeading = 4;

// The popped-up list. FLTK 1.3's Fl_Menu_Item::popup reads before its
// array of menu windows when BackSpace or Shift+Tab comes while the pointer
// is off the menu (its "no item" state is menu -1), so the menu's keys and
// pointer are ours; the looks stay FLTK's, drawn by Fl_Menu_Item itself.
class TPopupMenu : public Fl_Menu_Window {
 public:
  // menu ends in an item with no text; x, y on the screen.
  TPopupMenu(const std::vector<Fl_Menu_Item>& menu, Fl_Font face, Fl_Fontsize size, int x, int y)
      : Fl_Menu_Window(x, y, 1, 1), menu_(menu), count_(static_cast<int>(menu.size()) - 1) {
    end();
    set_modal();
    clear_border();
    set_menu_window();
    box(FL_UP_BOX);
    color(FL_GRAY);
    Measure(face, size, x, y);
  }

  // The index of the chosen item, or -1; returns once the menu has gone.
  int Run() {
    Fl::grab(this);
    show();
    while (!done_ && shown()) Fl::wait();
    Fl::grab(nullptr);
    hide();
    return chosen_;
  }

  int handle(int event) override {
    if (done_) return 1;
    switch (event) {
      case FL_KEYBOARD: return Key();
      case FL_SHORTCUT: {
        int at = -1;
        if (menu_.front().find_shortcut(&at) && at >= 0 && at < count_ && Active(at)) Finish(at);
        return 1;
      }
      case FL_ENTER:
      case FL_MOVE:
      case FL_DRAG: Point(ItemAt(Fl::event_x_root(), Fl::event_y_root())); return 1;
      case FL_PUSH:
        if (!Inside(Fl::event_x_root(), Fl::event_y_root())) {
          Finish(-1);
          return 1;
        }
        pushed_ = true;
        Point(ItemAt(Fl::event_x_root(), Fl::event_y_root()));
        return 1;
      case FL_RELEASE:
        // The release of the press that opened the menu leaves it open.
        if (!Fl::event_is_click() || pushed_) {
          const int at = ItemAt(Fl::event_x_root(), Fl::event_y_root());
          if (at < 0 || Active(at)) Finish(at);
        }
        return 1;
      case FL_MOUSEWHEEL: return 1;
      default: return Fl_Menu_Window::handle(event);
    }
  }

 protected:
  void draw() override {
    fl_draw_box(box(), 0, 0, w(), h(), color());
    for (int n = 0; n < count_; ++n) DrawItem(n);
  }

 private:
  void Measure(Fl_Font face, Fl_Fontsize size, int x, int y) {
    int widest = 0, keys = 0, modifiers = 0;
    for (int n = 0; n < count_; ++n) {
      const Fl_Menu_Item& m = menu_[static_cast<std::size_t>(n)];
      int hh = 0;
      widest = std::max(widest, m.measure(&hh, nullptr));
      itemHeight_ = std::max(itemHeight_, hh + kLeading);
      if (!m.shortcut_) continue;
      fl_font(face, size);
      const char* key = nullptr;
      const char* label = fl_shortcut_label(static_cast<unsigned>(m.shortcut_), &key);
      if (fl_utf_nb_char(reinterpret_cast<const unsigned char*>(key),
                         static_cast<int>(std::strlen(key))) <= 4) {
        modifiers =
            std::max(modifiers, static_cast<int>(fl_width(label, static_cast<int>(key - label))));
        keys = std::max(keys, static_cast<int>(fl_width(key)) + 4);
      } else {
        modifiers = std::max(modifiers, static_cast<int>(fl_width(label)) + 4 - keys);
      }
    }
    shortcutWidth_ = keys;
    face_ = face;
    size_ = size;
    const int border = Fl::box_dx(box());
    const int width = widest + keys + modifiers + 2 * border + 7;
    const int height = (count_ ? itemHeight_ * count_ - kLeading : 0) + 2 * border + 3;
    int sx, sy, sw, sh;
    Fl::screen_work_area(sx, sy, sw, sh, x, y);
    // On the screen: moved left, or opened upward, as FLTK's menus are.
    x = std::max(sx, std::min(x, sx + sw - width));
    if (y + height > sy + sh && y - height >= sy) y = y - height + itemHeight_ + Fl::box_dy(box());
    y = std::max(sy, std::min(y, sy + sh - height));
    resize(x, y, width, height);
  }

  bool Active(int n) const {
    return n >= 0 && n < count_ && menu_[static_cast<std::size_t>(n)].activevisible();
  }
  bool Inside(int rx, int ry) const {
    return rx >= x() && rx < x() + w() && ry >= y() && ry < y() + h();
  }
  int ItemAt(int rx, int ry) const {
    const int mx = rx - x(), my = ry - y(), border = Fl::box_dx(box());
    if (my < 0 || my >= h() || mx < border || mx >= w()) return -1;
    const int n = (my - border - 1) / itemHeight_;
    return n >= 0 && n < count_ ? n : -1;
  }

  // The item the pointer or the keys are on; shown only when it is active.
  void Point(int n) {
    if (n == current_) return;
    current_ = n;
    redraw();
  }

  // The next active item in direction step from the current one (from the
  // end it is entered by when there is none), round the ends when wrap.
  void Step(int step, bool wrap) {
    int n = current_ >= 0 ? current_ : (step > 0 ? -1 : count_);
    for (int tries = 0; tries <= count_; ++tries) {
      n += step;
      if (n < 0 || n >= count_) {
        if (!wrap) return;
        n = step > 0 ? 0 : count_ - 1;
      }
      if (Active(n)) {
        Point(n);
        return;
      }
    }
  }

  int Key() {
    switch (Fl::event_key()) {
      case FL_BackSpace: Step(-1, true); return 1;
      case FL_Tab: Step(Fl::event_shift() ? -1 : 1, true); return 1;
      case FL_Up: Step(-1, false); return 1;
      case FL_Down: Step(1, false); return 1;
      case FL_Enter:
      case FL_KP_Enter:
      case ' ': Finish(Active(current_) ? current_ : -1); return 1;
      case FL_Escape: Finish(-1); return 1;
      default: return 0;  // tried next as a shortcut of an item
    }
  }

  void Finish(int chosen) {
    chosen_ = chosen;
    done_ = true;
    hide();
  }

  void DrawItem(int n) {
    const Fl_Menu_Item& m = menu_[static_cast<std::size_t>(n)];
    const int border = Fl::box_dx(box());
    const int xx = border, ww = w() - 2 * border - 1;
    const int yy = border + 1 + n * itemHeight_, hh = itemHeight_ - kLeading;
    m.draw(xx, yy, ww, hh, nullptr, n == current_ && Active(n));
    // The shortcut in the colour the label left set.
    if (m.shortcut_) {
      fl_font(face_, size_);
      const char* key = nullptr;
      const char* label = fl_shortcut_label(static_cast<unsigned>(m.shortcut_), &key);
      if (fl_utf_nb_char(reinterpret_cast<const unsigned char*>(key),
                         static_cast<int>(std::strlen(key))) <= 4) {
        const std::string modifiers(label, static_cast<std::size_t>(key - label));
        fl_draw(modifiers.c_str(), xx, yy, ww - shortcutWidth_, hh, FL_ALIGN_RIGHT);
        fl_draw(key, xx + ww - shortcutWidth_, yy, shortcutWidth_, hh, FL_ALIGN_LEFT);
      } else {
        fl_draw(label, xx, yy, ww - 4, hh, FL_ALIGN_RIGHT);
      }
    }
    if (m.flags & FL_MENU_DIVIDER) {
      const int line = yy + hh + (kLeading - 2) / 2;
      fl_color(FL_DARK3);
      fl_xyline(border - 1, line, w() - 2 * border + 2);
      fl_color(FL_LIGHT3);
      fl_xyline(border - 1, line + 1, w() - 2 * border + 2);
    }
  }

  const std::vector<Fl_Menu_Item>& menu_;
  const int count_;
  Fl_Font face_ = FL_HELVETICA;
  Fl_Fontsize size_ = FL_NORMAL_SIZE;
  int itemHeight_ = 1;
  int shortcutWidth_ = 0;
  int current_ = -1;
  int chosen_ = -1;
  bool pushed_ = false;
  bool done_ = false;
};

}  // namespace

void PopupContextMenu(TObject* Sender, Fl_Widget& widget, const std::vector<TMenuItem>& items,
                      int x, int y) {
  Fl_Font face;
  Fl_Fontsize size;
  TextStyle(widget, face, size);
  std::vector<Fl_Menu_Item> menu;
  std::vector<const TMenuItem*> commands;
  for (const TMenuItem& item : items) {
    if (item.Caption == "-") {
      if (!menu.empty()) menu.back().flags |= FL_MENU_DIVIDER;
      continue;
    }
    Fl_Menu_Item m{};
    m.text = item.Caption.c_str();
    m.shortcut_ = item.Shortcut;
    m.flags = item.Enabled ? 0 : FL_MENU_INACTIVE;
    m.labelfont_ = face;
    m.labelsize_ = size;
    m.labelcolor_ = FL_FOREGROUND_COLOR;
    menu.push_back(m);
    commands.push_back(&item);
  }
  if (menu.empty()) return;
  menu.push_back(Fl_Menu_Item{});
  // x, y are in the window of the event that asked, as for Fl_Menu_Item::popup.
  Fl_Group::current(nullptr);
  TPopupMenu popup(menu, face, size, x + Fl::event_x_root() - Fl::event_x(),
                   y + Fl::event_y_root() - Fl::event_y());
  const int chosen = popup.Run();
  if (chosen < 0) return;
  DispatchEvent(Sender, commands[static_cast<std::size_t>(chosen)]->OnClick);
}
