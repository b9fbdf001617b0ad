#include "python/element_answers.h"

#include <sched.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <new>
#include <system_error>
#include <thread>

#include <gmpxx.h>

#include "batch/batch_answer.h"
#include "batch/batch_exact.h"
#include "batch/batch_line.h"
#include "batch/line_record.h"
#include "batch/record_fields.h"
#include "command/find_command.h"
#include "exact/exact_decimal_integers.h"
#include "exact/exact_distance.h"
#include "kernel/intersection.h"
#include "kernel/segment_distance.h"
#include "numbers/faults.h"
#include "numbers/number_text.h"

namespace {

constexpr Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();
// Three of them, copied as bytes: a copy of an extended value through the
// x87 registers is a slow load and store, several times the cost of the
// kernel's own work on a pair.
const Extended kNaNPoint[3] = {kNaN, kNaN, kNaN};

// What one thread gathers, for its rows in order.
struct TThreadTexts {
  std::vector<TIndexedText> Messages;
  std::vector<TIndexedText> Reasons;
  std::vector<TIndexedText> ExactDistances;
  std::vector<TIndexedText> ExactP;
  std::vector<TIndexedText> ExactQ;
  std::vector<TIndexedText> ExactMeeting;
  std::vector<TIndexedText> ExactSquares;
};

const char* At(const TCoordinateColumns& c, std::size_t row, std::size_t column) {
  return c.Data + static_cast<std::ptrdiff_t>(row) * c.RowStride +
         static_cast<std::ptrdiff_t>(column) * c.ColumnStride;
}

// Whether the 80-bit value at p is finite: its exponent bits not all set.
bool FiniteBits(const void* p) {
  std::uint16_t top;
  std::memcpy(&top, static_cast<const char*>(p) + 8, sizeof top);
  return (top & 0x7FFF) != 0x7FFF;
}

bool AllZero(const char* p, std::size_t n) {
  std::uint64_t any = 0;
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, p + i, sizeof word);
    any |= word;
  }
  for (; i < n; ++i) any |= static_cast<unsigned char>(p[i]);
  return any == 0;
}

// numpy's text of a bytes element: without its trailing NULs. Found from the
// first NUL, as texts seldom hold one, and checked past it.
std::string_view TextAt(const TCoordinateColumns& c, std::size_t row, std::size_t column) {
  const char* p = At(c, row, column);
  std::size_t n = strnlen(p, c.Width);
  if (!AllZero(p + n, c.Width - n)) {
    n = c.Width;
    while (n > 0 && p[n - 1] == '\0') --n;
  }
  return {p, n};
}

void PutPoint(Extended* column, std::size_t row, const TPoint3& p) {
  static_assert(sizeof(TPoint3) == 3 * sizeof(Extended));
  std::memcpy(column + 3 * row, &p, sizeof p);
}

void PutNaN(Extended* column, std::size_t row) {
  if (column != nullptr) std::memcpy(column + 3 * row, kNaNPoint, sizeof kNaNPoint);
}

void PutValue(Extended* column, std::size_t row, const Extended& v) {
  std::memcpy(column + row, &v, sizeof v);
}

std::string RationalText(const mpq_class& c) { return c.get_str(); }
std::string RationalText(const TExactFraction& c) {
  std::string s;
  AppendFractionText(c, s);
  return s;
}

template <class Point>
void PutRationals(std::vector<TIndexedText>& out, std::size_t row, const Point& p) {
  out.push_back({3 * row, RationalText(p.X)});
  out.push_back({3 * row + 1, RationalText(p.Y)});
  out.push_back({3 * row + 2, RationalText(p.Z)});
}

template <class Point>
void PutExactRecord(const TIntersectionOf<Point>& e, std::size_t row, TThreadTexts& out) {
  const TNamedPoints named = NamedPoints(e);
  if (named.HasP) PutRationals(out.ExactP, row, e.P);
  if (named.HasQ) PutRationals(out.ExactQ, row, e.Q);
  if (named.HasMeeting) PutRationals(out.ExactMeeting, row, e.P);
}

// An element's error: its status, code, field and message.
void PutError(TElementColumns& c, std::size_t row, TElementStatus status, TLineErrorCode code,
              int field, std::string message, TThreadTexts& out) {
  c.Status[row] = static_cast<std::uint8_t>(status);
  c.Code[row] = static_cast<std::uint8_t>(1 + static_cast<int>(code));
  c.Field[row] = static_cast<std::uint8_t>(field);
  out.Messages.push_back({row, std::move(message)});
}

// The rows' columns all absent, for an element with an error.
void PutAbsent(TElementColumns& c, std::size_t row) {
  c.Kind[row] = 0;
  c.Case[row] = 0;
  PutNaN(c.P, row);
  PutNaN(c.Q, row);
  PutNaN(c.Meeting, row);
  PutNaN(c.DistanceP, row);
  PutNaN(c.DistanceQ, row);
  if (c.Distance != nullptr)
    for (Extended* column : {c.Distance, c.T, c.S}) PutValue(column, row, kNaN);
  if (c.Verdict != nullptr) c.Verdict[row] = c.ExactKind[row] = c.ExactCase[row] = 0;
}

// The columns of one answered element, from its record.
void PutRecord(const TLineRecord& record, std::size_t row, TElementColumns& c, TThreadTexts& out) {
  const TIntersection& result = record.Intersection;
  c.Status[row] = static_cast<std::uint8_t>(TElementStatus::Ok);
  c.Code[row] = c.Field[row] = 0;
  c.Kind[row] = static_cast<std::uint8_t>(1 + static_cast<int>(result.Kind));
  c.Case[row] = static_cast<std::uint8_t>(1 + static_cast<int>(result.Case));
  const TNamedPoints named = NamedPoints(result);
  if (named.HasP || (named.HasMeeting && c.Meeting == nullptr))
    PutPoint(c.P, row, result.P);
  else
    PutNaN(c.P, row);
  if (named.HasQ)
    PutPoint(c.Q, row, result.Q);
  else
    PutNaN(c.Q, row);
  if (c.Meeting != nullptr) {
    if (named.HasMeeting)
      PutPoint(c.Meeting, row, result.P);
    else
      PutNaN(c.Meeting, row);
  }
  if (record.Distance) {
    const TDistanceAnswer& distance = *record.Distance;
    if (distance.Fault == TFault::None) {
      const TSegmentDistance& gap = distance.Value;
      PutValue(c.Distance, row, gap.Distance);
      PutValue(c.T, row, gap.T);
      PutValue(c.S, row, gap.S);
      PutPoint(c.DistanceP, row, gap.P);
      PutPoint(c.DistanceQ, row, gap.Q);
    } else {
      // The answer stands; the distance is what faulted.
      PutError(c, row, TElementStatus::Fault, FaultCode(distance.Fault), 0,
               std::string(FaultMessage(distance.Fault)), out);
      for (Extended* column : {c.Distance, c.T, c.S}) PutValue(column, row, kNaN);
      PutNaN(c.DistanceP, row);
      PutNaN(c.DistanceQ, row);
    }
  }
  if (!record.Exact) return;
  const TExactOpinion& opinion = *record.Exact;
  c.Verdict[row] = static_cast<std::uint8_t>(opinion.Verdict);
  if (opinion.Verdict == TExactVerdict::NotChecked) {
    c.ExactKind[row] = c.ExactCase[row] = 0;
    out.Reasons.push_back({row, opinion.Reason});
    return;
  }
  c.ExactKind[row] = static_cast<std::uint8_t>(1 + static_cast<int>(opinion.Answer.Kind));
  c.ExactCase[row] = static_cast<std::uint8_t>(1 + static_cast<int>(opinion.Answer.Case));
  if (opinion.Distance) {
    out.ExactDistances.push_back({row, ExactRootToStr(opinion.Distance->Square, '.')});
    out.ExactSquares.push_back({row, opinion.Distance->Square.get_str()});
  }
  // The rationals are there only where they were asked for.
  if (opinion.Fractions)
    PutExactRecord(*opinion.Fractions, row, out);
  else if (opinion.Exact)
    PutExactRecord(*opinion.Exact, row, out);
}

// One element, as AnswerBatchLineInto answers a line of its twelve texts.
void AnswerOne(std::size_t row, const TElementInput& in, const TElementOptions& o,
               TElementColumns& c, TThreadTexts& out) {
  // Kept from element to element, as the batch tool keeps them: clearing
  // extended values is slow stores.
  thread_local TSegment3 S1;
  thread_local TSegment3 S2;
  const TSegment3* seg1 = &S1;
  const TSegment3* seg2 = &S2;
  Extended* const slots[12] = {&S1.A.X, &S1.A.Y, &S1.A.Z, &S1.B.X, &S1.B.Y, &S1.B.Z,
                               &S2.A.X, &S2.A.Y, &S2.A.Z, &S2.B.X, &S2.B.Y, &S2.B.Z};
  const auto columnsOf = [&in](int field) -> const TCoordinateColumns& {
    return field < 6 ? in.First : in.Second;
  };
  // The texts one after another, each followed by room the readers may read.
  thread_local std::string buffer;
  thread_local TBatchFields fields;
  fields.Count = 12;
  std::string message;
  bool bad = false;
  EConvertError::TReason badReason = EConvertError::TReason::NotANumber;
  int badField = 0;
  const auto putTexts = [&](auto textOf) {
    buffer.clear();
    std::size_t at[13];
    for (int i = 0; i < 12; ++i) {
      at[i] = buffer.size();
      buffer += textOf(i);
    }
    at[12] = buffer.size();
    buffer.append(kReadPastText, '\0');
    for (std::size_t i = 0; i < 12; ++i)
      fields.Texts[i] = std::string_view(buffer.data() + at[i], at[i + 1] - at[i]);
  };
  if (in.First.Width != 0) {
    putTexts([&](int i) { return TextAt(columnsOf(i), row, static_cast<std::size_t>(i % 6)); });
    const unsigned read = TryStrToFloatsInBuffer(fields.Texts.data(), 12, '.', slots);
    for (int i = 0; i < 12 && read != 0xFFF && !bad; ++i) {
      if ((read >> i) & 1) continue;
      const std::string_view text = fields.Texts[static_cast<std::size_t>(i)];
      EConvertError::TReason reason;
      bad = !TryStrToFloatInBuffer(text, '.', *slots[i], reason);
      if (bad) {
        AppendFieldConvertMessage(reason, text, i, message);
        badReason = reason;
        badField = i + 1;
      }
    }
  } else {
    const char* first = At(in.First, row, 0);
    const char* second = At(in.Second, row, 0);
    // Rows of six values one after another are the segments themselves: no
    // copy of them at all.
    if (in.First.ColumnStride == sizeof(Extended) && in.Second.ColumnStride == sizeof(Extended) &&
        reinterpret_cast<std::uintptr_t>(first) % alignof(TSegment3) == 0 &&
        reinterpret_cast<std::uintptr_t>(second) % alignof(TSegment3) == 0) {
      seg1 = std::launder(reinterpret_cast<const TSegment3*>(first));
      seg2 = std::launder(reinterpret_cast<const TSegment3*>(second));
    } else {
      for (int i = 0; i < 12; ++i)
        std::memcpy(slots[i], At(columnsOf(i), row, static_cast<std::size_t>(i % 6)),
                    sizeof(Extended));
    }
    const Extended* const values[12] = {&seg1->A.X, &seg1->A.Y, &seg1->A.Z, &seg1->B.X,
                                        &seg1->B.Y, &seg1->B.Z, &seg2->A.X, &seg2->A.Y,
                                        &seg2->A.Z, &seg2->B.X, &seg2->B.Y, &seg2->B.Z};
    for (int i = 0; i < 12 && !bad; ++i) {
      // What the batch tool says of the same text.
      bad = !FiniteBits(values[i]);
      if (bad) {
        AppendFieldConvertMessage(EConvertError::TReason::NotANumber, ExactDecimalText(*values[i]),
                                  i, message);
        badField = i + 1;
      }
    }
    if (!bad && o.Exact) putTexts([&](int i) { return ExactDecimalText(*values[i]); });
  }
  if (bad) {
    PutError(c, row, TElementStatus::NotANumber, ConvertCode(badReason), badField,
             std::move(message), out);
    PutAbsent(c, row);
    return;
  }
  // The line's record as the batch tool forms it and hands it to its
  // writers; the columns are written from it.
  TFault fault;
  const TLineRecord record =
      AnswerReadLine(fields, *seg1, *seg2, o.Distance, o.Exact, o.Rationals, '.', fault);
  if (fault != TFault::None) {
    PutError(c, row, TElementStatus::Fault, FaultCode(fault), 0, std::string(FaultMessage(fault)),
             out);
    PutAbsent(c, row);
    return;
  }
  PutRecord(record, row, c, out);
}

constexpr unsigned kMaxThreads = 1024;

unsigned CoresAvailable() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  const int n = CPU_COUNT(&set);
  return n > 0 ? static_cast<unsigned>(n) : 1;
}

void Append(std::vector<TIndexedText>& to, std::vector<TIndexedText>& from) {
  for (TIndexedText& t : from) to.push_back(std::move(t));
}

}  // namespace

void AnswerElements(const TElementInput& input, const TElementOptions& options,
                    TElementColumns& columns) {
  // The verdict codes follow TExactVerdict's order, NotAsked first.
  static_assert(static_cast<int>(TExactVerdict::NotAsked) == 0 &&
                static_cast<int>(TExactVerdict::NotChecked) == 3);
  const std::size_t n = input.Count;
  unsigned threads = options.Threads == 0 ? CoresAvailable() : options.Threads;
  // More threads than elements, or than a thousand, cannot help.
  threads = std::min(
      {threads, kMaxThreads,
       static_cast<unsigned>(std::max<std::size_t>(std::min<std::size_t>(n, kMaxThreads), 1))});
  std::vector<TThreadTexts> texts(threads);
  std::vector<std::exception_ptr> failures(threads);
  const auto run = [&](unsigned k) {
    try {
      const std::size_t from = n * k / threads;
      const std::size_t to = n * (k + 1) / threads;
      for (std::size_t row = from; row < to; ++row)
        AnswerOne(row, input, options, columns, texts[k]);
    } catch (...) {
      failures[k] = std::current_exception();
    }
  };
  std::vector<std::thread> workers;
  unsigned started = 1;
  // A thread the system will not start leaves its share to this one.
  try {
    for (; started < threads; ++started) workers.emplace_back(run, started);
  } catch (const std::system_error&) {
  }
  run(0);
  for (unsigned k = started; k < threads; ++k) run(k);
  for (std::thread& w : workers) w.join();
  for (const std::exception_ptr& f : failures)
    if (f) std::rethrow_exception(f);
  for (TThreadTexts& t : texts) {
    Append(columns.Messages, t.Messages);
    Append(columns.Reasons, t.Reasons);
    Append(columns.ExactDistances, t.ExactDistances);
    Append(columns.ExactP, t.ExactP);
    Append(columns.ExactQ, t.ExactQ);
    Append(columns.ExactMeeting, t.ExactMeeting);
    Append(columns.ExactSquares, t.ExactSquares);
  }
}

std::string ExactDecimalText(Extended value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  const std::string sign = std::signbit(value) ? "-" : "";
  if (value == 0) return sign + "0";
  int exponent;
  const Extended fraction = std::frexp(std::fabs(value), &exponent);
  // 64 bits hold every significand exactly.
  auto mantissa = static_cast<unsigned long>(std::ldexp(fraction, 64));
  exponent -= 64;
  while ((mantissa & 1) == 0) {
    mantissa >>= 1;
    ++exponent;
  }
  mpz_class digits(mantissa);
  if (exponent >= 0) {
    mpz_mul_2exp(digits.get_mpz_t(), digits.get_mpz_t(), static_cast<mp_bitcnt_t>(exponent));
    return sign + digits.get_str();
  }
  // m / 2^k = m * 5^k / 10^k.
  mpz_class five;
  mpz_ui_pow_ui(five.get_mpz_t(), 5, static_cast<unsigned long>(-exponent));
  digits *= five;
  return sign + digits.get_str() + "E-" + std::to_string(-exponent);
}
