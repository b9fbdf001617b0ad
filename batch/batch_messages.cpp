#include "batch/batch_messages.h"

#include <cstring>

#include "text/utf8.h"

namespace {

// Not shown as itself: C0 and C1 controls, DEL, and what is not UTF-8.
std::size_t ControlLength(std::string_view s, std::size_t i, bool& control) {
  const std::size_t length = Utf8SequenceLength(s, i);
  const auto b0 = static_cast<unsigned char>(s[i]);
  control = length == 0 || (length == 1 && (b0 < 0x20 || b0 == 0x7F)) ||
            (length == 2 && b0 == 0xC2 && static_cast<unsigned char>(s[i + 1]) < 0xA0);
  return length == 0 ? 1 : length;
}

void AppendEscaped(unsigned char c, std::string& out) {
  constexpr std::string_view kLetters = "abtnvfr";  // \a (7) to \r (13)
  out += '\\';
  if (c >= 7 && c <= 13) {
    out += kLetters[c - 7];
    return;
  }
  out += static_cast<char>('0' + (c >> 6));
  out += static_cast<char>('0' + ((c >> 3) & 7));
  out += static_cast<char>('0' + (c & 7));
}

}  // namespace

std::string QuotedFileName(std::string_view name) {
  bool any = false, first = false, last = false;
  for (std::size_t i = 0; i < name.size();) {
    i += ControlLength(name, i, last);
    any = any || last;
  }
  if (!any) return std::string(name);
  ControlLength(name, 0, first);
  std::string out = "'";
  // Within $'...'. GNU's quoting of a name with an apostrophe that ends in
  // an escape begins with an empty '' (where the name begins as printed):
  // kept, so that the two read alike.
  bool escaping = !first && last && name.find('\'') != std::string_view::npos;
  for (std::size_t i = 0; i < name.size();) {
    bool control = false;
    const std::size_t length = ControlLength(name, i, control);
    if (control) {
      if (!escaping) out += "'$'";
      escaping = true;
      for (std::size_t k = 0; k < length; ++k)
        AppendEscaped(static_cast<unsigned char>(name[i + k]), out);
    } else if (name[i] == '\'') {
      out += "'\\''";
      escaping = false;
    } else {
      if (escaping) out += "''";
      escaping = false;
      out.append(name, i, length);
    }
    i += length;
  }
  out += '\'';
  return out;
}

std::string Diagnostic(std::string_view subject, int error, std::string_view otherwise) {
  std::string m(kProgramName);
  m += ": ";
  m += QuotedFileName(subject);
  m += ": ";
  if (error != 0) {
    // The GNU strerror_r: the message in the locale's language.
    char buffer[256];
    m += strerror_r(error, buffer, sizeof buffer);
  } else {
    m += otherwise;
  }
  m += '\n';
  return m;
}
