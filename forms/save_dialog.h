// Asking the user where to save a file: the toolkit's own file chooser, in
// Russian, modal until answered.
#pragma once

#include <optional>
#include <string>

// The path the user chose for a new file of pattern's kind ("*.png"),
// starting from suggested in the current directory; nothing when cancelled.
// An existing file is chosen only after the user agreed to replace it.
std::optional<std::string> AskSavePath(const std::string& title, const std::string& pattern,
                                       const std::string& suggested);
