// The root of the errors the programs report: what() is the Russian message
// the user is shown, in the window's message box or on the batch tool's
// standard error. The number text's, the arithmetic faults and the exact
// layer's limit derive from it.
#pragma once

#include <stdexcept>

class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
