// The floating-point state the kernel's bits are defined in, for the length
// of one call from a program the library does not control: a program built
// with -mpc64 (or that called fesetround, _FPU_SETCW, -ffast-math's start-up
// FTZ/DAZ) would otherwise change the answers.
#pragma once

// x87: 64-bit significands, rounding to nearest, every exception masked;
// SSE: rounding to nearest, no flush to zero, every exception masked. Set
// when they differ and put back as they were; the status flags are kept.
class TFloatEnvironment {
 public:
  TFloatEnvironment() noexcept;
  ~TFloatEnvironment();
  TFloatEnvironment(const TFloatEnvironment&) = delete;
  TFloatEnvironment& operator=(const TFloatEnvironment&) = delete;

 private:
  unsigned short control_ = 0;
  unsigned mxcsr_ = 0;
  bool setControl_ = false;
  bool setMxcsr_ = false;
};
