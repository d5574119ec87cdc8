// The record's rows sent to a real class server: each row once, whatever the connection does;
// rows no game writes are left out without holding up the rest; a server that is down or does not
// answer holds up neither the game's answers nor its end.
#include "classroom/class_sync.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <sstream>
#include <thread>

#include "class_report_reading.h"
#include "class_server.h"
#include "support/record_rows.h"

namespace {

using class_testing::ClassServer;
using class_testing::LocalRecord;
using Clock = std::chrono::steady_clock;

// Quick retries, so that a test does not wait a minute for the sync to try again.
classroom::ClassSync::Options quick(int batchRows = 1000) {
  classroom::ClassSync::Options o;
  o.batchRows = batchRows;
  o.firstRetry = std::chrono::milliseconds(50);
  o.lastRetry = std::chrono::milliseconds(400);
  return o;
}

// Waits until the sync has sent up to a row, for at most a few seconds.
bool sentBy(const classroom::ClassSync& sync, std::int64_t row, std::chrono::seconds most) {
  const auto until = Clock::now() + most;
  while (sync.sentUpTo() < row && Clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return sync.sentUpTo() >= row;
}

std::string counted(int rows, const char* pupil) {
  return std::to_string(rows) + "|" + std::to_string(rows) + "|" + pupil;
}

class ClassSyncing : public ClassServer {};

// Sent in batches of 7 so that a batch ends inside the rows: the rows, then more, then a new
// connection, each row once and in the pupil's name that the server took from the connection.
TEST_F(ClassSyncing, SendsEachRowOnceAcrossBatchesAndConnections) {
  LocalRecord record;
  record.play(20);
  std::ostringstream log;
  {
    classroom::ClassSync sync(server().conninfo("ana"), record.path, log, quick(7));
    ASSERT_TRUE(sentBy(sync, 21, std::chrono::seconds(10))) << log.str();
    EXPECT_EQ(serverRows(record.id()), counted(21, "ana"));
    record.play(5, false);
    sync.rowsCommitted();
    ASSERT_TRUE(sentBy(sync, 26, std::chrono::seconds(10))) << log.str();
    EXPECT_TRUE(sync.finish(std::chrono::seconds(3)));
  }
  EXPECT_EQ(serverRows(record.id()), counted(26, "ana"));
  // A new start asks the server where it is and sends only what came since.
  record.play(3);
  classroom::ClassSync again(server().conninfo("ana"), record.path, log, quick(7));
  ASSERT_TRUE(sentBy(again, 30, std::chrono::seconds(10))) << log.str();
  EXPECT_TRUE(again.finish(std::chrono::seconds(3)));
  EXPECT_EQ(serverRows(record.id()), counted(30, "ana"));
  EXPECT_EQ(log.str(), "");
  // The columns arrive as the record holds them.
  EXPECT_EQ(
      server().psql("admin",
                    "SELECT kind, operation, first, second, expected, typed, \"right\","
                    " answer_ms, in_phrase, age, level, shown,"
                    " at = to_timestamp(at_ms / 1000.0) FROM morupo.entries WHERE record_id = '" +
                        record.id() + "' AND row_id IN (1, 3) ORDER BY row_id"),
      "start|||||||||2|1||t\nanswer|＋|2|2|4|3|f|1500|t|2|1|t|t\n");
}

// The rows of two records, Ana's and Ben's, have the same row ids: each keeps its own.
TEST_F(ClassSyncing, KeepsTheRowsOfTwoRecordsApart) {
  LocalRecord anas, bens;
  anas.play(4);
  bens.play(6);
  std::ostringstream log;
  classroom::ClassSync a(server().conninfo("ana"), anas.path, log, quick());
  classroom::ClassSync b(server().conninfo("ben"), bens.path, log, quick());
  EXPECT_TRUE(sentBy(a, 5, std::chrono::seconds(10)) && sentBy(b, 7, std::chrono::seconds(10)))
      << log.str();
  a.finish(std::chrono::seconds(3));
  b.finish(std::chrono::seconds(3));
  EXPECT_EQ(serverRows(anas.id()), counted(5, "ana"));
  EXPECT_EQ(serverRows(bens.id()), counted(7, "ben"));
}

// Two syncs of one record at once (a record copied to a second computer of the same pupil) send
// the same rows side by side: the server takes each once and neither sync meets an error.
TEST_F(ClassSyncing, TwoSyncsOfOneRecordAtOnceLeaveEachRowOnce) {
  LocalRecord record;
  record.play(300);
  std::ostringstream log;
  classroom::ClassSync a(server().conninfo("ana"), record.path, log, quick(10));
  classroom::ClassSync b(server().conninfo("ana"), record.path, log, quick(10));
  EXPECT_TRUE(sentBy(a, 301, std::chrono::seconds(20)) && sentBy(b, 301, std::chrono::seconds(20)))
      << log.str();
  a.finish(std::chrono::seconds(3));
  b.finish(std::chrono::seconds(3));
  EXPECT_EQ(serverRows(record.id()), counted(301, "ana"));
  EXPECT_EQ(log.str(), "");
}

// The server stops while rows are being sent and starts again: nothing is lost, nothing doubled.
TEST_F(ClassSyncing, LosesAndDoublesNothingWhenTheServerStopsAndStartsAgain) {
  LocalRecord record;
  record.play(300);
  std::ostringstream log;
  classroom::ClassSync sync(server().conninfo("ana"), record.path, log, quick(10));
  ASSERT_TRUE(sentBy(sync, 20, std::chrono::seconds(10))) << log.str();
  server().halt();
  record.play(50, false);
  sync.rowsCommitted();
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  const std::int64_t whileDown = sync.sentUpTo();
  server().resume();
  EXPECT_TRUE(sentBy(sync, 351, std::chrono::seconds(20))) << log.str();
  EXPECT_TRUE(sync.finish(std::chrono::seconds(3)));
  EXPECT_LT(whileDown, 351) << "all rows were sent while the server was down";
  EXPECT_EQ(serverRows(record.id()), counted(351, "ana"));
  EXPECT_NE(log.str().find("the rows wait in the record"), std::string::npos) << log.str();
  EXPECT_NE(log.str().find("is reached again"), std::string::npos) << log.str();
}

// The lines an outage leaves on the error output.
std::vector<std::string> linesOf(const std::string& log) {
  std::vector<std::string> lines;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// An outage, however many tries the sync makes meanwhile, says one line, and its end one line;
// the rows of the outage arrive once. Each outage is made by the administrator and ended.
struct Outage {
  const char* name;
  const char* begin;  // SQL as the administrator, or "halt" to stop the server
  const char* end;    // or "resume"
  const char* said;   // what the first line says
};

const Outage Outages[] = {
    {"the_server_stops", "halt", "resume", "morupo: the class server took no rows: "},
    {"the_server_refuses_the_rows",
     "ALTER TABLE morupo.entries ADD CONSTRAINT no_rows_now CHECK (false) NOT VALID",
     "ALTER TABLE morupo.entries DROP CONSTRAINT no_rows_now",
     "morupo: the class server took no rows: ERROR:  new row for relation"},
};

class ClassOutages : public ClassServer, public testing::WithParamInterface<Outage> {
 protected:
  void run(const char* sql) {
    if (sql == std::string("halt")) return server().halt();
    if (sql == std::string("resume")) return server().resume();
    ASSERT_EQ(server().psql("admin", sql), "");
  }
};

TEST_P(ClassOutages, SayOneLineWhenTheRowsStopAndOneWhenTheyGoAgain) {
  const Outage& outage = GetParam();
  LocalRecord record;
  record.play(3);
  std::ostringstream log;
  classroom::ClassSync sync(server().conninfo("ana"), record.path, log, quick(2));
  ASSERT_TRUE(sentBy(sync, record.rows(), std::chrono::seconds(10))) << log.str();
  run(outage.begin);
  // The first tries begin at once; a new connection meets the outage at once too.
  for (int i = 0; i < 2; ++i) {
    record.play(2, false);
    sync.rowsCommitted();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // some tries of the sync
  }
  run(outage.end);
  EXPECT_TRUE(sentBy(sync, record.rows(), std::chrono::seconds(10))) << log.str();
  EXPECT_TRUE(sync.finish(std::chrono::seconds(3)));
  EXPECT_EQ(serverRows(record.id()), counted(record.rows(), "ana"));
  const std::vector<std::string> lines = linesOf(log.str());
  ASSERT_EQ(lines.size(), 2u) << log.str();
  EXPECT_EQ(lines[0].rfind(outage.said, 0), 0u) << lines[0];
  EXPECT_EQ(lines[1], "morupo: the class server is reached again");
}

INSTANTIATE_TEST_SUITE_P(Class, ClassOutages, testing::ValuesIn(Outages),
                         [](const auto& info) { return std::string(info.param.name); });

// Rows that no game writes (a time no server takes, before 1970 or from 2200 on, a kind of its
// own, a number too big for the server, a sign, an operand, a level or a text the game never
// makes, a column its kind never fills), which the server refuses, stay at home, and the rows
// after them go all the same.
TEST_F(ClassSyncing, LeavesOutRowsNoGameWritesWithoutStopping) {
  LocalRecord record;
  record.play(2);
  ASSERT_EQ(testing_support::runSql(
                record.path,
                "INSERT INTO entries(at_ms, kind, age, level) VALUES (-1, 'start', 1, 1),"
                " (7258118400000, 'start', 1, 1), (1715677300000, 'dance', 1, 1);"
                "INSERT INTO entries(at_ms, kind, operation, first, second, expected, typed,"
                " right, age, level) VALUES (1715677300000, 'answer', '+', 9999999999, 1, 2, '2',"
                " 1, 1, 1);"
                "INSERT INTO entries(at_ms, kind, operation, first, second, expected, typed,"
                " right, in_phrase, shown, age, level) VALUES"
                " (1715677300000, 'answer', '＋', 1, 1, 2, X'ff32', 1, 1, 1, 1, 1),"
                " (1715677300000, 'answer', '+', 1, 1, 2, '2', 1, 1, 1, 1, 1),"
                " (1715677300000, 'answer', '＋', 82, 1, 83, '83', 1, 1, 1, 1, 1),"
                " (1715677300000, 'answer', '＋', 1, 1, 2, printf('%.*c', 32768, '2'), 1, 1, 1,"
                " 1, 1),"
                " (1715677300000, 'answer', '＋', 1, 1, 2, '2', 1, 1, NULL, 1, 1),"
                " (1715677300000, 'start', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 1, 8),"
                " (1715677300000, 'drink', NULL, NULL, NULL, NULL, '2', NULL, NULL, NULL, 1, 1)"),
            "");
  record.play(1, false);
  std::ostringstream log;
  classroom::ClassSync sync(server().conninfo("ana"), record.path, log, quick(2));
  ASSERT_TRUE(sentBy(sync, 15, std::chrono::seconds(10))) << log.str();
  sync.finish(std::chrono::seconds(3));
  EXPECT_EQ(server().psql("admin",
                          "SELECT string_agg(row_id || ' ' || kind || ' ' ||"
                          " coalesce(typed, '-'), ', ' ORDER BY row_id) FROM morupo.entries"
                          " WHERE record_id = '" +
                              record.id() + "'"),
            "1 start -, 2 answer 2, 3 answer 3, 8 answer \xEF\xBF\xBD"
            "2, 15 answer 2\n");
  EXPECT_EQ(log.str(), "");
}

// A pupil's clock far behind or far ahead: every row goes, the server notes when it took each,
// and the class's report counts the rows whose time cannot be (before 2000, or more than a day
// after the server took them), and not those of a clock a little ahead.
TEST_F(ClassSyncing, SendsTheRowsOfAWrongClockAndTheReportCountsTheImpossibleTimes) {
  struct Stamp {
    std::int64_t ms;  // since 1970, or from now when `fromNow`
    bool fromNow;
    bool impossible;
  };
  const std::int64_t day = 86'400'000;
  const Stamp stamps[] = {
      {0, false, true},                  // 1970: a clock that was reset
      {946'684'799'999, false, true},    // the last moment of 1999
      {946'684'800'000, false, false},   // the first moment of 2000
      {40 * day, true, true},            // forty days ahead
      {366 * day, true, true},           // a year ahead
      {5'680'281'600'000, false, true},  // 2150
      {2 * 3'600'000, true, false},      // two hours ahead
      {0, true, false},                  // now
  };
  const std::int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
  LocalRecord record;
  record.play(2);
  std::string values;
  int impossible = 0;
  for (const Stamp& s : stamps) {
    values += std::string(values.empty() ? "" : ",") + "(" +
              std::to_string(s.fromNow ? now + s.ms : s.ms) + ", 'start', 1, 1)";
    impossible += s.impossible;
  }
  ASSERT_EQ(testing_support::runSql(
                record.path, "INSERT INTO entries(at_ms, kind, age, level) VALUES " + values),
            "");
  record.play(1, false);
  const std::int64_t before = class_testing::impossibleTimesRead(server().conninfo("mr_tan"));
  ASSERT_GE(before, 0);
  std::ostringstream log;
  classroom::ClassSync sync(server().conninfo("ana"), record.path, log, quick(3));
  ASSERT_TRUE(sentBy(sync, record.rows(), std::chrono::seconds(10))) << log.str();
  EXPECT_TRUE(sync.finish(std::chrono::seconds(3)));
  EXPECT_EQ(serverRows(record.id()), counted(record.rows(), "ana"));
  EXPECT_EQ(serverRowLines(record.id()), [&] {
    std::vector<std::string> lines = record.rowLines();
    std::sort(lines.begin(), lines.end());
    return lines;
  }());
  EXPECT_EQ(class_testing::impossibleTimesRead(server().conninfo("mr_tan")) - before, impossible);
  EXPECT_EQ(server().psql("admin",
                          "SELECT bool_and(received BETWEEN now() - interval '1 minute' AND now())"
                          " FROM morupo.entries WHERE record_id = '" +
                              record.id() + "'"),
            "t\n");
  EXPECT_EQ(log.str(), "");
}

// A server that takes the connection and never answers: a listening socket nobody accepts on.
struct SilentServer {
  int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  int port = 0;
  SilentServer() {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(socket, 16);
    socklen_t size = sizeof address;
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size);
    port = ntohs(address.sin_port);
  }
  ~SilentServer() { ::close(socket); }
  std::string conninfo() const {
    return "host=127.0.0.1 port=" + std::to_string(port) + " dbname=school user=ana";
  }
};

// The times of 200 answers, sorted, each of which commits and tells the sync, if any.
std::vector<double> answerTimes(LocalRecord& record, classroom::ClassSync* sync) {
  std::ostringstream log;
  std::vector<double> ms;
  record::SqliteRecord r(record.path, record.clock.clock(), log);
  if (sync) r.onCommitted = [sync] { sync->rowsCommitted(); };
  for (int i = 0; i < 200; ++i) {
    record.clock.advance(1000);  // every answer commits
    const auto t0 = Clock::now();
    r.answered({"＋", 1, 2, 3, "3", true, true, true, 2, 1});
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  return ms;
}

// The game's answers cost what they cost without a class, and its end waits the time it allows
// and no more, whether the server is stopped or takes the connection and never answers.
TEST_F(ClassSyncing, NeitherTheAnswersNorTheEndWaitForAServerThatDoesNotAnswer) {
  LocalRecord alone;
  const std::vector<double> without = answerTimes(alone, nullptr);
  std::cout << "without a class: answer median " << without[100] << " ms, slowest "
            << without.back() << " ms\n";
  SilentServer silent;
  for (const bool stopped : {false, true}) {
    SCOPED_TRACE(stopped ? "stopped" : "silent");
    if (stopped) server().halt();
    LocalRecord record;
    std::ostringstream log;
    classroom::ClassSync sync(stopped ? server().conninfo("ana") : silent.conninfo(), record.path,
                              log, quick());
    const std::vector<double> ms = answerTimes(record, &sync);
    // The slowest answer of 200, its commit included, is far from a connection's or a
    // statement's timeout (10 s), also when a loaded disk holds one commit back a while.
    EXPECT_LT(ms.back(), 1000.0) << "median " << ms[100] << " ms";
    const auto t0 = Clock::now();
    EXPECT_FALSE(sync.finish(std::chrono::milliseconds(700)));
    const double endMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    EXPECT_LT(endMs, 3000.0);  // the wait asked for, not the connection's 10 s
    EXPECT_EQ(sync.sentUpTo(), 0);
    std::cout << (stopped ? "stopped" : "silent") << " server: answer median " << ms[100]
              << " ms, slowest " << ms.back() << " ms; the end took " << endMs << " ms\n";
  }
  server().resume();
}

// Out of the box the sync tries again after 1 s, then twice as long each time, and never waits
// more than a minute: rows reach the server within a minute of its coming back.
TEST(ClassRetries, DoubleFromASecondUpToAMinute) {
  const classroom::ClassSync::Options defaults;
  std::vector<long> seconds{long(defaults.firstRetry.count() / 1000)};
  for (int i = 0; i < 8; ++i) {
    seconds.push_back(
        long(classroom::ClassSync::nextRetry(std::chrono::seconds(seconds.back()), defaults)
                 .count() /
             1000));
  }
  EXPECT_EQ(seconds, (std::vector<long>{1, 2, 4, 8, 16, 32, 60, 60, 60}));
}

// The end of a game whose server is down waits for no retry, with the sync's own pauses: it ends
// at once after the try it makes, far within the time the end allows.
TEST_F(ClassSyncing, TheEndWithTheServerDownWaitsForNoRetry) {
  LocalRecord record;
  record.play(3);
  server().halt();
  std::ostringstream log;
  classroom::ClassSync sync(server().conninfo("ana"), record.path, log);
  // A stopped server refuses at once: its first try has failed by then, and it waits to retry.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const auto t0 = Clock::now();
  EXPECT_FALSE(sync.finish(std::chrono::seconds(3)));
  const double endMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  server().resume();
  EXPECT_NE(log.str().find("not available"), std::string::npos) << log.str();
  EXPECT_LT(endMs, 100.0);
}

// How fast rows go: a record of 100 000 rows sent to the local server.
TEST_F(ClassSyncing, SendsAHundredThousandRows) {
  LocalRecord record;
  record.play(0);
  ASSERT_EQ(
      testing_support::runSql(
          record.path,
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 99999)"
          " INSERT INTO entries(at_ms, kind, operation, first, second, expected, typed, right,"
          " answer_ms, in_phrase, age, level, shown) SELECT 1715677200000 + i * 2500,"
          " 'answer', '×', i % 9 + 1, i % 7 + 1, (i % 9 + 1) * (i % 7 + 1), '12', i % 2,"
          " 1500 + i % 3000, 1, 3, 2, 1 FROM n"),
      "");
  std::ostringstream log;
  const auto t0 = Clock::now();
  classroom::ClassSync sync(server().conninfo("ana"), record.path, log);
  ASSERT_TRUE(sentBy(sync, 100'000, std::chrono::seconds(120))) << log.str();
  const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
  sync.finish(std::chrono::seconds(3));
  EXPECT_EQ(serverRows(record.id()), counted(100'000, "ana"));
  std::cout << "sent 100000 rows in " << seconds << " s: " << 100'000 / seconds << " rows/s\n";
}

// The median and the range of some figures, as "median (min–max)".
std::string spread(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  std::ostringstream out;
  out.precision(3);
  out << v[v.size() / 2] << " (" << v.front() << "–" << v.back() << ")";
  return out.str();
}

// Milliseconds until the sync holds up to a row, looked at every 0.2 ms.
double msUntilSent(const classroom::ClassSync& sync, std::int64_t row, Clock::time_point from) {
  while (sync.sentUpTo() < row && Clock::now() - from < std::chrono::seconds(30)) {
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// What a connection costs on a record of a school year (24 000 rows) that the server holds: the
// game starts, the sync asks the server what it holds and walks the record; then a row the game
// commits, sent at once. Five starts, twenty rows each.
TEST_F(ClassSyncing, CatchesUpOnASchoolYearAndSendsEachNewRowAtOnce) {
  LocalRecord record;
  record.play(0);
  ASSERT_EQ(
      testing_support::runSql(
          record.path,
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 23999)"
          " INSERT INTO entries(at_ms, kind, operation, first, second, expected, typed, right,"
          " answer_ms, in_phrase, age, level, shown) SELECT 1715677200000 + i * 1200000,"
          " 'answer', '×', i % 9 + 1, i % 7 + 1, (i % 9 + 1) * (i % 7 + 1), '12', i % 2,"
          " 1500 + i % 3000, 1, 3, 2, 1 FROM n"),
      "");
  std::ostringstream log;
  std::vector<double> first, catchUp, steady;
  std::int64_t last = record.rows();  // counted outside the times measured
  ASSERT_EQ(last, 24'000);
  for (int start = 0; start < 6; ++start) {
    const auto t0 = Clock::now();
    classroom::ClassSync sync(server().conninfo("ana"), record.path, log);
    (start == 0 ? first : catchUp).push_back(msUntilSent(sync, last, t0));
    for (int row = 0; start > 0 && row < 20; ++row) {
      record.play(1, false);
      const auto t1 = Clock::now();
      sync.rowsCommitted();
      steady.push_back(msUntilSent(sync, ++last, t1));
    }
    EXPECT_TRUE(sync.finish(std::chrono::seconds(3)));
  }
  EXPECT_EQ(serverRows(record.id()), counted(record.rows(), "ana"));
  EXPECT_EQ(log.str(), "");
  std::cout << "a school year of " << 24'000 << " rows: sent to an empty server in " << first[0]
            << " ms; a start's catch-up with every row there " << spread(catchUp)
            << " ms; a new row on the server after its commit " << spread(steady) << " ms\n";
}

}  // namespace
