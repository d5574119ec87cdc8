#include "report/report_periods.h"

#include <algorithm>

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
  return {
      0, std::min(first, today), std::max(last, today), "これまでの全部", "the whole record", "",
      ""};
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
    if (p.day > today || p.day <= today - 7 * Weeks) continue;
    const auto ago = static_cast<std::size_t>((today - p.day) / 7);
    count(weeks[static_cast<std::size_t>(p.op)][ago], p);
  }
  return weeks;
}

}  // namespace report
