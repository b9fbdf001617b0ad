// Arithmetic faults: overflow, division by zero, invalid operation.
//
// The faults are detected from results, not from the FPU's status flags: GCC
// does not honour FENV_ACCESS and may move a flag test across the arithmetic.
// With finite operands a sum, difference or product is non-finite exactly when
// it overflowed, and such a value stays non-finite through every later sum,
// difference and product. So testing a result before any decision, division
// or store uses it catches every fault of the expression that made it.
#pragma once

#include <cmath>
#include <string_view>

#include "numbers/exception.h"
#include "numbers/extended.h"

// Base of the arithmetic faults; what() is a short Russian message.
class EMathError : public Exception {
 public:
  using Exception::Exception;
};

class EOverflow : public EMathError {
 public:
  EOverflow();
};

class EZeroDivide : public EMathError {
 public:
  EZeroDivide();
};

class EInvalidOp : public EMathError {
 public:
  EInvalidOp();
};

[[noreturn]] void RaiseOverflow();

// A fault carried as a value, where many inputs fault and unwinding would
// cost more than the work (the batch tool): the same faults as the
// exceptions, None for none.
enum class TFault : unsigned char { None, Overflow, ZeroDivide, InvalidOp };

// What the fault's exception says, its what(); empty for None.
std::string_view FaultMessage(TFault fault);

// Raises fault's exception; fault is not None.
[[noreturn]] void RaiseFault(TFault fault);

// x, the result of sums, differences and products of finite operands; raises
// EOverflow when it is not finite.
inline Extended Checked(Extended x) {
  if (!std::isfinite(x)) [[unlikely]]
    RaiseOverflow();
  return x;
}

// num / den for finite operands, with the fault a trapping FPU would raise:
// EZeroDivide for x/0, EInvalidOp for 0/0, EOverflow for a quotient too large.
Extended Divide(Extended num, Extended den);
