#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/pg_server.h"
#include "support/record_clock.h"
#include "support/temp_folder.h"

namespace class_testing {

// A class on a real server of the suite's own: set up by `morupo --class-setup`'s code with the
// teacher mr_tan, and the pupils ana and ben. Skipped only where PostgreSQL 15 is not installed.
class ClassServer : public testing::Test {
 protected:
  static void SetUpTestSuite();
  // A suite's own setup that failed: each of its tests fails with why, rather than being skipped.
  static void failSetup(const std::string& why) {
    if (setupFailed_.empty()) setupFailed_ = why.empty() ? "it failed" : why;
  }
  static void TearDownTestSuite();
  void SetUp() override;

  static testing_support::PgServer& server() { return *server_; }
  // The server's rows of a record as the administrator sees them: "rows|distinct row ids|pupils".
  static std::string serverRows(const std::string& recordId);
  // The server's rows of a record, one line each ("row_id at_ms kind ... shown", "-" for NULL, in
  // LocalRecord::rowLines()'s form), sorted, each row as often as the server holds it.
  static std::vector<std::string> serverRowLines(const std::string& recordId);
  // What the setup printed on its first run.
  static const std::string& firstSetup() { return firstSetup_; }

 private:
  static std::unique_ptr<testing_support::PgServer> server_;
  static std::string firstSetup_;
  static std::string setupFailed_;  // why the setup failed, if it did
};

// Everything of the class the catalog holds: relations, the rows' columns, key and indexes,
// policies, functions, roles, memberships and every grant, so that a setup that changes anything
// shows.
extern const char* const Catalog;

// Takes the checks of what a row holds (but its kind) off the class's table, as a server set up
// before them, or an administrator, may leave it.
extern const char* const WithoutRowChecks;

// Turns the class's tables into those of version 2 (no checks of what a row holds but its kind,
// no table of refused rows, the key without a digest, no time of taking, the months moved with
// every column), the rows kept; the setup brings them back.
extern const char* const ToVersion2;

// Runs the setup of `morupo --class-setup [--class GROUP] --teacher TEACHER` as the
// administrator; its status, with what it printed on out and err.
int runSetup(testing_support::PgServer& server, const std::string& teacher, std::string& out,
             std::string& err, const std::string& group = "morupo_pupil");

// A record file written the way the game writes it, answers and events with times a second apart
// from the clock's base.
struct LocalRecord {
  testing_support::TempFolder folder;
  testing_support::RecordClock clock;
  std::string path = folder.file("morupo-record.sqlite");
  // Adds `answers` answers (after a start when `start`), committed; returns the new last row id.
  void play(int answers, bool start = true);
  std::string id() const;  // the record's own id
  int rows() const;        // how many rows it holds
  // Every row the record holds, one line each in the form of ClassServer::serverRowLines().
  std::vector<std::string> rowLines() const;
};

}  // namespace class_testing
