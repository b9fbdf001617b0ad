// Where a result line goes: the one thing of a result box that the overlap's
// formatter uses. It lives with the result texts, above the kernel, since the
// kernel returns records and writes no text.
#pragma once

#include <string>

class TLineList {
 public:
  virtual ~TLineList() = default;
  // Appends one line at the end.
  virtual void Add(const std::string& line) = 0;
};
