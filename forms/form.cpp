#include "forms/form.h"

#include <algorithm>
#include <stdexcept>

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Double_Window.H>

#include "forms/desktop.h"
#include "forms/top_level.h"
#include "forms/window_names.h"

// The form's window: tab order from the layout, and Escape leaves it open.
class TFormWindow : public Fl_Double_Window {
 public:
  TFormWindow(TForm& form, int x, int y, int w, int h) : Fl_Double_Window(x, y, w, h), form_(form) {
    callback(HideUnlessEscape);
  }

  int handle(int event) override {
    // FLTK would walk the children in creation order; the layout's tab
    // order is its own, and the memo gives Tab up rather than inserting it.
    if (event == FL_KEYBOARD && Fl::event_key() == FL_Tab &&
        !Fl::event_state(FL_CTRL | FL_ALT | FL_META)) {
      form_.SelectNext(!Fl::event_state(FL_SHIFT));
      return 1;
    }
    return Fl_Double_Window::handle(event);
  }

 private:
  TForm& form_;
};

namespace {

Fl_Color ColorOf(TColor c) {
  switch (c) {
    case TColor::clBtnFace: return FL_BACKGROUND_COLOR;
    case TColor::clWindow: return FL_BACKGROUND2_COLOR;
    case TColor::clWindowText: return FL_FOREGROUND_COLOR;
  }
  return FL_BACKGROUND_COLOR;
}

// A negative height is a character height, as the layouts give it; a
// positive one is a cell height, which FLTK's pixel sizes come close to.
int PixelHeight(const TFontLayout& font) { return font.Height < 0 ? -font.Height : font.Height; }

std::unique_ptr<TControl> NewControl(TControlKind kind, TComponent* owner,
                                     const TControlPlacement& place) {
  switch (kind) {
    case TControlKind::Label: return std::make_unique<TLabel>(owner, place);
    case TControlKind::Bevel: return std::make_unique<TBevel>(owner, place);
    case TControlKind::Button: return std::make_unique<TButton>(owner, place);
    case TControlKind::Edit: return std::make_unique<TEdit>(owner, place);
    case TControlKind::Memo: return std::make_unique<TMemo>(owner, place);
  }
  throw std::logic_error("unknown control kind");
}

}  // namespace

TForm::TForm(TComponent* owner) : TComponent(owner) {}

// The window deletes the widgets, some of which point into the controls
// (a memo's buffer): it goes first.
TForm::~TForm() {
  window_.reset();
  controls_.clear();
}

Fl_Double_Window* TForm::Handle() const noexcept { return window_.get(); }

void TForm::Load(const TFormLayout& layout) {
  if (window_) throw std::logic_error("form loaded twice");
  Name = layout.Name;
  caption_ = layout.Caption ? layout.Caption : "";
  pixelsPerInch_ =
      FittedDpi(layout.PixelsPerInch, layout.Width, layout.Height, layout.Left, layout.Top);
  CreateWindow(layout);
  CreateControls(layout);
  EndWindow();
  OrderTabStops(layout);
  SetIcon(layout);
}

int TForm::Scaled(const TFormLayout& layout, int v) const {
  return ScaleToDpi(v, pixelsPerInch_, layout.PixelsPerInch);
}

void TForm::CreateWindow(const TFormLayout& layout) {
  // The layout places the outer frame; the window we create is what lies
  // inside the frame the window manager will draw.
  const auto S = [&](int v) { return Scaled(layout, v); };
  const TClientRect client =
      placement_.Inside(S(layout.Left), S(layout.Top), S(layout.Width), S(layout.Height));
  window_ = std::make_unique<TFormWindow>(*this, client.X, client.Y, client.W, client.H);
  window_->copy_label(caption_.c_str());
  window_->color(ColorOf(layout.Color));
}

void TForm::CreateControls(const TFormLayout& layout) {
  const auto S = [&](int v) { return Scaled(layout, v); };
  for (const TControlLayout& c : layout.Controls) {
    const TFontLayout& font = c.Font ? *c.Font : layout.Font;
    const TControlPlacement place{S(c.Left),
                                  S(c.Top),
                                  S(c.Width),
                                  S(c.Height),
                                  ResolveFont(font.Name),
                                  S(PixelHeight(font)),
                                  ColorOf(font.Color)};
    auto control = NewControl(c.Kind, this, place);
    control->Name = c.Name;
    if (c.Caption) control->SetText(c.Caption);
    if (c.Field && !c.Field(*this, *control))
      throw std::logic_error(std::string("the published reference of ") + c.Name +
                             " is not of its control's kind");
    if (c.OnClick) {
      auto* button = dynamic_cast<TButton*>(control.get());
      if (!button) throw std::logic_error(std::string("a click handler for ") + c.Name);
      button->OnClick = [this, call = c.OnClick](TObject* sender) { call(*this, sender); };
    }
    controls_.push_back(std::move(control));
  }
}

void TForm::EndWindow() {
  // Resizable, yet nothing follows the frame: the resizable box sits in the
  // bottom-right corner with no size, so every control lies before it.
  auto* corner = new Fl_Box(window_->w(), window_->h(), 0, 0);
  window_->end();
  window_->resizable(corner);
  window_->size_range(1, 1);
}

void TForm::OrderTabStops(const TFormLayout& layout) {
  std::vector<std::pair<int, TControl*>> stops;
  for (std::size_t i = 0; i < controls_.size(); ++i)
    if (layout.Controls[i].TabOrder != NoTabStop)
      stops.emplace_back(layout.Controls[i].TabOrder, controls_[i].get());
  std::stable_sort(stops.begin(), stops.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& s : stops) tabOrder_.push_back(s.second);
}

void TForm::SetIcon(const TFormLayout& layout) {
  SetWindowIcon(*window_, layout.Icon, ColorOf(layout.Color));
}

std::string TForm::Caption() const { return caption_; }

void TForm::Show() {
  ShowWindow(*window_);
  placement_.Watch(*window_);
  if (!tabOrder_.empty()) tabOrder_.front()->Handle()->take_focus();
}

bool TForm::Visible() const { return window_ && window_->shown() && window_->visible(); }

bool TForm::Closed() const { return !window_ || !window_->shown(); }

TControl* TForm::FindControl(std::string_view name) const {
  for (const auto& c : controls_)
    if (c->Name == name) return c.get();
  return nullptr;
}

void TForm::SelectNext(bool forward) {
  const auto n = static_cast<std::ptrdiff_t>(tabOrder_.size());
  if (n == 0) return;
  std::ptrdiff_t at = -1;
  for (std::ptrdiff_t i = 0; i < n; ++i) {
    Fl_Widget* w = tabOrder_[static_cast<std::size_t>(i)]->Handle();
    if (Fl::focus() == w || (Fl::focus() && Fl::focus()->inside(w))) at = i;
  }
  // Skips stops that refuse the focus (inactive or hidden), at most once round.
  for (std::ptrdiff_t step = 1; step <= n; ++step) {
    std::ptrdiff_t next =
        at < 0 ? (forward ? step - 1 : n - step) : ((at + (forward ? step : -step)) % n + n) % n;
    if (tabOrder_[static_cast<std::size_t>(next)]->Handle()->take_focus()) return;
  }
}
