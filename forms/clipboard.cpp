#include "forms/clipboard.h"

// For fl_message_window, the window FLTK owns its selections by.
#define FL_INTERNALS
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string_view>

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Widget.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "text/utf8.h"

namespace {

// What FLTK already holds: its own copy, delivered at once with no server.
class TCollector : public Fl_Widget {
 public:
  TCollector() : Fl_Widget(0, 0, 0, 0) {}
  void draw() override {}
  int handle(int event) override {
    if (event != FL_PASTE) return 0;
    text.assign(Fl::event_text() ? Fl::event_text() : "",
                static_cast<std::size_t>(Fl::event_length()));
    return 1;
  }
  std::string text;
};

std::string TooLarge() {
  return "Вставляемый текст больше 1 ГиБ — столько поле не вмещает; ничего не вставлено.";
}

struct TDisplayCloser {
  void operator()(Display* d) const { XCloseDisplay(d); }
};

using TClock = std::chrono::steady_clock;

// One request for the selection, on a connection and window of its own, so
// FLTK's event loop never sees its events. The whole of it, every form asked
// for and every piece, ends within totalMs.
class TSelectionRequest {
 public:
  TSelectionRequest(Atom selectionNameOnFltk, std::size_t limit, int silenceMs, int totalMs)
      : limit_(limit),
        silence_(silenceMs),
        end_(TClock::now() + std::chrono::milliseconds(totalMs)) {
    display_.reset(XOpenDisplay(DisplayString(fl_display)));
    if (!display_)
      throw EPasteError("Не удалось получить вставляемый текст: нет связи с X-сервером.");
    Display* d = display_.get();
    char* name = XGetAtomName(fl_display, selectionNameOnFltk);
    selection_ = XInternAtom(d, name, False);
    XFree(name);
    property_ = XInternAtom(d, "INTERSECT3D_PASTE", False);
    incr_ = XInternAtom(d, "INCR", False);
    utf8_ = XInternAtom(d, "UTF8_STRING", False);
    window_ = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    // Before any request: an INCR transfer's pieces arrive as property changes.
    XSelectInput(d, window_, PropertyChangeMask);
  }

  // The text in target's form, and its type (UTF8_STRING or STRING: the
  // owner may answer either); false when the owner has none in that form.
  bool Fetch(const char* target, std::string& out, Atom& type) {
    Display* d = display_.get();
    XConvertSelection(d, selection_, XInternAtom(d, target, False), property_, window_,
                      CurrentTime);
    XFlush(d);
    XEvent ev;
    if (!WaitFor(SelectionNotify, ev)) throw NoAnswer();
    if (ev.xselection.property == None) return false;
    if (!ReadProperty(out, type)) return false;
    if (type != incr_) return true;
    Atom textType = None;
    // In pieces: each is a new value of the property, and an empty one ends
    // it. A value counts only after our deletion of the one before: the
    // INCR value itself is still in the queue.
    out.clear();
    bool deleted = false;
    while (true) {
      if (!WaitFor(PropertyNotify, ev)) throw NoAnswer();
      if (ev.xproperty.atom != property_) continue;
      if (ev.xproperty.state == PropertyDelete) {
        deleted = true;
        continue;
      }
      if (!deleted) continue;
      deleted = false;
      std::string piece;
      if (!ReadProperty(piece, type)) return false;
      if (piece.empty()) {
        type = textType == None ? utf8_ : textType;
        return true;
      }
      // Pieces of one text are of one type.
      if (type == incr_ || (textType != None && type != textType)) throw NotText();
      textType = type;
      if (piece.size() > limit_ - out.size()) throw EPasteError(TooLarge());
      out += piece;
    }
  }

 private:
  static EPasteError NoAnswer() {
    return EPasteError(
        "Программа, из которой вставляют текст, не передала его вовремя; ничего не вставлено.");
  }
  // Xlib hands 32-bit items over as longs: read as bytes they are garbage.
  static EPasteError NotText() {
    return EPasteError(
        "Программа, из которой вставляют текст, передала не текст; ничего не вставлено.");
  }

  // An event, within the silence allowed and the whole transfer's end.
  bool WaitFor(int type, XEvent& ev) {
    Display* d = display_.get();
    const auto deadline = std::min(TClock::now() + std::chrono::milliseconds(silence_), end_);
    while (true) {
      if (XCheckTypedWindowEvent(d, window_, type, &ev)) return true;
      const auto now = TClock::now();
      if (now >= deadline) return false;
      // Rounded up: poll, given less, would wake before the deadline.
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
      pollfd fd{ConnectionNumber(d), POLLIN, 0};
      poll(&fd, 1, static_cast<int>(left.count()));
      XEventsQueued(d, QueuedAfterReading);
    }
  }

  // The whole property, then deleted (which, in an INCR transfer, asks for
  // the next piece). False when it is gone; raises when it holds something
  // other than text in bytes, or an INCR mark.
  bool ReadProperty(std::string& out, Atom& type) {
    Display* d = display_.get();
    out.clear();
    long offset = 0;
    while (true) {
      int format = 0;
      unsigned long count = 0, after = 0;
      unsigned char* data = nullptr;
      // A quarter of the limit in 32-bit units, a megabyte at a time.
      if (XGetWindowProperty(d, window_, property_, offset, 1L << 18, False, AnyPropertyType, &type,
                             &format, &count, &after, &data) != Success)
        return false;
      if (type == None) {
        if (data) XFree(data);
        return false;
      }
      const bool text = (type == utf8_ || type == XA_STRING) && format == 8;
      if (type == incr_ || (!text && count == 0 && after == 0)) {
        XFree(data);
        break;
      }
      if (!text) {
        XFree(data);
        XDeleteProperty(d, window_, property_);
        throw NotText();
      }
      const std::size_t bytes = count;
      if (bytes > limit_ - out.size() || after > limit_ - out.size() - bytes) {
        XFree(data);
        throw EPasteError(TooLarge());
      }
      out.append(reinterpret_cast<const char*>(data), bytes);
      XFree(data);
      if (after == 0) break;
      offset += static_cast<long>(bytes / 4);
    }
    XDeleteProperty(d, window_, property_);
    XFlush(d);
    return true;
  }

  std::unique_ptr<Display, TDisplayCloser> display_;
  std::size_t limit_;
  int silence_;
  TClock::time_point end_;
  Atom selection_ = None, property_ = None, incr_ = None, utf8_ = None;
  Window window_ = 0;
};

// Latin-1, as the plain STRING target holds it, to UTF-8.
std::string Utf8FromLatin1(const std::string& latin1) {
  std::string utf8;
  utf8.reserve(latin1.size());
  for (const char ch : latin1) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      utf8 += ch;
    } else {
      utf8 += static_cast<char>(0xC0 | (c >> 6));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return utf8;
}

}  // namespace

std::string SelectionText(bool clipboard, std::size_t limit, int silenceMs, int totalMs) {
  fl_open_display();
  const Atom selection = clipboard ? XInternAtom(fl_display, "CLIPBOARD", False) : XA_PRIMARY;
  const Window owner = XGetSelectionOwner(fl_display, selection);
  if (owner == None) return {};
  if (owner == fl_message_window) {
    TCollector collector;
    Fl::paste(collector, clipboard ? 1 : 0);
    if (collector.text.size() > limit) throw EPasteError(TooLarge());
    return collector.text;
  }
  TSelectionRequest request(selection, limit, silenceMs, totalMs);
  std::string text;
  Atom type = None;
  if (!request.Fetch("UTF8_STRING", text, type) && !request.Fetch("STRING", text, type)) return {};
  return type == XA_STRING ? Utf8FromLatin1(text) : text;
}

void CheckPastedText(std::string_view text) {
  const std::size_t good = Utf8WellFormedLength(text);
  if (good == text.size()) return;
  static const char kHex[] = "0123456789ABCDEF";
  const auto bad = static_cast<unsigned char>(text[good]);
  throw EPasteError("Вставляемый текст не в кодировке UTF-8: байт " + std::to_string(good + 1) +
                    " (0x" + kHex[bad >> 4] + kHex[bad & 0xF] +
                    ") не складывается в знак; ничего не вставлено.");
}

void CheckPastedSize(std::size_t together) {
  if (together >= kPasteLimit)
    throw EPasteError(
        "Текст поля и вставляемый текст вместе — 1 ГиБ или больше: столько поле не вмещает; "
        "ничего не вставлено.");
}

int DeliverPaste(Fl_Widget& receiver, const std::string& text) {
  char* const savedText = Fl::e_text;
  const int savedLength = Fl::e_length;
  Fl::e_text = const_cast<char*>(text.c_str());
  Fl::e_length = static_cast<int>(text.size());
  Fl::e_clipboard_type = Fl::clipboard_plain_text;
  const int used = receiver.handle(FL_PASTE);
  Fl::e_text = savedText;
  Fl::e_length = savedLength;
  return used;
}

void SetClipboardText(const std::string& text) {
  Fl::copy(text.data(), static_cast<int>(text.size()), 1);
}

void PasteSelection(Fl_Widget& receiver, bool clipboard) {
  const std::string text = SelectionText(clipboard);
  if (!text.empty()) DeliverPaste(receiver, text);
}
