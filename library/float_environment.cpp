/*
 * Swaps in the floating-point control bits the kernel needs and later puts the caller's back,
 * leaving the other control bits alone.
 */
#include "library/float_environment.h"

void TFloatEnvironment::Set() noexcept {
  const unsigned short control =
      static_cast<unsigned short>((control_ & ~kControlBits) | kControlDefault);
  asm volatile("fldcw %0" : : "m"(control) : "memory");
  const unsigned mxcsr = (mxcsr_ & ~kMxcsrBits) | kMxcsrDefault;
  asm volatile("ldmxcsr %0" : : "m"(mxcsr) : "memory");
  set_ = true;
}

void TFloatEnvironment::Restore() noexcept {
  // Exceptions unmasked by the caller would trap on flags the call raised.
  if ((control_ & kControlBits) != kControlDefault) asm volatile("fnclex" : : : "memory");
  asm volatile("fldcw %0" : : "m"(control_) : "memory");
  unsigned now;
  asm volatile("stmxcsr %0" : "=m"(now) : : "memory");
  // The caller's control bits are joined to the current status flags, so SSE flags raised
  // meanwhile stay set.
  const unsigned back = (mxcsr_ & kMxcsrBits) | (now & ~kMxcsrBits);
  asm volatile("ldmxcsr %0" : : "m"(back) : "memory");
}
