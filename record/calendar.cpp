#include "record/calendar.h"

#include <cstdio>
#include <ctime>

namespace record {

namespace {

constexpr std::int64_t MsPerDay = 86'400'000;
constexpr std::int64_t MsPerQuarter = 900'000;

// Division rounding down, also for times before 1970.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian calendar).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = floorDiv(y, 400);
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
  std::int64_t year;
  unsigned month;
  unsigned day;
};

Civil civilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = floorDiv(z, 146097);
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2), m, d};
}

}  // namespace

std::int64_t Calendar::dayOf(std::int64_t utcMs) const {
  if (utc) return floorDiv(utcMs, MsPerDay);
  const std::int64_t quarter = floorDiv(utcMs, MsPerQuarter);
  if (quarter == lastQuarter) return dayOfLastQuarter;
  lastQuarter = quarter;
  const std::time_t seconds = static_cast<std::time_t>(floorDiv(utcMs, 1000));
  std::tm t{};
  localtime_r(&seconds, &t);
  dayOfLastQuarter = daysFromCivil(t.tm_year + 1900, static_cast<unsigned>(t.tm_mon + 1),
                                   static_cast<unsigned>(t.tm_mday));
  return dayOfLastQuarter;
}

// Every zone lies within a day of UTC and changes its offset on a quarter of an hour: the first
// quarter of a day is found among those of the two days around its UTC midnight.
std::int64_t Calendar::startOf(std::int64_t day) const {
  constexpr std::int64_t QuartersPerDay = MsPerDay / MsPerQuarter;
  std::int64_t low = (day - 1) * QuartersPerDay;  // of the day before
  std::int64_t high = (day + 1) * QuartersPerDay;  // of the day or after it
  while (low + 1 < high) {
    const std::int64_t mid = low + (high - low) / 2;
    (dayOf(mid * MsPerQuarter) < day ? low : high) = mid;
  }
  return high * MsPerQuarter;
}

// 1970-01-01 was a Thursday, so day 4 a Monday.
std::int64_t mondayOf(std::int64_t day) { return day - (day - 4 - floorDiv(day - 4, 7) * 7); }

std::string Calendar::timeOfDay(std::int64_t utcMs, bool seconds) const {
  const std::time_t since = static_cast<std::time_t>(floorDiv(utcMs, 1000));
  std::tm t{};
  if (utc) {
    gmtime_r(&since, &t);
  } else {
    localtime_r(&since, &t);
  }
  char text[16];
  std::snprintf(text, sizeof text, seconds ? "%02d:%02d:%02d" : "%02d:%02d", t.tm_hour % 100,
                t.tm_min % 100, t.tm_sec % 100);
  return text;
}

std::string isoDate(std::int64_t day) {
  const Civil c = civilFromDays(day);
  char text[24];
  std::snprintf(text, sizeof text, "%04lld-%02u-%02u", static_cast<long long>(c.year), c.month,
                c.day);
  return text;
}

std::string shortDate(std::int64_t day) {
  const Civil c = civilFromDays(day);
  return std::to_string(c.month) + "/" + std::to_string(c.day);
}

}  // namespace record
