#include "classroom/district_setup.h"

#include <libpq-fe.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "classroom/district_summary.h"
#include "classroom/md5.h"
#include "classroom/pg.h"
#include "classroom/school_publish.h"
#include "classroom/setup_steps.h"

namespace classroom {

namespace {

constexpr const char* Command = "--district-setup";
const Versioned Districts{"morupo.district_meta", Command, "the district's tables",
                          DistrictVersion};

// The same table as the schools publish (a subscription matches it by its name), with the school
// that sent each row; a school's row is one row, however often it would arrive.
constexpr const char* AnswersTable = R"(
CREATE TABLE morupo.published_answers(
  school text NOT NULL REFERENCES morupo.district_schools(name),
  answer_key text NOT NULL,
  pupil_key text NOT NULL,
  class name NOT NULL,
  at timestamptz NOT NULL,
  operation text NOT NULL,
  first integer NOT NULL,
  second integer NOT NULL,
  "right" boolean NOT NULL,
  answer_ms bigint,
  PRIMARY KEY (school, answer_key)
);
CREATE INDEX published_answers_at ON morupo.published_answers (at);
)";

// A row's school is the school of the subscription whose worker writes it or changes it: rows
// that no subscription brings are refused, so that none is counted for a school it is not from.
// The trigger fires in the subscriptions' workers too (ALWAYS).
constexpr const char* SchoolTrigger = R"(
CREATE OR REPLACE FUNCTION morupo.school_of_answer() RETURNS trigger
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $f$
BEGIN
  NEW.school := (SELECT s.name FROM morupo.district_schools s
                 JOIN pg_stat_subscription w ON w.subname = s.subscription
                 WHERE w.pid = pg_backend_pid() LIMIT 1);
  IF NEW.school IS NULL THEN
    RAISE EXCEPTION 'a district row comes from a school''s subscription alone';
  END IF;
  RETURN NEW;
END $f$;
DROP TRIGGER IF EXISTS school_of_answer ON morupo.published_answers;
CREATE TRIGGER school_of_answer BEFORE INSERT OR UPDATE ON morupo.published_answers
  FOR EACH ROW EXECUTE FUNCTION morupo.school_of_answer();
ALTER TABLE morupo.published_answers ENABLE ALWAYS TRIGGER school_of_answer;
)";

std::string relationThere(const std::string& name) {
  return "SELECT to_regclass('" + name + "') IS NOT NULL";
}

const std::vector<Step>& tableSteps() {
  static const std::vector<Step> table{
      {"the schema morupo", "SELECT EXISTS (SELECT FROM pg_namespace WHERE nspname = 'morupo')",
       "CREATE SCHEMA morupo"},
      {"the table morupo.district_meta, with the version", relationThere("morupo.district_meta"),
       "CREATE TABLE morupo.district_meta(version integer NOT NULL);"
       " INSERT INTO morupo.district_meta VALUES (" +
           std::to_string(DistrictVersion) + ")"},
      {"the table morupo.district_schools", relationThere("morupo.district_schools"),
       "CREATE TABLE morupo.district_schools(name text PRIMARY KEY,"
       " subscription name NOT NULL UNIQUE)"},
      {"the table morupo.published_answers, the schools' answers",
       relationThere("morupo.published_answers"), AnswersTable},
      // A school sends neither the school nor the district's key: its changed and deleted rows
      // find theirs by the answer's key alone, which the salt of each school keeps apart.
      {"the index of the answers' keys, by which a school's changes find their rows",
       "SELECT coalesce((SELECT relreplident = 'i' FROM pg_class"
       " WHERE oid = 'morupo.published_answers'::regclass), false)"
       " AND to_regclass('morupo.published_answers_key') IS NOT NULL",
       "CREATE UNIQUE INDEX IF NOT EXISTS published_answers_key"
       " ON morupo.published_answers (answer_key);"
       " ALTER TABLE morupo.published_answers REPLICA IDENTITY USING INDEX published_answers_key"},
      // Version 2: tgtype's bit 16 is UPDATE.
      {"the trigger that gives each answer its school, as it arrives and as it changes",
       "SELECT EXISTS (SELECT FROM pg_trigger WHERE tgname = 'school_of_answer'"
       " AND tgrelid = 'morupo.published_answers'::regclass AND tgenabled = 'A'"
       " AND tgtype & 16 = 16)",
       SchoolTrigger},
  };
  return table;
}

// A text as an SQL literal, quoted by the server; empty when it cannot be.
std::string literal(Pg& pg, const std::string& text) {
  Result r = pg.run("SELECT quote_literal($1)", {{false, text}},
                    std::chrono::steady_clock::now() + std::chrono::seconds(30));
  return r ? Pg::value(r.get(), 0, 0) : "";
}

// The school's row, in the transaction of the tables.
bool schoolRow(Pg& pg, const DistrictSchool& school, std::ostream& out, std::ostream& err) {
  const std::string name = literal(pg, school.name);
  const std::string sub = literal(pg, subscriptionOf(school.name));
  if (name.empty()) {
    err << "morupo: " << Command << ": " << pg.error() << "\n";
    return false;
  }
  return take(pg,
              {"the school " + school.name,
               "SELECT EXISTS (SELECT FROM morupo.district_schools WHERE name = " + name + ")",
               "INSERT INTO morupo.district_schools VALUES (" + name + ", " + sub + ")"},
              Command, out, err);
}

// The school's subscription, each in a statement of its own (a subscription that makes its slot on
// the school's server cannot be made inside a transaction). The school's rows there already come
// with it.
bool subscription(Pg& pg, const DistrictSchool& school, std::ostream& out, std::ostream& err) {
  const std::string sub = subscriptionOf(school.name);
  const std::string server = literal(pg, school.server);
  if (server.empty()) {
    err << "morupo: " << Command << ": " << pg.error() << "\n";
    return false;
  }
  const std::string there = "SELECT EXISTS (SELECT FROM pg_subscription WHERE subname = '" + sub +
                            "' AND subdbid = (SELECT oid FROM pg_database"
                            " WHERE datname = current_database()))";
  const std::string what = "the subscription " + sub + " to the school " + school.name;
  Result r = pg.run(there, std::chrono::steady_clock::now() + std::chrono::seconds(30));
  if (r && Pg::value(r.get(), 0, 0) == "t") {
    return take(
        pg,
        {what + ", with the file's connection string",
         "SELECT subconninfo = " + server + " FROM pg_subscription WHERE subname = '" + sub + "'",
         "ALTER SUBSCRIPTION " + sub + " CONNECTION " + server},
        Command, out, err);
  }
  return take(pg,
              {what, there,
               "CREATE SUBSCRIPTION " + sub + " CONNECTION " + server + " PUBLICATION " +
                   DistrictPublication},
              Command, out, err);
}

bool tables(Pg& pg, const DistrictFile& file, int version, std::ostream& out, std::ostream& err) {
  const Deadline deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  if (!pg.run("BEGIN; SELECT pg_advisory_xact_lock(hashtext('morupo district setup'));"
              " SET LOCAL lock_timeout = '3s'; SET LOCAL client_min_messages = warning",
              deadline)) {
    err << "morupo: " << Command << ": " << pg.error() << "\n";
    return false;
  }
  bool ok = true;
  for (const Step& step : tableSteps()) ok = ok && take(pg, step, Command, out, err);
  ok = ok && markVersion(pg, Districts, version, out, err);
  for (const DistrictSchool& school : file.schools) ok = ok && schoolRow(pg, school, out, err);
  if (ok && pg.run("COMMIT", deadline)) return true;
  if (ok) err << "morupo: " << Command << ": " << pg.error() << "\n";
  pg.run("ROLLBACK", deadline);
  out << std::flush;
  err << "morupo: " << Command << ": nothing is changed on the server\n";
  return false;
}

// The subscription of a school the file no longer names, dropped: with its replication slot at
// the school, or, when the school does not answer, without it, saying how to free it there.
bool dropSubscription(Pg& pg, const std::string& school, const std::string& sub, std::ostream& out,
                      std::ostream& err) {
  const Deadline deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  Result r = pg.run(
      "SELECT coalesce(subslotname::text, '') FROM pg_subscription WHERE subname = $1"
      " AND subdbid = (SELECT oid FROM pg_database WHERE datname = current_database())",
      {{false, sub}}, deadline);
  if (r && PQntuples(r.get()) == 0) return true;
  const std::string slot = r ? Pg::value(r.get(), 0, 0) : "";
  const std::string what = "the subscription " + sub + " to the school " + school;
  if (r && pg.run("DROP SUBSCRIPTION " + sub, deadline)) {
    out << "  dropped: " << what << (slot.empty() ? "" : ", with its replication slot there")
        << "\n";
    return true;
  }
  const std::string why = pg.error();
  if (!r || !pg.run("ALTER SUBSCRIPTION " + sub + " DISABLE", deadline) ||
      !pg.run("ALTER SUBSCRIPTION " + sub + " SET (slot_name = NONE)", deadline) ||
      !pg.run("DROP SUBSCRIPTION " + sub, deadline)) {
    err << "morupo: " << Command << ": " << what << ": " << pg.error() << "\n";
    return false;
  }
  out << "  dropped: " << what << ", whose server did not answer (" << why
      << "); to free its replication slot, run there: SELECT pg_drop_replication_slot('" << slot
      << "');\n";
  return true;
}

// A school the file no longer names leaves the district: its subscription, then its rows (the
// school keeps its own, and sends them all again if it is named once more).
bool leave(Pg& pg, const std::string& school, const std::string& sub, std::ostream& out,
           std::ostream& err) {
  if (!dropSubscription(pg, school, sub, out, err)) return false;
  const Deadline deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  Result gone;
  if (pg.run("BEGIN", deadline)) {
    gone = pg.run(
        "WITH gone AS (DELETE FROM morupo.published_answers WHERE school = $1"
        " RETURNING 1) SELECT count(*) FROM gone",
        {{false, school}}, deadline);
  }
  if (!gone ||
      !pg.run("DELETE FROM morupo.district_schools WHERE name = $1", {{false, school}}, deadline) ||
      !pg.run("COMMIT", deadline)) {
    err << "morupo: " << Command << ": the rows of the school " << school << ": " << pg.error()
        << "\n";
    pg.run("ROLLBACK", deadline);
    return false;
  }
  out << "  removed: the school " << school << ", its " << Pg::value(gone.get(), 0, 0)
      << " answers taken from the district (the school keeps its own)\n";
  return true;
}

// The schools of the district's server that the file no longer names, each left; how many could
// not be.
int leaveUnnamed(Pg& pg, const DistrictFile& file, std::ostream& out, std::ostream& err) {
  Result r = pg.run("SELECT name, subscription FROM morupo.district_schools ORDER BY name",
                    std::chrono::steady_clock::now() + std::chrono::seconds(60));
  if (!r) {
    err << "morupo: " << Command << ": the district's schools: " << pg.error() << "\n";
    return 1;
  }
  int failed = 0;
  for (int i = 0; i < PQntuples(r.get()); ++i) {
    const std::string name = Pg::value(r.get(), i, 0);
    bool named = false;
    for (const DistrictSchool& school : file.schools) named = named || school.name == name;
    if (!named) failed += !leave(pg, name, Pg::value(r.get(), i, 1), out, err);
  }
  return failed;
}

// Whether the district's server runs a replication worker for each subscription: one past the
// server's max_logical_replication_workers waits for a worker the others never give back, and its
// school sends nothing. Said in one line, with what to set; false when the server falls short.
bool enoughWorkers(Pg& pg, std::ostream& err) {
  Result r = pg.run(
      "SELECT (SELECT count(*) FROM pg_subscription WHERE subenabled),"
      " current_setting('max_logical_replication_workers')::int",
      std::chrono::steady_clock::now() + std::chrono::seconds(30));
  if (!r) return true;  // the setup's own steps have said what fails on this server
  const long subscriptions = std::stol(Pg::value(r.get(), 0, 0));
  const long workers = std::stol(Pg::value(r.get(), 0, 1));
  if (subscriptions <= workers) return true;
  err << "morupo: " << Command << ": the district's server runs at most " << workers
      << " replication workers for " << subscriptions
      << " subscriptions, so some schools send nothing; set max_logical_replication_workers to "
      << subscriptions + 2 << " and max_worker_processes above it, then restart the server\n";
  return false;
}

}  // namespace

std::string subscriptionOf(const std::string& school) {
  return "morupo_school_" + md5Hex(school).substr(0, 16);
}

int setUpDistrict(Pg& pg, const DistrictFile& file, std::ostream& out, std::ostream& err) {
  const int version = versionOn(pg, Districts, err);
  if (version < 0) return 1;
  if (version > DistrictVersion) {
    err << "morupo: " << Command << ": the district's tables on the server are of version "
        << version << ", newer than this game's " << DistrictVersion << "; nothing is changed\n";
    return 1;
  }
  out << "morupo: the district's tables, version " << DistrictVersion << ":\n";
  if (!tables(pg, file, version, out, err)) return 1;
  if (!setUpDistrictSummary(pg, Command, out, err)) return 1;
  // The server's notices (of each slot made at a school) are not the setup's lines.
  pg.run("SET client_min_messages = warning",
         std::chrono::steady_clock::now() + std::chrono::seconds(30));
  const int unleft = leaveUnnamed(pg, file, out, err);
  int failed = 0;
  for (const DistrictSchool& school : file.schools) failed += !subscription(pg, school, out, err);
  out << std::flush;
  if (unleft > 0) {
    err << "morupo: " << Command << ": " << unleft
        << " schools taken out of the file are still in the district; run the setup again\n";
  }
  if (failed > 0) {
    err << "morupo: " << Command << ": " << failed << " of " << file.schools.size()
        << " schools are not subscribed; run the setup again once their servers answer\n";
    return 1;
  }
  if (unleft > 0 || !enoughWorkers(pg, err)) return 1;
  out << "morupo: the district is set up with " << file.schools.size() << " schools\n";
  return 0;
}

}  // namespace classroom
