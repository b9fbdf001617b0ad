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

namespace {

// One bit a byte for the 16 bytes at p, set for a blank.
uint64_t BlankBits(const char* p) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i blank = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')),
                                     _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t')));
  return static_cast<uint16_t>(_mm_movemask_epi8(blank));
}

// The set bits of each byte value, lowest first, and how many.
struct TBitPositions {
  uint8_t At[8];
  uint8_t Count;
};

constexpr std::array<TBitPositions, 256> MakeBitPositions() {
  std::array<TBitPositions, 256> t{};
  for (unsigned byte = 0; byte < 256; ++byte)
    for (uint8_t bit = 0; bit < 8; ++bit)
      if ((byte >> bit) & 1) t[byte].At[t[byte].Count++] = bit;
  return t;
}
constexpr std::array<TBitPositions, 256> kBitPositions = MakeBitPositions();

// Room for the 24 edges kept and what a chunk writes past them.
constexpr size_t kEdgeRoom = 24 + 64 + 8;

// Where fields start and end, in order, at base plus the set bits of edges,
// into at while fewer than 24 are there; returns count with them all. Eight
// bits at a time, by table, all eight positions written whatever the count:
// a loop over the bits would end at a different count in every chunk.
[[gnu::always_inline]] inline size_t AddEdges(uint64_t edges, uint16_t base, uint16_t* at,
                                              size_t count) {
  if (count >= 24) return count + static_cast<size_t>(__builtin_popcountll(edges));
  const __m128i zero = _mm_setzero_si128();
  for (unsigned j = 0; j < 8; ++j) {
    const TBitPositions& bits = kBitPositions[(edges >> (8 * j)) & 0xFF];
    const __m128i offsets =
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bits.At)), zero);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at + count),
                     _mm_add_epi16(offsets, _mm_set1_epi16(static_cast<short>(base + 8 * j))));
    count += bits.Count;
  }
  return count;
}

// One bit a byte for the 64 bytes from p + base, set for a blank or a byte
// at or past the end, n. A block past the end is read at the end instead,
// which is readable and whose bits are set anyway.
uint64_t BlankChunk(const char* p, size_t base, size_t n) {
  const size_t left = n - base;
  const auto at = [p, base, left](size_t k) { return p + base + (k < left ? k : left); };
  uint64_t blank = BlankBits(at(0)) | (BlankBits(at(16)) << 16) | (BlankBits(at(32)) << 32) |
                   (BlankBits(at(48)) << 48);
  if (left < 64) blank |= ~0ULL << left;
  return blank;
}

}  // namespace

void SplitBatchFieldsInBuffer(std::string_view line, TBatchFields& fields) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const char* const p = line.data();
  const size_t n = line.size();
  if (n >= 0xFFC0) {
    // Beyond the positions the table's way keeps: no line of twelve numbers
    // is that long.
    const TBatchFields all = SplitBatchFields(line);
    fields.Count = all.Count;
    for (size_t i = 0; i < all.Count && i < 12; ++i) fields.Texts[i] = all.Texts[i];
    return;
  }
  // Each field's start, then its end: starts and ends alternate.
  uint16_t edges[kEdgeRoom];
  size_t count = 0;
  uint64_t blankBefore = 1;  // the byte before the chunk; a line starts after a blank
  for (size_t base = 0; base < n; base += 64) {
    const uint64_t blank = BlankChunk(p, base, n);
    count =
        AddEdges(blank ^ ((blank << 1) | blankBefore), static_cast<uint16_t>(base), edges, count);
    blankBefore = blank >> 63;
  }
  if (blankBefore == 0) count = AddEdges(1, static_cast<uint16_t>(n), edges, count);
  fields.Count = count / 2;
  for (size_t i = 0; i < fields.Count && i < 12; ++i)
    fields.Texts[i] = std::string_view(p + edges[2 * i], edges[2 * i + 1] - edges[2 * i]);
}

bool AnswerBatchLineInto(std::string_view line, const TAnswerWriter& writer, std::string& out,
                         std::string& message, TExactVerdict* exact, bool distance) {
  // One per thread, reused: clearing twelve views for every line costs more
  // than splitting it.
  thread_local TBatchFields fields;
  SplitBatchFieldsInBuffer(line, fields);
  std::string error;
  if (fields.Count != fields.Texts.size()) {
    error = FieldCountMessage(fields.Count);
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
    for (int i = 0; i < 12 && read != 0xFFF && error.empty(); ++i) {
      if ((read >> i) & 1) continue;
      const std::string_view text = fields.Texts[static_cast<size_t>(i)];
      EConvertError::TReason reason;
      if (!TryStrToFloatInBuffer(text, separator, *slots[i], reason))
        error = FieldConvertMessage(reason, text, i);
    }
    if (error.empty()) {
      try {
        const TIntersection result = Intersect(S1, S2);
        if (exact == nullptr && !distance) {
          writer.Result(RecordOf(result), out);
          return false;
        }
        TResultRecord record = RecordOf(result);
        // The answer stands whatever becomes of its distance.
        TSegmentDistance gap;
        std::string fault;
        if (distance) {
          record.DistanceAsked = true;
          try {
            gap = AnswerDistance(S1, S2, result);
            record.Distance = &gap;
          } catch (const EMathError& e) {
            fault = e.what();
            record.DistanceFault = fault;
          }
        }
        if (exact == nullptr) {
          writer.Result(record, out);
          return false;
        }
        const TExactOpinion opinion = ExactOpinion(
            fields, S1, S2, result, writer.WantsExactRationals(), record.Distance, distance);
        *exact = opinion.Verdict;
        record.Exact = &opinion;
        writer.Result(record, out);
        return false;
      } catch (const EMathError& e) {
        error = e.what();
      }
    }
  }
  writer.Error(error, out);
  message += error;
  return true;
}
