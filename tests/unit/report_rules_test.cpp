// The rules of time and choice the child's page is read by: a pause over two minutes is no play
// and one over ten begins a sitting, "the last 7 days" are seven, the latest 15 sittings are
// listed, and a fact slow or missed twice lately is advised.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "record/calendar.h"
#include "record/record_file.h"
#include "record/report_data.h"
#include "record/sqlite_record.h"
#include "report/report_advice.h"
#include "report/report_periods.h"
#include "report/report_sessions.h"
#include "support/record_clock.h"
#include "support/temp_folder.h"

namespace {

using record::ReportData;

const record::Calendar Utc{true};

// The record of a Start and an answer `gapMs` after it, read as the report reads it.
ReportData startAndAnswerApart(std::int64_t gapMs) {
  testing_support::TempFolder folder;
  const std::string path = folder.file("morupo-record.sqlite");
  testing_support::RecordClock clock;
  {
    record::SqliteRecord r(path, clock.clock());
    r.happened(core::LearningRecord::Event::Start, 1, 1);
    clock.advance(gapMs - 1000);
    r.problemShown();
    clock.advance(1000);
    r.answered({"＋", 2, 3, 5, "5", true, true, true, 1, 1});
  }
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  ReportData data;
  EXPECT_EQ(record::readReportData(db, record::SchemaVersion, Utc, clock.base + clock.now, data),
            "");
  sqlite3_close(db);
  return data;
}

TEST(ReportRules, APauseOverTwoMinutesIsNoPlayAndOneOverTenBeginsASitting) {
  const struct {
    std::int64_t gapMs;
    std::int64_t playedMs;
    std::size_t sittings;
  } cases[] = {
      {119'000, 119'000, 1},
      {120'000, 120'000, 1},
      {150'000, 0, 1},
      {360'000, 0, 1},
      {600'000, 0, 1},
      {660'000, 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gapMs);
    const ReportData data = startAndAnswerApart(c.gapMs);
    ASSERT_EQ(data.answers, 1);
    std::int64_t played = 0;
    for (const auto& [day, stats] : data.days) played += stats.playedMs;
    EXPECT_EQ(played, c.playedMs);
    EXPECT_EQ(data.sittings.size(), c.sittings);
  }
}

// Practice of 30 answers, all right, on one day.
ReportData thirtyAnswersOn(std::int64_t day) {
  ReportData data;
  data.days[day] = {30, 30, 60'000};
  for (int i = 0; i < 30; ++i) data.practice.push_back({std::int32_t(day), 1000, 2, 3, 0, true});
  data.answers = data.right = 30;
  return data;
}

TEST(ReportRules, TheLastSevenAndThirtyDaysEndToday) {
  constexpr std::int64_t Today = 20'000;
  const struct {
    std::int64_t daysAgo;
    int periodDays;  // 0: the whole record
  } cases[] = {{0, 7}, {6, 7}, {7, 30}, {29, 30}, {30, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.daysAgo);
    const report::Period p = report::choosePeriod(thirtyAnswersOn(Today - c.daysAgo), Today);
    EXPECT_EQ(p.days, c.periodDays);
    if (p.days) {
      EXPECT_EQ(p.toDay, Today);
      EXPECT_EQ(p.toDay - p.fromDay + 1, p.days);
    }
  }
}

TEST(ReportRules, TheLatestFifteenSittingsAreListed) {
  ReportData data;
  constexpr std::int64_t Base = 1'715'677'200'000;
  for (int i = 0; i < 16; ++i) {
    const std::int64_t from = Base + i * 3'600'000;
    data.sittings.push_back({from, from + 60'000, 60'000, 1, 1, 10, 9, 1, 1});
  }
  const std::string table = report::sittingsHtml(data, Utc);
  std::size_t rows = 0;
  for (std::size_t at = table.find("<tr><td>"); at != std::string::npos;
       at = table.find("<tr><td>", at + 1)) {
    ++rows;
  }
  EXPECT_EQ(rows, std::size_t(report::SittingsShown));
  EXPECT_EQ(report::SittingsShown, 15);
  // Newest first: the latest sitting (15:00 UTC on the 14th) is there, the first (09:00) is not.
  EXPECT_NE(table.find("<td>00:00</td>"), std::string::npos) << table;
  EXPECT_EQ(table.find("<td>09:00</td>"), std::string::npos) << table;
}

// A fact's answers of today, each right (R) or wrong (W) and taking ms.
ReportData answersOf(int op, int first, int second, const std::string& results, int ms) {
  constexpr std::int64_t Today = 20'000;
  ReportData data;
  for (const char r : results) {
    data.practice.push_back({std::int32_t(Today), ms, std::int16_t(first), std::int16_t(second),
                             std::int8_t(op), r == 'R'});
    data.days[Today].answers++;
    data.days[Today].right += r == 'R';
  }
  data.answers = data.days[Today].answers;
  data.right = data.days[Today].right;
  return data;
}

TEST(ReportRules, AFactSlowOrMissedTwiceLatelyIsAdvised) {
  const struct {
    const char* what;
    ReportData data;
    const char* fact;
  } cases[] = {
      {"right every time but slow", answersOf(2, 6, 7, "RRRRRRRR", 7000), "6 × 7"},
      {"missed twice in its last five, then right", answersOf(1, 9, 4, "WWRR", 2000), "9 − 4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string advice = report::adviceHtml(c.data, report::choosePeriod(c.data, 20'000));
    EXPECT_NE(advice.find(c.fact), std::string::npos) << advice;
  }
  // Right and quick is not advised.
  const ReportData quick = answersOf(2, 6, 7, "RRRRRRRR", 2000);
  EXPECT_EQ(report::adviceHtml(quick, report::choosePeriod(quick, 20'000)).find("6 × 7"),
            std::string::npos);
}

}  // namespace
