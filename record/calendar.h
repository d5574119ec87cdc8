#pragma once
#include <cstdint>
#include <string>

namespace record {

// Days of the report: numbered from 1970-01-01, in the machine's own time zone, or in UTC where
// a fixed answer is wanted.
struct Calendar {
  bool utc = false;
  std::int64_t dayOf(std::int64_t utcMs) const;
  // The time of day as "09:05", or with its seconds as "09:05:30".
  std::string timeOfDay(std::int64_t utcMs, bool seconds = false) const;
};

// A day number as "2024-05-14" and as "5/14".
std::string isoDate(std::int64_t day);
std::string shortDate(std::int64_t day);

}  // namespace record
