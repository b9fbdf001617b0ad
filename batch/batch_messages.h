// How the batch tool's own diagnostics read: its name first, then what
// failed and why, in the words of the system (in the user's language).
#pragma once

#include <string>
#include <string_view>

inline constexpr std::string_view kProgramName = "intersect3d-batch";

// "intersect3d-batch: subject: reason\n", the reason strerror's for error,
// or otherwise for error 0.
std::string Diagnostic(std::string_view subject, int error, std::string_view otherwise);

// Out of memory: said as it is, without taking any more.
inline constexpr std::string_view kOutOfMemory =
    "intersect3d-batch: не хватило памяти; ответы даны на строки до той, где её не хватило.\n";

// What messages call standard output.
inline constexpr std::string_view kStandardOutput = "стандартный вывод";
