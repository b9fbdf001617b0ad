// The output formats: one row each, naming its writer.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "batch/answer_writer.h"

struct TFormat {
  std::string_view Name;  // as --format=NAME gives it
  TWriterMaker Make;
  std::string_view Help;  // one line for --help
};

// Every format, the default first.
std::span<const TFormat> Formats();

// The row named name, or null.
const TFormat* FindFormat(std::string_view name);
