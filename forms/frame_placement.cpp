#include "forms/frame_placement.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/Xlib.h>

namespace {

Atom ExtentsAtom() { return XInternAtom(fl_display, "_NET_FRAME_EXTENTS", False); }

bool SameFrame(const TFrameExtents& a, const TFrameExtents& b) {
  return a.Left == b.Left && a.Right == b.Right && a.Top == b.Top && a.Bottom == b.Bottom;
}

// The placements that wait for their window's extents, linked through
// next_: FLTK removes a system handler by its function alone, so one handler
// serves them all. A plain pointer, which nothing destroys: the application's
// forms go at exit, after static objects.
TFramePlacement* gWatching = nullptr;

}  // namespace

TFramePlacement::~TFramePlacement() { StopWatching(); }

TClientRect TFramePlacement::Inside(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  assumed_ = DesktopFrameExtents();
  placed_ = InsideFrame(left, top, width, height, assumed_);
  return placed_;
}

void TFramePlacement::Watch(Fl_Window& window) {
  StopWatching();
  if (!window.shown()) return;
  window_ = &window;
  xid_ = fl_xid(&window);
  // FLTK may not ask for property changes: added to what it asks for.
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(fl_display, xid_, &attributes)) return;
  XSelectInput(fl_display, xid_, attributes.your_event_mask | PropertyChangeMask);
  // The window manager may have set them before we listened.
  if (Fit()) return;
  if (!gWatching) Fl::add_system_handler(Handle, nullptr);
  next_ = gWatching;
  gWatching = this;
  watching_ = true;
}

int TFramePlacement::Handle(void* event, void*) {
  const auto& e = *static_cast<const XEvent*>(event);
  if (e.type != PropertyNotify || e.xproperty.state != PropertyNewValue ||
      e.xproperty.atom != ExtentsAtom())
    return 0;
  for (TFramePlacement* placement = gWatching; placement;) {
    // One that is done leaves the list.
    TFramePlacement* next = placement->next_;
    if (e.xproperty.window == placement->xid_ && placement->Fit()) placement->StopWatching();
    placement = next;
  }
  return 0;
}

bool TFramePlacement::Fit() {
  if (!window_ || !window_->shown() || fl_xid(window_) != xid_) return true;
  TFrameExtents real;
  if (!WindowFrameExtents(xid_, real)) return false;
  if (SameFrame(real, assumed_) || window_->x() != placed_.X || window_->y() != placed_.Y)
    return true;
  placed_ = InsideFrame(left_, top_, width_, height_, real);
  assumed_ = real;
  window_->resize(placed_.X, placed_.Y, placed_.W, placed_.H);
  return true;
}

void TFramePlacement::StopWatching() {
  if (!watching_) return;
  watching_ = false;
  TFramePlacement** link = &gWatching;
  while (*link != this) link = &(*link)->next_;
  *link = next_;
  next_ = nullptr;
  if (!gWatching) Fl::remove_system_handler(Handle);
}
