// The application object: creates the forms, runs the message loop, and
// handles what an event handler lets escape.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/controls.h"
#include "forms/form.h"
#include "forms/window_icons.h"

// Sees an exception that escaped an event handler instead of the message box.
using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;

class TApplication : public TComponent {
 public:
  TApplication();
  ~TApplication() override;

  // Sets the user's locale, reads the desktop's colours and connects to the
  // display DisplayName names, else to DISPLAY's; throws std::runtime_error
  // when it cannot.
  void Initialize();

  // The X display to connect to, as the command line's -display gives it;
  // empty: the one DISPLAY names. Set before Initialize.
  std::string DisplayName;

  // The X class of every window, by which a desktop matches them to the
  // program's menu entry; set before Initialize. Empty: FLTK's own.
  std::string WindowClass;

  // The program's icon, one picture a size, which every window carries;
  // set before Initialize. Empty: each form's layout icon.
  std::vector<TIconPicture> Icons;

  // Creates a form of class TFormClass owned by the application; the first
  // one becomes the main form.
  template <class TFormClass>
  void CreateForm(TFormClass** Reference) {
    auto form = std::make_unique<TFormClass>(this);
    *Reference = form.get();
    AddForm(std::move(form));
  }

  // Shows the main form and handles events until it is closed.
  void Run();

  TForm* MainForm() const noexcept { return forms_.empty() ? nullptr : forms_.front().get(); }

  // When set, sees every escaping exception instead of the message box.
  TExceptionEvent OnException;

  // Called inside a catch block: hands the current exception to OnException,
  // or shows its message in a modal message box over the main form.
  void HandleException(TObject* Sender);

 private:
  void AddForm(std::unique_ptr<TForm> form);
  std::vector<std::unique_ptr<TForm>> forms_;
};

extern TApplication* Application;

// What Initialize says when it cannot open display: the one named by
// -display when fromOption, else by DISPLAY (nullptr when unset).
std::string NoDisplayMessage(const char* display, bool fromOption);
