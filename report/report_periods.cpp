/*
 * Cuts the record into spans of days. The period is chosen from the per-day totals, while the
 * tallies and weekly counts walk the single answers in data.practice. Both weekly functions use
 * 7-day blocks ending today, index 0 being the latest, so their results line up cell by cell.
 */
#include "report/report_periods.h"

#include <algorithm>

#include "record/fluency.h"

namespace report {
using record::Practice;
using record::ReportData;

namespace {

struct Choice {
  int days;
  const char* ja;
  const char* en;
  const char* earlierJa;
  const char* earlierEn;
};
// Tried in order, so the shorter span has to stand first.
constexpr std::array<Choice, 2> Choices{{
    {7, "この7日間", "the last 7 days", "その前の7日間", "the 7 days before"},
    {30, "この30日間", "the last 30 days", "その前の30日間", "the 30 days before"},
}};

int answersBetween(const ReportData& data, std::int64_t fromDay, std::int64_t toDay) {
  int n = 0;
  for (const auto& [day, stats] : data.days) {
    if (day >= fromDay && day <= toDay) n += stats.answers;
  }
  return n;
}

// An answer with a negative answerMs counts towards the share right but adds no time, so answerMs
// can be shorter than answers.
void count(Tally& t, const Practice& p) {
  ++t.answers;
  if (p.right) ++t.right;
  if (p.answerMs >= 0) t.answerMs.push_back(p.answerMs);
}

}  // namespace

Period choosePeriod(const ReportData& data, std::int64_t today) {
  for (const Choice& c : Choices) {
    const std::int64_t from = today - (c.days - 1);
    if (answersBetween(data, from, today) >= EnoughAnswers) {
      return {c.days, from, today, c.ja, c.en, c.earlierJa, c.earlierEn};
    }
  }
  const std::int64_t first = data.days.empty() ? today : data.days.begin()->first;
  const std::int64_t last = data.days.empty() ? today : data.days.rbegin()->first;
  // Zero days makes hasEarlier() false, so the empty earlier labels go unused; the span is
  // stretched to take in today.
  return {0, std::min(first, today), std::max(last, today), "記録全体", "the whole record", "", ""};
}

std::array<Tally, 4> talliesBetween(const ReportData& data, std::int64_t fromDay,
                                    std::int64_t toDay) {
  std::array<Tally, 4> tallies;
  for (const Practice& p : data.practice) {
    if (p.day >= fromDay && p.day <= toDay) count(tallies[static_cast<std::size_t>(p.op)], p);
  }
  return tallies;
}

WeeklyTallies weeklyTallies(const ReportData& data, std::int64_t today) {
  WeeklyTallies weeks;
  for (const Practice& p : data.practice) {
    // With today 100, days 17 to 100 pass and give indexes 11 to 0; day 16 would give 12, past the
    // array's end.
    if (p.day > today || p.day <= today - 7 * Weeks) continue;
    const auto ago = static_cast<std::size_t>((today - p.day) / 7);
    count(weeks[static_cast<std::size_t>(p.op)][ago], p);
  }
  return weeks;
}

// The answers are taken a week at a time, each week's in the record's order, so that a count
// holds the answers up to its week's end and no later one.
WeeklyCounts fluentAtWeekEnds(const ReportData& data, std::int64_t today) {
  WeeklyCounts counts{};
  record::FluencyTracker tracker;
  const std::int64_t firstEnd = today - 7 * (Weeks - 1);
  for (int ago = Weeks - 1; ago >= 0; --ago) {
    const std::int64_t end = today - 7 * ago;
    const bool first = end == firstEnd;
    for (const Practice& p : data.practice) {
      // With today 100 the first pass takes all days up to 23 and the next 24 to 30, so the
      // tracker, never reset, gets no answer twice.
      if (p.day <= end && (first || p.day > end - 7)) tracker.add(p);
    }
    for (int op = 0; op < 4; ++op) {
      counts[static_cast<std::size_t>(op)][static_cast<std::size_t>(ago)] = tracker.fluentCount(op);
    }
  }
  return counts;
}

}  // namespace report
