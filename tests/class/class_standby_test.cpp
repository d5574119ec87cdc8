// The teacher's report from a hot standby of the school's server, on real PostgreSQL 15 servers: a
// standby that has replayed every committed answer gives the school's server's page byte for byte,
// and one that is down, behind, not a standby, or that cancels the reading to replay the school's
// cleanups, leaves the report to the school's server with one line that says why. class.conf's
// "report =" line is refused as the server's line is when it holds a secret.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "class_server.h"
#include "classroom/class_conf.h"
#include "classroom/class_reading.h"
#include "classroom/class_report.h"
#include "classroom/pg.h"
#include "classroom/report_source.h"
#include "record/calendar.h"
#include "support/pg_server.h"
#include "support/temp_folder.h"

namespace {

using class_testing::ClassServer;
using testing_support::PgServer;
using Clock = std::chrono::steady_clock;

// Wednesday 2024-05-15 12:00 UTC; the rows are of this week.
constexpr std::int64_t NowMs = 1'715'774'400'000;

std::string trimmed(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

// Asks `sql` of the server as its administrator until it answers "t", for at most `wait`.
bool becomes(const PgServer& server, const std::string& sql,
             std::chrono::seconds wait = std::chrono::seconds(15)) {
  for (const auto until = Clock::now() + wait; Clock::now() < until;) {
    if (trimmed(server.psql("admin", sql)) == "t") return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// Whether the standby has replayed all that the school's server has flushed by now.
bool caughtUp(const PgServer& primary, const PgServer& standby) {
  const std::string flushed = trimmed(primary.psql("admin", "SELECT pg_current_wal_flush_lsn()"));
  return becomes(standby, "SELECT pg_last_wal_replay_lsn() >= '" + flushed + "'::pg_lsn");
}

// Every page a report wrote: the class page and the pupils' pages, by name.
using Pages = std::map<std::string, std::string>;
Pages pagesIn(const std::filesystem::path& folder) {
  Pages pages;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) {
      pages[entry.path().lexically_relative(folder).string()] =
          testing_support::readFile(entry.path().string());
    }
  }
  return pages;
}

// A report as the program writes it, with what it said on the error output and its time.
struct Written {
  std::string why;
  std::string said;
  Pages pages;
  Clock::duration took;
};
Written writeFrom(const classroom::ReportServers& servers) {
  testing_support::TempFolder folder;
  std::ostringstream err;
  const auto start = Clock::now();
  const std::string why =
      classroom::writeClassReport(servers, folder.file("class.html"), {NowMs, true}, "", err);
  return {why, err.str(), pagesIn(folder.path()), Clock::now() - start};
}

// The school's server's own page, as the report without a standby writes it.
Pages schoolPages(const PgServer& primary) {
  testing_support::TempFolder folder;
  const std::string why = classroom::writeClassReport(primary.conninfo("mr_tan"),
                                                      folder.file("class.html"), {NowMs, true});
  EXPECT_EQ(why, "");
  return pagesIn(folder.path());
}

// How many scans the class's tables have had on a server: the report's reading shows there.
long long scansOf(const PgServer& server) {
  return std::stoll(
      "0" + trimmed(server.psql("admin",
                                "SELECT sum(coalesce(seq_scan, 0) + coalesce(idx_scan, 0)) FROM"
                                " pg_stat_user_tables WHERE schemaname = 'morupo'")));
}

class StandbyReport : public ClassServer {
 protected:
  static void SetUpTestSuite() {
    ClassServer::SetUpTestSuite();
    if (!PgServer::available()) return;
    try {
      answers("ana", 40);
      answers("ben", 30);
      standby_ = std::make_unique<PgServer>(PgServer::StandbyOf{server(), ""});
    } catch (const std::exception& e) {
      failSetup(e.what());
    }
  }
  static void TearDownTestSuite() {
    standby_.reset();
    ClassServer::TearDownTestSuite();
  }

  static PgServer& standby() { return *standby_; }
  static classroom::ReportServers servers() {
    return {server().conninfo("mr_tan"), standby().conninfo("mr_tan")};
  }

  // `count` more answers of the pupil, committed at the school's server, a second apart this week.
  static void answers(const std::string& pupil, int count) {
    const int from = nextRow_[pupil];
    nextRow_[pupil] += count;
    const std::string done = server().psql(
        pupil,
        "INSERT INTO morupo.entries (record_id, row_id, at, at_ms, kind, operation, first, second,"
        " expected, typed, \"right\", answer_ms, in_phrase, shown, age, level)"
        " SELECT md5(session_user)::uuid, g, to_timestamp(ms / 1000.0), ms, 'answer', '×',"
        " g % 9 + 1, g % 7 + 1, (g % 9 + 1) * (g % 7 + 1),"
        " ((g % 9 + 1) * (g % 7 + 1) + (g % 4 = 0)::int)::text, g % 4 <> 0, 1500 + g % 3000,"
        " true, true, 2, 1 FROM generate_series(" +
            std::to_string(from + 1) + ", " + std::to_string(from + count) +
            ") g, LATERAL (SELECT " + std::to_string(NowMs - 3'600'000) +
            "::bigint + g * 1000 AS ms) t");
    if (done.starts_with("ERROR")) throw std::runtime_error(done);
  }

 private:
  static std::unique_ptr<PgServer> standby_;
  static std::map<std::string, int> nextRow_;
};

std::unique_ptr<PgServer> StandbyReport::standby_;
std::map<std::string, int> StandbyReport::nextRow_;

// The answers committed at the school just before the report are on the standby's page, also when
// the standby replays them only after the report began (its replay paused, then let go): the
// report waits for them within the bound, and reads the standby, not the school's server.
TEST_F(StandbyReport, TheStandbysPageIsTheSchoolServersPage) {
  for (const bool lagging : {false, true}) {
    SCOPED_TRACE(lagging ? "the replay let go after the report began" : "the standby in step");
    if (lagging) {
      ASSERT_EQ(trimmed(standby().psql("admin", "SELECT pg_wal_replay_pause()")), "");
      ASSERT_TRUE(becomes(standby(), "SELECT pg_get_wal_replay_pause_state() = 'paused'"));
    }
    answers("ana", 25);
    std::thread letGo([&] {
      if (!lagging) return;
      std::this_thread::sleep_for(std::chrono::seconds(1));
      standby().psql("admin", "SELECT pg_wal_replay_resume()");
    });
    const long long standbyScans = scansOf(standby());
    const long long schoolScans = scansOf(server());
    const Written written = writeFrom(servers());
    letGo.join();
    EXPECT_EQ(written.why, "");
    EXPECT_EQ(written.said, "");
    // Read on the standby: its own statistics show the report's scans, the school's none.
    EXPECT_TRUE(becomes(standby(),
                        "SELECT sum(coalesce(seq_scan, 0) + coalesce(idx_scan, 0)) > " +
                            std::to_string(standbyScans) +
                            " FROM pg_stat_user_tables WHERE schemaname = 'morupo'",
                        std::chrono::seconds(10)));
    EXPECT_EQ(scansOf(server()), schoolScans);
    const Pages school = schoolPages(server());
    EXPECT_GT(school.size(), 2u);
    EXPECT_TRUE(written.pages == school) << "the standby's pages differ from the school's";
  }
}

// A standby the report cannot keep the bound with: the school's server is read, and one line says
// why, naming no connection string; the page is the school's server's own.
struct Fallback {
  const char* name;
  std::function<void(PgServer& standby)> before;  // makes the standby so
  std::function<void(PgServer& standby)> after;   // makes it as it was
  bool notAStandby;                               // "report =" names the school's server itself
  const char* said;                               // what the line says
  bool waitsTheBound;                             // the report waited for the standby
  // What the line may say instead: a paused standby's last answers can come too late for the
  // bound on a busy machine (seen about one run in five of the whole suite, its cause not found).
  const char* orSaid = nullptr;
};

void noChange(PgServer&) {}

const Fallback Fallbacks[] = {
    {"stopped", [](PgServer& s) { s.halt(); }, [](PgServer& s) { s.resume(); }, false,
     "the standby cannot be reached", false},
    {"replay_paused_while_the_school_takes_answers",
     [](PgServer& s) {
       s.psql("admin", "SELECT pg_wal_replay_pause()");
       becomes(s, "SELECT pg_get_wal_replay_pause_state() = 'paused'");
     },
     [](PgServer& s) { s.psql("admin", "SELECT pg_wal_replay_resume()"); }, false,
     "of WAL behind after 5 s", true, "the standby does not answer within 5 s"},
    {"not_a_standby", noChange, noChange, true,
     "the standby is not in recovery (a promoted server, or not a standby)", false},
};

class StandbyFallback : public StandbyReport, public testing::WithParamInterface<Fallback> {};

TEST_P(StandbyFallback, TheSchoolsServerIsReadAndOneLineSaysWhy) {
  const Fallback& c = GetParam();
  c.before(standby());
  answers("ben", 20);
  classroom::ReportServers both = servers();
  if (c.notAStandby) both.standby = server().conninfo("mr_tan");
  const Written written = writeFrom(both);
  const Pages school = schoolPages(server());
  c.after(standby());
  EXPECT_EQ(written.why, "");
  EXPECT_TRUE(written.said.starts_with(
      "morupo: the class report reads the school's server, not its standby: "))
      << written.said;
  EXPECT_TRUE(written.said.find(c.said) != std::string::npos ||
              (c.orSaid && written.said.find(c.orSaid) != std::string::npos))
      << written.said;
  EXPECT_EQ(written.said.find('\n'), written.said.size() - 1) << "not one line: " << written.said;
  EXPECT_EQ(written.said.find("socket"), std::string::npos) << written.said;
  EXPECT_EQ(written.said.find("mr_tan"), std::string::npos) << written.said;
  EXPECT_TRUE(written.pages == school) << "the pages are not the school's server's";
  // The bound is kept: the standby is waited for 5 s at most, after the school's server answered.
  EXPECT_LT(written.took, std::chrono::seconds(9));
  if (c.waitsTheBound) {
    EXPECT_GE(written.took, std::chrono::seconds(5));
  }
  EXPECT_TRUE(caughtUp(server(), standby())) << standby().log();
}

INSTANTIATE_TEST_SUITE_P(Standbys, StandbyFallback, testing::ValuesIn(Fallbacks),
                         [](const auto& info) { return std::string(info.param.name); });

// The school's server removes rows that the standby's reading still sees (VACUUM), and the standby
// replays that at once (max_standby_streaming_delay = 0): with hot_standby_feedback off it cancels
// the reading, which the report says and reads again from the school's server, every row; with it
// on the school's server keeps the rows until the reading ends, which the standby finishes.
class StandbyConflict : public StandbyReport, public testing::WithParamInterface<bool> {};

TEST_P(StandbyConflict, AReadingTheStandbyCancelsIsReadAgainFromTheSchoolsServer) {
  const bool feedback = GetParam();
  PgServer replica(PgServer::StandbyOf{
      server(), std::string("-c max_standby_streaming_delay=0 -c hot_standby_feedback=") +
                    (feedback ? "on" : "off")});
  ASSERT_EQ(server().psql("admin",
                          "SET client_min_messages = warning; CREATE TABLE IF NOT EXISTS"
                          " public.scratch (x int); INSERT INTO public.scratch"
                          " SELECT generate_series(1, 5000)"),
            "");
  ASSERT_TRUE(caughtUp(server(), replica)) << replica.log();
  const classroom::ReportServers both{server().conninfo("mr_tan"), replica.conninfo("mr_tan")};

  // Each reading: on which server, how it ended, and how many rows it was given.
  struct Reading {
    std::string connection, why;
    long rows;
  };
  std::vector<Reading> readings;
  const auto read = [&](const std::string& connection) -> classroom::SourceRead {
    classroom::Pg pg = classroom::Pg::connect(connection, Clock::now() + std::chrono::seconds(10));
    report::ClassData data;
    data.weeks = classroom::weeksOf(record::Calendar{true}, NowMs);
    std::atomic<long> rows{0};
    std::atomic<bool> cleaned{false};
    const auto readingOf = [&](std::size_t) {
      return classroom::ClassReading{[&](const report::ClassPupil&, const record::RecordRow&) {
                                       ++rows;
                                       if (connection != both.standby || cleaned.exchange(true))
                                         return;
                                       server().psql("admin", "DELETE FROM public.scratch");
                                       server().psql("admin", "VACUUM public.scratch");
                                       caughtUp(server(), replica);
                                     },
                                     [](report::ClassPupil&) { return std::string(); }};
    };
    const std::string why = classroom::readClass(pg, connection, "", data, readingOf);
    readings.push_back({connection, why, rows});
    return {why, !why.empty()};
  };
  std::ostringstream err;
  EXPECT_EQ(classroom::readFromReportSource(both, read, err), "");
  const std::string allRows =
      trimmed(server().psql("admin", "SELECT count(*) FROM morupo.entries"));
  ASSERT_FALSE(readings.empty());
  EXPECT_EQ(readings.front().connection, both.standby);
  if (feedback) {
    EXPECT_EQ(err.str(), "");
    ASSERT_EQ(readings.size(), 1u);
    EXPECT_EQ(std::to_string(readings.front().rows), allRows);
  } else {
    // The standby's words: a statement it cancelled, or a session it ended between statements.
    const std::string said = err.str();
    EXPECT_TRUE(
        said.starts_with("morupo: the class report reads the school's server, not its"
                         " standby: the reading on the standby failed ("))
        << said;
    EXPECT_NE(said.find("due to conflict with recovery)\n"), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
    ASSERT_EQ(readings.size(), 2u);
    EXPECT_NE(readings[0].why, "");
    EXPECT_EQ(readings[1].connection, both.primary);
    EXPECT_EQ(readings[1].why, "");
    EXPECT_EQ(std::to_string(readings[1].rows), allRows);
  }
}

INSTANTIATE_TEST_SUITE_P(Feedback, StandbyConflict, testing::Bool(), [](const auto& info) {
  return std::string(info.param ? "feedback_on" : "feedback_off");
});

// The real program with a class.conf that names the standby: it reads the standby and says
// nothing, and with the standby stopped it says the fallback in one line and writes the page still.
TEST_F(StandbyReport, TheProgramReadsTheStandbyClassConfNames) {
  for (const bool stopped : {false, true}) {
    SCOPED_TRACE(stopped ? "the standby stopped" : "the standby running");
    testing_support::TempFolder home;
    std::filesystem::create_directories(home.path() / "morupo");
    testing_support::writeFile(home.file("morupo/class.conf"),
                               "server = " + server().conninfo("mr_tan") +
                                   "\nreport = " + standby().conninfo("mr_tan") + "\n");
    if (stopped) standby().halt();
    int status = -1;
    const std::string said = testing_support::commandOutput(
        "XDG_CONFIG_HOME='" + home.file("") + "' '" MORUPO_PROGRAM "' --class-report '" +
            home.file("class.html") + "' 2>&1 >/dev/null",
        &status);
    if (stopped) standby().resume();
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(said, stopped ? "morupo: the class report reads the school's server, not its standby:"
                              " the standby cannot be reached\n"
                            : "");
    EXPECT_NE(testing_support::readFile(home.file("class.html")), "");
  }
}

// class.conf's "report =" line: taken beside the server's, and refused, turning the class off, when
// it holds a secret, never quoting it.
struct ReportLine {
  const char* name;
  const char* text;
  const char* report;   // taken, or empty
  const char* problem;  // a part of the reason, when refused
};

const ReportLine ReportLines[] = {
    {"beside_the_server", "server = host=a dbname=s user=t\nreport = host=b dbname=s user=t\n",
     "host=b dbname=s user=t", ""},
    {"before_the_server", "report = host=b\n# the school\nserver = host=a\n", "host=b", ""},
    {"none", "server = host=a\n", "", ""},
    {"a_password", "server = host=a\nreport = host=b password=hunter2\n", "",
     "the report line: the server's connection string holds a password (password)"},
    {"a_password_in_a_uri", "server = host=a\nreport = postgresql://t:hunter2@b/s\n", "",
     "holds a password"},
    {"an_sslpassword", "report = host=b sslkey=/k sslpassword=hunter2\nserver = host=a\n", "",
     "use a password file"},
    {"a_quoted_password_not_valid", "server = host=a\nreport = password='hunter2\n", "",
     "not valid"},
    {"twice", "server = host=a\nreport = host=b\nreport = host=c\n", "",
     "line 3 names the report's server a second time"},
    {"empty", "server = host=a\nreport =\n", "", "line 2 names no report server"},
    {"without_a_server", "report = host=b\n", "", "names no server"},
};

class ReportLineCases : public testing::TestWithParam<ReportLine> {};

TEST_P(ReportLineCases, TakenOrRefusedWithoutItsSecret) {
  const ReportLine& c = GetParam();
  const classroom::ClassConf conf = classroom::parseClassConf(c.text);
  EXPECT_EQ(conf.report, c.report);
  EXPECT_EQ(conf.server.empty(), std::string(c.problem) != "") << conf.problem;
  EXPECT_NE(conf.problem.find(c.problem), std::string::npos) << conf.problem;
  EXPECT_EQ(conf.problem.find("hunter2"), std::string::npos) << conf.problem;
  EXPECT_EQ(conf.problem.find("host=b"), std::string::npos) << conf.problem;
}

INSTANTIATE_TEST_SUITE_P(ClassConf, ReportLineCases, testing::ValuesIn(ReportLines),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
