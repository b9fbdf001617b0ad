// The clipboard and the primary selection. FLTK 1.3's own transfer
// writes past its buffer when a program hands over a large text in pieces
// (INCR), so a text another program owns is fetched here, by the X selection
// protocol on a connection of its own, and only then handed to the widget.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

class Fl_Widget;

// The most a paste brings; a field holds less (CheckPastedSize).
inline constexpr std::size_t kPasteLimit = std::size_t{1} << 30;

// A paste that cannot arrive whole: too large, not text, not UTF-8, or its
// owner stopped answering.
class EPasteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The text of the clipboard (clipboard true) or of the primary selection:
// UTF-8 as its owner gave it, or Latin-1 made UTF-8; empty when nobody holds
// one or has it as text. Raises EPasteError when it is longer than limit
// bytes, when its owner answers in a form that is not text (32-bit items,
// another type), or gives no answer for silenceMs, or has not given the
// whole of it within totalMs.
std::string SelectionText(bool clipboard, std::size_t limit = kPasteLimit, int silenceMs = 5000,
                          int totalMs = 30000);

// What every paste passes before a widget takes it. Raises EPasteError
// unless text is well-formed UTF-8: FLTK reads a sequence's length from its
// first byte, past the end of a text that ends in one cut short.
void CheckPastedText(std::string_view text);
// Raises EPasteError when a widget's text and the paste come to kPasteLimit
// bytes or more together.
void CheckPastedSize(std::size_t together);

// Hands text to receiver as an FL_PASTE event, as FLTK's paste does;
// returns what the receiver's handler returned.
int DeliverPaste(Fl_Widget& receiver, const std::string& text);

// SelectionText, then DeliverPaste when there is any text.
void PasteSelection(Fl_Widget& receiver, bool clipboard);

// Puts text on the clipboard, as Copy does.
void SetClipboardText(const std::string& text);
