/*
 * Carries the kernel's faults over to the public API, as values or as thrown exceptions. The
 * arithmetic exceptions take their text from the internal FaultMessage, as the public FaultMessage
 * does, so a fault reads the same either way.
 */
#include "library/faults.h"

#include "numbers/faults.h"

namespace intersect3d {

// Out of line, so that each class's type information is made here once and
// exported: a program catches what the library throws.
Exception::~Exception() = default;
EMathError::~EMathError() = default;
EOverflow::EOverflow() : EMathError(std::string(::FaultMessage(::TFault::Overflow))) {}
EOverflow::~EOverflow() = default;
EZeroDivide::EZeroDivide() : EMathError(std::string(::FaultMessage(::TFault::ZeroDivide))) {}
EZeroDivide::~EZeroDivide() = default;
EInvalidOp::EInvalidOp() : EMathError(std::string(::FaultMessage(::TFault::InvalidOp))) {}
EInvalidOp::~EInvalidOp() = default;

EConvertError::EConvertError(TReason reason, std::string text, int field,
                             const std::string& message)
    : Exception(message), reason_(reason), text_(std::move(text)), field_(field) {}
EConvertError::~EConvertError() = default;

std::string_view FaultMessage(TFault fault) { return ::FaultMessage(static_cast<::TFault>(fault)); }

}  // namespace intersect3d

// Converts by number, so both enumerations must keep equal values for the same fault.
intersect3d::TFault PublicOf(::TFault fault) { return static_cast<intersect3d::TFault>(fault); }

// Returns normally for None, so a caller can pass a fault without testing it first, but must not
// count on this call to end its path.
void RaisePublic(::TFault fault) {
  switch (fault) {
    case ::TFault::Overflow: throw intersect3d::EOverflow();
    case ::TFault::ZeroDivide: throw intersect3d::EZeroDivide();
    case ::TFault::InvalidOp: throw intersect3d::EInvalidOp();
    case ::TFault::None: break;
  }
}
