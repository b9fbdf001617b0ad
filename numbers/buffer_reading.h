// Reading numbers inside a larger buffer, such as a batch line: the plain
// texts 16 or 32 bytes at a time without a branch on their shape, the rest
// as StrToFloat reads them: the very values and refusals of
// StrToFloatByLibrary (numbers/reference/), which the gate checks.
#pragma once

#include <cstddef>
#include <string_view>

#include "numbers/convert_error.h"
#include "numbers/extended.h"

// How far past a text's end these readers may read.
inline constexpr size_t kReadPastText = 32;

// TryStrToFloat for a text inside a larger buffer: at least kReadPastText
// bytes past the text's end must be readable, whatever they hold. False, and
// in reason why, for a text it would refuse; value otherwise.
bool TryStrToFloatInBuffer(std::string_view text, char separator, Extended& value,
                           EConvertError::TReason& reason);

// TryStrToFloatInBuffer's fast path over up to kMaxTexts texts at once, each
// in a buffer as there: bit i of the result is set when texts[i] was read
// into *values[i], which is otherwise left as it was. A text left unread may
// still be a number: TryStrToFloatInBuffer reads it or says why not, and so,
// without trying that fast path again, does TryStrToFloatLeftUnread.
inline constexpr size_t kMaxTexts = 32;
unsigned TryStrToFloatsInBuffer(const std::string_view* texts, size_t count, char separator,
                                Extended* const* values);

// TryStrToFloatInBuffer's result for a text TryStrToFloatsInBuffer left
// unread (for any other, the same result, only slower): the fast path
// already refused it.
bool TryStrToFloatLeftUnread(std::string_view text, char separator, Extended& value,
                             EConvertError::TReason& reason);
