#include "ui/picker_texts.h"

#include <chrono>
#include <cstdio>

namespace ui {

namespace {

std::tm localDay(std::time_t t) {
  std::tm day{};
  localtime_r(&t, &day);
  return day;
}

// The day of the calendar as a number: two days' difference counts midnights, not periods of 24
// hours, and holds across a change of summer time.
long dayNumber(const std::tm& d) {
  using namespace std::chrono;
  const year_month_day date{year{d.tm_year + 1900}, month{unsigned(d.tm_mon + 1)},
                            day{unsigned(d.tm_mday)}};
  return sys_days{date}.time_since_epoch().count();
}

std::string clock(const std::tm& d) {
  char text[8];
  std::snprintf(text, sizeof text, "%d:%02d", d.tm_hour, d.tm_min);
  return text;
}

}  // namespace

std::string lastPlayedText(std::optional<std::time_t> when, std::time_t now) {
  if (!when) return "まだ あそんで いない";
  const std::tm then = localDay(*when), today = localDay(now);
  const long daysAgo = dayNumber(today) - dayNumber(then);
  if (daysAgo == 0) return "きょう " + clock(then);
  if (daysAgo == 1) return "きのう " + clock(then);
  if (daysAgo == 2) return "おととい";
  std::string date = std::to_string(then.tm_mon + 1) + "がつ " + std::to_string(then.tm_mday) + "にち";
  if (then.tm_year != today.tm_year) date = std::to_string(then.tm_year + 1900) + "ねん " + date;
  return date;
}

}  // namespace ui
