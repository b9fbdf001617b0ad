#include "forms/paste_guard.h"

#include <string_view>

#include <FL/Fl.H>
#include <FL/fl_ask.H>
#include <FL/x.H>

#include "forms/memo_widget.h"
#include "forms/widgets.h"
#include "text/utf8.h"

// FLTK's, not in its headers: the widget a paste in progress goes to.
extern Fl_Widget* fl_selection_requestor;

namespace {

// Longer than any name a chooser takes, in 32-bit units as X counts them.
constexpr long kMostUnits = 1L << 16;

int RefuseBadAnswer(void* event, void*) {
  const XEvent& e = *static_cast<const XEvent*>(event);
  if (e.type != SelectionNotify || e.xselection.property == None) return 0;
  Fl_Widget* to = fl_selection_requestor;
  if (!to || dynamic_cast<TFieldWidget*>(to) || dynamic_cast<TMemoWidget*>(to)) return 0;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(fl_display, e.xselection.requestor, e.xselection.property, 0, kMostUnits,
                         False, AnyPropertyType, &type, &format, &count, &remaining,
                         &data) != Success)
    return 0;
  // Lists of targets and times (32-bit items) are FLTK's to read.
  bool refuse = type == XInternAtom(fl_display, "INCR", False);
  if (format == 8 && data)
    refuse = remaining > 0 ||
             Utf8WellFormedLength({reinterpret_cast<const char*>(data), count}) != count;
  if (data) XFree(data);
  if (!refuse) return 0;
  XDeleteProperty(fl_display, e.xselection.requestor, e.xselection.property);
  fl_beep();
  return 1;  // FLTK never sees the answer: nothing is pasted
}

}  // namespace

void GuardToolkitPastes() { Fl::add_system_handler(RefuseBadAnswer, nullptr); }
