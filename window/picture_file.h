// --picture: a case's picture written as SVG without opening a window, for
// reports and scripts; the same shapes the view draws in its default turn.
#pragma once

#include <span>
#include <string>
#include <string_view>

// Reads the twelve texts as «Найти» does, answers, and writes the picture to
// path ("-": standard output). 0 when written; 1, with the message on
// standard error, for a text that is not a number or an arithmetic fault;
// 3 when the file could not be written whole.
int WritePictureFile(const std::string& path, std::span<const std::string> texts);

// bytes written to path, replacing what it held: 0, or the errno of what failed.
int SaveToFile(const std::string& path, std::string_view bytes);
