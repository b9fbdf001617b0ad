// A window built from its stored layout, whose rows bind the derived form
// class's control references and handlers.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/controls.h"
#include "forms/frame_placement.h"
#include "forms/layout.h"

class TFormWindow;
class Fl_Double_Window;

// The bindings a layout row names, made from the form class's own members:
// Published<&TForm1::Edit1> sets Edit1 to the row's control, and
// Handler<&TForm1::Button1Click> runs Button1Click. A member of another
// class, or of a kind no control has, does not compile.
template <auto Member>
struct TPublishedField;
template <class TFormClass, class TControlClass, TControlClass* TFormClass::*Member>
struct TPublishedField<Member> {
  static bool Bind(TForm& form, TControl& control) {
    auto* typed = dynamic_cast<TControlClass*>(&control);
    if (!typed) return false;
    static_cast<TFormClass&>(form).*Member = typed;
    return true;
  }
};
template <auto Member>
inline constexpr TFieldBinding Published = &TPublishedField<Member>::Bind;

template <auto Method>
struct TPublishedHandler;
template <class TFormClass, void (TFormClass::*Method)(TObject*)>
struct TPublishedHandler<Method> {
  static void Call(TForm& form, TObject* sender) {
    (static_cast<TFormClass&>(form).*Method)(sender);
  }
};
template <auto Method>
inline constexpr THandlerBinding Handler = &TPublishedHandler<Method>::Call;

class TForm : public TComponent {
 public:
  explicit TForm(TComponent* owner);
  ~TForm() override;
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  std::string Caption() const;
  void Show();
  bool Visible() const;
  // True once the form was closed (or never shown); an iconified form,
  // one on another workspace or without a window manager is open.
  bool Closed() const;

  // The control named name, or nullptr.
  TControl* FindControl(std::string_view name) const;
  // The controls that take the focus, in tab order.
  const std::vector<TControl*>& TabOrder() const noexcept { return tabOrder_; }
  // Moves the focus to the next tab stop after the focused one, or before it.
  void SelectNext(bool forward);

  // Density the form was built for on this screen, in pixels per inch.
  int PixelsPerInch() const noexcept { return pixelsPerInch_; }

  Fl_Double_Window* Handle() const noexcept;

 protected:
  // Builds the window and its controls from layout, scaled to the desktop's
  // density, and binds the references and handlers its rows name. Throws
  // std::logic_error when a row's binding does not fit its control.
  void Load(const TFormLayout& layout);

 private:
  // Load's steps, in the order it takes them.
  void CreateWindow(const TFormLayout& layout);
  void CreateControls(const TFormLayout& layout);
  void EndWindow();
  void OrderTabStops(const TFormLayout& layout);
  void SetIcon(const TFormLayout& layout);
  // v of the layout on this screen.
  int Scaled(const TFormLayout& layout, int v) const;

  TFramePlacement placement_;
  std::unique_ptr<TFormWindow> window_;
  std::vector<std::unique_ptr<TControl>> controls_;
  std::vector<TControl*> tabOrder_;
  std::string caption_;
  int pixelsPerInch_ = 96;
};
