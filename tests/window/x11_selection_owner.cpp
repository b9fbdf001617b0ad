// x11_selection_owner clipboard|primary pieces DELAY-MS TEXT
// x11_selection_owner clipboard|primary format32 TEXT
// x11_selection_owner clipboard|primary type NAME TEXT
// Owns the selection as a program that misbehaves would and answers every
// request for UTF8_STRING or STRING: with TEXT in INCR pieces of one byte,
// each (and the empty one that ends them) DELAY-MS after the requestor took
// the one before; with TEXT as 32-bit items; or with TEXT as a property of
// type NAME. It returns once it owns the selection and serves in the
// background, its output closed, until another owner takes it or the X
// server goes (five minutes at most), as xclip does.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

struct TOptions {
  std::string Selection, Mode, TypeName, Text;
  int DelayMs = 0;
};

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

// The requestor's deletion of its property: it asks for the next piece.
bool WaitForDelete(Display* d, Window requestor, Atom property, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (true) {
    XEvent ev;
    while (XCheckTypedWindowEvent(d, requestor, PropertyNotify, &ev))
      if (ev.xproperty.atom == property && ev.xproperty.state == PropertyDelete) return true;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd fd{ConnectionNumber(d), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(left.count()));
    XEventsQueued(d, QueuedAfterReading);
  }
}

void Notify(Display* d, const XSelectionRequestEvent& request, Atom property) {
  XEvent reply{};
  reply.xselection.type = SelectionNotify;
  reply.xselection.requestor = request.requestor;
  reply.xselection.selection = request.selection;
  reply.xselection.target = request.target;
  reply.xselection.property = property;
  reply.xselection.time = request.time;
  XSendEvent(d, request.requestor, False, NoEventMask, &reply);
  XFlush(d);
}

void Answer(Display* d, const TOptions& o, const XSelectionRequestEvent& request) {
  const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  const Atom property = request.property == None ? request.target : request.property;
  if (request.target != utf8 && request.target != XA_STRING) {
    Notify(d, request, None);
    return;
  }
  const auto* bytes = reinterpret_cast<const unsigned char*>(o.Text.data());
  const int size = static_cast<int>(o.Text.size());
  if (o.Mode == "format32") {
    // Xlib takes 32-bit items as longs.
    std::vector<long> items((o.Text.size() + 3) / 4, 0);
    for (std::size_t i = 0; i < o.Text.size(); ++i)
      items[i / 4] |= static_cast<long>(bytes[i]) << (8 * (i % 4));
    XChangeProperty(d, request.requestor, property, request.target, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(items.data()),
                    static_cast<int>(items.size()));
    Notify(d, request, property);
    return;
  }
  if (o.Mode == "type") {
    XChangeProperty(d, request.requestor, property, XInternAtom(d, o.TypeName.c_str(), False), 8,
                    PropModeReplace, bytes, size);
    Notify(d, request, property);
    return;
  }
  XSelectInput(d, request.requestor, PropertyChangeMask);
  const long lowerBound = size;
  XChangeProperty(d, request.requestor, property, XInternAtom(d, "INCR", False), 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(&lowerBound), 1);
  Notify(d, request, property);
  for (int i = 0; i <= size; ++i) {
    // A requestor that gave up never deletes it: the transfer is dropped.
    if (!WaitForDelete(d, request.requestor, property, o.DelayMs + 10000)) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(o.DelayMs));
    XChangeProperty(d, request.requestor, property, request.target, 8, PropModeReplace, bytes + i,
                    i < size ? 1 : 0);
    XFlush(d);
  }
  XSelectInput(d, request.requestor, NoEventMask);
  XFlush(d);
}

// Serves until the selection goes to another owner; writes to ready once it
// owns it.
int Serve(const TOptions& o, int ready) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return 1;
  XSetErrorHandler(IgnoreErrors);
  const Atom selection = o.Selection == "primary" ? XA_PRIMARY : XInternAtom(d, "CLIPBOARD", False);
  const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
  XSetSelectionOwner(d, selection, w, CurrentTime);
  if (XGetSelectionOwner(d, selection) != w) return 1;
  const char byte = 1;
  if (write(ready, &byte, 1) != 1) return 1;
  close(ready);
  alarm(300);
  while (true) {
    XEvent ev;
    XNextEvent(d, &ev);
    if (ev.type == SelectionClear) break;
    if (ev.type == SelectionRequest) Answer(d, o, ev.xselectionrequest);
  }
  XCloseDisplay(d);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  TOptions o;
  const std::string mode = argc > 2 ? argv[2] : "";
  bool ok = false;
  if (argc == 5 && mode == "pieces") {
    o.DelayMs = std::atoi(argv[3]);
    o.Text = argv[4];
    ok = true;
  } else if (argc == 4 && mode == "format32") {
    o.Text = argv[3];
    ok = true;
  } else if (argc == 5 && mode == "type") {
    o.TypeName = argv[3];
    o.Text = argv[4];
    ok = true;
  }
  if (ok) {
    o.Selection = argv[1];
    o.Mode = mode;
    ok = o.Selection == "clipboard" || o.Selection == "primary";
  }
  if (!ok) {
    std::fprintf(stderr,
                 "usage: x11_selection_owner clipboard|primary pieces DELAY-MS TEXT\n"
                 "       x11_selection_owner clipboard|primary format32 TEXT\n"
                 "       x11_selection_owner clipboard|primary type NAME TEXT\n");
    return 2;
  }
  int ready[2];
  if (pipe(ready) != 0) return 1;
  const pid_t child = fork();
  if (child < 0) return 1;
  if (child == 0) {
    close(ready[0]);
    setsid();
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    _exit(Serve(o, ready[1]));
  }
  close(ready[1]);
  char byte = 0;
  if (read(ready[0], &byte, 1) != 1) {
    std::fprintf(stderr, "x11_selection_owner: could not own the %s selection\n",
                 o.Selection.c_str());
    return 1;
  }
  return 0;
}
