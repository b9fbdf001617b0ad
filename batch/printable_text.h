// Text made safe to write as one line of UTF-8 for a terminal or a script.
#pragma once

#include <string>
#include <string_view>

// text with every byte that is not part of a well-formed UTF-8 sequence, and
// every control character (C0, DEL, C1), replaced by U+FFFD. Error messages
// quote what the user typed, and a batch input line may hold any bytes.
std::string PrintableUtf8(std::string_view text);
