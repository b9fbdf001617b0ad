// The floating-point state the kernel's bits are defined in, for the length
// of one call from a program the library does not control: a program built
// with -mpc64 (or that called fesetround, _FPU_SETCW, -ffast-math's start-up
// FTZ/DAZ) would otherwise change the answers.
#pragma once

// x87: 64-bit significands, rounding to nearest, every exception masked;
// SSE: rounding to nearest, no flush to zero, every exception masked. Set
// when they differ and put back as they were; the status flags are kept,
// but for the x87's where the control word was set. Inline: in the usual
// state it costs two stores and two compares a call.
class TFloatEnvironment {
 public:
  TFloatEnvironment() noexcept {
    asm volatile("fnstcw %0" : "=m"(control_) : : "memory");
    asm volatile("stmxcsr %0" : "=m"(mxcsr_) : : "memory");
    if ((control_ & kControlBits) != kControlDefault || (mxcsr_ & kMxcsrBits) != kMxcsrDefault)
        [[unlikely]]
      Set();
  }
  ~TFloatEnvironment() {
    if (set_) [[unlikely]]
      Restore();
  }
  TFloatEnvironment(const TFloatEnvironment&) = delete;
  TFloatEnvironment& operator=(const TFloatEnvironment&) = delete;

 private:
  // Precision, rounding and the six exception masks of the x87 control word.
  static constexpr unsigned short kControlBits = 0x0F3F;
  static constexpr unsigned short kControlDefault = 0x033F;
  // Flush to zero, rounding, the masks and denormals as zero, of MXCSR.
  static constexpr unsigned kMxcsrBits = 0xFFC0;
  static constexpr unsigned kMxcsrDefault = 0x1F80;

  void Set() noexcept;
  void Restore() noexcept;

  unsigned short control_;
  unsigned mxcsr_;
  bool set_ = false;
};
