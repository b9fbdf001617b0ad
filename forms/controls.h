// The controls a form is built from, each over one FLTK widget. The widgets
// belong to the form's window; a control only points at its widget.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/component.h"
#include "forms/context_menu.h"
#include "forms/layout.h"
#include "forms/text_widget_owner.h"

class Fl_Widget;
class Fl_Text_Buffer;

// Where a control is placed and how it writes, already scaled to the screen.
struct TControlPlacement {
  int Left, Top, Width, Height;
  int FontFace;        // an FLTK font index
  int FontSize;        // pixels
  unsigned FontColor;  // an Fl_Color
};

class TControl : public TComponent {
 public:
  ~TControl() override = default;
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  // The control's text: a caption, or what the user typed.
  virtual std::string GetText() const = 0;
  virtual void SetText(const std::string& text) = 0;

  Fl_Widget* Handle() const noexcept { return widget_; }

 protected:
  TControl(TComponent* owner, Fl_Widget* widget) : TComponent(owner), widget_(widget) {}

 private:
  Fl_Widget* widget_;
};

// Static text drawn from the top-left of its box.
class TLabel : public TControl {
 public:
  TLabel(TComponent* owner, const TControlPlacement& place);
  std::string GetText() const override;
  void SetText(const std::string& text) override;
};

// A lowered frame drawn around other controls.
class TBevel : public TControl {
 public:
  TBevel(TComponent* owner, const TControlPlacement& place);
  std::string GetText() const override { return {}; }
  void SetText(const std::string&) override {}
};

// A push button: a click, Space or Enter while focused runs OnClick.
class TButton : public TControl {
 public:
  TButton(TComponent* owner, const TControlPlacement& place);
  std::string GetText() const override;
  void SetText(const std::string& text) override;

  TNotifyEvent OnClick;

  // What a press does: runs OnClick, handing an escaping exception to the
  // application's handler.
  void Click();
};

// Sees text pasted into a control before the control takes it; true keeps
// it out of the control.
using TPasteEvent = std::function<bool(TObject* Sender, const std::string& Text)>;

// A single-line text field with the desktop's context menu: Cut, Copy,
// Paste, Select all, then MenuItems.
class TEdit : public TControl, private TTextWidgetOwner {
 public:
  TEdit(TComponent* owner, const TControlPlacement& place);
  std::string GetText() const override;
  void SetText(const std::string& text) override;

  void CutToClipboard();
  void CopyToClipboard();
  // The clipboard's text through OnPaste into the field, as Ctrl+V.
  void PasteFromClipboard();
  void SelectAll();
  bool HasSelection() const;

  // Whatever brings the text: Ctrl+V, Shift+Insert, the middle button, the
  // menu, a drop.
  TPasteEvent OnPaste;
  // The control's own commands, after the standard ones.
  std::vector<TMenuItem> MenuItems;

 private:
  void PasteRequested(bool clipboard) override;
  bool TakePaste(const char* text, int length) override;
  void ContextMenuRequested(int x, int y) override;
};

class TMemo;

// A memo's text seen as lines separated by '\n'.
class TMemoLines {
 public:
  explicit TMemoLines(TMemo& memo) : memo_(memo) {}
  // Appends one line at the end.
  void Add(const std::string& line);
  int Count() const;

 private:
  TMemo& memo_;
};

// A multi-line, scrolling, editable text box. Tab moves the focus on
// rather than inserting a tab. Its context menu: Copy, Select all, then
// MenuItems.
class TMemo : public TControl, private TTextWidgetOwner {
 public:
  TMemo(TComponent* owner, const TControlPlacement& place);
  ~TMemo() override;
  std::string GetText() const override;
  void SetText(const std::string& text) override;
  void Clear();

  void CopyToClipboard();
  void SelectAll();
  bool HasSelection() const;

  TMemoLines* const Lines = &lines_;
  // The control's own commands, after the standard ones.
  std::vector<TMenuItem> MenuItems;

 private:
  void PasteRequested(bool clipboard) override;
  bool TakePaste(const char* text, int length) override;
  void ContextMenuRequested(int x, int y) override;

  friend class TMemoLines;
  std::unique_ptr<Fl_Text_Buffer> buffer_;
  TMemoLines lines_{*this};
};
