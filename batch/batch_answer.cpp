#include "batch/batch_answer.h"

#include <cstdint>
#include <cstring>

#include "batch/batch_exact.h"
#include "command/find_command.h"
#include "command/result_text.h"
#include "kernel/intersection.h"
#include "numbers/faults.h"
#include "numbers/number_text.h"

namespace {

constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;

// 0x80 in each byte of x that is 0, exactly (no borrow between bytes).
uint64_t ZeroBytes(uint64_t x) { return ~(((x & kLow7) + kLow7) | x | kLow7); }

uint64_t BlankBytes(uint64_t w) {
  return ZeroBytes(w ^ 0x2020202020202020ULL) | ZeroBytes(w ^ 0x0909090909090909ULL);
}

void AddField(TBatchFields& fields, const char* start, const char* end) {
  if (fields.Count < fields.Texts.size())
    fields.Texts[fields.Count] = std::string_view(start, static_cast<size_t>(end - start));
  ++fields.Count;
}

}  // namespace

void SplitBatchFieldsInBuffer(std::string_view line, TBatchFields& fields) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  fields.Count = 0;
  const char* const p = line.data();
  const size_t n = line.size();
  bool inField = false;  // the byte before the chunk is not a blank
  const char* start = p;
  // 64 bytes at a time: one bit a byte, set for a blank or a byte past the end.
  for (size_t base = 0; base < n; base += 64) {
    const size_t left = n - base;
    uint64_t blank = 0;
    for (size_t k = 0; k < 64 && k < left; k += 8) {
      uint64_t w;
      std::memcpy(&w, p + base + k, sizeof w);
      // Each byte's top bit, gathered into 8 bits in byte order.
      blank |= (((BlankBytes(w) >> 7) * 0x0102040810204080ULL) >> 56) << k;
    }
    if (left < 64) blank |= ~0ULL << left;
    const uint64_t filled = ~blank;
    uint64_t starts = filled & ~((filled << 1) | (inField ? 1 : 0));
    uint64_t ends = blank & ((filled << 1) | (inField ? 1 : 0));
    if (inField && ends != 0) {
      // The field that runs in from the chunk before ends first.
      AddField(fields, start, p + base + static_cast<size_t>(__builtin_ctzll(ends)));
      ends &= ends - 1;
    }
    while (starts != 0) {
      start = p + base + static_cast<size_t>(__builtin_ctzll(starts));
      starts &= starts - 1;
      if (ends == 0) break;  // runs on into the next chunk
      AddField(fields, start, p + base + static_cast<size_t>(__builtin_ctzll(ends)));
      ends &= ends - 1;
    }
    inField = (filled >> 63) != 0;
  }
  if (inField) AddField(fields, start, p + n);
}

bool AnswerBatchLineInto(std::string_view line, std::string& out, std::string& message,
                         TExactVerdict* exact) {
  // One per thread, reused: clearing twelve views for every line costs more
  // than splitting it.
  thread_local TBatchFields fields;
  SplitBatchFieldsInBuffer(line, fields);
  TBatchAnswer error;
  if (fields.Count != fields.Texts.size()) {
    error = ErrorAnswer(FieldCountMessage(fields.Count));
  } else {
    // TryReadSegments' failure: the first field that is not a number.
    const char separator = DecimalSeparator();
    // Straight into the segments, which are kept from line to line: each copy
    // of an extended value is a slow store and load, and clearing them a
    // string store.
    thread_local TSegment3 S1;
    thread_local TSegment3 S2;
    Extended* const slots[12] = {&S1.A.X, &S1.A.Y, &S1.A.Z, &S1.B.X, &S1.B.Y, &S1.B.Z,
                                 &S2.A.X, &S2.A.Y, &S2.A.Z, &S2.B.X, &S2.B.Y, &S2.B.Z};
    for (int i = 0; i < 12 && !error.IsError; ++i) {
      const std::string_view text = fields.Texts[static_cast<size_t>(i)];
      EConvertError::TReason reason;
      if (!TryStrToFloatInBuffer(text, separator, *slots[i], reason))
        error = ErrorAnswer(FieldConvertMessage(reason, text, i));
    }
    if (!error.IsError) {
      try {
        if (exact == nullptr) {
          AppendResultLineAndNewline(Intersect(S1, S2), out);
          return false;
        }
        const std::size_t start = out.size();
        AppendResultLine(Intersect(S1, S2), out);
        const TExactOpinion opinion = ExactOpinion(fields, std::string_view(out).substr(start));
        *exact = opinion.Verdict;
        out += '\t';
        out += opinion.Field;
        out += '\n';
        return false;
      } catch (const EMathError& e) {
        error = ErrorAnswer(e.what());
      }
    }
  }
  out += error.Line;
  out += '\n';
  message += error.Message;
  return true;
}
