// What both programs print for --version and how they write it: a text that
// does not reach standard output whole is an error to report, not to ignore.
#pragma once

#include <string>
#include <string_view>

// "<program> <version>", then the copyright and the licence.
std::string VersionNotice(std::string_view program, std::string_view version);

// Writes all of text to fd through short writes and interruptions: 0 when it
// all went, else the errno of the write that failed.
int WriteWhole(int fd, std::string_view text);
