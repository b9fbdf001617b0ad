// A text the user gave, as error messages quote it: whole when short, its
// start and end when long, and always printable.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Texts of more characters than this are shortened.
inline constexpr std::size_t kQuotedTextLimit = 40;
// How many characters a shortened text keeps of its start and of its end.
inline constexpr std::size_t kQuotedTextKept = 20;

// text in «», UTF-8 whatever bytes it holds. A character is a well-formed
// UTF-8 sequence or a stray byte. Beyond kQuotedTextLimit characters only the
// first and the last kQuotedTextKept are shown, with "…" between, and the
// count follows the closing quote: «start…end» (символов: N). What would not
// show, or would be misread inside the quotes, is shown as an escape:
// stray bytes and C0 controls and DEL as \xHH, C1 controls, invisible format
// characters and the quote marks themselves as \uHHHH, and '\' as \\.
std::string QuotedText(std::string_view text);

// QuotedText(text) appended to out, with no text of its own made: for the
// batch tool, which quotes in every line of bad input.
void AppendQuotedText(std::string_view text, std::string& out);
