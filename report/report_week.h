#pragma once
#include <cstdint>
#include <string>

namespace record {
struct ReportData;
}  // namespace record

namespace report {

// What a stretch of days held: the days with practice, the minutes played, the practice answers
// and the right ones.
struct DaysFigures {
  int days = 0;
  std::int64_t playedMs = 0;
  int answers = 0;
  int right = 0;
};
DaysFigures figuresBetween(const record::ReportData& data, std::int64_t fromDay,
                           std::int64_t toDay);

// "この7日間（12/28〜1/3）：5日・8分・153問・正答87%" and "その前の7日間：…" in one line, with
// its English, the week before left out where it held nothing; "–" for the share right of no
// answers, which is no share at all.
std::string weekLineHtml(const record::ReportData& data, std::int64_t today);

// A share right in whole percent, "87%", or "–" of no answers.
std::string shareOrDash(int right, int answers);

}  // namespace report
