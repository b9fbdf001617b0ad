// The clipboard and the primary selection. FLTK 1.3's own transfer
// writes past its buffer when a program hands over a large text in pieces
// (INCR), so a text another program owns is fetched here, by the X selection
// protocol on a connection of its own, and only then handed to the widget.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

class Fl_Widget;

// The most a paste brings: as much as a field holds.
inline constexpr std::size_t kPasteLimit = std::size_t{1} << 30;

// A paste that cannot arrive whole: too large, or its owner stopped answering.
class EPasteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The text of the clipboard (clipboard true) or of the primary selection,
// as UTF-8; empty when nobody holds one or it is not text. Raises
// EPasteError when it is longer than limit bytes, or when its owner gives no
// answer for timeout_ms.
std::string SelectionText(bool clipboard, std::size_t limit = kPasteLimit, int timeout_ms = 5000);

// Hands text to receiver as an FL_PASTE event, as FLTK's paste does;
// returns what the receiver's handler returned.
int DeliverPaste(Fl_Widget& receiver, const std::string& text);

// SelectionText, then DeliverPaste when there is any text.
void PasteSelection(Fl_Widget& receiver, bool clipboard);

// Puts text on the clipboard, as Copy does.
void SetClipboardText(const std::string& text);
