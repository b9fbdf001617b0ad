// What to say when a text is not a number only because of its decimal
// separator: the locale wants the comma and the text has a point, or the
// other way round.
#pragma once

#include <string>
#include <string_view>

// A sentence, starting with a space, naming the separator the locale
// expects and the text written with it, when text is not a number with
// separator but is one with the other of '.' and ','; "" otherwise.
std::string SeparatorHint(std::string_view text, char separator);
