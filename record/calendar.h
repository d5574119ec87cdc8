#pragma once
#include <climits>
#include <cstdint>
#include <string>

namespace record {

// Days of the report: numbered from 1970-01-01, in the machine's own time zone, or in UTC where
// a fixed answer is wanted.
struct Calendar {
  bool utc = false;
  std::int64_t dayOf(std::int64_t utcMs) const;
  // The first moment of a day, UTC: midnight, or the first moment after it where a change of the
  // zone's offset skips midnight.
  std::int64_t startOf(std::int64_t day) const;
  // Every zone's offset, and every change of it, falls on a quarter of an hour: the day of the
  // last quarter asked for is kept, as the rows of a record come in order of time.
  mutable std::int64_t lastQuarter = INT64_MIN;
  mutable std::int64_t dayOfLastQuarter = 0;
  // The time of day as "09:05", or with its seconds as "09:05:30".
  std::string timeOfDay(std::int64_t utcMs, bool seconds = false) const;
};

// The Monday of the week that holds the day.
std::int64_t mondayOf(std::int64_t day);

// A day number as "2024-05-14" and as "5/14".
std::string isoDate(std::int64_t day);
std::string shortDate(std::int64_t day);

}  // namespace record
