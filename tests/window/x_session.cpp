/*
 * Reads and changes X server state over FLTK's own connection, fl_display, and reads back how FLTK
 * widgets and windows present themselves. Most calls use fl_display and fl_screen, so FLTK must
 * have opened its display first. Functions that change the server end with XSync, so the change
 * has been processed when they return. The silent clipboard owner alone uses a second connection,
 * which makes it a foreign client to FLTK.
 */
#include "x_session.h"

// For fl_message_window, the window FLTK owns its selections by.
#define FL_INTERNALS

#include <chrono>
#include <thread>

#include <FL/Fl_Input_.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/Fl_Text_Display.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace {
Window Root() { return RootWindow(fl_display, fl_screen); }
}  // namespace

std::optional<std::string> RootResources() {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::optional<std::string> value;
  // The length counts 32-bit units, so 1L << 22 allows 16 MiB. An unset property succeeds too, but
  // with type None.
  if (XGetWindowProperty(fl_display, Root(), XA_RESOURCE_MANAGER, 0, 1L << 22, False, XA_STRING,
                         &type, &format, &count, &after, &data) == Success &&
      data) {
    // A property of another type yields nullopt, yet its buffer must still be freed.
    if (type == XA_STRING) value = std::string(reinterpret_cast<char*>(data), count);
    XFree(data);
  }
  return value;
}

// Passing nullopt deletes the property while an empty string sets it empty, so a value from
// RootResources can be put back as it was.
void SetRootResources(const std::optional<std::string>& resources) {
  if (resources)
    XChangeProperty(fl_display, Root(), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(resources->data()),
                    static_cast<int>(resources->size()));
  else
    XDeleteProperty(fl_display, Root(), XA_RESOURCE_MANAGER);
  XSync(fl_display, False);
}

void GiveInputFocus(Fl_Window* window) {
  // The window must already be shown and viewable, or the server answers with a BadMatch error.
  XSetInputFocus(fl_display, fl_xid(window), RevertToParent, CurrentTime);
  XSync(fl_display, False);
}

TTextStyle WidgetTextStyle(const Fl_Widget* w) {
  if (const auto* input = dynamic_cast<const Fl_Input_*>(w))
    return {input->textfont(), input->textsize(), input->textcolor()};
  if (const auto* editor = dynamic_cast<const Fl_Text_Display*>(w))
    return {editor->textfont(), editor->textsize(), editor->textcolor()};
  return {w->labelfont(), w->labelsize(), w->labelcolor()};
}

bool HasFixedSizeHints(Fl_Window* window) {
  XSizeHints hints{};
  long supplied = 0;
  if (!XGetWMNormalHints(fl_display, fl_xid(window), &hints, &supplied)) return false;
  return (hints.flags & PMinSize) && (hints.flags & PMaxSize) && hints.min_width == window->w() &&
         hints.max_width == window->w() && hints.min_height == window->h() &&
         hints.max_height == window->h();
}

namespace {
int gXErrors = 0;
int CountError(Display*, XErrorEvent*) {
  ++gXErrors;
  return 0;
}
}  // namespace

int XErrorsDuring(const std::function<void()>& action) {
  // Errors arrive asynchronously: this sync leaves those of earlier requests to the previous
  // handler, and the one after action collects its own before that handler returns.
  XSync(fl_display, False);
  gXErrors = 0;
  const auto previous = XSetErrorHandler(CountError);
  action();
  XSync(fl_display, False);
  XSetErrorHandler(previous);
  return gXErrors;
}

TTextView TextView(Fl_Widget* editor) {
  auto* display = static_cast<Fl_Text_Display*>(editor);
  // Counts line breaks, wrapped ones included, hence the one added: "a\nb" has one break and gives
  // 2, empty text gives 1.
  TTextView view{false, display->count_lines(0, display->buffer()->length(), true) + 1};
  for (int i = 0; i < display->children(); ++i) {
    const auto* bar = dynamic_cast<const Fl_Scrollbar*>(display->child(i));
    if (bar && bar->type() == FL_HORIZONTAL && bar->visible()) view.HorizontalScrollBar = true;
  }
  return view;
}

TSilentClipboardOwner::TSilentClipboardOwner() {
  Display* d = XOpenDisplay(DisplayString(fl_display));
  display_ = d;
  const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
  XSetSelectionOwner(d, XInternAtom(d, "CLIPBOARD", False), w, CurrentTime);
  XSync(d, False);
}

// Closing the connection destroys its window, and the server then drops the ownership.
TSilentClipboardOwner::~TSilentClipboardOwner() { XCloseDisplay(static_cast<Display*>(display_)); }

unsigned long SelectionOwner(bool clipboard) {
  const Atom selection = clipboard ? XInternAtom(fl_display, "CLIPBOARD", False) : XA_PRIMARY;
  return XGetSelectionOwner(fl_display, selection);
}

void TakeSelection(bool clipboard) {
  const Atom selection = clipboard ? XInternAtom(fl_display, "CLIPBOARD", False) : XA_PRIMARY;
  XSetSelectionOwner(fl_display, selection, fl_message_window, CurrentTime);
  XSync(fl_display, False);
}

bool WaitForNewSelectionOwner(bool clipboard, unsigned long previous) {
  // 500 tries 10 ms apart make the five seconds.
  for (int i = 0; i < 500; ++i) {
    const Window owner = SelectionOwner(clipboard);
    if (owner != None && owner != previous && owner != fl_message_window) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}
