#include "classroom/district_setup.h"

#include <chrono>
#include <ostream>
#include <vector>

#include "classroom/district_summary.h"
#include "classroom/md5.h"
#include "classroom/pg.h"
#include "classroom/school_publish.h"
#include "classroom/setup_steps.h"

namespace classroom {

namespace {

constexpr const char* Command = "--district-setup";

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

// A row's school is the school of the subscription whose worker writes it: rows that no
// subscription brings are refused, so that none is counted for a school it is not from. The
// trigger fires in the subscriptions' workers too (ALWAYS).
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
CREATE TRIGGER school_of_answer BEFORE INSERT ON morupo.published_answers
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
      {"the trigger that gives each answer its school",
       "SELECT EXISTS (SELECT FROM pg_trigger WHERE tgname = 'school_of_answer'"
       " AND tgrelid = 'morupo.published_answers'::regclass AND tgenabled = 'A')",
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

// The version the district's server holds, 0 before the first setup, -1 when it cannot be read.
int districtVersion(Pg& pg, std::ostream& err) {
  const Deadline deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  Result r =
      pg.run("SELECT CASE WHEN to_regclass('morupo.district_meta') IS NULL THEN 0 END", deadline);
  if (r && Pg::value(r.get(), 0, 0) == "0") return 0;
  if (r) r = pg.run("SELECT coalesce(max(version), 0) FROM morupo.district_meta", deadline);
  if (!r) {
    err << "morupo: " << Command << ": the version of the district's tables: " << pg.error()
        << "\n";
    return -1;
  }
  return std::stoi(Pg::value(r.get(), 0, 0));
}

bool tables(Pg& pg, const DistrictFile& file, std::ostream& out, std::ostream& err) {
  const Deadline deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  if (!pg.run("BEGIN; SELECT pg_advisory_xact_lock(hashtext('morupo district setup'));"
              " SET LOCAL lock_timeout = '3s'; SET LOCAL client_min_messages = warning",
              deadline)) {
    err << "morupo: " << Command << ": " << pg.error() << "\n";
    return false;
  }
  bool ok = true;
  for (const Step& step : tableSteps()) ok = ok && take(pg, step, Command, out, err);
  for (const DistrictSchool& school : file.schools) ok = ok && schoolRow(pg, school, out, err);
  if (ok && pg.run("COMMIT", deadline)) return true;
  if (ok) err << "morupo: " << Command << ": " << pg.error() << "\n";
  pg.run("ROLLBACK", deadline);
  out << std::flush;
  err << "morupo: " << Command << ": nothing is changed on the server\n";
  return false;
}

}  // namespace

std::string subscriptionOf(const std::string& school) {
  return "morupo_school_" + md5Hex(school).substr(0, 16);
}

int setUpDistrict(Pg& pg, const DistrictFile& file, std::ostream& out, std::ostream& err) {
  const int version = districtVersion(pg, err);
  if (version < 0) return 1;
  if (version > DistrictVersion) {
    err << "morupo: " << Command << ": the district's tables on the server are of version "
        << version << ", newer than this game's " << DistrictVersion << "; nothing is changed\n";
    return 1;
  }
  out << "morupo: the district's tables, version " << DistrictVersion << ":\n";
  if (!tables(pg, file, out, err)) return 1;
  if (!setUpDistrictSummary(pg, Command, out, err)) return 1;
  // The server's notices (of each slot made at a school) are not the setup's lines.
  pg.run("SET client_min_messages = warning",
         std::chrono::steady_clock::now() + std::chrono::seconds(30));
  int failed = 0;
  for (const DistrictSchool& school : file.schools) failed += !subscription(pg, school, out, err);
  out << std::flush;
  if (failed > 0) {
    err << "morupo: " << Command << ": " << failed << " of " << file.schools.size()
        << " schools are not subscribed; run the setup again once their servers answer\n";
    return 1;
  }
  out << "morupo: the district is set up with " << file.schools.size() << " schools\n";
  return 0;
}

}  // namespace classroom
