// The longest line the batch tool answers. A longer one is answered by an
// error line without being held: its bytes past the limit are passed over
// as they are read, so that memory stays within the limit for each block in
// work, whatever the input.
#pragma once

#include <cstddef>
#include <string>

// In bytes, the newline not counted: far more than twelve numbers need,
// even with --exact's longest.
constexpr std::size_t kLongestLine = std::size_t{1} << 20;

// The error of a line of length bytes, more than kLongestLine.
std::string LongLineMessage(unsigned long long length);
