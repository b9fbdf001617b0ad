/*
 * Gives each arithmetic fault its message and sorts a non-finite quotient into the matching
 * exception.
 */
#include "numbers/faults.h"

EOverflow::EOverflow()
    : EMathError("Переполнение: числа слишком велики, чтобы с ними вычислять.") {}

EZeroDivide::EZeroDivide() : EMathError("Деление на ноль.") {}

EInvalidOp::EInvalidOp()
    : EMathError("Недопустимая операция с плавающей точкой (ноль, делённый на ноль).") {}

void RaiseOverflow() { throw EOverflow(); }

Extended Divide(Extended num, Extended den) {
  const Extended q = num / den;
  if (std::isfinite(q)) [[likely]]
    return q;
  // Reached only with a non-finite quotient; -0 equals 0 here too, so 1/-0 raises EZeroDivide.
  if (den == 0) {
    if (num == 0) throw EInvalidOp();
    throw EZeroDivide();
  }
  throw EOverflow();
}
