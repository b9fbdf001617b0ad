/*
 * Composes the version text and writes a text to a descriptor piece by piece.
 */
#include "text/program_notice.h"

#include <unistd.h>

#include <cerrno>

std::string VersionNotice(std::string_view program, std::string_view version) {
  std::string notice(program);
  notice += ' ';
  notice += version;
  notice +=
      "\n"
      "Copyright (c) 2026 The intersect3d developers\n"
      "Лицензия MIT: программу можно использовать, копировать, изменять и\n"
      "распространять свободно; она предоставляется как есть, без каких-либо гарантий.\n";
  return notice;
}

int WriteWhole(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = write(fd, text.data(), text.size());
    if (n < 0) {
      // Interrupted before any byte went: the same rest is tried again.
      if (errno == EINTR) continue;
      return errno;
    }
    // write may take less than asked: 3 of 10 bytes leave 7.
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}
