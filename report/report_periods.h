#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "record/report_data.h"

namespace report {

// The days the grids and the hardest facts are of: the last 7 days when they hold enough practice
// to say something, else the last 30, else the whole record; with the period of the same length
// just before it, to hold the first against.
struct Period {
  int days = 0;  // 7 or 30, or 0 for the whole record
  std::int64_t fromDay = 0;
  std::int64_t toDay = 0;  // both included
  const char* ja = "";
  const char* en = "";
  const char* earlierJa = "";
  const char* earlierEn = "";
  bool hasEarlier() const { return days > 0; }
  std::int64_t earlierFrom() const { return fromDay - days; }
  std::int64_t earlierTo() const { return fromDay - 1; }
};

// The practice answers a period needs before the page chooses it.
inline constexpr int EnoughAnswers = 30;
Period choosePeriod(const record::ReportData& data, std::int64_t today);

// The practice answers of one operation over some days.
struct Tally {
  int answers = 0;
  int right = 0;
  std::vector<std::int64_t> answerMs;
  int percent() const { return answers ? int(100.0 * right / answers + 0.5) : 0; }
};
inline constexpr int Weeks = 12;
using WeeklyTallies = std::array<std::array<Tally, Weeks>, 4>;  // [operation][weeks ago]

// Each operation's tally of the days from fromDay to toDay.
std::array<Tally, 4> talliesBetween(const record::ReportData& data, std::int64_t fromDay,
                                    std::int64_t toDay);
// Each operation's tally of each of the last 12 weeks, the week of today being the 7 days that end
// with it.
WeeklyTallies weeklyTallies(const record::ReportData& data, std::int64_t today);

// Each operation's count of facts known by heart at the end of each of the last 12 weeks (the
// answers of the days up to that week's last day), [operation][weeks ago].
using WeeklyCounts = std::array<std::array<int, Weeks>, 4>;
WeeklyCounts fluentAtWeekEnds(const record::ReportData& data, std::int64_t today);

}  // namespace report
