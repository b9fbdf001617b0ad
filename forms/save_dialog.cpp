/*
 * Asks for a save path by running FLTK's file chooser in a local event loop and turning its final
 * value into an optional string. The chooser's texts are global to FLTK, so they are replaced
 * before the chooser is built.
 */
#include "forms/save_dialog.h"

#include <FL/Fl.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/fl_ask.H>

namespace {

// FLTK keeps these pointers, not copies, so each text must live as long as the program, as
// literals do.
void UseRussianLabels() {
  Fl_File_Chooser::add_favorites_label = "Добавить в избранное";
  Fl_File_Chooser::all_files_label = "Все файлы (*)";
  Fl_File_Chooser::custom_filter_label = "Свой фильтр";
  Fl_File_Chooser::existing_file_label = "Такой файл уже есть. Заменить его?";
  Fl_File_Chooser::favorites_label = "Избранное";
  Fl_File_Chooser::filename_label = "Имя файла:";
  Fl_File_Chooser::filesystems_label = "Файловые системы";
  Fl_File_Chooser::hidden_label = "Скрытые файлы";
  Fl_File_Chooser::manage_favorites_label = "Изменить избранное";
  Fl_File_Chooser::new_directory_label = "Имя новой папки:";
  Fl_File_Chooser::new_directory_tooltip = "Создать папку";
  Fl_File_Chooser::preview_label = "Просмотр";
  Fl_File_Chooser::save_label = "Сохранить";
  Fl_File_Chooser::show_label = "Показать:";
  fl_ok = "OK";
  fl_cancel = "Отмена";
  fl_yes = "Да";
  fl_no = "Нет";
}

}  // namespace

std::optional<std::string> AskSavePath(const std::string& title, const std::string& pattern,
                                       const std::string& suggested) {
  UseRussianLabels();
  Fl_File_Chooser chooser(".", pattern.c_str(), Fl_File_Chooser::CREATE, title.c_str());
  chooser.preview(0);
  chooser.value(suggested.c_str());
  chooser.show();
  while (chooser.shown()) Fl::wait();
  const char* path = chooser.value();
  // Cancelling leaves no name; null and empty both become nullopt.
  if (!path || !*path) return std::nullopt;
  return std::string(path);
}
