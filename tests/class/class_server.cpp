/*
 * Gives the class tests a real PostgreSQL server per suite and a local record file, and renders
 * the rows of both in one text form so that they can be compared. The suite's setup starts the
 * server, runs the class setup, adds the pupils and runs the setup again; its outcome is kept in
 * static members, from which each test's SetUp() decides to skip, fail or go on. The SQL texts
 * here snapshot the class's catalog or take its tables back to an earlier state, and runSetup()
 * brings them forward again.
 */
#include "class_server.h"

#include <sqlite3.h>

#include <algorithm>
#include <sstream>

#include "classroom/class_schema.h"
#include "classroom/local_rows.h"
#include "classroom/pg.h"
#include "support/record_rows.h"

namespace class_testing {

// One copy serves every fixture derived from ClassServer. GoogleTest runs suites one after
// another, so each suite fills these anew and its tests share one server.
std::unique_ptr<testing_support::PgServer> ClassServer::server_;
std::string ClassServer::firstSetup_;
std::string ClassServer::setupFailed_;

void ClassServer::SetUpTestSuite() {
  if (!testing_support::PgServer::available()) return;
  server_ = std::make_unique<testing_support::PgServer>();
  classroom::Pg admin = classroom::Pg::connect(
      server_->conninfo("admin"), std::chrono::steady_clock::now() + std::chrono::seconds(30));
  if (!admin.ok()) {
    setupFailed_ = admin.error();
    return;
  }
  std::ostringstream out, err;
  if (classroom::setUpClass(admin, "mr_tan", out, err) != 0) {
    setupFailed_ = err.str();
    return;
  }
  // Taken before the second run, which appends its output to the same stream; tests of what a
  // first setup prints need that run alone.
  firstSetup_ = out.str();
  server_->addPupils("ana ben");
  // Pupils made after a setup get their connection limit from the setup run again.
  if (classroom::setUpClass(admin, "mr_tan", out, err) != 0) setupFailed_ = err.str();
}

void ClassServer::TearDownTestSuite() {
  server_.reset();
  // Otherwise a failure would carry over to the next suite in this process, because failSetup()
  // keeps a reason that is already there.
  setupFailed_.clear();
}

void ClassServer::SetUp() {
  if (!server_)
    GTEST_SKIP() << "PostgreSQL 15 is not installed (/usr/lib/postgresql/15/bin/initdb)";
  // A class that could not be set up fails each test, rather than skip it as if no server were
  // installed.
  if (!setupFailed_.empty()) FAIL() << "the class could not be set up: " << setupFailed_;
}

// Every object becomes one line of text, and the lines are sorted, so the order in which the
// catalog returns them does not matter. Values that may be NULL go through coalesce: joining a
// NULL with || makes the whole line NULL, and string_agg would drop it silently. Objects appear by
// name and not by oid, so one dropped and made again alike compares equal.
const char* const Catalog =
    "SELECT string_agg(x, E'\\n' ORDER BY x) FROM ("
    " SELECT c.relname || ' ' || c.relkind || ' ' || coalesce(c.relacl::text, '') ||"
    "  ' ' || c.relrowsecurity || ' ' || coalesce(pg_get_expr(c.relpartbound, c.oid), '') AS x"
    "  FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = 'morupo'"
    " UNION ALL SELECT policyname || ' ' || cmd || ' ' || roles::text || ' ' ||"
    "  coalesce(qual, '') || coalesce(with_check, '') FROM pg_policies WHERE schemaname = 'morupo'"
    " UNION ALL SELECT p.proname || ' ' || p.prosecdef || ' ' || coalesce(p.proacl::text, '') ||"
    "  md5(p.prosrc) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace"
    "  WHERE n.nspname = 'morupo'"
    " UNION ALL SELECT r.rolname || ' ' || r.rolcanlogin || ' ' ||"
    "  coalesce((SELECT string_agg(g.rolname, ',' ORDER BY g.rolname) FROM pg_auth_members m"
    "   JOIN pg_roles g ON g.oid = m.roleid WHERE m.member = r.oid), '')"
    "  FROM pg_roles r WHERE r.rolname NOT LIKE 'pg\\_%'"
    " UNION ALL SELECT 'column ' || a.attname || ' ' || format_type(a.atttypid, a.atttypmod) ||"
    "  ' ' || a.attnotnull || ' ' || a.attgenerated || ' ' ||"
    "  coalesce(pg_get_expr(d.adbin, d.adrelid), '') || ' ' || coalesce(a.attacl::text, '')"
    "  FROM pg_attribute a LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum"
    "  WHERE a.attrelid = 'morupo.entries'::regclass AND a.attnum > 0 AND NOT a.attisdropped"
    " UNION ALL SELECT 'constraint ' || conname || ' ' || pg_get_constraintdef(oid)"
    "  FROM pg_constraint WHERE conrelid = 'morupo.entries'::regclass"
    " UNION ALL SELECT 'index ' || pg_get_indexdef(indexrelid) FROM pg_index"
    "  WHERE indrelid = 'morupo.entries'::regclass"
    " UNION ALL SELECT 'meta ' || version FROM morupo.meta"
    " UNION ALL SELECT 'schema ' || coalesce(nspacl::text, '') FROM pg_namespace"
    "  WHERE nspname = 'morupo') t";

#define MORUPO_WITHOUT_ROW_CHECKS                                                           \
  "DO $$ DECLARE c name; BEGIN FOR c IN SELECT conname FROM pg_constraint"                 \
  " WHERE conrelid = 'morupo.entries'::regclass AND contype = 'c'"                         \
  " AND conname <> 'entries_kind_check' LOOP"                                              \
  " EXECUTE format('ALTER TABLE morupo.entries DROP CONSTRAINT %I', c); END LOOP; END $$;"
const char* const WithoutRowChecks = MORUPO_WITHOUT_ROW_CHECKS;
const char* const ToVersion2 =
    MORUPO_WITHOUT_ROW_CHECKS
    " DROP TABLE IF EXISTS morupo.entries_refused;"
    " UPDATE morupo.meta SET version = 2; DROP INDEX morupo.entries_odd_time;"
    " ALTER TABLE morupo.entries DROP CONSTRAINT entries_pkey;"
    " ALTER TABLE morupo.entries DROP COLUMN digest, DROP COLUMN received;"
    " ALTER TABLE morupo.entries ADD CONSTRAINT entries_pkey"
    "  PRIMARY KEY (pupil, record_id, row_id, at);"
    " CREATE OR REPLACE FUNCTION morupo.make_months(first_month timestamp, count integer,"
    "  OUT made integer, OUT moved bigint) LANGUAGE sql AS 'SELECT 0, 0::bigint';";

int runSetup(testing_support::PgServer& server, const std::string& teacher, std::string& out,
             std::string& err, const std::string& group) {
  classroom::Pg admin = classroom::Pg::connect(
      server.conninfo("admin"), std::chrono::steady_clock::now() + std::chrono::seconds(30));
  std::ostringstream o, e;
  // -1 means that no connection was made, and `err` then holds the connection's error; otherwise
  // the status and both texts are the setup's own.
  const int status = admin.ok() ? classroom::setUpClass(admin, teacher, o, e, group) : -1;
  out = o.str();
  err = admin.ok() ? e.str() : admin.error();
  return status;
}


// The record is opened for this call alone and closed on return, so the file can be read by others
// between calls. The clock belongs to LocalRecord and keeps its time, so a later call adds later
// rows. A failed ASSERT leaves only this function, not the calling test.
void LocalRecord::play(int answers, bool start) {
  std::ostringstream log;
  record::SqliteRecord r(path, clock.clock(), log);
  ASSERT_TRUE(r.working()) << log.str();
  if (start) r.happened(core::LearningRecord::Event::Start, 2, 1);
  for (int i = 0; i < answers; ++i) {
    clock.advance(1000);
    r.problemShown();
    clock.advance(1500);
    // Even i are right and odd i are wrong by one: i = 0 gives 1 + 1 with "2" typed, i = 1 gives 2
    // + 2 with "3" typed. The clock moves 2500 ms per answer, 1500 of them after the problem is
    // shown.
    const int a = 1 + i % 9, b = 1 + i % 7;
    r.answered({"＋", a, b, a + b, std::to_string(a + b - i % 2), i % 2 == 0, true, true, 2, 1});
  }
}

std::string LocalRecord::id() const {
  classroom::LocalRows rows;
  const std::string why = rows.open(path);
  return why.empty() ? rows.recordId() : "<" + why + ">";
}

int LocalRecord::rows() const { return static_cast<int>(testing_support::recordRows(path).size()); }

// The two counts differ when the server holds a row id more than once. A record the server does
// not know gives "0|0|", as coalesce turns the missing names into an empty text.
std::string ClassServer::serverRows(const std::string& recordId) {
  std::string out = server_->psql(
      "admin",
      "SELECT count(*), count(DISTINCT row_id), coalesce(string_agg(DISTINCT pupil, ','), '')"
      " FROM morupo.entries WHERE record_id = '" +
          recordId + "'");
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

}  // namespace class_testing

namespace class_testing {

namespace {

// The columns of a row after its id, the same on both sides.
constexpr const char* LineColumns[] = {"at_ms",    "kind",  "operation", "first",     "second",
                                       "expected", "typed", "right",     "answer_ms", "in_phrase",
                                       "age",      "level", "shown"};

// Builds the expression for one line in either database's SQL. PostgreSQL writes a boolean as
// "true", so the flags are cast to int first and come out as 1 or 0: "right" becomes
// coalesce("right"::int::text, '-') on the server. The names are quoted because "right" is a
// reserved word there.
std::string lineSql(bool server) {
  std::string sql = server ? "row_id::text" : "id";
  for (const char* c : LineColumns) {
    const std::string column = std::string("\"") + c + "\"";
    const bool flag =
        std::string(c) == "right" || std::string(c) == "in_phrase" || std::string(c) == "shown";
    sql += " || ' ' || coalesce(" + (server ? column + (flag ? "::int" : "") + "::text" : column) +
           ", '-')";
  }
  return sql;
}

}  // namespace

// Lines come in numeric order of id, whereas serverRowLines() sorts them as text, where "10 ..."
// comes before "2 ...": sort both alike before comparing. A file that cannot be opened or queried
// gives no lines.
std::vector<std::string> LocalRecord::rowLines() const {
  std::vector<std::string> lines;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, ("SELECT " + lineSql(false) + " FROM entries ORDER BY id").c_str(), -1,
                       &s, nullptr);
    while (s && sqlite3_step(s) == SQLITE_ROW) {
      // SQLite owns this text only until the next step or finalize, so it is copied into the
      // vector at once.
      lines.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    }
    sqlite3_finalize(s);
  }
  // Closed even when opening failed, since sqlite3_open_v2 normally hands back a handle in that
  // case too.
  sqlite3_close(db);
  return lines;
}

std::vector<std::string> ClassServer::serverRowLines(const std::string& recordId) {
  const std::string out =
      server_->psql("admin", "SELECT " + lineSql(true) +
                                 " FROM morupo.entries WHERE record_id = '" + recordId + "'");
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::sort(lines.begin(), lines.end());
  return lines;
}

}  // namespace class_testing
