// The game's whole numbers: sums stop at the 16-bit limits instead of wrapping around.
#include <gtest/gtest.h>

#include "core/int16.h"

namespace {

using core::Int16;

TEST(Int16, SumsSaturateAtTheLimitsInsteadOfWrapping) {
  struct Case {
    int start;
    int add;
    int expected;
  };
  const Case cases[] = {
      {100, -150, -50},        {32760, 7, 32767},       {32767, 1, 32767},
      {32000, 13 * 100, 32767}, {-32768, -1, -32768},   {-32000, -1000, -32768},
      {32767, -32767, 0},      {-32768, 32767, -1},     {0, 70000, 32767},
  };
  for (const Case& c : cases) {
    Int16 plus = c.start;
    plus += c.add;
    EXPECT_EQ(plus, c.expected) << c.start << " + " << c.add;
    Int16 minus = c.start;
    minus -= -c.add;
    EXPECT_EQ(minus, c.expected) << c.start << " - " << -c.add;
  }
}

TEST(Int16, NumbersOutsideTheRangeSaturateWhenStored) {
  EXPECT_EQ(Int16(40000), 32767);
  EXPECT_EQ(Int16(-40000), -32768);
  Int16 top = 32767;
  ++top;
  EXPECT_EQ(top, 32767);
}

}  // namespace
