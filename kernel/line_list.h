// Where the kernel writes a result line: the one thing of a result box it uses.
#pragma once

#include <string>

class TLineList {
 public:
  virtual ~TLineList() = default;
  // Appends one line at the end.
  virtual void Add(const std::string& line) = 0;
};
