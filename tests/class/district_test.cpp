// A district of two schools on three real PostgreSQL 15 servers: each school publishes its pupils'
// answers, the district subscribes to both through PostgreSQL's logical replication, and its page
// is read from its own server alone.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "class/class_server.h"
#include "classroom/class_report.h"
#include "classroom/class_schema.h"
#include "classroom/class_sync.h"
#include "classroom/district_file.h"
#include "classroom/district_report.h"
#include "classroom/district_setup.h"
#include "classroom/pg.h"
#include "classroom/school_publish.h"
#include "record/calendar.h"
#include "support/pg_server.h"
#include "support/temp_folder.h"

namespace {

using testing_support::PgServer;
using Clock = std::chrono::steady_clock;

// Wednesday 2024-05-15 12:00 UTC: this week from Monday 2024-05-13, the week before from 05-06.
constexpr std::int64_t NowMs = 1'715'774'400'000;
constexpr std::int64_t DayMs = 86'400'000;
constexpr std::int64_t MondayMs = NowMs - 2 * DayMs - 12 * 3'600'000;

std::string trimmed(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

classroom::Pg adminOf(const PgServer& server) {
  return classroom::Pg::connect(server.conninfo("admin"), Clock::now() + std::chrono::seconds(30));
}

// A school: its server, set up as its administrator would (the class setup for each class, then
// the publication), and its pupils, each a login role in their class or in none.
struct School {
  std::string name;
  PgServer server{true};
  std::string firstPublish;

  School(std::string schoolName, const std::vector<std::pair<std::string, std::string>>& classes,
         const std::vector<std::pair<std::string, std::string>>& pupils)
      : name(std::move(schoolName)) {
    classroom::Pg admin = adminOf(server);
    std::ostringstream out, err;
    for (const auto& [group, teacher] : classes) {
      if (classroom::setUpClass(admin, teacher, out, err, group) != 0)
        throw std::runtime_error(err.str());
    }
    for (const auto& [role, group] : pupils) {
      server.addPupils(role);
      if (!group.empty()) server.psql("admin", "GRANT " + group + " TO " + role);
      server.psql("admin",
                  "INSERT INTO morupo.pupils VALUES ('" + role + "', 'Pupil " + role + " Tanaka')");
    }
    std::ostringstream published;
    if (classroom::publishSchool(admin, published, err) != 0) throw std::runtime_error(err.str());
    firstPublish = published.str();
  }

  std::string subscriberLine() const { return name + " = " + server.conninfo("morupo_district"); }

  // An answer as a pupil's game inserts it, at `atMs`.
  void answer(const std::string& pupil, int rowId, std::int64_t atMs, const char* op, int a, int b,
              bool right, int answerMs, bool inPhrase = true) const {
    const int expected = std::string(op) == "×" ? a * b : a + b;
    const std::string ms = std::to_string(atMs);
    const std::string done = server.psql(
        pupil,
        "INSERT INTO morupo.entries (record_id, row_id, at, at_ms, kind, operation, first, second,"
        " expected, typed, \"right\", answer_ms, in_phrase, shown, age, level) VALUES"
        " (md5(session_user)::uuid, " +
            std::to_string(rowId) + ", to_timestamp(" + ms + " / 1000.0), " + ms + ", 'answer', '" +
            op + "', " + std::to_string(a) + ", " + std::to_string(b) + ", " +
            std::to_string(expected) + ", '" + std::to_string(expected + (right ? 0 : 1)) + "', " +
            (right ? "true" : "false") + ", " + std::to_string(answerMs) + ", " +
            (inPhrase ? "true" : "false") + ", true, 2, 1) ON CONFLICT DO NOTHING");
    if (done.starts_with("ERROR")) throw std::runtime_error(done);
  }

  // The published answers: how many, and a digest of their keys.
  std::string published() const {
    return trimmed(server.psql("admin",
                               "SELECT count(*) || ' ' || coalesce(md5(string_agg(answer_key, ','"
                               " ORDER BY answer_key)), '') FROM morupo.published_answers"));
  }
};

class District : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!PgServer::available()) return;
    try {
      north_ = std::make_unique<School>(
          "北小学校", std::vector<std::pair<std::string, std::string>>{{"kumi_1", "mr_tan"}},
          std::vector<std::pair<std::string, std::string>>{{"ana", "kumi_1"}, {"ben", "kumi_1"}});
      south_ = std::make_unique<School>(
          "South <School>",
          std::vector<std::pair<std::string, std::string>>{{"kumi_1", "ms_ito"},
                                                           {"morupo_pupil", "ms_ito"}},
          std::vector<std::pair<std::string, std::string>>{{"chie", "kumi_1"}, {"dai", ""}});
      district_ = std::make_unique<PgServer>(true);
      schools_.write(north_->subscriberLine() + "\n# the second school\n" +
                     south_->subscriberLine() + "\n");
    } catch (const std::exception& e) {
      setupFailed_ = e.what();
    }
  }
  static void TearDownTestSuite() {
    district_.reset();
    north_.reset();
    south_.reset();
  }
  void SetUp() override {
    if (!PgServer::available()) {
      GTEST_SKIP() << "PostgreSQL 15 is not installed (/usr/lib/postgresql/15/bin/initdb)";
    }
    if (!setupFailed_.empty()) FAIL() << "the schools could not be set up: " << setupFailed_;
  }

  // The district's setup from the schools' file, as `morupo --district-setup` runs it.
  static int setUp(std::string& out, std::string& err) {
    classroom::Pg admin = adminOf(*district_);
    std::ostringstream o, e;
    const int status =
        classroom::setUpDistrict(admin, classroom::readDistrictFile(schools_.path), o, e);
    out = o.str();
    err = e.str();
    return status;
  }

  // The district's answers of a school as School::published() gives them.
  static std::string arrived(const School& school) {
    return trimmed(
        district_->psql("admin",
                        "SELECT count(*) || ' ' || coalesce(md5(string_agg(answer_key, ',' ORDER BY"
                        " answer_key)), '') FROM morupo.published_answers WHERE school = '" +
                            school.name + "'"));
  }

  // Waits until the district holds each school's published answers, at most `most`.
  static bool caughtUp(std::chrono::seconds most) {
    const auto until = Clock::now() + most;
    while (Clock::now() < until) {
      if (arrived(*north_) == north_->published() && arrived(*south_) == south_->published())
        return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

  struct SchoolsFile {
    testing_support::TempFolder folder;
    std::string path = folder.file("schools.conf");
    void write(const std::string& text) const { std::ofstream(path) << text; }
  };

  static std::unique_ptr<School> north_, south_;
  static std::unique_ptr<PgServer> district_;
  static SchoolsFile schools_;
  static std::string setupFailed_;
};

std::unique_ptr<School> District::north_, District::south_;
std::unique_ptr<PgServer> District::district_;
District::SchoolsFile District::schools_;
std::string District::setupFailed_;

// The figures are worked by hand from these answers (practice answers in a phrase unless marked).
// North, kumi_1: ana this week 3×4 right in 2.0 s and 2.5 s, 2×5 wrong three times; the week before
// 7×8 right in 1.0 s and 1.2 s. ben this week 3×4 right in 5.0 s, then in 1.0 s and 1.5 s, and one
// answer out of a phrase (no practice). South, kumi_1: chie this week 2×5 wrong, wrong, right.
// South, in no class: dai three weeks ago 6＋7 right in 1.0 s twice, the week before 9×9 right
// in 2.0 s twice.
void playTheWeeks(const School& north, const School& south) {
  const std::int64_t thisWeek = MondayMs + 10 * 3'600'000, before = thisWeek - 6 * DayMs;
  north.answer("ana", 1, before, "×", 7, 8, true, 1000);
  north.answer("ana", 2, before + 5000, "×", 7, 8, true, 1200);
  north.answer("ana", 3, thisWeek, "×", 3, 4, true, 2000);
  north.answer("ana", 4, thisWeek + 5000, "×", 3, 4, true, 2500);
  for (int i = 0; i < 3; ++i)
    north.answer("ana", 5 + i, thisWeek + 10000 + i * 5000, "×", 2, 5, false, 1000);
  north.answer("ben", 1, thisWeek, "×", 3, 4, true, 5000);
  north.answer("ben", 2, thisWeek + 5000, "×", 3, 4, true, 1000);
  north.answer("ben", 3, thisWeek + 7000, "×", 3, 4, true, 1500);
  north.answer("ben", 4, thisWeek + 9000, "×", 3, 4, false, 1000, false);
  south.answer("chie", 1, thisWeek, "×", 2, 5, false, 1500);
  south.answer("chie", 2, thisWeek + 5000, "×", 2, 5, false, 1500);
  south.answer("chie", 3, thisWeek + 9000, "×", 2, 5, true, 1500);
  south.answer("dai", 1, before - 14 * DayMs, "＋", 6, 7, true, 1000);
  south.answer("dai", 2, before - 14 * DayMs + 4000, "＋", 6, 7, true, 1000);
  south.answer("dai", 3, before, "×", 9, 9, true, 2000);
  south.answer("dai", 4, before + 4000, "×", 9, 9, true, 2000);
}

std::string weekLine(const report::DistrictWeek& w) {
  return std::to_string(w.pupils) + " pupils, " + std::to_string(w.answers) + " answers, " +
         std::to_string(w.right) + " right, " + std::to_string(w.fluent) + " by heart";
}

TEST_F(District, SetsUpOnceAndFindsItAllMadeAfter) {
  // The schools' setup found nothing and made it all; run again it finds it all.
  for (const School* school : {north_.get(), south_.get()}) {
    EXPECT_NE(school->firstPublish.find("made: the publication morupo_district"), std::string::npos)
        << school->firstPublish;
    classroom::Pg admin = adminOf(school->server);
    std::ostringstream out, err;
    ASSERT_EQ(classroom::publishSchool(admin, out, err), 0) << err.str();
    EXPECT_EQ(out.str().find("made:"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("wal_level = logical"), std::string::npos) << out.str();
  }
  std::string out, err;
  ASSERT_EQ(setUp(out, err), 0) << out << err;
  EXPECT_NE(out.find("made: the subscription " + classroom::subscriptionOf("北小学校")),
            std::string::npos)
      << out;
  std::string again;
  ASSERT_EQ(setUp(again, err), 0) << again << err;
  EXPECT_EQ(again.find("made:"), std::string::npos) << again;
  EXPECT_EQ(trimmed(district_->psql("admin", "SELECT count(*) FROM pg_subscription")), "2");
}

TEST_F(District, ThePageHoldsTheFiguresWorkedByHand) {
  std::string out, err;
  ASSERT_EQ(setUp(out, err), 0) << out << err;
  playTheWeeks(*north_, *south_);
  ASSERT_TRUE(caughtUp(std::chrono::seconds(60))) << district_->log();

  classroom::Pg reader = adminOf(*district_);
  report::DistrictData data;
  data.weeks = classroom::weeksOf(record::Calendar{true}, NowMs);
  ASSERT_EQ(classroom::readDistrict(reader, data), "");
  std::vector<std::string> rows;
  for (const report::DistrictClass& c : data.classes) {
    rows.push_back(c.school + " / " + c.group + ": this week " + weekLine(c.thisWeek) +
                   "; the week before " + weekLine(c.weekBefore));
  }
  // In the server's order of the schools' names ("S" before the kanji).
  const std::vector<std::string> byHand{
      "South <School> / kumi_1: this week 1 pupils, 3 answers, 1 right, 0 by heart; the week "
      "before 0 pupils, 0 answers, 0 right, 0 by heart",
      "South <School> / morupo_pupil: this week 0 pupils, 0 answers, 0 right, 2 by heart; the week "
      "before 1 pupils, 2 answers, 2 right, 2 by heart",
      "北小学校 / kumi_1: this week 2 pupils, 8 answers, 5 right, 3 by heart; the week before 1 "
      "pupils, 2 answers, 2 right, 1 by heart",
  };
  EXPECT_EQ(rows, byHand);
  ASSERT_EQ(data.hardest.size(), 1u);
  const report::ClassFact& hard = data.hardest.front();
  EXPECT_EQ(std::vector<int>({hard.first, hard.second, hard.pupilsHard, hard.pupilsAsked,
                              hard.asked, hard.right}),
            std::vector<int>({2, 5, 2, 2, 6, 1}));
  EXPECT_EQ(data.answers, 17);

  testing_support::TempFolder folder;
  const std::string path = folder.file("district.html");
  ASSERT_EQ(classroom::writeDistrictReport(district_->conninfo("admin"), path, {NowMs, true}), "");
  std::ifstream in(path);
  const std::string page((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(page.find("<bdi>South &lt;School&gt;</bdi>"), std::string::npos);
  EXPECT_EQ(page.find("<School>"), std::string::npos);
  EXPECT_NE(page.find("<bdi>北小学校</bdi>"), std::string::npos);
}

// Rows the pupils' real sync sends while a school's server, then the district's, stops and starts.
TEST_F(District, AStoppedSchoolOrDistrictLosesAndDoublesNothing) {
  std::string out, err;
  ASSERT_EQ(setUp(out, err), 0) << out << err;
  class_testing::LocalRecord anas, chies;
  // Years before the weeks of the other tests.
  anas.clock.base = chies.clock.base = 1'600'000'000'000;
  anas.play(400);
  chies.play(300);
  classroom::ClassSync::Options quick;
  quick.batchRows = 50;
  quick.firstRetry = std::chrono::milliseconds(50);
  quick.lastRetry = std::chrono::milliseconds(400);
  std::ostringstream log;
  {
    classroom::ClassSync a(north_->server.conninfo("ana"), anas.path, log, quick);
    classroom::ClassSync c(south_->server.conninfo("chie"), chies.path, log, quick);
    // The north school stops while its pupil's rows are still arriving, and starts again.
    while (a.sentUpTo() < 100) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    north_->server.halt();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    north_->server.resume();
    ASSERT_TRUE(a.finish(std::chrono::seconds(60))) << log.str();
    ASSERT_TRUE(c.finish(std::chrono::seconds(60))) << log.str();
  }
  // The district stops while the schools go on taking rows, and starts again.
  district_->halt();
  anas.play(200, false);
  chies.play(200, false);
  {
    classroom::ClassSync a(north_->server.conninfo("ana"), anas.path, log, quick);
    classroom::ClassSync c(south_->server.conninfo("chie"), chies.path, log, quick);
    ASSERT_TRUE(a.finish(std::chrono::seconds(60))) << log.str();
    ASSERT_TRUE(c.finish(std::chrono::seconds(60))) << log.str();
  }
  district_->resume();
  ASSERT_TRUE(caughtUp(std::chrono::seconds(90)))
      << arrived(*north_) << " of " << north_->published() << "; " << arrived(*south_) << " of "
      << south_->published() << "\n"
      << district_->log();
  // Every practice answer the schools took is at the district once.
  for (const School* school : {north_.get(), south_.get()}) {
    const std::string answers = trimmed(school->server.psql(
        "admin", "SELECT count(*) FROM morupo.entries WHERE kind = 'answer' AND in_phrase"));
    EXPECT_EQ(arrived(*school).substr(0, arrived(*school).find(' ')), answers) << school->name;
  }
}

// A row stamped past the months made waits in the default partition; the month made for it later
// moves it, inserting it again, and the district still holds it once.
TEST_F(District, AMonthMadeLaterPublishesItsMovedRowsOnce) {
  std::string out, err;
  ASSERT_EQ(setUp(out, err), 0) << out << err;
  const std::int64_t farAhead = 1'938'600'000'000;  // 2031-06-08, past the months the setup makes
  north_->answer("ben", 100, farAhead, "×", 6, 6, true, 1000);
  ASSERT_TRUE(caughtUp(std::chrono::seconds(60))) << district_->log();
  const std::string before = arrived(*north_);
  EXPECT_EQ(trimmed(north_->server.psql("admin",
                                        "SELECT moved FROM morupo.make_months('2031-06-01', 1)")),
            "1");
  EXPECT_EQ(trimmed(north_->server.psql(
                "admin", "SELECT count(*) FROM morupo.entries_2031_06 WHERE pupil = 'ben'")),
            "1");
  ASSERT_TRUE(caughtUp(std::chrono::seconds(60))) << district_->log();
  EXPECT_EQ(arrived(*north_), before);
}

// Every text of every table of the district, searched for the pupils' roles and names; the class
// names, which the district is meant to see, show that the search finds what is there.
TEST_F(District, HoldsNoPupilsRoleOrName) {
  std::string out, err;
  ASSERT_EQ(setUp(out, err), 0) << out << err;
  playTheWeeks(*north_, *south_);
  ASSERT_TRUE(caughtUp(std::chrono::seconds(60))) << district_->log();
  const std::string searches = district_->psql(
      "admin",
      "SELECT string_agg(format('SELECT %L || '' '' || count(*) FROM %I.%I t WHERE t::text ~ $1',"
      " table_schema || '.' || table_name, table_schema, table_name), ' UNION ALL ')"
      " FROM information_schema.tables WHERE table_schema NOT IN ('pg_catalog',"
      " 'information_schema')");
  ASSERT_NE(searches.find("morupo.published_answers"), std::string::npos) << searches;
  // The tables where the pattern is found, with how often: "morupo.published_answers 3".
  const auto found = [&](const std::string& pattern) {
    const std::string hits =
        district_->psql("admin", "PREPARE search(text) AS " + trimmed(searches) +
                                     "; EXECUTE search('" + pattern + "')");
    std::istringstream lines(hits);
    std::string line, where;
    while (std::getline(lines, line)) {
      if (line.empty() || !line.ends_with(" 0")) where += line + "\n";
    }
    return where;
  };
  for (const char* name : {"ana", "ben", "chie", "dai", "Tanaka", "Pupil"}) {
    EXPECT_EQ(found(name), "") << name;
  }
  EXPECT_NE(found("kumi_1").find("morupo.published_answers "), std::string::npos);
}

// Every column of a school's published answers, at the school or as the district holds them: the
// same text on both when the district holds what the school publishes.
std::string answerRows(const PgServer& server, const std::string& where) {
  return trimmed(
      server.psql("admin",
                  "SELECT count(*) || ' ' || coalesce(md5(string_agg(concat_ws('|', answer_key,"
                  " pupil_key, class, extract(epoch FROM at), operation, first, second, \"right\","
                  " answer_ms), ',' ORDER BY answer_key)), '') FROM morupo.published_answers" +
                      where));
}
std::string rowsAtSchool(const School& school) { return answerRows(school.server, ""); }

std::string rowsAtDistrict(const PgServer& district, const School& school) {
  return answerRows(district, " WHERE school = '" + school.name + "'");
}

// Waits until the district holds every column of the school's published answers.
bool followed(const PgServer& district, const School& school, std::chrono::seconds most) {
  const auto until = Clock::now() + most;
  while (Clock::now() < until) {
    if (rowsAtDistrict(district, school) == rowsAtSchool(school)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

// This week's figures of a class on the district's page, for the week of `nowMs`.
std::string figures(const PgServer& district, const std::string& school, const std::string& group,
                    std::int64_t nowMs) {
  classroom::Pg reader = adminOf(district);
  report::DistrictData data;
  data.weeks = classroom::weeksOf(record::Calendar{true}, nowMs);
  if (const std::string why = classroom::readDistrict(reader, data); !why.empty()) return why;
  for (const report::DistrictClass& c : data.classes) {
    if (c.school == school && c.group == group) return weekLine(c.thisWeek);
  }
  return "no row";
}

// Wednesday 2025-06-11 12:00 UTC, a week no other test plays in: its Monday at 10:00 UTC.
constexpr std::int64_t ChangesNowMs = 1'749'643'200'000;
constexpr std::int64_t ChangesAtMs = ChangesNowMs - 2 * DayMs - 2 * 3'600'000;

// A pupil of a class of its own at the north school, so that the class's figures are those of
// its answers alone.
void addEri(const School& north) {
  classroom::Pg admin = adminOf(north.server);
  std::ostringstream out, err;
  if (classroom::setUpClass(admin, "mr_oda", out, err, "kumi_2") != 0)
    throw std::runtime_error(err.str());
  north.server.addPupils("eri");
  north.server.psql("admin", "GRANT kumi_2 TO eri");
}

// An administrator's changes at the school, one after the other, each followed by the district's
// rows and its page. Eri answers 4×6 wrong, then right, 5×5 right, and 5×5 right out of a phrase.
TEST_F(District, AnAdministratorsChangesAndDeletionsReachTheDistrict) {
  std::string out, err;
  ASSERT_EQ(setUp(out, err), 0) << out << err;
  addEri(*north_);
  north_->answer("eri", 1, ChangesAtMs, "×", 4, 6, false, 1000);
  north_->answer("eri", 2, ChangesAtMs + 5000, "×", 4, 6, true, 1000);
  north_->answer("eri", 3, ChangesAtMs + 10000, "×", 5, 5, true, 1000);
  north_->answer("eri", 4, ChangesAtMs + 15000, "×", 5, 5, true, 1000, false);
  ASSERT_TRUE(followed(*district_, *north_, std::chrono::seconds(60))) << district_->log();
  EXPECT_EQ(figures(*district_, north_->name, "kumi_2", ChangesNowMs),
            "1 pupils, 3 answers, 2 right, 0 by heart");
  struct Change {
    const char* what;
    std::string sql;      // at the school, as its administrator
    const char* figures;  // this week's, worked by hand
  };
  const std::string eri = " WHERE pupil = 'eri' AND row_id = ";
  const Change changes[] = {
      {"a wrong answer made right",
       "UPDATE morupo.entries SET (\"right\", typed) = (true, '24')" + eri + "1",
       "1 pupils, 3 answers, 3 right, 1 by heart"},
      // 5×5 is then answered once in a phrase: not known by heart when row 4 counts below.
      {"a row's operands changed",
       "UPDATE morupo.entries SET (first, second, expected, typed) = (6, 7, 42, '42')" + eri + "3",
       "1 pupils, 3 answers, 3 right, 1 by heart"},
      {"a row made a practice answer", "UPDATE morupo.entries SET in_phrase = true" + eri + "4",
       "1 pupils, 4 answers, 4 right, 1 by heart"},
      {"a row no longer a practice answer",
       "UPDATE morupo.entries SET in_phrase = false" + eri + "2",
       "1 pupils, 3 answers, 3 right, 0 by heart"},
      // From the default partition to March 2026's.
      {"a row moved to another month",
       "UPDATE morupo.entries SET (at_ms, at) = (1773000000000, to_timestamp(1773000000))" + eri +
           "4",
       "1 pupils, 2 answers, 2 right, 0 by heart"},
      {"a row deleted", "DELETE FROM morupo.entries" + eri + "1",
       "1 pupils, 1 answers, 1 right, 0 by heart"},
  };
  for (const Change& change : changes) {
    const std::string before = rowsAtSchool(*north_);
    const std::string done = north_->server.psql("admin", change.sql);
    ASSERT_FALSE(done.starts_with("ERROR")) << change.what << ": " << done;
    EXPECT_NE(rowsAtSchool(*north_), before) << change.what;
    EXPECT_TRUE(followed(*district_, *north_, std::chrono::seconds(60)))
        << change.what << ": " << rowsAtDistrict(*district_, *north_) << " of "
        << rowsAtSchool(*north_) << "\n"
        << district_->log();
    EXPECT_EQ(figures(*district_, north_->name, "kumi_2", ChangesNowMs), change.figures)
        << change.what;
  }
  // The row moved to March 2026's partition is published there, at the district too.
  EXPECT_EQ(trimmed(north_->server.psql(
                "admin", "SELECT count(*) FROM morupo.entries_2026_03 WHERE pupil = 'eri'")),
            "1");
  EXPECT_EQ(trimmed(district_->psql("admin",
                                    "SELECT count(*) FROM morupo.published_answers"
                                    " WHERE at = to_timestamp(1773000000)")),
            "1");
  // Nobody but a school's subscription gives a row another school, or any school.
  EXPECT_TRUE(district_
                  ->psql("admin",
                         "UPDATE morupo.published_answers SET school = 'South <School>'"
                         " WHERE school = '北小学校'")
                  .starts_with("ERROR"));
  EXPECT_TRUE(followed(*district_, *south_, std::chrono::seconds(10)));
}

// What version 1 made on a school's server (its trigger and publication took inserts alone) and
// on the district's (its rows keyed by school and answer, its trigger giving inserts a school).
constexpr const char* SchoolOfVersion1 = R"(
CREATE OR REPLACE FUNCTION morupo.publish_answer(
  pupil name, record_id uuid, row_id bigint, digest uuid, at timestamptz, kind text,
  operation text, first integer, second integer, is_right boolean, answer_ms bigint,
  in_phrase boolean, shown boolean, typed text) RETURNS integer
LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$
  WITH published AS (
  INSERT INTO morupo.published_answers
  SELECT encode(sha256(s.salt || convert_to(pupil, 'UTF8') || uuid_send(record_id)
                       || int8send(row_id) || uuid_send(digest)), 'hex'),
         encode(sha256(s.salt || convert_to(pupil, 'UTF8')), 'hex'),
         coalesce((SELECT min(g.rolname) FROM morupo.class_teachers t
                   JOIN pg_roles g ON g.rolname = t.class
                   WHERE t.class <> 'morupo_pupil' AND pg_has_role(pupil, g.oid, 'MEMBER')),
                  'morupo_pupil'),
         at, operation, first, second, is_right, answer_ms
  FROM morupo.pupil_salt s
  WHERE kind = 'answer' AND in_phrase AND shown AND operation IN ('＋', '－', '×', '÷')
    AND first IS NOT NULL AND second IS NOT NULL AND is_right IS NOT NULL
    AND left(typed, 32767) ~ '[^ \t\r\n]'
  ON CONFLICT DO NOTHING RETURNING 1)
  SELECT count(*)::integer FROM published
$f$;
CREATE OR REPLACE FUNCTION morupo.publish_answer_row() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$
BEGIN
  PERFORM morupo.publish_answer(NEW.pupil, NEW.record_id, NEW.row_id, NEW.digest, NEW.at,
    NEW.kind, NEW.operation, NEW.first, NEW.second, NEW."right", NEW.answer_ms, NEW.in_phrase,
    NEW.shown, NEW.typed);
  RETURN NULL;
END $f$;
DROP FUNCTION morupo.answer_row(name, uuid, bigint, uuid, timestamptz, text, text, integer,
  integer, boolean, bigint, boolean, boolean, text);
DROP FUNCTION morupo.answer_key(name, uuid, bigint, uuid);
DROP TRIGGER publish_answers ON morupo.entries;
DROP TRIGGER publish_new_answers ON morupo.entries;
DROP TRIGGER publish_moved_answers ON morupo.entries;
DROP FUNCTION morupo.publish_new_answers();
CREATE TRIGGER publish_answers AFTER INSERT ON morupo.entries
  FOR EACH ROW EXECUTE FUNCTION morupo.publish_answer_row();
ALTER PUBLICATION morupo_district SET (publish = 'insert');
UPDATE morupo.publish_meta SET version = 1;
)";
constexpr const char* DistrictOfVersion1 = R"(
ALTER TABLE morupo.published_answers REPLICA IDENTITY DEFAULT;
DROP INDEX morupo.published_answers_key;
DROP TRIGGER school_of_answer ON morupo.published_answers;
CREATE TRIGGER school_of_answer BEFORE INSERT ON morupo.published_answers
  FOR EACH ROW EXECUTE FUNCTION morupo.school_of_answer();
ALTER TABLE morupo.published_answers ENABLE ALWAYS TRIGGER school_of_answer;
UPDATE morupo.district_meta SET version = 1;
)";

// A school and a district of version 1, with rows published, brought up to this version: the
// rows stay, and a change made at the school before the district's setup arrives after it.
TEST_F(District, AnUpgradeKeepsThePublishedRowsAndThenPublishesChanges) {
  std::string out, err;
  ASSERT_EQ(setUp(out, err), 0) << out << err;
  ASSERT_TRUE(followed(*district_, *north_, std::chrono::seconds(60)));
  ASSERT_FALSE(north_->server.psql("admin", SchoolOfVersion1).starts_with("ERROR"));
  ASSERT_FALSE(district_->psql("admin", DistrictOfVersion1).starts_with("ERROR"));
  north_->answer("ana", 300, ChangesAtMs, "×", 8, 7, false, 1000);
  ASSERT_TRUE(followed(*district_, *north_, std::chrono::seconds(60)));
  const std::string published = rowsAtSchool(*north_);

  classroom::Pg admin = adminOf(north_->server);
  std::ostringstream upgraded, failed;
  ASSERT_EQ(classroom::publishSchool(admin, upgraded, failed), 0) << failed.str();
  EXPECT_NE(upgraded.str().find("made: version 2 of what the school publishes, from version 1"),
            std::string::npos)
      << upgraded.str();
  EXPECT_EQ(rowsAtSchool(*north_), published);
  ASSERT_EQ(north_->server.psql("admin",
                                "UPDATE morupo.entries SET (\"right\", typed) = (true, '56')"
                                " WHERE pupil = 'ana' AND row_id = 300"),
            "");
  EXPECT_NE(rowsAtSchool(*north_), published);

  ASSERT_EQ(setUp(out, err), 0) << out << err;
  EXPECT_NE(out.find("made: version 2 of the district's tables, from version 1"), std::string::npos)
      << out;
  EXPECT_TRUE(followed(*district_, *north_, std::chrono::seconds(60)))
      << rowsAtDistrict(*district_, *north_) << " of " << rowsAtSchool(*north_) << "\n"
      << district_->log();
  ASSERT_EQ(north_->server.psql("admin",
                                "DELETE FROM morupo.entries WHERE pupil = 'ana' AND row_id = 300"),
            "");
  EXPECT_TRUE(followed(*district_, *north_, std::chrono::seconds(60)));
  EXPECT_TRUE(followed(*district_, *south_, std::chrono::seconds(10)));
  // Run again, both find it all made.
  std::ostringstream again;
  ASSERT_EQ(classroom::publishSchool(admin, again, failed), 0) << failed.str();
  EXPECT_EQ(again.str().find("made:"), std::string::npos) << again.str();
  ASSERT_EQ(setUp(out, err), 0) << out << err;
  EXPECT_EQ(out.find("made:"), std::string::npos) << out;
}

// A school taken out of the file leaves the district with its rows, whether its server answers
// (its slot goes too) or not (the setup says how to free the slot); named again, it comes back
// whole, once. The other school is not touched.
TEST_F(District, ASchoolTakenOutOfTheFileLeavesAndComesBackWhole) {
  const std::string south = classroom::subscriptionOf(south_->name);
  playTheWeeks(*north_, *south_);
  for (const bool answers : {true, false}) {
    SCOPED_TRACE(answers ? "the school answers" : "the school's server is down");
    schools_.write(north_->subscriberLine() + "\n" + south_->subscriberLine() + "\n");
    std::string out, err;
    ASSERT_EQ(setUp(out, err), 0) << out << err;
    ASSERT_TRUE(caughtUp(std::chrono::seconds(60)));
    ASSERT_NE(arrived(*south_), "0 ");
    const std::string northRows = rowsAtDistrict(*district_, *north_);
    const std::string northSubscription = trimmed(district_->psql(
        "admin", "SELECT oid || subconninfo FROM pg_subscription WHERE subname = '" +
                     classroom::subscriptionOf(north_->name) + "'"));

    if (!answers) south_->server.halt();
    schools_.write("# the south school has left\n" + north_->subscriberLine() + "\n");
    ASSERT_EQ(setUp(out, err), 0) << out << err;
    EXPECT_NE(out.find("dropped: the subscription " + south + " to the school South <School>"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("removed: the school South <School>, its "), std::string::npos) << out;
    const std::string freeing = "SELECT pg_drop_replication_slot('" + south + "');";
    EXPECT_EQ(out.find(freeing) != std::string::npos, !answers) << out;
    EXPECT_EQ(arrived(*south_).substr(0, 2), "0 ");
    EXPECT_EQ(trimmed(district_->psql("admin",
                                      "SELECT count(*) FROM morupo.district_schools"
                                      " WHERE name = 'South <School>'")),
              "0");
    EXPECT_EQ(rowsAtDistrict(*district_, *north_), northRows);
    EXPECT_EQ(trimmed(district_->psql(
                  "admin", "SELECT oid || subconninfo FROM pg_subscription WHERE subname = '" +
                               classroom::subscriptionOf(north_->name) + "'")),
              northSubscription);
    EXPECT_EQ(trimmed(district_->psql("admin", "SELECT count(*) FROM pg_subscription")), "1");
    if (!answers) south_->server.resume();
    const std::string slots = "SELECT count(*) FROM pg_replication_slots";
    EXPECT_EQ(trimmed(south_->server.psql("admin", slots)), answers ? "0" : "1");
    if (!answers) {
      EXPECT_FALSE(south_->server.psql("admin", freeing).starts_with("ERROR"));
      EXPECT_EQ(trimmed(south_->server.psql("admin", slots)), "0");
    }
    // Run again with the same file, nothing changes.
    std::string again;
    ASSERT_EQ(setUp(again, err), 0) << again << err;
    EXPECT_EQ(again.find("dropped:"), std::string::npos) << again;
    EXPECT_EQ(again.find("removed:"), std::string::npos) << again;

    schools_.write(north_->subscriberLine() + "\n" + south_->subscriberLine() + "\n");
    ASSERT_EQ(setUp(out, err), 0) << out << err;
    EXPECT_TRUE(caughtUp(std::chrono::seconds(60)))
        << arrived(*south_) << " of " << south_->published();
    EXPECT_EQ(rowsAtDistrict(*district_, *south_), rowsAtSchool(*south_));
    EXPECT_EQ(rowsAtDistrict(*district_, *north_), northRows);
  }
}

// The district's file of schools: each refusal says its line and never repeats a secret.
// A district's server with fewer replication workers than schools leaves the schools past them
// with no answers: the setup says so, with what to set, and does not call the district set up.
TEST_F(District, SaysWhenTheServerRunsTooFewReplicationWorkers) {
  std::string out, err;
  ASSERT_EQ(setUp(out, err), 0) << out << err;
  const auto restart = [](const char* options) {
    district_->halt();
    if (options) ::setenv("PG_SERVER_OPTIONS", options, 1);
    district_->resume();
    ::unsetenv("PG_SERVER_OPTIONS");
  };
  restart("-c max_logical_replication_workers=1");
  EXPECT_EQ(setUp(out, err), 1) << out;
  EXPECT_NE(err.find("runs at most 1 replication workers for 2 subscriptions"), std::string::npos)
      << err;
  EXPECT_NE(err.find("set max_logical_replication_workers to 4"), std::string::npos) << err;
  EXPECT_EQ(out.find("the district is set up"), std::string::npos) << out;
  restart(nullptr);
  EXPECT_EQ(setUp(out, err), 0) << out << err;
  EXPECT_EQ(err, "");
  EXPECT_TRUE(caughtUp(std::chrono::seconds(60))) << district_->log();
}

TEST(DistrictFile, RefusesWhatIsNoSchoolAndNeverRepeatsASecret) {
  struct Case {
    const char* text;
    const char* problem;  // the start of the problem said
  };
  const Case cases[] = {
      {"North = host=/tmp/n dbname=school\nNorth = host=/tmp/m", "line 2 names a school a second"},
      {"# nothing but a comment\n", "it names no school"},
      {"North", "line 1 is not \"NAME = <connection string>\""},
      {"North host=/tmp/n", "line 1: the server's connection string is not valid"},
      {"North =", "line 1 is not"},
      {"\nNorth = host=/tmp/n password=S3CRET", "line 2: the server's connection string holds a"},
      {"North = postgresql://district:S3CRET@school/x", "line 1: the server's connection string"},
      {"North = host=/tmp/n sslpassword=S3CRET", "line 1: the server's connection string holds"},
      {"North = host=/tmp/n bogus='S3CRET'", "line 1: the server's connection string is not"},
  };
  for (const Case& c : cases) {
    const classroom::DistrictFile file = classroom::parseDistrictFile(c.text);
    EXPECT_TRUE(file.schools.empty()) << c.text;
    EXPECT_TRUE(file.problem.starts_with(c.problem)) << c.text << ": " << file.problem;
    EXPECT_EQ(file.problem.find("S3CRET"), std::string::npos) << file.problem;
  }
  const classroom::DistrictFile two = classroom::parseDistrictFile(
      "# schools\n北小学校 = host=/tmp/n\n  South = dbname=x user=y \n");
  ASSERT_EQ(two.schools.size(), 2u) << two.problem;
  EXPECT_EQ(two.schools[0].name + "|" + two.schools[0].server + "|" + two.schools[1].name + "|" +
                two.schools[1].server,
            "北小学校|host=/tmp/n|South|dbname=x user=y");
}

}  // namespace
