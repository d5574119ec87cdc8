// The day a child last played, as the picker says it: counted by the local calendar's midnights,
// not by periods of 24 hours.
#include <ctime>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "ui/picker_texts.h"

namespace {

std::time_t local(int year, int month, int day, int hour, int minute) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

TEST(LastPlayedText, SaysTheDayByTheCalendar) {
  const struct {
    const char* what;
    std::time_t played, now;
    const char* expected;
  } cases[] = {
      {"earlier today", local(2026, 12, 20, 9, 5), local(2026, 12, 20, 19, 40), "きょう 9:05"},
      {"two minutes ago, before midnight", local(2026, 12, 19, 23, 59), local(2026, 12, 20, 0, 1),
       "きのう 23:59"},
      {"23 hours ago, still today", local(2026, 12, 20, 0, 30), local(2026, 12, 20, 23, 30),
       "きょう 0:30"},
      {"the day before yesterday", local(2026, 12, 18, 8, 0), local(2026, 12, 20, 19, 40), "おととい"},
      {"three days ago", local(2026, 12, 17, 8, 0), local(2026, 12, 20, 19, 40), "12がつ 17にち"},
      {"new year's eve, seen on new year's day", local(2025, 12, 31, 20, 0), local(2026, 1, 1, 7, 0),
       "きのう 20:00"},
      {"a day of another year", local(2025, 12, 20, 20, 0), local(2026, 12, 20, 7, 0),
       "2025ねん 12がつ 20にち"},
      {"the last of February in a leap year", local(2028, 2, 28, 12, 0), local(2028, 3, 1, 12, 0),
       "おととい"},
      {"the last of February in another year", local(2027, 2, 28, 12, 0), local(2027, 3, 1, 12, 0),
       "きのう 12:00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ui::lastPlayedText(c.played, c.now), c.expected) << c.what;
  }
}

TEST(LastPlayedText, SaysWhenAChildHasNeverPlayed) {
  EXPECT_EQ(ui::lastPlayedText(std::nullopt, local(2026, 12, 20, 19, 40)), "まだ あそんで いない");
}

}  // namespace
