// The library's API in process, linked as a program links it (the shared
// library): its faults as its own exceptions, the field a bad text names,
// and the caller's floating-point state, which changes no answer and comes
// back as it was.
#include <intersect3d/intersect3d.h>

#include <array>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace {

using namespace intersect3d;

unsigned short X87Control() {
  unsigned short control;
  asm volatile("fnstcw %0" : "=m"(control));
  return control;
}

void SetX87Control(unsigned short control) { asm volatile("fldcw %0" : : "m"(control)); }

unsigned Mxcsr() {
  unsigned mxcsr;
  asm volatile("stmxcsr %0" : "=m"(mxcsr));
  return mxcsr;
}

void SetMxcsr(unsigned mxcsr) { asm volatile("ldmxcsr %0" : : "m"(mxcsr)); }

bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

bool SameBits(const TPoint3& a, const TPoint3& b) {
  return SameBits(a.X, b.X) && SameBits(a.Y, b.Y) && SameBits(a.Z, b.Z);
}

// Lines whose crossing point needs every bit of the 64-bit significand.
const std::array<std::string_view, 12> kCrossing = {"0.1", "0.1", "0", "0.7", "0.7", "0",
                                                    "0.1", "0.7", "0", "0.7", "0.1", "0"};

TIntersection Answer() {
  TSegment3 S1, S2;
  ReadSegments(kCrossing, '.', S1, S2);
  return Intersect(S1, S2);
}

TEST(LibraryTest, AnswersInTheCallersFloatingPointStateAsInTheDefaultOne) {
  const TIntersection expected = Answer();
  const unsigned short control = X87Control();
  const unsigned mxcsr = Mxcsr();
  // 53-bit significands and rounding up (x87); flush to zero, denormals as
  // zero and rounding down (SSE): what -mpc64, fesetround and -ffast-math's
  // start-up leave.
  const unsigned short callers = static_cast<unsigned short>((control & ~0x0F00) | 0x0A00);
  const unsigned callersMxcsr = (mxcsr & ~0x6000u) | 0x8040u | 0x2000u;
  SetX87Control(callers);
  SetMxcsr(callersMxcsr);
  const TIntersection found = Answer();
  const std::string text = FloatToStr(found.P.X, '.');
  const unsigned short after = X87Control();
  const unsigned afterMxcsr = Mxcsr() & ~0x3Fu;
  SetX87Control(control);
  SetMxcsr(mxcsr);
  EXPECT_EQ(found.Kind, expected.Kind);
  EXPECT_TRUE(SameBits(found.P, expected.P));
  EXPECT_EQ(text, FloatToStr(expected.P.X, '.'));
  EXPECT_EQ(after, callers);
  EXPECT_EQ(afterMxcsr, callersMxcsr & ~0x3Fu);
}

TEST(LibraryTest, FaultsAreTheLibrarysExceptionsWithTheProgramsMessages) {
  const TSegment3 S1{{1e4000L, 0, 0}, {-1e4000L, 0, 0}};
  const TSegment3 S2{{0, 1e4000L, 0}, {0, -1e4000L, 0}};
  try {
    Intersect(S1, S2);
    FAIL() << "no fault";
  } catch (const EOverflow& e) {
    EXPECT_STREQ(e.what(), "Переполнение: числа слишком велики, чтобы с ними вычислять.");
  }
  EXPECT_THROW(SegmentDistance(S1, S2), EMathError);
  TFault fault = TFault::None;
  const TIntersection r = TryIntersect(S1, S2, fault);
  EXPECT_EQ(fault, TFault::Overflow);
  EXPECT_EQ(r.Kind, TIntersectionKind::Empty);
  EXPECT_EQ(FaultMessage(fault), "Переполнение: числа слишком велики, чтобы с ними вычислять.");
}

TEST(LibraryTest, ABadTextNamesItsField) {
  std::array<std::string_view, 12> texts = kCrossing;
  texts[9] = "0,7";
  TSegment3 S1, S2;
  try {
    ReadSegments(texts, '.', S1, S2);
    FAIL() << "read";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Field(), 9);
    EXPECT_EQ(e.Text(), "0,7");
    EXPECT_EQ(e.Reason(), EConvertError::TReason::NotANumber);
    EXPECT_STREQ(e.what(), "Координата x конца второго отрезка: «0,7» не является числом.");
  }
  EXPECT_THROW(ExactOpinion(texts, '.'), EConvertError);
  EXPECT_THROW(StrToFloat("1e5000", '.'), EConvertError);
  EXPECT_EQ(StrToFloat("0,5", ','), 0.5L);
}

TEST(LibraryTest, TheExactOpinionOnTheTextsAsWritten) {
  const TExactOpinion opinion = ExactOpinion(kCrossing, '.');
  EXPECT_EQ(opinion.Verdict, TExactVerdict::Agrees);
  EXPECT_EQ(opinion.Kind, TIntersectionKind::Point);
  EXPECT_EQ(opinion.P.X.Decimal, "0.4");
  EXPECT_EQ(opinion.P.X.Fraction, "2/5");
  EXPECT_EQ(opinion.P.Z.Fraction, "0");
  EXPECT_EQ(ResultLine(opinion.Found, ','), "Пересечение состоит из одной точки(0,4;0,4;0)");
  // Apart by one tenth along z: the exact distance is 1/10, its square 1/100.
  std::array<std::string_view, 12> apart = kCrossing;
  apart[8] = apart[11] = "0.1";
  const TExactOpinion far = ExactOpinion(apart, '.', true);
  EXPECT_EQ(far.Kind, TIntersectionKind::Empty);
  EXPECT_EQ(far.DistanceFault, TFault::None);
  EXPECT_EQ(far.Distance.Distance, "0.1");
  EXPECT_EQ(far.Distance.Square, "1/100");
  EXPECT_EQ(far.Distance.Q.Z.Fraction, "1/10");
  EXPECT_EQ(FloatToStr(far.FoundDistance.Distance, '.'), "0.1");
}

// A program may hand the library anything: values no text gives, too.
TEST(LibraryTest, ValuesThatAreNotFiniteFaultAndPrintAsSuch) {
  const long double inf = std::numeric_limits<long double>::infinity();
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  EXPECT_EQ(FloatToRoundTripStr(inf), "INF");
  EXPECT_EQ(FloatToRoundTripStr(-inf), "-INF");
  EXPECT_EQ(FloatToRoundTripStr(nan), "NAN");
  EXPECT_EQ(FloatToRoundTripStr(-0.0L), "-0");
  for (const long double v : {inf, -inf, nan}) {
    const TSegment3 S1{{v, 0, 0}, {1, 1, 1}};
    const TSegment3 S2{{0, 0, 0}, {1, 0, 1}};
    TFault fault = TFault::None;
    TryIntersect(S1, S2, fault);
    EXPECT_NE(fault, TFault::None);
    fault = TFault::None;
    TrySegmentDistance(S1, S2, fault);
    EXPECT_NE(fault, TFault::None);
    EXPECT_THROW(Intersect(S1, S2), EMathError);
  }
}

}  // namespace
