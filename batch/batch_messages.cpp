#include "batch/batch_messages.h"

#include <cstring>

std::string Diagnostic(std::string_view subject, int error, std::string_view otherwise) {
  std::string m(kProgramName);
  m += ": ";
  m += subject;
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
