// The report of the learning record: the numbers a person works out by hand from a small fixed
// record, a page that fetches nothing, and the time a year of play takes.
#include "record/report.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "record/sqlite_record.h"
#include "support/fixed_record.h"
#include "support/record_clock.h"
#include "support/temp_folder.h"
#include "support/year_record.h"

namespace {

using testing_support::readFile;

constexpr std::int64_t Base = 1'715'677'200'000;  // 2024-05-14 09:00:00 UTC
constexpr std::int64_t Later = Base + 3 * 3'600'000;

struct Report {
  testing_support::TempFolder folder;
  std::string record = folder.file("morupo-record.sqlite");
  std::string page;
  std::string why;

  void make(std::int64_t nowMs = Later) {
    why = record::writeReport(record, folder.file("report.html"), {nowMs, true});
    page = readFile(folder.file("report.html"));
  }
};

// The part of the page between two markers.
std::string between(const std::string& page, const std::string& from, const std::string& to) {
  const auto a = page.find(from);
  if (a == std::string::npos) return "";
  return page.substr(a, page.find(to, a) - a);
}

TEST(Report, HoldsTheNumbersWorkedOutByHand) {
  Report r;
  testing_support::writeFixedRecord(r.record, Base);
  r.make();
  ASSERT_EQ(r.why, "");
  // Each cell's own numbers.
  for (const char* cell :
       {"7 × 8: 4 of 9 right, median 6.1 s", "3 × 4: 3 of 3 right, median 2.0 s",
        "9 − 4: 1 of 4 right, median 4.5 s", "9 × 9: まだ出ていない / never asked"}) {
    EXPECT_NE(r.page.find(cell), std::string::npos) << cell;
  }
  // Two answers before any operation count on the day but in no grid.
  EXPECT_NE(r.page.find("22 answers, 11 right (50%)"), std::string::npos);
  EXPECT_NE(r.page.find("2024-05-14: 22 answers, 11 right"), std::string::npos);
  // 101.8 s of answering, 22 half-second gaps after the answers, two minutes to the egg.
  EXPECT_NE(r.page.find("2024-05-14: 3.9 min"), std::string::npos);
}

TEST(Report, ListsTheHardestFactsHardestFirst) {
  Report r;
  testing_support::writeFixedRecord(r.record, Base);
  r.make();
  const std::string list = between(r.page, "<ol class=\"hardest\">", "</ol>");
  const std::vector<std::string> inOrder{"6 × 7: 0 of 2 right, 5.0 s", "9 − 4: 1 of 4 right, 4.5 s",
                                         "7 × 8: 4 of 9 right, 6.1 s",
                                         "56 ÷ 8: 1 of 2 right, 3.5 s"};
  std::size_t at = 0;
  for (const auto& line : inOrder) {
    const auto found = list.find(line, at);
    ASSERT_NE(found, std::string::npos) << line << " after " << at << " in " << list;
    at = found;
  }
  EXPECT_NE(list.find("（9回中4回正解、6.1秒）"), std::string::npos);
  EXPECT_EQ(list.find("3 × 4"), std::string::npos);  // never missed
}

TEST(Report, ShowsThePetsLife) {
  Report r;
  testing_support::writeFixedRecord(r.record, Base);
  r.make();
  const std::string life = between(r.page, "<ul class=\"life\">", "</ul>");
  for (const char* mark : {"記録のはじまり / record begins (level 1, age 3)",
                           "レベル2 / reached level 2", "死んだ / died (level 2, age 3)",
                           "たまごから生まれた / hatched from the egg (level 1, age 0)"}) {
    EXPECT_NE(life.find(mark), std::string::npos) << mark << " in " << life;
  }
}

// Whatever the file holds goes onto the page only as known signs and numbers.
TEST(Report, FetchesNothingAndRunsNoScript) {
  Report r;
  {
    testing_support::RecordClock c;
    c.base = Base;
    record::SqliteRecord rec(r.record, c.clock());
    rec.answered(
        {"<script src=\"http://example.org/x.js\"></script>", 1, 2, 3, "<b>", true, true, true, 1, 1});
    rec.answered({"×", 2, 3, 6, "6", true, true, true, 1, 1});
  }
  r.make();
  ASSERT_EQ(r.why, "");
  EXPECT_EQ(r.page.find("<script"), std::string::npos);
  EXPECT_EQ(r.page.find("src="), std::string::npos);
  EXPECT_EQ(r.page.find("href="), std::string::npos);
  EXPECT_EQ(r.page.find("<b>"), std::string::npos);
  EXPECT_NE(r.page.find("2 × 3: 1 of 1 right"), std::string::npos);
}

TEST(Report, OfNoRecordSaysSo) {
  Report r;
  r.make();
  ASSERT_EQ(r.why, "");
  EXPECT_NE(r.page.find("0 answers, 0 right"), std::string::npos);
  EXPECT_NE(r.page.find("Nothing recorded yet"), std::string::npos);
}

TEST(Report, OfAYearOfDailyPlayTakesUnderASecond) {
  Report r;
  const int answers = testing_support::writeYearRecord(r.record, Later);
  ASSERT_GT(answers, 190'000);
  const auto start = std::chrono::steady_clock::now();
  r.make();
  const auto took = std::chrono::steady_clock::now() - start;
  ASSERT_EQ(r.why, "");
  EXPECT_NE(r.page.find(std::to_string(answers) + " answers"), std::string::npos);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(took).count();
  RecordProperty("report_ms", std::to_string(ms));
  std::printf("report of %d answers: %lld ms\n", answers, static_cast<long long>(ms));
  EXPECT_LT(ms, 1000);
}

}  // namespace
