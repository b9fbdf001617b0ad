/*
 * Turns a list of commands into an FLTK popup and runs the one picked. Dividers become flags on
 * the entry before them, so a second list of pointers, in step with the FLTK array, leads from the
 * picked entry back to its command. Both lists point into the caller's items, which must outlive
 * the popup and the handler.
 */
#include "forms/context_menu.h"

#include <FL/Fl.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Text_Display.H>
#include <FL/Fl_Widget.H>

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
      // A leading divider has no entry to mark and vanishes; repeated ones merge.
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
    // With "A", "-", "B", picking B gives index 1, and commands[1] is items[2].
    commands.push_back(&item);
  }
  if (menu.empty()) return;
  // The zeroed entry ends the array for FLTK.
  menu.push_back(Fl_Menu_Item{});
  const Fl_Menu_Item* chosen = menu.front().popup(x, y);
  if (!chosen) return;
  const auto at = static_cast<std::size_t>(chosen - menu.data());
  DispatchEvent(Sender, commands[at]->OnClick);
}
