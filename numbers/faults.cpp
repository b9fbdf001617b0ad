/*
 * Thrown exceptions and carried TFault values take their texts from the same constants, so both
 * read alike; Divide picks its fault from the quotient and operands.
 */
#include "numbers/faults.h"

namespace {

constexpr const char* kOverflowMessage =
    "Переполнение: числа слишком велики, чтобы с ними вычислять.";
constexpr const char* kZeroDivideMessage = "Деление на ноль.";
constexpr const char* kInvalidOpMessage =
    "Недопустимая операция с плавающей точкой (ноль, делённый на ноль).";

}  // namespace

EOverflow::EOverflow() : EMathError(kOverflowMessage) {}

EZeroDivide::EZeroDivide() : EMathError(kZeroDivideMessage) {}

EInvalidOp::EInvalidOp() : EMathError(kInvalidOpMessage) {}

void RaiseOverflow() { throw EOverflow(); }

std::string_view FaultMessage(TFault fault) {
  switch (fault) {
    case TFault::ZeroDivide: return kZeroDivideMessage;
    case TFault::InvalidOp: return kInvalidOpMessage;
    case TFault::None: return {};
    case TFault::Overflow: break;
  }
  return kOverflowMessage;
}

void RaiseFault(TFault fault) {
  switch (fault) {
    case TFault::ZeroDivide: throw EZeroDivide();
    case TFault::InvalidOp: throw EInvalidOp();
    // None throws too, since a [[noreturn]] function must not return.
    case TFault::None:
    case TFault::Overflow: break;
  }
  throw EOverflow();
}

Extended Divide(Extended num, Extended den) {
  const Extended q = num / den;
  // A finite quotient proves den non-zero, so one test serves the common path; 1/0 gives infinity,
  // 0/0 NaN.
  if (std::isfinite(q)) [[likely]]
    return q;
  if (den == 0) {
    if (num == 0) throw EInvalidOp();
    throw EZeroDivide();
  }
  // With den non-zero, finite operands leave only overflow, as in 1e4000 / 1e-4000.
  throw EOverflow();
}
