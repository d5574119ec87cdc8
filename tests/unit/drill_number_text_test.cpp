#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "drill/number_text.h"

namespace {

struct Reading {
  std::string text;
  double value;
};

TEST(ReadNumber, ReadsSignDigitsAndOnePointAsFarAsTheyGo) {
  const std::vector<Reading> cases{
      {"5", 5},           {"5.0", 5},        {"5.5", 5.5},     {"1 2", 12},
      {"12ab", 12},       {"abc", 0},        {"", 0},          {"-7", -7},
      {"+7", 7},          {" \t- 3\n", -3},  {"1\n2\t3", 123}, {"1.2.3", 1.2},
      {".5", 0.5},        {"5.", 5},         {"-", 0},         {".", 0},
      {"--5", 0},         {"5-3", 5},        {"a5", 0},        {"007", 7},
      {"１２", 0},  // full-width digits are not digits
      {"\r5", 0},   // only blanks, tabs and line feeds are skipped
  };
  for (const Reading& c : cases) {
    EXPECT_DOUBLE_EQ(drill::ReadNumber(c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(ReadNumber, DigitsPastTheRangeOfADoubleReadAsEndlesslyLarge) {
  const std::string huge(400, '9');
  EXPECT_EQ(drill::ReadNumber(huge), HUGE_VAL);
  EXPECT_EQ(drill::ReadNumber("-" + huge), -HUGE_VAL);
  EXPECT_EQ(drill::ReadNumber("0." + std::string(400, '0') + "1"), 0.0);
}

}  // namespace
