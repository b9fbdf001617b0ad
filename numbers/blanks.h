// The blanks around and between numbers: what StrToFloat trims and what the
// batch tool splits a line at. One definition, so a text the split hands on
// is never trimmed of a character the split kept.
#pragma once

inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }
