#include "library/float_environment.h"

namespace {

// Precision, rounding and the six exception masks of the x87 control word.
constexpr unsigned short kControlBits = 0x0F3F;
constexpr unsigned short kControlDefault = 0x033F;
// Flush to zero, rounding, the masks and denormals as zero, of MXCSR.
constexpr unsigned kMxcsrBits = 0xFFC0;
constexpr unsigned kMxcsrDefault = 0x1F80;

}  // namespace

TFloatEnvironment::TFloatEnvironment() noexcept {
  asm volatile("fnstcw %0" : "=m"(control_) : : "memory");
  if ((control_ & kControlBits) != kControlDefault) {
    const unsigned short wanted =
        static_cast<unsigned short>((control_ & ~kControlBits) | kControlDefault);
    asm volatile("fldcw %0" : : "m"(wanted) : "memory");
    setControl_ = true;
  }
  asm volatile("stmxcsr %0" : "=m"(mxcsr_) : : "memory");
  if ((mxcsr_ & kMxcsrBits) != kMxcsrDefault) {
    const unsigned wanted = (mxcsr_ & ~kMxcsrBits) | kMxcsrDefault;
    asm volatile("ldmxcsr %0" : : "m"(wanted) : "memory");
    setMxcsr_ = true;
  }
}

TFloatEnvironment::~TFloatEnvironment() {
  if (setControl_) {
    // Exceptions unmasked by the caller would trap on flags the call raised.
    asm volatile("fnclex" : : : "memory");
    asm volatile("fldcw %0" : : "m"(control_) : "memory");
  }
  if (setMxcsr_) {
    unsigned now;
    asm volatile("stmxcsr %0" : "=m"(now) : : "memory");
    const unsigned back = (mxcsr_ & kMxcsrBits) | (now & ~kMxcsrBits);
    asm volatile("ldmxcsr %0" : : "m"(back) : "memory");
  }
}
