// How well each fact is known, as the child's page shows it: each fact's state from its latest
// answers and their times, worked out by hand, on the grids and counted in the header; and how
// the count of facts known by heart grew week by week.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "record/report_data.h"
#include "record/sqlite_record.h"
#include "report/report.h"
#include "support/record_clock.h"
#include "support/temp_folder.h"

namespace {

using testing_support::readFile;

constexpr std::int64_t Base = 1'715'677'200'000;  // 2024-05-14 09:00:00 UTC

struct Answered {
  bool right;
  int ms;  // from the problem shown to Enter
};
constexpr Answered R(int ms) { return {true, ms}; }
constexpr Answered W(int ms) { return {false, ms}; }

// One fact of multiplication, its answers oldest first, and what its cell should say.
struct Case {
  int first, second;
  std::vector<Answered> answers;
  const char* state;
};

void answer(record::SqliteRecord& rec, testing_support::RecordClock& c, int first, int second,
            Answered a) {
  rec.problemShown();
  c.advance(a.ms);
  const int product = first * second;
  rec.answered({"×", first, second, product, std::to_string(a.right ? product : product + 1),
                a.right, true, true, 1, 1});
  c.advance(500);
}

// The title of the cell of first × second on the page.
std::string cellTitle(const std::string& page, int first, int second) {
  const std::string from = "<title>" + std::to_string(first) + " × " + std::to_string(second) + ":";
  const auto at = page.find(from);
  if (at == std::string::npos) return "";
  return page.substr(at, page.find("</title>", at) - at);
}

TEST(ReportFluency, GivesEachFactItsStateFromItsLatestAnswers) {
  const std::vector<Case> cases{
      {2, 2, {R(2900), R(2900)}, "すらすら / known by heart"},
      {2, 3, {R(3100), R(3100)}, "せいかい / right, not yet quick"},
      {2, 4, {R(2900), W(2900)}, "れんしゅうちゅう / practising"},
      {2, 5, {R(2900), R(3100)}, "せいかい / right, not yet quick"},
      {2, 6, {R(3100), R(2900)}, "せいかい / right, not yet quick"},
      {2, 7, {W(1000), R(2900), R(2900)}, "すらすら / known by heart"},  // the slip is older
      {2, 8, {R(2900), R(2900), W(1500)}, "れんしゅうちゅう / practising"},
      {2, 9, {R(2900)}, "せいかい / right, not yet quick"},     // once is not twice
      {3, 2, {R(3000), R(3000)}, "すらすら / known by heart"},  // three seconds is within
      {3, 3, {R(2900), W(2900), R(2900)}, "せいかい / right, not yet quick"},
      {3, 4, {W(2000)}, "れんしゅうちゅう / practising"},
      {3, 5, {}, "まだ出ていない / never asked"},
  };
  testing_support::TempFolder folder;
  {
    testing_support::RecordClock c;
    c.base = Base;
    record::SqliteRecord rec(folder.file("morupo-record.sqlite"), c.clock());
    for (const Case& k : cases) {
      for (const Answered& a : k.answers) answer(rec, c, k.first, k.second, a);
    }
  }
  ASSERT_EQ(report::writeReport(folder.file("morupo-record.sqlite"), folder.file("report.html"),
                                {Base + 3'600'000, true}),
            "");
  const std::string page = readFile(folder.file("report.html"));
  for (const Case& k : cases) {
    const std::string title = cellTitle(page, k.first, k.second);
    EXPECT_NE(title.find(k.state), std::string::npos)
        << k.first << " × " << k.second << ": " << title;
  }
  // 2 × 2, 2 × 7 and 3 × 2 of the 81 facts.
  EXPECT_NE(page.find("かけ算：すらすら 3／81"), std::string::npos);
  EXPECT_NE(page.find("Multiplication 3 of 81"), std::string::npos);
  EXPECT_NE(page.find("たし算：すらすら 0／81　ひき算：すらすら 0／36"), std::string::npos);
  EXPECT_NE(page.find("わり算：すらすら 0／72"), std::string::npos);
}

// 2 × 2 is known by heart from 21 days ago, in the week three weeks back; 2 × 3 becomes so 7 days
// ago, last week; today 2 × 2 is missed and 2 × 4 and 2 × 5 are learnt: the eight older weeks
// count none, then 1, 1, 2 and this week 3.
TEST(ReportFluency, CountsTheFactsKnownByHeartAtEachWeeksEnd) {
  testing_support::TempFolder folder;
  const std::int64_t today = Base + 28 * record::DayMs;
  {
    testing_support::RecordClock c;
    c.base = today - 21 * record::DayMs;
    record::SqliteRecord rec(folder.file("morupo-record.sqlite"), c.clock());
    answer(rec, c, 2, 2, R(1000));
    answer(rec, c, 2, 2, R(1000));
    c.now = 14 * record::DayMs;  // a week ago
    answer(rec, c, 2, 3, R(2000));
    answer(rec, c, 2, 3, R(2000));
    c.now = 21 * record::DayMs;  // today
    answer(rec, c, 2, 2, W(1000));
    for (int second : {4, 5}) {
      answer(rec, c, 2, second, R(2500));
      answer(rec, c, 2, second, R(2500));
    }
  }
  ASSERT_EQ(report::writeReport(folder.file("morupo-record.sqlite"), folder.file("report.html"),
                                {today + 3'600'000, true}),
            "");
  const std::string page = readFile(folder.file("report.html"));
  const auto from = page.find("<svg id=\"weeks-mul\"");
  ASSERT_NE(from, std::string::npos);
  const std::string chart = page.substr(from, page.find("</svg>", from) - from);
  std::vector<std::string> counts;
  const std::regex fluent("class=\"fluent\">◎([0-9]+)<");
  for (auto m = std::sregex_iterator(chart.begin(), chart.end(), fluent);
       m != std::sregex_iterator(); ++m) {
    counts.push_back((*m)[1]);
  }
  const std::vector<std::string> expected{"0", "0", "0", "0", "0", "0",
                                          "0", "0", "1", "1", "2", "3"};
  EXPECT_EQ(counts, expected);
}

}  // namespace
