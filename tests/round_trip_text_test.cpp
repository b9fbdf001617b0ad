// Round-trip number text: known values, and what reads back.
#include "numbers/round_trip_text.h"

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "numbers/number_text.h"
#include "numbers/reference/library_conversions.h"

namespace {

struct TRow {
  Extended Value;
  std::string Text;
};

TEST(RoundTripText, KnownValues) {
  using L = std::numeric_limits<Extended>;
  const std::vector<TRow> rows = {
      {1.0L, "1"},
      {-2.5L, "-2.5"},
      {0.1L, "0.1"},
      {0.3L, "0.3"},
      {1.0L / 3, "0.33333333333333333334"},
      {2.0L / 3, "0.6666666666666666667"},
      // Fixed notation from 1E-5 to below 1E15, as FloatToStr.
      {1e-5L, "0.00001"},
      {0.00001234L, "0.00001234"},
      {1e-6L, "1E-6"},
      {123456789012345.678L, "123456789012345.678"},
      {1e15L, "1E15"},
      {1e21L, "1E21"},
      {9.999999999999999999e20L, "9.999999999999999999E20"},
      // Powers of two: the neighbour below is half as far.
      {0x1p-70L, "8.470329472543003391E-22"},
      {0x1p63L, "9.223372036854775808E18"},
      {1e300L, "1E300"},
      {1e-4000L, "1E-4000"},
      {L::max(), "1.189731495357231765E4932"},
      {L::min(), "3.3621031431120935063E-4932"},
      {L::denorm_min(), "4E-4951"},
      {0.0L, "0"},
      {-0.0L, "-0"},
  };
  for (const TRow& row : rows) {
    EXPECT_EQ(FloatToRoundTripStr(row.Value), row.Text);
    EXPECT_EQ(FloatToRoundTripStrByLibrary(row.Value), row.Text);
    const Extended back = StrToFloat(row.Text, '.');
    EXPECT_EQ(std::memcmp(&back, &row.Value, 10), 0) << row.Text;
  }
}

// Whatever the locale's separator, '.'.
TEST(RoundTripText, PointWhateverTheSeparator) {
  const char before = DecimalSeparator();
  SetDecimalSeparator(',');
  EXPECT_EQ(FloatToRoundTripStr(2.5L), "2.5");
  SetDecimalSeparator(before);
}

}  // namespace
