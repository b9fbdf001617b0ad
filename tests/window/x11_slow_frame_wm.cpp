// x11_slow_frame_wm DELAY-MS listed|unlisted LEFT RIGHT TOP BOTTOM: a window
// manager that draws no frames, as a busy one answers. It says it runs (its
// check window, _NET_SUPPORTED), maps and configures windows as they ask,
// and answers _NET_REQUEST_FRAME_EXTENTS with the extents given only
// DELAY-MS later. "listed": _NET_SUPPORTED lists the request and each window
// it maps gets the extents at once. "unlisted": the request is not listed,
// though still answered, and mapped windows get no extents; where a window
// stands then tells whether its program asked.
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

using TClock = std::chrono::steady_clock;

struct TAnswer {
  Window Asker;
  TClock::time_point Due;
};

bool gOtherWm = false;
int NoteError(Display*, XErrorEvent* e) {
  // A window that asked may be gone before its answer: nothing to do.
  if (e->request_code == 2 /* X_ChangeWindowAttributes */ && e->error_code == BadAccess)
    gOtherWm = true;
  return 0;
}

void SetExtents(Display* d, Window w, Atom extents, const long (&frame)[4]) {
  XChangeProperty(d, w, extents, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(frame), 4);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7 || (std::strcmp(argv[2], "listed") != 0 && std::strcmp(argv[2], "unlisted") != 0)) {
    std::fprintf(stderr,
                 "usage: x11_slow_frame_wm DELAY-MS listed|unlisted LEFT RIGHT TOP BOTTOM\n");
    return 2;
  }
  const auto delay = std::chrono::milliseconds(std::atol(argv[1]));
  const bool listed = std::strcmp(argv[2], "listed") == 0;
  const long frame[4] = {std::atol(argv[3]), std::atol(argv[4]), std::atol(argv[5]),
                         std::atol(argv[6])};
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "x11_slow_frame_wm: no display\n");
    return 1;
  }
  XSetErrorHandler(NoteError);
  const Window root = DefaultRootWindow(d);
  XSelectInput(d, root, SubstructureRedirectMask | SubstructureNotifyMask);
  XSync(d, False);
  if (gOtherWm) {
    std::fprintf(stderr, "x11_slow_frame_wm: another window manager runs\n");
    return 1;
  }

  const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
  const Atom supported = XInternAtom(d, "_NET_SUPPORTED", False);
  const Atom request = XInternAtom(d, "_NET_REQUEST_FRAME_EXTENTS", False);
  const Atom extents = XInternAtom(d, "_NET_FRAME_EXTENTS", False);
  const Atom name = XInternAtom(d, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);

  const Window self = XCreateSimpleWindow(d, root, -1, -1, 1, 1, 0, 0, 0);
  XChangeProperty(d, self, check, XA_WINDOW, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&self), 1);
  XChangeProperty(d, self, name, utf8, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>("slow-frame-wm"), 13);
  const Atom list[] = {supported, check, extents, request};
  XChangeProperty(d, root, supported, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(list), listed ? 4 : 3);
  XChangeProperty(d, root, check, XA_WINDOW, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&self), 1);
  XSync(d, False);

  std::deque<TAnswer> answers;
  for (;;) {
    while (!answers.empty() && answers.front().Due <= TClock::now()) {
      SetExtents(d, answers.front().Asker, extents, frame);
      answers.pop_front();
      XFlush(d);
    }
    if (XPending(d) == 0) {
      int wait = 100;
      if (!answers.empty())
        wait = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                    answers.front().Due - TClock::now())
                                    .count()) +
               1;
      pollfd fd{ConnectionNumber(d), POLLIN, 0};
      poll(&fd, 1, wait < 0 ? 0 : wait);
      if ((fd.revents & (POLLERR | POLLHUP)) != 0) return 0;
      if (XPending(d) == 0) continue;
    }
    XEvent e;
    XNextEvent(d, &e);
    if (e.type == MapRequest) {
      if (listed) SetExtents(d, e.xmaprequest.window, extents, frame);
      XMapWindow(d, e.xmaprequest.window);
    } else if (e.type == ConfigureRequest) {
      const XConfigureRequestEvent& r = e.xconfigurerequest;
      XWindowChanges c{r.x, r.y, r.width, r.height, r.border_width, r.above, r.detail};
      XConfigureWindow(d, r.window, static_cast<unsigned>(r.value_mask), &c);
    } else if (e.type == ClientMessage && e.xclient.message_type == request) {
      answers.push_back({e.xclient.window, TClock::now() + delay});
    }
    XFlush(d);
  }
}
