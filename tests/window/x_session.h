// What the window tests do to the X server directly, kept out of the test
// file: Xlib's macros (Button1, None) would clash with the form's names.
#pragma once

#include <functional>
#include <optional>
#include <string>

class Fl_Window;

// The root window's X resources (what xrdb sets), nullopt when unset.
std::optional<std::string> RootResources();
void SetRootResources(const std::optional<std::string>& resources);

// Gives the window the X input focus and waits until the server has it.
void GiveInputFocus(Fl_Window* window);

class Fl_Widget;

// The face, pixel size and colour a widget writes its text in: its text
// style where it has one (fields, editors), else its label's.
struct TTextStyle {
  int Face, Size;
  unsigned Color;
};
TTextStyle WidgetTextStyle(const Fl_Widget* widget);

// True when the window tells the window manager that its size is fixed:
// its smallest and largest sizes both equal its size.
bool HasFixedSizeHints(Fl_Window* window);

// How many X protocol errors the server reports while action runs.
int XErrorsDuring(const std::function<void()>& action);

// How a multi-line text widget shows its text: whether its horizontal scroll
// bar is on view, and on how many lines of the display the text stands.
struct TTextView {
  bool HorizontalScrollBar;
  int DisplayLines;
};
TTextView TextView(Fl_Widget* editor);

// Owns the clipboard from a connection of its own and never answers a
// request for it, as a program that hangs would; gives it up when it goes.
class TSilentClipboardOwner {
 public:
  TSilentClipboardOwner();
  ~TSilentClipboardOwner();
  TSilentClipboardOwner(const TSilentClipboardOwner&) = delete;
  TSilentClipboardOwner& operator=(const TSilentClipboardOwner&) = delete;

 private:
  void* display_;
};

// The window that owns the clipboard (clipboard true) or the primary
// selection now, 0 for none.
unsigned long SelectionOwner(bool clipboard);
// Takes the selection for this process (its window lives as long as it
// does), at the server's present time, so that any later owner is new.
void TakeSelection(bool clipboard);

// Waits, five seconds at most, until a window other than previous and other
// than this program's owns the selection; true when one does.
bool WaitForNewSelectionOwner(bool clipboard, unsigned long previous);
