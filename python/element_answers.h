// The batch tool's answer to one line, element by element over arrays: each
// element's TLineRecord (batch/line_record.h) formed as the batch tool forms
// it for its writers, and the module's columns written from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "numbers/extended.h"

// The twelve coordinates of every element, in the batch line's field order:
// the first segment's six from First, the second's from Second. Each holds
// row i's value j at Data + i * RowStride + j * ColumnStride (bytes); texts
// are Width bytes each, their trailing NULs not part of them.
struct TCoordinateColumns {
  const char* Data = nullptr;
  std::ptrdiff_t RowStride = 0;
  std::ptrdiff_t ColumnStride = 0;
  std::size_t Width = 0;  // 0: extended values, not texts
};

struct TElementInput {
  std::size_t Count = 0;
  TCoordinateColumns First;
  TCoordinateColumns Second;
};

// What is asked beside the answer.
struct TElementOptions {
  bool Exact = false;
  bool Distance = false;
  // The exact rationals themselves, which take a slower way.
  bool Rationals = false;
  unsigned Threads = 1;
};

enum class TElementStatus : std::uint8_t { Ok, NotANumber, Fault };

// One message for one element.
struct TIndexedText {
  std::size_t Index;
  std::string Text;
};

// The answers as columns, Count rows each (points: 3 a row), every pointer
// given by the caller; NaN where a point is not named. Codes: kind 0 none
// (an error), 1 empty, 2 point, 3 segment; case 0 none, then collinear,
// skew, crossing, parallel; verdict 0 none, then agrees, differs,
// unchecked.
struct TElementColumns {
  std::uint8_t* Status = nullptr;
  // An error's TLineErrorCode plus 1 (0: none), and its field, 1 to 12 (0:
  // none), as the batch tool's json and tsv rows name them.
  std::uint8_t* Code = nullptr;
  std::uint8_t* Field = nullptr;
  std::uint8_t* Kind = nullptr;
  std::uint8_t* Case = nullptr;
  Extended* P = nullptr;
  Extended* Q = nullptr;
  // Null: the meeting point goes into P, whose kind and case tell it apart.
  Extended* Meeting = nullptr;
  // With Distance: SegmentDistance's record; NaN where it or the answer faulted.
  Extended* Distance = nullptr;
  Extended* DistanceP = nullptr;
  Extended* DistanceQ = nullptr;
  Extended* T = nullptr;
  Extended* S = nullptr;
  // With Exact.
  std::uint8_t* Verdict = nullptr;
  std::uint8_t* ExactKind = nullptr;
  std::uint8_t* ExactCase = nullptr;
  // Filled by AnswerElements, in index order.
  std::vector<TIndexedText> Messages;
  std::vector<TIndexedText> Reasons;
  // With Exact and Distance: the exact distance as the batch prints it,
  // where it was checked.
  std::vector<TIndexedText> ExactDistances;
  // With Rationals: the exact points' coordinates as "n/d" texts, where
  // named; with Exact and Distance, the squared distance's, where checked.
  std::vector<TIndexedText> ExactP;  // Index: row * 3 + coordinate
  std::vector<TIndexedText> ExactQ;
  std::vector<TIndexedText> ExactMeeting;
  std::vector<TIndexedText> ExactSquares;
};

// Answers every element as the batch tool answers its line of the same
// twelve texts (with "." as the separator), or of the values' exact
// decimal texts, over options.Threads threads (0: one a core); the columns
// do not depend on the threads. Raises std::bad_alloc when memory runs out.
void AnswerElements(const TElementInput& input, const TElementOptions& options,
                    TElementColumns& columns);

// value's exact decimal text, which reads back to value: "-0", "5",
// "123E-67"; "inf", "-inf", "nan" for what is not finite.
std::string ExactDecimalText(Extended value);
