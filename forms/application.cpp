#include "forms/application.h"

#include <clocale>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/x.H>

#include "forms/events.h"
#include "forms/message_box.h"
#include "forms/paste_guard.h"
#include "forms/toolkit_options.h"

namespace {
TApplication TheApplication;
}  // namespace

std::string NoDisplayMessage(const char* display, bool fromOption) {
  if (!display || !*display)
    return "Нет X-дисплея: переменная окружения DISPLAY не задана. "
           "Программа работает только в графическом сеансе.";
  return std::string("Не удалось подключиться к X-дисплею «") + display + "», заданному " +
         (fromOption ? "параметром -display." : "переменной окружения DISPLAY.");
}

TApplication* Application = &TheApplication;

TApplication::TApplication() : TComponent(nullptr) {
  SetEventExceptionHook([](TObject* Sender) { Application->HandleException(Sender); });
}

TApplication::~TApplication() = default;

void TApplication::Initialize() {
  // X input methods want the user's locale set before the display opens.
  // The numbers' separator is the program's to take from it (UseUserLocale).
  std::setlocale(LC_ALL, "");
  UseToolkitDefaultOptions();
  if (!WindowClass.empty()) Fl_Window::default_xclass(WindowClass.c_str());
  // Opened here rather than by FLTK, which would exit with an English line.
  if (!fl_display) {
    const bool named = !DisplayName.empty();
    Display* display = XOpenDisplay(named ? DisplayName.c_str() : nullptr);
    if (!display)
      throw std::runtime_error(
          NoDisplayMessage(named ? DisplayName.c_str() : std::getenv("DISPLAY"), named));
    fl_open_display(display);
  }
  Fl::get_system_colors();
  GuardToolkitPastes();
  if (!Icons.empty()) SetDefaultWindowIcons(Icons);
}

void TApplication::AddForm(std::unique_ptr<TForm> form) { forms_.push_back(std::move(form)); }

void TApplication::Run() {
  TForm* main = MainForm();
  if (!main) return;
  main->Show();
  // Only closing the main form ends the loop. An iconified window is not
  // visible to FLTK, nor is one a window manager lets go of while it stops
  // or restarts; both are still open.
  while (!main->Closed()) Fl::wait();
}

void TApplication::HandleException(TObject* Sender) {
  // The box stands over the form whose control raised, else the main form.
  const auto* control = dynamic_cast<const TComponent*>(Sender);
  auto* form = control ? dynamic_cast<TForm*>(control->Owner) : nullptr;
  if (!form) form = MainForm();
  const auto show = [&](const std::exception& e) {
    if (OnException)
      OnException(Sender, e);
    else
      ShowMessageBox(form ? form->Caption() : std::string{}, e.what(),
                     form ? form->Handle() : nullptr, form ? form->PixelsPerInch() : 96);
  };
  try {
    throw;
  } catch (const std::exception& e) {
    show(e);
  } catch (...) {
    show(std::runtime_error("Неизвестная ошибка"));
  }
}
