/*
 * Checks drill::readNumber against texts and the doubles it must return: reading stops at the
 * first character that does not fit, what was read so far counts, and text with no leading number
 * gives 0.
 */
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

TEST(readNumber, ReadsSignDigitsAndOnePointAsFarAsTheyGo) {
  const std::vector<Reading> cases{
      {"5", 5},           {"5.0", 5},        {"5.5", 5.5},     {"1 2", 12},
      {"12ab", 12},       {"abc", 0},        {"", 0},          {"-7", -7},
      {"+7", 7},          {" \t- 3\n", -3},  {"1\n2\t3", 123}, {"1.2.3", 1.2},
      {".5", 0.5},        {"5.", 5},         {"-", 0},         {".", 0},
      {"--5", 0},         {"5-3", 5},        {"a5", 0},        {"007", 7},
      {"\r5", 0},  // only blanks, tabs and line feeds are skipped
      // What a Japanese input method types reads as its ASCII form.
      {"１２０", 120},  {"－５", -5},   {"＋７", 7},   {"１．５", 1.5},
      {"１　２", 12},   {"　3", 3},     {"1２", 12},   {"１，２", 1},
      {"１／２", 1},    {"５ｍ", 5},    {"．", 0},     {"－－５", 0},
  };
  for (const Reading& c : cases) {
    EXPECT_DOUBLE_EQ(drill::readNumber(c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(readNumber, DigitsPastTheRangeOfADoubleReadAsEndlesslyLarge) {
  // 400 nines lie past the largest double, about 1.8e308; a 1 after 400 zeros behind the point
  // lies below the smallest and reads as 0.
  const std::string huge(400, '9');
  EXPECT_EQ(drill::readNumber(huge), HUGE_VAL);
  EXPECT_EQ(drill::readNumber("-" + huge), -HUGE_VAL);
  EXPECT_EQ(drill::readNumber("0." + std::string(400, '0') + "1"), 0.0);
}

}  // namespace
