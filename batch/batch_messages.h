// How the batch tool's own diagnostics read: its name first, then what
// failed and why, in the words of the system (in the user's language).
#pragma once

#include <string>
#include <string_view>

inline constexpr std::string_view kProgramName = "intersect3d-batch";

// A file name as GNU tools quote one in a diagnostic when it holds a control
// character or a byte that is not UTF-8 (shell-escape style: 'a'$'\n''b'),
// so that the report stays one line and sends nothing to the terminal; any
// other name as it is.
std::string QuotedFileName(std::string_view name);

// "intersect3d-batch: subject: reason\n", the subject as QuotedFileName
// gives it, the reason strerror's for error, or otherwise for error 0.
std::string Diagnostic(std::string_view subject, int error, std::string_view otherwise);

// Out of memory: said as it is, without taking any more.
inline constexpr std::string_view kOutOfMemory =
    "intersect3d-batch: не хватило памяти; ответы даны на строки до той, где её не хватило.\n";

// What messages call standard output.
inline constexpr std::string_view kStandardOutput = "стандартный вывод";
