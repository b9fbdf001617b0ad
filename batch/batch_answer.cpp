#include "batch/batch_answer.h"

#include <emmintrin.h>

#include <array>
#include <cstdint>
#include <cstring>

#include "command/find_command.h"
#include "kernel/intersection.h"
#include "kernel/segment_distance.h"
#include "numbers/faults.h"
#include "numbers/number_text.h"
#include "numbers/separator_hint.h"

namespace {

// One bit a byte for the 16 bytes at p, set for a blank.
uint64_t BlankBits(const char* p) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i blank = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')),
                                     _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t')));
  return static_cast<uint16_t>(_mm_movemask_epi8(blank));
}

// One bit a byte for the 64 bytes at p, set for a blank.
[[gnu::always_inline]] inline uint64_t BlankChunk(const char* p) {
  return BlankBits(p) | (BlankBits(p + 16) << 16) | (BlankBits(p + 32) << 32) |
         (BlankBits(p + 48) << 48);
}

// The same for the last, shorter chunk of n bytes, with a bit set for every
// byte at or past the end. A block past the end is read at the end instead,
// which is readable and whose bits are set anyway.
uint64_t LastBlankChunk(const char* p, size_t n) {
  const auto at = [p, n](size_t k) { return p + (k < n ? k : n); };
  return BlankBits(at(0)) | (BlankBits(at(16)) << 16) | (BlankBits(at(32)) << 32) |
         (BlankBits(at(48)) << 48) | (~0ULL << n);
}

// The set bits of x, without the library call the baseline instruction set
// makes of __builtin_popcountll.
unsigned SetBits(uint64_t x) {
  x -= (x >> 1) & 0x5555555555555555ULL;
  x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
  return static_cast<unsigned>((x * 0x0101010101010101ULL) >> 56);
}

// The fields' first 24 edges (each start, then its end) are all a line of
// twelve needs; past them the edges are only counted. A chunk's edges are
// all kept, 64 at most, so that no edge waits on a test of the count.
constexpr size_t kKeptEdges = 24;
constexpr size_t kEdgeRoom = kKeptEdges - 1 + 64 + 1;

// Where the fields start and end: edges[i] for the first kKeptEdges, and how
// many there are in all; blank is the chunk's blanks, blankBefore those of
// the byte before it, as bit 0.
[[gnu::always_inline]] inline size_t AddEdges(uint64_t blank, uint64_t blankBefore, size_t base,
                                              size_t* edges, size_t count) {
  uint64_t edge = blank ^ ((blank << 1) | blankBefore);
  if (count >= kKeptEdges) return count + SetBits(edge);
  for (; edge != 0; edge &= edge - 1)
    edges[count++] = base + static_cast<unsigned>(__builtin_ctzll(edge));
  return count;
}

}  // namespace

void SplitBatchFieldsInBuffer(std::string_view line, TBatchFields& fields) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const char* const p = line.data();
  const size_t n = line.size();
  size_t edges[kEdgeRoom];
  size_t count = 0;
  uint64_t blankBefore = 1;  // the byte before the chunk; a line starts after a blank
  size_t base = 0;
  for (; base + 64 <= n; base += 64) {
    const uint64_t blank = BlankChunk(p + base);
    count = AddEdges(blank, blankBefore, base, edges, count);
    blankBefore = blank >> 63;
  }
  if (base < n) {
    // Its bits past the end are blanks: the last field ends there.
    count = AddEdges(LastBlankChunk(p + base, n - base), blankBefore, base, edges, count);
  } else if (blankBefore == 0) {
    // A field that reaches the end of a line of whole chunks ends there.
    if (count < kKeptEdges) edges[count] = n;
    ++count;
  }
  fields.Count = count / 2;
  if (count >= kKeptEdges) {
#pragma GCC unroll 12
    for (size_t i = 0; i < 12; ++i)
      fields.Texts[i] = std::string_view(p + edges[2 * i], edges[2 * i + 1] - edges[2 * i]);
  } else {
    for (size_t i = 0; i < count / 2; ++i)
      fields.Texts[i] = std::string_view(p + edges[2 * i], edges[2 * i + 1] - edges[2 * i]);
  }
}

TLineRecord AnswerReadLine(const TBatchFields& fields, const TSegment3& S1, const TSegment3& S2,
                           bool distance, bool exact, bool rationals, char separator,
                           TFault& fault) {
  TLineRecord record{TryIntersect(S1, S2, fault)};
  if (fault != TFault::None) return record;
  // The answer stands whatever becomes of its distance.
  if (distance) {
    TDistanceAnswer& d = record.Distance.emplace();
    d.Value = TrySegmentDistance(S1, S2, d.Fault);
    d.BeyondAnswer =
        d.Fault == TFault::None && DistanceBeyondAnswer(S1, S2, record.Intersection, d.Value);
  }
  if (exact)
    FormExactOpinion(fields, S1, S2, record.Intersection, rationals,
                     record.Distance ? &*record.Distance : nullptr, separator,
                     record.Exact.emplace());
  return record;
}

bool AnswerBatchLineInto(std::string_view line, const TBatchSettings& settings,
                         const TAnswerWriter& writer, std::string& out, std::string& message,
                         TExactVerdict* verdict) {
  // One per thread, reused: clearing twelve views for every line costs more
  // than splitting it.
  thread_local TBatchFields fields;
  SplitBatchFieldsInBuffer(line, fields);
  // An error's message is made where it is kept, at the end of message, and
  // its row written from there: no text of its own for each bad line.
  const size_t messageAt = message.size();
  TLineError error;
  // With the locale's separator: the text that is not a number, whose report
  // may say which separator the locale wants.
  std::string_view hinted;
  if (fields.Count != fields.Texts.size()) {
    AppendFieldCountMessage(fields.Count, message);
    error.Code = FieldCountCode(fields.Count);
  } else {
    // TryReadSegments' failure: the first field that is not a number.
    const char separator = settings.Decimal != '\0' ? settings.Decimal : DecimalSeparator();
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
    bool bad = false;
    for (int i = 0; i < 12 && read != 0xFFF && !bad; ++i) {
      if ((read >> i) & 1) continue;
      const std::string_view text = fields.Texts[static_cast<size_t>(i)];
      EConvertError::TReason reason;
      bad = !TryStrToFloatLeftUnread(text, separator, *slots[i], reason);
      if (bad) {
        AppendFieldConvertMessage(reason, text, i, message);
        error.Code = ConvertCode(reason);
        error.Field = i + 1;
        if (settings.Decimal == '\0') hinted = text;
      }
    }
    if (!bad) {
      // The faults as values: an exception's unwinding would cost a faulting
      // line many times an answered one.
      TFault fault;
      const TLineRecord record = AnswerReadLine(fields, S1, S2, settings.Distance, settings.Exact,
                                                writer.WantsExactRationals(), separator, fault);
      if (fault == TFault::None) {
        if (record.Exact && verdict != nullptr) *verdict = record.Exact->Verdict;
        writer.Result(record, out);
        return false;
      }
      message += FaultMessage(fault);
      error.Code = FaultCode(fault);
    }
  }
  error.Message = std::string_view(message).substr(messageAt);
  writer.Error(error, out);
  // The report says more than the row.
  if (!hinted.empty()) message += SeparatorHint(hinted, DecimalSeparator());
  return true;
}
