// The district's table of each pupil's latest answers of each fact gives the page the figures
// that the answers themselves give, whatever the weeks and the order the answers arrive in.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "classroom/class_report.h"
#include "classroom/district_file.h"
#include "classroom/district_report.h"
#include "classroom/district_setup.h"
#include "classroom/district_summary.h"
#include "classroom/pg.h"
#include "record/calendar.h"
#include "support/pg_server.h"

namespace {

using testing_support::PgServer;

// Wednesday 2024-05-15 12:00 UTC: this week from Monday 2024-05-13, the week before from 05-06.
constexpr std::int64_t NowMs = 1'715'774'400'000;
constexpr std::int64_t HourMs = 3'600'000;
constexpr std::int64_t DayMs = 24 * HourMs;
constexpr std::int64_t MondayMs = NowMs - 2 * DayMs - 12 * HourMs;

// One answer of the pupil "p" to 3×4, at `atMs`.
struct Answer {
  std::int64_t atMs;
  bool right;
  int answerMs;
};

struct Case {
  const char* what;
  std::vector<Answer> answers;  // in the order they arrive
  std::vector<int> fluent;      // 3×4 known by heart at this Monday, and at next Monday
};

// Right in 1 s, right too slowly, wrong.
Answer quick(std::int64_t at) { return {at, true, 1000}; }
Answer slow(std::int64_t at) { return {at, true, 4000}; }
Answer wrong(std::int64_t at) { return {at, false, 1000}; }

const std::vector<Case>& cases() {
  const std::int64_t sunday = MondayMs - DayMs, before = MondayMs - 7 * DayMs;
  static const std::vector<Case> table{
      {"known in the week before, forgotten this week",
       {quick(before + HourMs), quick(before + 2 * HourMs), wrong(MondayMs + HourMs)},
       {1, 0}},
      {"known on the Saturday, lost on the Sunday before this Monday, known again this week",
       {quick(sunday - DayMs), quick(sunday - DayMs + 1000), slow(sunday + 10 * HourMs),
        quick(MondayMs + HourMs), quick(MondayMs + 2 * HourMs)},
       {0, 1}},
      {"the same, arriving newest first",
       {quick(MondayMs + 2 * HourMs), quick(MondayMs + HourMs), slow(sunday + 10 * HourMs),
        quick(sunday - DayMs + 1000), quick(sunday - DayMs)},
       {0, 1}},
      {"known weeks ago, then answered again this week",
       {quick(before - 21 * DayMs), quick(before - 21 * DayMs + 1000), wrong(MondayMs + HourMs),
        quick(MondayMs + 2 * HourMs)},
       {1, 0}},
      {"answered on this week's Sunday too, the last day of its seven",
       {wrong(before + HourMs), quick(sunday + 10 * HourMs),
        quick(sunday + 7 * DayMs + 10 * HourMs)},
       {0, 1}},
      {"an old answer arriving last, older than all",
       {quick(MondayMs + HourMs), quick(MondayMs + 2 * HourMs), wrong(before - 30 * DayMs)},
       {0, 1}},
      {"an old answer arriving last, between the week before's",
       {quick(before + HourMs), quick(before + 3 * HourMs), wrong(before + 2 * HourMs),
        quick(MondayMs + HourMs)},
       {0, 1}},
      {"two answers at the same time, then one this week",
       {quick(before + HourMs), wrong(before + HourMs), quick(MondayMs + HourMs)},
       {0, 0}},
      {"an answer dated weeks after this one: the page reads the answers themselves",
       {quick(before + HourMs), quick(before + 2 * HourMs), wrong(MondayMs + 30 * DayMs)},
       {1, 1}},
  };
  return table;
}

class DistrictSpeed : public testing::Test {
 protected:
  void SetUp() override {
    if (!PgServer::available()) {
      GTEST_SKIP() << "PostgreSQL 15 is not installed (/usr/lib/postgresql/15/bin/initdb)";
    }
    server_ = std::make_unique<PgServer>();
    std::string out;
    ASSERT_EQ(setUp(out), 0) << out;
    // The administrator's rows of a school with no subscription: its trigger is off for them.
    psql(
        "INSERT INTO morupo.district_schools VALUES ('North', 'morupo_school_north');"
        " ALTER TABLE morupo.published_answers DISABLE TRIGGER school_of_answer");
  }

  // The setup's step of the table run again, with the trigger of the schools on as it finds it
  // after its own setup. (The whole setup would also take the school out: no district file names
  // it, the fixture made it by hand.)
  int setUpAgain(std::string& out) {
    psql("ALTER TABLE morupo.published_answers ENABLE ALWAYS TRIGGER school_of_answer");
    classroom::Pg admin = classroom::Pg::connect(
        server_->conninfo("admin"), std::chrono::steady_clock::now() + std::chrono::seconds(30));
    std::ostringstream o, e;
    const bool made = classroom::setUpDistrictSummary(admin, "--district-setup", o, e);
    out = o.str() + e.str();
    psql("ALTER TABLE morupo.published_answers DISABLE TRIGGER school_of_answer");
    return made ? 0 : 1;
  }

  int setUp(std::string& out) {
    classroom::Pg admin = classroom::Pg::connect(
        server_->conninfo("admin"), std::chrono::steady_clock::now() + std::chrono::seconds(30));
    std::ostringstream o, e;
    const int status = classroom::setUpDistrict(admin, classroom::DistrictFile{}, o, e);
    out = o.str() + e.str();
    return status;
  }

  std::string psql(const std::string& sql) const {
    const std::string done = server_->psql("admin", sql);
    if (done.starts_with("ERROR")) ADD_FAILURE() << sql << ": " << done;
    return done;
  }

  void arrive(const Answer& a, int n) const {
    psql("INSERT INTO morupo.published_answers VALUES ('North', 'key" + std::to_string(n) +
         "', 'pupil', 'kumi_1', to_timestamp(" + std::to_string(a.atMs) +
         " / 1000.0), '×', 3, 4, " + (a.right ? "true" : "false") + ", " +
         std::to_string(a.answerMs) + ")");
  }

  // The figures of the page's one class: this week's and the week before's known facts, answers.
  std::vector<std::int64_t> figures() const {
    classroom::Pg reader = classroom::Pg::connect(
        server_->conninfo("admin"), std::chrono::steady_clock::now() + std::chrono::seconds(30));
    report::DistrictData data;
    data.weeks = classroom::weeksOf(record::Calendar{true}, NowMs);
    const std::string why = classroom::readDistrict(reader, data);
    EXPECT_EQ(why, "");
    if (data.classes.size() != 1) return {};
    const report::DistrictClass& c = data.classes.front();
    return {c.weekBefore.fluent, c.thisWeek.fluent, c.thisWeek.answers, data.answers};
  }

  void markStale() const { psql("UPDATE morupo.district_facts_state SET fresh = false"); }

  std::unique_ptr<PgServer> server_;
};

TEST_F(DistrictSpeed, TheTableGivesTheFiguresOfTheAnswers) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.what);
    psql("TRUNCATE morupo.published_answers");
    std::string out;
    ASSERT_EQ(setUpAgain(out), 0) << out;
    ASSERT_NE(out.find("made again"), std::string::npos) << out;  // truncated: stale, made again
    for (std::size_t i = 0; i < c.answers.size(); ++i) arrive(c.answers[i], int(i));
    const std::vector<std::int64_t> fast = figures();
    markStale();  // the page reads the answers themselves
    const std::vector<std::int64_t> read = figures();
    EXPECT_EQ(fast, read);
    ASSERT_EQ(read.size(), 4u);
    EXPECT_EQ(std::vector<int>({int(read[0]), int(read[1])}), c.fluent);
    EXPECT_EQ(read[3], std::int64_t(c.answers.size()));
  }
}

// Made over answers there already, the table gives what the trigger would have, and a deleted
// answer sends the page back to the answers until the setup makes the table again.
TEST_F(DistrictSpeed, MadeFromTheAnswersThereAndAgainAfterADeletion) {
  const Case& c = cases()[1];
  psql("ALTER TABLE morupo.published_answers DISABLE TRIGGER summary_of_answer");
  for (std::size_t i = 0; i < c.answers.size(); ++i) arrive(c.answers[i], int(i));
  std::string out;
  ASSERT_EQ(setUpAgain(out), 0) << out;
  EXPECT_NE(out.find("made again"), std::string::npos) << out;  // its trigger was off
  EXPECT_NE(out.find(": 1 facts of pupils from 5 answers"), std::string::npos) << out;
  const std::vector<std::int64_t> made = figures();
  EXPECT_EQ(made, (std::vector<std::int64_t>{0, 1, 2, 5}));

  psql("DELETE FROM morupo.published_answers WHERE at >= to_timestamp(" + std::to_string(MondayMs) +
       " / 1000.0) + interval '90 minutes'");
  EXPECT_EQ(figures(), (std::vector<std::int64_t>{0, 0, 1, 4}));
  ASSERT_EQ(setUpAgain(out), 0) << out;
  EXPECT_NE(out.find("made again"), std::string::npos) << out;
  EXPECT_EQ(figures(), (std::vector<std::int64_t>{0, 0, 1, 4}));
  EXPECT_EQ(psql("SELECT fresh FROM morupo.district_facts_state"), "t\n");
}

}  // namespace
