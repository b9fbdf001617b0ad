#include "batch/batch_answer.h"

#include <cstdint>
#include <cstring>
#include <emmintrin.h>

#include "batch/batch_exact.h"
#include "command/find_command.h"
#include "command/result_text.h"
#include "kernel/intersection.h"
#include "numbers/faults.h"
#include "numbers/number_text.h"

namespace {

// One bit a byte for the 16 bytes at p, set for a blank.
uint64_t BlankBits(const char* p) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i blank = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')),
                                     _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t')));
  return static_cast<uint16_t>(_mm_movemask_epi8(blank));
}

// Field starts or ends at base plus the set bits of bits, in order, into at
// while fewer than 12 are there; counts them all.
void AddPositions(uint64_t bits, size_t base, size_t* at, size_t& count) {
  for (; bits != 0; bits &= bits - 1) {
    if (count < 12) at[count] = base + static_cast<size_t>(__builtin_ctzll(bits));
    ++count;
  }
}

}  // namespace

void SplitBatchFieldsInBuffer(std::string_view line, TBatchFields& fields) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const char* const p = line.data();
  const size_t n = line.size();
  size_t starts[12];
  size_t ends[12];
  size_t startCount = 0;
  size_t endCount = 0;
  uint64_t filledBefore = 0;  // 1 when the byte before the chunk is not a blank
  // 64 bytes at a time: one bit a byte, set for a blank or a byte past the
  // end. A block past the end is read at the end instead, which is readable
  // and whose bits are set anyway.
  for (size_t base = 0; base < n; base += 64) {
    const size_t left = n - base;
    const auto at = [p, base, left](size_t k) { return p + base + (k < left ? k : left); };
    uint64_t blank = BlankBits(at(0)) | (BlankBits(at(16)) << 16) | (BlankBits(at(32)) << 32) |
                     (BlankBits(at(48)) << 48);
    if (left < 64) blank |= ~0ULL << left;
    const uint64_t filled = ~blank;
    const uint64_t filledLeft = (filled << 1) | filledBefore;
    AddPositions(filled & ~filledLeft, base, starts, startCount);
    AddPositions(blank & filledLeft, base, ends, endCount);
    filledBefore = filled >> 63;
  }
  if (filledBefore != 0) AddPositions(1, n, ends, endCount);
  fields.Count = startCount;
  for (size_t i = 0; i < startCount && i < 12; ++i)
    fields.Texts[i] = std::string_view(p + starts[i], ends[i] - starts[i]);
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
    // The plain texts all at once; the rest one by one, in order, so that
    // the error is the first field's that is not a number.
    const unsigned read = TryStrToFloatsInBuffer(fields.Texts.data(), 12, separator, slots);
    for (int i = 0; i < 12 && read != 0xFFF && !error.IsError; ++i) {
      if ((read >> i) & 1) continue;
      const std::string_view text = fields.Texts[static_cast<size_t>(i)];
      EConvertError::TReason reason;
      if (!TryStrToFloatInBuffer(text, separator, *slots[i], reason))
        error = ErrorAnswer(FieldConvertMessage(reason, text, i));
    }
    if (!error.IsError) {
      try {
        const std::size_t start = out.size();
        AppendResultLine(Intersect(S1, S2), out);
        if (exact != nullptr) {
          const TExactOpinion opinion =
              ExactOpinion(fields, std::string_view(out).substr(start));
          *exact = opinion.Verdict;
          out += '\t';
          out += opinion.Field;
        }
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
