/*
 * Writes the one-line summary of the last 7 days against the 7 before, in Japanese and then
 * English. Both spans are summed from the per-day totals by figuresBetween, and the same figures
 * feed both languages.
 */
#include "report/report_week.h"

#include "record/calendar.h"
#include "record/report_data.h"
#include "report/html.h"

namespace report {
using record::ReportData;
using record::shortDate;

namespace {

constexpr int WeekDays = 7;

// Adding 30'000 before the division rounds to the nearest minute: 89'999 ms gives 1 and 90'000
// gives 2.
std::string ja(const std::string& label, const DaysFigures& f) {
  return label + "：" + std::to_string(f.days) + "日・" +
         std::to_string((f.playedMs + 30'000) / 60'000) + "分・" + std::to_string(f.answers) +
         "問・正答" + shareOrDash(f.right, f.answers);
}

std::string en(const std::string& label, const DaysFigures& f) {
  return label + ": " + std::to_string(f.days) + (f.days == 1 ? " day, " : " days, ") +
         std::to_string((f.playedMs + 30'000) / 60'000) + " min, " + std::to_string(f.answers) +
         " answers, " + shareOrDash(f.right, f.answers) + " right";
}

}  // namespace

DaysFigures figuresBetween(const ReportData& data, std::int64_t fromDay, std::int64_t toDay) {
  DaysFigures f;
  // The days are sorted by key, so the walk starts at the first one not before fromDay and can
  // stop at the first past toDay. A span without entries gives all zeros.
  for (auto day = data.days.lower_bound(fromDay); day != data.days.end(); ++day) {
    if (day->first > toDay) break;
    // A day played without a practice answer adds its minutes but is not counted as a day.
    f.days += day->second.answers > 0 ? 1 : 0;
    f.playedMs += day->second.playedMs;
    f.answers += day->second.answers;
    f.right += day->second.right;
  }
  return f;
}

// None right of 5 gives "0%"; the dash is kept for no answers.
std::string shareOrDash(int right, int answers) {
  return answers ? std::to_string(percentOf(right, answers)) + "%" : "–";
}

std::string weekLineHtml(const ReportData& data, std::int64_t today) {
  const DaysFigures now = figuresBetween(data, today - (WeekDays - 1), today);
  // With today 100 this covers days 87 to 93 and the line above 94 to 100, so they neither overlap
  // nor leave a gap.
  const DaysFigures before = figuresBetween(data, today - (2 * WeekDays - 1), today - WeekDays);
  const std::string days =
      "（" + shortDate(today - (WeekDays - 1)) + "〜" + shortDate(today) + "）";
  const std::string daysEn =
      " (" + shortDate(today - (WeekDays - 1)) + "–" + shortDate(today) + ")";
  // The week before is left out where it held nothing to hold this week against.
  const bool earlier = before.answers > 0 || before.playedMs > 0;
  // Each phrase is escaped before the spans are put round it; escaping the whole line would turn
  // the tags into text.
  return "<p class=\"week\">" + escapeHtml(ja("この7日間" + days, now)) +
         (earlier ? "<span class=\"before\">（" + escapeHtml(ja("その前の7日間", before)) +
                        "）</span>"
                  : "") +
         "<span class=\"en\" lang=\"en\"> / " + escapeHtml(en("the last 7 days" + daysEn, now)) +
         (earlier ? " (" + escapeHtml(en("the 7 days before", before)) + ")" : "") +
         "</span></p>";
}

}  // namespace report
