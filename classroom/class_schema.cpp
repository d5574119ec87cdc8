/*
 * Brings a PostgreSQL server to the state the class needs by walking a fixed table of steps, where
 * a query decides whether a thing is there and SQL makes it when it is not. The walk runs in one
 * transaction under an advisory lock: the stored version is read first, then come the table's
 * steps, the monthly partitions and last the teacher's role. The later parts lean on the earlier
 * ones, since the partitions are made by a function and the teacher joins a group role that the
 * steps create. The first failure skips the rest and leads to a rollback.
 */
#include "classroom/class_schema.h"

#include <libpq-fe.h>

#include <ostream>
#include <vector>

#include "classroom/pg.h"

namespace classroom {

namespace {

// One thing the setup makes: how to tell that it is there, and how to make it.
struct Step {
  // Names the thing in the progress lines and in the error line alike.
  std::string what;
  // Asks about existence and does not compare definitions. Where it answers true the SQL below is
  // not run, so a changed definition does not reach a server that already has the thing.
  std::string there;  // a query of one boolean
  // May hold several statements separated by semicolons; they go to the server in one run.
  std::string make;
};

// The column at is part of the primary key because PostgreSQL wants the partition column in every
// unique key of a partitioned table. There is no default partition, so a row whose month has no
// partition is refused, and the months must be made before the rows come. The pupil column fills
// itself from session_user, which stays the login role even inside a SECURITY DEFINER function.
// Once row-level security is on, a role other than the owner sees and writes only what a policy
// allows.
constexpr const char* EntriesTable = R"(
CREATE TABLE morupo.entries(
  pupil name NOT NULL DEFAULT session_user,
  record_id uuid NOT NULL,
  row_id bigint NOT NULL,
  at timestamptz NOT NULL,
  at_ms bigint NOT NULL,
  kind text NOT NULL
    CHECK (kind IN ('answer', 'start', 'phrase_end', 'death', 'rebirth', 'drink')),
  operation text, first integer, second integer, expected integer, typed text, "right" boolean,
  answer_ms bigint, in_phrase boolean, age integer, level integer, shown boolean,
  PRIMARY KEY (pupil, record_id, row_id, at)
) PARTITION BY RANGE (at);
ALTER TABLE morupo.entries ENABLE ROW LEVEL SECURITY;
)";

// A month's partition, made by its owner alone: FROM the first of a month (UTC) for COUNT months.
constexpr const char* MakeMonths = R"(
CREATE FUNCTION morupo.make_months(first_month timestamp, count integer) RETURNS integer
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $f$
DECLARE
  m timestamp := date_trunc('month', first_month);
  made integer := 0;
  part text;
BEGIN
  FOR i IN 1..count LOOP
    part := 'entries_' || to_char(m, 'YYYY_MM');
    IF to_regclass('morupo.' || part) IS NULL THEN
      -- Two pupils' first rows of a month may come at once: one of them makes the partition, the
      -- other finds it made (the name a moment later, when it waited for the first).
      BEGIN
        EXECUTE format('CREATE TABLE morupo.%I PARTITION OF morupo.entries FOR VALUES FROM (%L) TO (%L)',
                       part, to_char(m, 'YYYY-MM-DD') || ' 00:00:00+00',
                       to_char(m + interval '1 month', 'YYYY-MM-DD') || ' 00:00:00+00');
        made := made + 1;
      EXCEPTION WHEN duplicate_table OR unique_violation THEN
        NULL;
      END;
    END IF;
    m := m + interval '1 month';
  END LOOP;
  RETURN made;
END $f$;
REVOKE ALL ON FUNCTION morupo.make_months(timestamp, integer) FROM PUBLIC;
)";

// What a pupil's sync may ask for: the months its rows fall in, from 2000 to the month after now,
// made with the owner's rights; the pupil has none on the partitions themselves.
constexpr const char* AddMonths = R"(
CREATE FUNCTION morupo.add_months(from_ms bigint, to_ms bigint) RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$
DECLARE
  first_month timestamp := date_trunc('month', to_timestamp(from_ms / 1000.0) AT TIME ZONE 'UTC');
  last_month timestamp := date_trunc('month', to_timestamp(to_ms / 1000.0) AT TIME ZONE 'UTC');
BEGIN
  IF from_ms IS NULL OR to_ms IS NULL OR from_ms > to_ms OR from_ms < 946684800000
     OR last_month > date_trunc('month', now() AT TIME ZONE 'UTC') + interval '1 month' THEN
    RAISE EXCEPTION 'morupo: rows are kept from 2000 to the month after this one';
  END IF;
  RETURN morupo.make_months(first_month,
    ((extract(year FROM last_month) - extract(year FROM first_month)) * 12
     + extract(month FROM last_month) - extract(month FROM first_month))::integer + 1);
END $f$;
REVOKE ALL ON FUNCTION morupo.add_months(bigint, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION morupo.add_months(bigint, bigint) TO morupo_pupil;
)";

// The class as the teacher sees it: each login role that the administrator made a pupil, with the
// name the administrator gave it.
constexpr const char* ClassView = R"(
CREATE VIEW morupo.class_pupils AS
  SELECT r.rolname AS role, p.display_name
  FROM pg_catalog.pg_roles r LEFT JOIN morupo.pupils p ON p.role = r.rolname
  WHERE r.rolcanlogin AND EXISTS (
    SELECT FROM pg_catalog.pg_auth_members m
    WHERE m.member = r.oid
      AND m.roleid = (SELECT oid FROM pg_catalog.pg_roles WHERE rolname = 'morupo_pupil'));
)";

// The name goes into the SQL text as it stands, so this is for the fixed names in steps(); the
// teacher's name is quoted by the server in teacherSteps instead.
std::string roleThere(const std::string& role) {
  return "SELECT EXISTS (SELECT FROM pg_roles WHERE rolname = '" + role + "')";
}
// Serves tables, views and indexes, which share one namespace in PostgreSQL. to_regclass gives
// NULL for a missing name, even when its schema is missing, where a cast to regclass would raise
// an error and so abort the whole setup transaction.
std::string relationThere(const std::string& name) {
  return "SELECT to_regclass('" + name + "') IS NOT NULL";
}
// Policy names are unique only within a table, so the schema and the table are part of the
// question.
std::string policyThere(const std::string& name) {
  return "SELECT EXISTS (SELECT FROM pg_policies WHERE schemaname = 'morupo' AND tablename = "
         "'entries' AND policyname = '" +
         name + "')";
}

// The order matters: the schema comes before what lies in it, the group roles before the function,
// policies and grants that name them, morupo.pupils before the view that joins it, and the grants
// after the tables and the view. A new step belongs after everything its SQL mentions. The grants'
// query looks at record_id alone for the INSERT right, so a column added to that grant later is
// not noticed on a server set up before. The version row is written as a literal 1, apart from
// ServerSchemaVersion, so the two have to be changed together.
const std::vector<Step>& steps() {
  static const std::vector<Step> table{
      {"the schema morupo", "SELECT EXISTS (SELECT FROM pg_namespace WHERE nspname = 'morupo')",
       "CREATE SCHEMA morupo"},
      {"the table morupo.meta (version 1)", relationThere("morupo.meta"),
       "CREATE TABLE morupo.meta(version integer NOT NULL); INSERT INTO morupo.meta VALUES (1)"},
      {"the group role morupo_pupil", roleThere("morupo_pupil"),
       "CREATE ROLE morupo_pupil NOLOGIN"},
      {"the group role morupo_teacher", roleThere("morupo_teacher"),
       "CREATE ROLE morupo_teacher NOLOGIN"},
      {"the table morupo.pupils", relationThere("morupo.pupils"),
       "CREATE TABLE morupo.pupils(role name PRIMARY KEY, display_name text)"},
      {"the table morupo.entries, by month, with row-level security",
       relationThere("morupo.entries"), EntriesTable},
      {"the function morupo.make_months",
       "SELECT to_regprocedure('morupo.make_months(timestamp, integer)') IS NOT NULL", MakeMonths},
      {"the function morupo.add_months",
       "SELECT to_regprocedure('morupo.add_months(bigint, bigint)') IS NOT NULL", AddMonths},
      {"the view morupo.class_pupils", relationThere("morupo.class_pupils"), ClassView},
      {"the policy: a pupil writes rows in its own name", policyThere("pupil_inserts"),
       "CREATE POLICY pupil_inserts ON morupo.entries FOR INSERT TO morupo_pupil"
       " WITH CHECK (pupil = session_user)"},
      {"the policy: a pupil reads its own rows", policyThere("pupil_reads"),
       "CREATE POLICY pupil_reads ON morupo.entries FOR SELECT TO morupo_pupil"
       " USING (pupil = session_user)"},
      {"the policy: the teacher reads the class's rows", policyThere("teacher_reads"),
       "CREATE POLICY teacher_reads ON morupo.entries FOR SELECT TO morupo_teacher USING (true)"},
      {"the grants to morupo_pupil and morupo_teacher",
       "SELECT has_schema_privilege('morupo_pupil', 'morupo', 'USAGE')"
       " AND has_table_privilege('morupo_pupil', 'morupo.meta', 'SELECT')"
       " AND has_table_privilege('morupo_pupil', 'morupo.entries', 'SELECT')"
       " AND has_column_privilege('morupo_pupil', 'morupo.entries', 'record_id', 'INSERT')"
       " AND has_schema_privilege('morupo_teacher', 'morupo', 'USAGE')"
       " AND has_table_privilege('morupo_teacher', 'morupo.meta', 'SELECT')"
       " AND has_table_privilege('morupo_teacher', 'morupo.entries', 'SELECT')"
       " AND has_table_privilege('morupo_teacher', 'morupo.pupils', 'SELECT')"
       " AND has_table_privilege('morupo_teacher', 'morupo.class_pupils', 'SELECT')",
       // A pupil names every column but its own: the server writes the pupil.
       "GRANT USAGE ON SCHEMA morupo TO morupo_pupil, morupo_teacher;"
       " GRANT SELECT ON morupo.meta TO morupo_pupil, morupo_teacher;"
       " GRANT SELECT ON morupo.entries TO morupo_pupil, morupo_teacher;"
       " GRANT INSERT (record_id, row_id, at, at_ms, kind, operation, first, second, expected,"
       " typed, \"right\", answer_ms, in_phrase, age, level, shown) ON morupo.entries TO "
       "morupo_pupil;"
       " GRANT SELECT ON morupo.pupils, morupo.class_pupils TO morupo_teacher"},
      // The class report reads every row pupil by pupil in order of time: from this index in
      // that order, instead of sorting the school's rows.
      {"the index of each pupil's rows by time", relationThere("morupo.entries_pupil_at"),
       "CREATE INDEX entries_pupil_at ON morupo.entries (pupil, at, record_id, row_id)"},
      // and each pupil's last death or hatching before a week, from the few rows of those.
      {"the index of each pupil's deaths and hatchings", relationThere("morupo.entries_life"),
       "CREATE INDEX entries_life ON morupo.entries (pupil, at) WHERE kind IN ('death', 'rebirth')"},
  };
  return table;
}

// Runs a step; false with the reason on err when it fails.
bool take(Pg& pg, const Step& step, std::ostream& out, std::ostream& err) {
  // One deadline covers both the question and the making, so a step gets 60 seconds in all.
  const Deadline deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  Result there = pg.run(step.there, deadline);
  if (!there) {
    err << "morupo: --class-setup: " << step.what << ": " << pg.error() << "\n";
    return false;
  }
  // Pushes out the lines of the earlier steps, so that an error from the making below appears
  // after them.
  out << std::flush;
  // PostgreSQL writes a true boolean as "t" in text form; any other answer leads to the making.
  if (Pg::value(there.get(), 0, 0) == "t") {
    out << "  there already: " << step.what << "\n";
    return true;
  }
  if (!pg.run(step.make, deadline)) {
    err << "morupo: --class-setup: " << step.what << ": " << pg.error() << "\n";
    return false;
  }
  out << "  made: " << step.what << "\n";
  return true;
}

// The version the server holds, 0 before the first setup, -1 when it cannot be read.
int serverVersion(Pg& pg, std::ostream& err) {
  const Deadline deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // Yields 0 when the table is missing and NULL when it exists. The version needs a query of its
  // own, because a statement that names a missing table fails when it is parsed, whatever its CASE
  // says, and would abort the transaction.
  Result r = pg.run("SELECT CASE WHEN to_regclass('morupo.meta') IS NULL THEN 0 END", deadline);
  if (r && Pg::value(r.get(), 0, 0) == "0") return 0;
  // Reached only when the table exists; if the first query failed, r stays empty and the error
  // below reports that failure.
  if (r) r = pg.run("SELECT max(version) FROM morupo.meta", deadline);
  if (!r) {
    err << "morupo: --class-setup: the version of the class's tables: " << pg.error() << "\n";
    return -1;
  }
  // The leading zero keeps stoi from throwing on an empty text: "1" becomes "01" and gives 1,
  // while "" becomes "0" and gives 0.
  return std::stoi("0" + Pg::value(r.get(), 0, 0));
}

// Runs after steps(), since the cast 'morupo_teacher'::regrole raises an error while that group
// role does not exist. A login role that is already there is kept as it is and only gains the
// membership.
bool teacherSteps(Pg& pg, const std::string& teacher, std::ostream& out, std::ostream& err) {
  const Deadline deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // Steps are plain SQL text and CREATE ROLE and GRANT take no parameters, so the name has to be
  // written into them. The server quotes it as a literal here: O'Neil comes back as 'O''Neil'.
  Result literal = pg.run("SELECT quote_literal($1)", {{false, teacher}}, deadline);
  if (!literal) {
    err << "morupo: --class-setup: " << pg.error() << "\n";
    return false;
  }
  const std::string name = Pg::value(literal.get(), 0, 0);
  // The same name as an identifier, for CREATE ROLE and GRANT; the literal form above fits only
  // the comparisons with rolname.
  const std::string role = quotedName(teacher);
  const std::vector<Step> own{
      {"the teacher's login role " + teacher,
       "SELECT EXISTS (SELECT FROM pg_roles WHERE rolname = " + name + ")",
       "CREATE ROLE " + role + " LOGIN"},
      {"the teacher " + teacher + " in morupo_teacher",
       "SELECT EXISTS (SELECT FROM pg_auth_members m JOIN pg_roles r ON r.oid = m.member"
       " WHERE r.rolname = " +
           name + " AND m.roleid = 'morupo_teacher'::regrole)",
       "GRANT morupo_teacher TO " + role},
  };
  // The role comes first, as the membership cannot be granted to a role that does not exist.
  for (const Step& step : own) {
    if (!take(pg, step, out, err)) return false;
  }
  return true;
}

// Not a Step, because the function answers with a number of partitions made and not with a yes or
// no. It needs morupo.make_months, so it runs after steps().
bool partitionStep(Pg& pg, std::ostream& out, std::ostream& err) {
  const Deadline deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // now() stands still within a transaction, so the months made and the months named agree even
  // when the setup runs across midnight. Twelve months from this one end eleven months on: a run
  // in March covers March to February.
  Result made = pg.run(
      "SELECT morupo.make_months((date_trunc('month', now() AT TIME ZONE 'UTC')), 12),"
      " to_char(now() AT TIME ZONE 'UTC', 'YYYY-MM'),"
      " to_char(now() AT TIME ZONE 'UTC' + interval '11 months', 'YYYY-MM')",
      deadline);
  if (!made) {
    err << "morupo: --class-setup: the monthly partitions: " << pg.error() << "\n";
    return false;
  }
  const std::string count = Pg::value(made.get(), 0, 0);
  // The count is of new partitions while the range names all twelve months. A second run in the
  // same month gets "0" and prints "there already: the monthly partitions"; a run one month later
  // finds eleven and prints "made: 1".
  out << (count == "0" ? "  there already: " : "  made: ")
      << (count == "0" ? std::string("the") : count) << " monthly partitions of "
      << Pg::value(made.get(), 0, 1) << " to " << Pg::value(made.get(), 0, 2) << "\n";
  return true;
}

}  // namespace

int setUpClass(Pg& pg, const std::string& teacher, std::ostream& out, std::ostream& err) {
  const Deadline deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // One transaction: a setup that fails part-way leaves the server as it found it, and two
  // administrators' setups at once take their turns.
  if (!pg.run("BEGIN; SELECT pg_advisory_xact_lock(hashtext('morupo class setup'))", deadline)) {
    err << "morupo: --class-setup: " << pg.error() << "\n";
    return 1;
  }
  // Read only after the lock is held, so a setup that waited for another sees the version that one
  // committed.
  const int version = serverVersion(pg, err);
  out << std::flush;  // what was done before what failed, on a terminal too
  if (version > ServerSchemaVersion) {
    err << "morupo: --class-setup: the class's tables on the server are of version " << version
        << ", newer than this game's " << ServerSchemaVersion << "; nothing is changed\n";
  }
  // With ServerSchemaVersion at 1, version 0 (a first setup) and 1 (a repeated one) go on; 2 is
  // refused as newer, and -1 means the version could not be read and its error is already printed.
  bool ok = version >= 0 && version <= ServerSchemaVersion;
  if (ok) out << "morupo: the class's tables, version " << ServerSchemaVersion << ":\n";
  // Once ok is false the && no longer calls take, so the remaining steps pass without a query.
  // That matters because PostgreSQL rejects further statements in a transaction after one has
  // failed.
  for (const Step& step : steps()) ok = ok && take(pg, step, out, err);
  ok = ok && partitionStep(pg, out, err) && teacherSteps(pg, teacher, out, err);
  // Until this succeeds nothing that was made is visible to other connections; it also releases
  // the advisory lock.
  if (ok && !pg.run("COMMIT", deadline)) {
    err << "morupo: --class-setup: " << pg.error() << "\n";
    ok = false;
  }
  if (!ok) {
    // Undoes the roles as well as the tables, since CREATE ROLE and GRANT are transactional in
    // PostgreSQL. It also ends the transaction when the version was refused and nothing had been
    // made. Lines saying "made:" may already stand on out, which is why the message below says
    // that nothing is changed.
    pg.run("ROLLBACK", deadline);
    out << std::flush;
    err << "morupo: --class-setup: nothing is changed on the server\n";
    return 1;
  }
  out << "morupo: the class is set up; the teacher is " << teacher << "\n";
  return 0;
}

}  // namespace classroom
