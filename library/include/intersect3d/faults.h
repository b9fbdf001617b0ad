// The errors the library raises, each what() the Russian message the
// programs show for it.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "intersect3d/export.h"

namespace intersect3d {

class INTERSECT3D_API Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  ~Exception() override;
};

// The arithmetic faults: an overflow, a division by zero, an invalid
// operation in any step. The kernel never returns a non-finite number.
class INTERSECT3D_API EMathError : public Exception {
 public:
  using Exception::Exception;
  ~EMathError() override;
};

class INTERSECT3D_API EOverflow : public EMathError {
 public:
  EOverflow();
  ~EOverflow() override;
};

class INTERSECT3D_API EZeroDivide : public EMathError {
 public:
  EZeroDivide();
  ~EZeroDivide() override;
};

class INTERSECT3D_API EInvalidOp : public EMathError {
 public:
  EInvalidOp();
  ~EInvalidOp() override;
};

// The same faults as a value, for the Try forms: None for none.
enum class TFault : unsigned char { None, Overflow, ZeroDivide, InvalidOp };

// The fault's message, its exception's what(); empty for None.
INTERSECT3D_API std::string_view FaultMessage(TFault fault);

// A text that is not a number. Field is the coordinate it was read for
// (0..11 in field order) when the twelve texts of a case were read, else -1;
// what() then names the field as the programs do.
class INTERSECT3D_API EConvertError : public Exception {
 public:
  enum class TReason { Empty, NotANumber, OutOfRange };

  EConvertError(TReason reason, std::string text, int field, const std::string& message);
  ~EConvertError() override;

  TReason Reason() const noexcept { return reason_; }
  // The text as given.
  const std::string& Text() const noexcept { return text_; }
  int Field() const noexcept { return field_; }

 private:
  TReason reason_;
  std::string text_;
  int field_;
};

}  // namespace intersect3d
