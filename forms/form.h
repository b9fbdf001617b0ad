// A window built from its stored layout. The derived form class publishes
// its control references and handlers by name, and Load binds them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/controls.h"
#include "forms/layout.h"

class TFormWindow;
class Fl_Double_Window;

// What a form class makes known by name: its component references and its
// event handlers.
class TPublished {
 public:
  template <class TControlClass>
  TPublished& Field(const char* name, TControlClass*& reference) {
    fields_.push_back({name, [&reference](TControl* c) {
                         reference = dynamic_cast<TControlClass*>(c);
                         return reference != nullptr;
                       }});
    return *this;
  }

  template <class TFormClass>
  TPublished& Method(const char* name, void (TFormClass::*method)(TObject*), TFormClass* self) {
    methods_.push_back({name, [self, method](TObject* sender) { (self->*method)(sender); }});
    return *this;
  }

 private:
  friend class TForm;
  struct TField {
    std::string_view Name;
    std::function<bool(TControl*)> Bind;
  };
  struct TMethod {
    std::string_view Name;
    TNotifyEvent Handler;
  };
  std::vector<TField> fields_;
  std::vector<TMethod> methods_;
};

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
  const std::vector<TControl*>& TabOrder() const noexcept { return tab_order_; }
  // Moves the focus to the next tab stop after the focused one, or before it.
  void SelectNext(bool forward);

  // Density the form was built for on this screen, in pixels per inch.
  int PixelsPerInch() const noexcept { return pixels_per_inch_; }

  Fl_Double_Window* Handle() const noexcept;

 protected:
  // Builds the window and its controls from layout, scaled to the desktop's
  // density, and binds every published reference and handler by name.
  // Throws std::logic_error when the two do not match.
  void Load(const TFormLayout& layout, const TPublished& published);

 private:
  // Load's steps, in the order it takes them.
  void CreateWindow(const TFormLayout& layout);
  void CreateControls(const TFormLayout& layout, const TPublished& published);
  void EndWindow();
  void OrderTabStops(const TFormLayout& layout);
  void BindFields(const TPublished& published);
  void SetIcon(const TFormLayout& layout);
  // v of the layout on this screen.
  int Scaled(const TFormLayout& layout, int v) const;

  std::unique_ptr<TFormWindow> window_;
  std::vector<std::unique_ptr<TControl>> controls_;
  std::vector<TControl*> tab_order_;
  std::string caption_;
  int pixels_per_inch_ = 96;
};
