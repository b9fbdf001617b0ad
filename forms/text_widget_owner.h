// The side of a control that its text widget calls. Free of FLTK, so a
// control's header needs no toolkit header.
#pragma once

// What a text widget leaves to its control: fetching a paste, what a paste
// brings, and the context menu.
class TTextWidgetOwner {
 public:
  // Ctrl+V or Shift+Insert (the clipboard), the middle button (the primary
  // selection).
  virtual void PasteRequested(bool clipboard) = 0;
  // Pasted text has arrived; true when it must not reach the widget: the
  // control took it itself, or refused it.
  virtual bool TakePaste(const char* text, int length) = 0;
  // The right button, the Menu key or Shift+F10, at x, y of the window.
  virtual void ContextMenuRequested(int x, int y) = 0;

 protected:
  ~TTextWidgetOwner() = default;
};
