#include "forms/desktop.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <map>

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fontconfig/fontconfig.h>

namespace {

// The end also loses a carriage return, so lines ending in CRLF come out like plain ones.
std::string_view Trim(std::string_view s) {
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// A property of the root window as bytes, empty when absent.
std::string RootProperty(Atom property, Atom type) {
  // Opens the display when it is not open yet, so the density can be read before any window is
  // shown.
  fl_open_display();
  Atom actual = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string value;
  // The length counts 32-bit units, so up to 16 MiB is read in one request and no loop over the
  // remainder is needed.
  if (XGetWindowProperty(fl_display, RootWindow(fl_display, fl_screen), property, 0, 1L << 22,
                         False, type, &actual, &format, &count, &after, &data) == Success &&
      data != nullptr) {
    // A property of another type still returns Success, with its real type in actual, so the
    // status alone does not prove the bytes usable.
    if (actual == type && format == 8) value.assign(reinterpret_cast<const char*>(data), count);
    XFree(data);
  }
  return value;
}

// Leaves out untouched unless it returns true.
bool ReadExtents(Window w, Atom extents, TFrameExtents& out) {
  Atom actual = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool found = false;
  if (XGetWindowProperty(fl_display, w, extents, 0, 4, False, XA_CARDINAL, &actual, &format, &count,
                         &after, &data) == Success &&
      data != nullptr) {
    if (actual == XA_CARDINAL && format == 32 && count == 4) {
      // Format-32 properties arrive as longs whatever their size on the wire.
      const long* v = reinterpret_cast<const long*>(data);
      // The property's order is left, right, top, bottom, the same as the members of
      // TFrameExtents.
      out = {static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
             static_cast<int>(v[3])};
      found = true;
    }
    XFree(data);
  }
  return found;
}

// How long a window manager that lists _NET_REQUEST_FRAME_EXTENTS gets to
// answer it.
constexpr std::chrono::milliseconds kFrameAnswerWait{4000};

int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// The window w's _NET_SUPPORTING_WM_CHECK names, None when w has none or is
// gone: a window manager that stopped leaves the root's property behind.
Window WmCheckWindow(Display* d, Window w, Atom check) {
  XSync(d, False);
  const auto previous = XSetErrorHandler(IgnoreXError);
  Atom actual = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  Window named = None;
  if (XGetWindowProperty(d, w, check, 0, 1, False, XA_WINDOW, &actual, &format, &count, &after,
                         &data) == Success &&
      data != nullptr) {
    if (actual == XA_WINDOW && format == 32 && count == 1)
      named = static_cast<Window>(*reinterpret_cast<const unsigned long*>(data));
    XFree(data);
  }
  XSync(d, False);
  XSetErrorHandler(previous);
  return named;
}

// True when the root's _NET_SUPPORTED lists atom.
bool RootSupports(Display* d, Window root, Atom atom) {
  const Atom supported = XInternAtom(d, "_NET_SUPPORTED", False);
  Atom actual = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool listed = false;
  if (XGetWindowProperty(d, root, supported, 0, 1L << 16, False, XA_ATOM, &actual, &format, &count,
                         &after, &data) == Success &&
      data != nullptr) {
    if (actual == XA_ATOM && format == 32) {
      const auto* atoms = reinterpret_cast<const unsigned long*>(data);
      listed = std::find(atoms, atoms + count, atom) != atoms + count;
    }
    XFree(data);
  }
  return listed;
}

}  // namespace

// The first line with the key and a colon decides, even when its value is unusable.
// "Xft.dpi:\t143.6" gives 144.
int XftDpiFromResources(std::string_view resources) {
  constexpr std::string_view key = "Xft.dpi";
  while (!resources.empty()) {
    const auto eol = resources.find('\n');
    std::string_view line = Trim(resources.substr(0, eol));
    resources = eol == std::string_view::npos ? std::string_view{} : resources.substr(eol + 1);
    if (!line.starts_with(key)) continue;
    line = Trim(line.substr(key.size()));
    // Passes over longer names that merely begin with the key.
    if (!line.starts_with(':')) continue;
    // strtod needs a terminated string, which a view into the resources is not.
    const std::string value(Trim(line.substr(1)));
    char* end = nullptr;
    const double dpi = std::strtod(value.c_str(), &end);
    // Written as a negated comparison so that NaN is refused too; the upper bound keeps the
    // rounded value well inside int.
    if (end == value.c_str() || !(dpi > 0) || dpi > 10000) return 0;
    return static_cast<int>(std::lround(dpi));
  }
  return 0;
}

int DesktopDpi() { return XftDpiFromResources(RootProperty(XA_RESOURCE_MANAGER, XA_STRING)); }

int ScaleToDpi(int v, int toDpi, int fromDpi) {
  if (toDpi <= fromDpi || fromDpi <= 0) return v;
  // Adding half the divisor rounds to nearest in integers: 75 from 96 to 144 dpi is (21600 + 96) /
  // 192 = 113.
  const long scaled = (static_cast<long>(v) * toDpi * 2 + fromDpi) / (2L * fromDpi);
  return static_cast<int>(scaled);
}

// The divisions round down so the scaled figure cannot outgrow the area. For 1000 x 600 at 96 dpi
// in 1500 x 1000, the width allows 144 and the height 160, so 192 becomes 144. A zero or negative
// side sets no limit.
int DpiFittingArea(int dpi, int fromDpi, int w, int h, int areaW, int areaH) {
  if (w > 0) dpi = static_cast<int>(std::min<long>(dpi, static_cast<long>(areaW) * fromDpi / w));
  if (h > 0) dpi = static_cast<int>(std::min<long>(dpi, static_cast<long>(areaH) * fromDpi / h));
  return std::max(dpi, fromDpi);
}

TFrameExtents DesktopFrameExtents() {
  fl_open_display();
  Display* d = fl_display;
  const Window root = RootWindow(d, fl_screen);
  // An atom that was never interned means no window manager ever said it
  // runs: nothing to ask and nothing to wait for.
  const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return {};
  const Window wmWindow = WmCheckWindow(d, root, check);
  if (wmWindow == None || WmCheckWindow(d, wmWindow, check) != wmWindow) return {};
  // Only a window manager that says it answers is asked and waited for; one
  // that does not would keep every window waiting for nothing.
  const Atom request = XInternAtom(d, "_NET_REQUEST_FRAME_EXTENTS", False);
  if (!RootSupports(d, root, request)) return {};

  // Ask the window manager what frame it would give a window like ours,
  // before ours exists, so it opens in place with no jump.
  const Atom extents = XInternAtom(d, "_NET_FRAME_EXTENTS", False);
  const Window probe = XCreateSimpleWindow(d, root, 0, 0, 1, 1, 0, 0, 0);
  XSelectInput(d, probe, PropertyChangeMask);
  XEvent ask{};
  ask.xclient.type = ClientMessage;
  ask.xclient.window = probe;
  ask.xclient.message_type = request;
  ask.xclient.format = 32;
  XSendEvent(d, root, False, SubstructureNotifyMask | SubstructureRedirectMask, &ask);
  XFlush(d);

  // It has promised an answer: a busy machine may take seconds to give it,
  // and a window placed without it would stand off by the frame for good.
  TFrameExtents result;
  const auto deadline = std::chrono::steady_clock::now() + kFrameAnswerWait;
  bool found = false;
  while (!found && std::chrono::steady_clock::now() < deadline) {
    XEvent ev;
    if (XCheckTypedWindowEvent(d, probe, PropertyNotify, &ev)) {
      if (ev.xproperty.atom == extents) found = ReadExtents(probe, extents, result);
      continue;
    }
    pollfd fd{ConnectionNumber(d), POLLIN, 0};
    poll(&fd, 1, 10);
  }
  XDestroyWindow(d, probe);
  XFlush(d);
  return found ? result : TFrameExtents{};
}

bool WindowFrameExtents(unsigned long window, TFrameExtents& out) {
  fl_open_display();
  return ReadExtents(window, XInternAtom(fl_display, "_NET_FRAME_EXTENTS", False), out);
}

TClientRect InsideFrame(int left, int top, int width, int height, const TFrameExtents& frame) {
  return {left + frame.Left, top + frame.Top, std::max(1, width - frame.Left - frame.Right),
          std::max(1, height - frame.Top - frame.Bottom)};
}

// Lists matching faces instead of asking for the best match, since a best match would return some
// substitute for a missing family.
bool FontInstalled(std::string_view family) {
  const std::string name(family);
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
  const bool installed = fonts != nullptr && fonts->nfont > 0;
  if (fonts) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return installed;
}

std::string CyrillicSansFamily() {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=ru"));
  // Both substitutions must run before FcFontMatch, which expects a pattern completed by them.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string family = "sans";
  FcChar8* name = nullptr;
  if (match && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch)
    family = reinterpret_cast<const char*>(name);
  // The name points into match, so it is copied into family before match is destroyed.
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return family;
}

int ResolveFont(std::string_view family) {
  static std::map<std::string, int, std::less<>> faces;
  // Fl::set_font keeps the pointer: the names live as long as the program.
  static std::deque<std::string> names;
  if (const auto it = faces.find(family); it != faces.end()) return it->second;
  const std::string face = FontInstalled(family) ? std::string(family) : CyrillicSansFamily();
  // A leading space is FLTK's mark for the regular style of a face.
  names.push_back(" " + face);
  // Taken before the new entry is added, so indexes run on from FL_FREE_FONT without gaps. The
  // deque keeps earlier names in place as it grows, which the pointers FLTK holds depend on.
  const int index = FL_FREE_FONT + static_cast<int>(faces.size());
  Fl::set_font(static_cast<Fl_Font>(index), names.back().c_str());
  faces.emplace(std::string(family), index);
  return index;
}
