// A modal message box with the error icon, the message and one "OK" button,
// centred over a window.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class Fl_Window;

// Lines of a message box hold at most this many characters.
inline constexpr std::size_t kMessageLineChars = 60;

// Shows text under title, centred on over (on the screen when nullptr) and
// kept inside the screen's work area, drawn for pixelsPerInch as the forms
// are; handles events until the box is closed by its button, Enter, Space,
// Escape or its frame. The text is shown as it is, wrapped at spaces; what
// would not fit the screen's height is left off after a "…".
void ShowMessageBox(const std::string& title, const std::string& text, Fl_Window* over,
                    int pixelsPerInch = 96);

// text broken into lines at spaces (and at '\n'), none of more than
// maxChars characters or wider than maxWidth as width measures it; a word
// too long for a line is broken between two characters. Spaces at a break
// are dropped; every other byte is kept.
std::vector<std::string> WrapMessage(std::string_view text, std::size_t maxChars, int maxWidth,
                                     const std::function<int(std::string_view)>& width);
