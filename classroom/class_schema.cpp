#include "classroom/class_schema.h"

#include <libpq-fe.h>

#include <ostream>
#include <vector>

#include "classroom/entry_checks.h"
#include "classroom/pg.h"
#include "classroom/row_digest.h"
#include "classroom/setup_steps.h"

namespace classroom {

namespace {

const Versioned ClassTables{"morupo.meta", "--class-setup", "the class's tables",
                            ServerSchemaVersion};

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

// The rows that no month's partition takes: older than the months made, or past them.
constexpr const char* DefaultPartition =
    "CREATE TABLE morupo.entries_default PARTITION OF morupo.entries DEFAULT";

// A month's partition, made by its owner alone: FROM the first of a month (UTC) for COUNT months.
// Rows of that month that the default partition holds move into it (the new partition may not be
// made while the default holds rows of its range). Returns the months made and the rows moved.
constexpr const char* MakeMonths = R"(
CREATE OR REPLACE FUNCTION morupo.make_months(first_month timestamp, count integer,
                                              OUT made integer, OUT moved bigint)
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $f$
DECLARE
  m timestamp := date_trunc('month', first_month);
  lo timestamptz;
  hi timestamptz;
  n bigint;
  part text;
  columns text;
BEGIN
  made := 0;
  moved := 0;
  FOR i IN 1..count LOOP
    part := 'entries_' || to_char(m, 'YYYY_MM');
    lo := (m AT TIME ZONE 'UTC');
    hi := ((m + interval '1 month') AT TIME ZONE 'UTC');
    IF to_regclass('morupo.' || part) IS NULL THEN
      IF to_regclass('pg_temp.morupo_moving') IS NULL THEN
        CREATE TEMP TABLE morupo_moving (LIKE morupo.entries) ON COMMIT DROP;
      END IF;
      WITH d AS (DELETE FROM morupo.entries_default WHERE at >= lo AND at < hi RETURNING *)
        INSERT INTO pg_temp.morupo_moving SELECT * FROM d;
      GET DIAGNOSTICS n = ROW_COUNT;
      EXECUTE format('CREATE TABLE morupo.%I PARTITION OF morupo.entries FOR VALUES FROM (%L) TO (%L)',
                     part, lo, hi);
      -- The server computes the rows' digests again: every column but those it computes.
      SELECT string_agg(quote_ident(attname), ', ' ORDER BY attnum) INTO columns
        FROM pg_attribute WHERE attrelid = 'morupo.entries'::regclass AND attnum > 0
        AND NOT attisdropped AND attgenerated = '';
      EXECUTE format('INSERT INTO morupo.entries (%s) SELECT %s FROM pg_temp.morupo_moving',
                     columns, columns);
      TRUNCATE pg_temp.morupo_moving;
      made := made + 1;
      moved := moved + n;
    END IF;
    m := m + interval '1 month';
  END LOOP;
END $f$;
REVOKE ALL ON FUNCTION morupo.make_months(timestamp, integer) FROM PUBLIC;
)";

// Version 1 let a pupil's sync make months itself, holding the whole table while it did; the
// months are now made ahead by the setup alone, and a pupil calls no function of the class.
constexpr const char* NoPupilMonths = R"(
DROP FUNCTION IF EXISTS morupo.add_months(bigint, bigint);
DROP FUNCTION IF EXISTS morupo.make_months(timestamp, integer);
)";

// Everyone in morupo_pupil, directly or through groups of the school's own (a class's role).
constexpr const char* PupilRoles = R"(
WITH RECURSIVE pupil_of(oid) AS (
  SELECT m.member FROM pg_catalog.pg_auth_members m
  WHERE m.roleid = (SELECT oid FROM pg_catalog.pg_roles WHERE rolname = 'morupo_pupil')
  UNION
  SELECT m.member FROM pg_catalog.pg_auth_members m JOIN pupil_of p ON m.roleid = p.oid)
)";

// The classes the connected teacher is named on; "morupo_pupil" is the whole school.
constexpr const char* TaughtClasses = R"(
CREATE OR REPLACE VIEW morupo.taught_classes AS
  SELECT t.class FROM morupo.class_teachers t WHERE t.teacher = current_user;
)";

// The pupils of those classes, each class with its login roles through groups (a pupil of the
// school alone). The teacher's policy reads it once as a set: no membership test per row.
const std::string& taughtPupils() {
  static const std::string sql =
      std::string("CREATE OR REPLACE VIEW morupo.taught_pupils AS") + PupilRoles + R"(,
taught(class, oid) AS (
  SELECT g.rolname, g.oid FROM morupo.taught_classes c
  JOIN pg_catalog.pg_roles g ON g.rolname = c.class
  UNION
  SELECT t.class, m.member FROM pg_catalog.pg_auth_members m JOIN taught t ON m.roleid = t.oid)
  SELECT t.class, r.rolname AS role
  FROM taught t JOIN pg_catalog.pg_roles r ON r.oid = t.oid
  WHERE r.rolcanlogin AND r.oid IN (SELECT oid FROM pupil_of);
)";
  return sql;
}

// The class as the teacher sees it: each pupil of the teacher's classes, with the name the
// administrator gave it, and the class.
constexpr const char* ClassView = R"(
CREATE OR REPLACE VIEW morupo.class_pupils AS
  SELECT t.role, p.display_name, t.class
  FROM morupo.taught_pupils t LEFT JOIN morupo.pupils p ON p.role = t.role;
)";

// A teacher reads the display names of the pupils of their classes alone.
constexpr const char* NamesPolicy = R"(
ALTER TABLE morupo.pupils ENABLE ROW LEVEL SECURITY;
DROP POLICY IF EXISTS teacher_reads_names ON morupo.pupils;
CREATE POLICY teacher_reads_names ON morupo.pupils FOR SELECT TO morupo_teacher
  USING (role IN (SELECT t.role FROM morupo.taught_pupils t));
)";

std::string roleThere(const std::string& role) {
  return "SELECT EXISTS (SELECT FROM pg_roles WHERE rolname = '" + role + "')";
}
std::string relationThere(const std::string& name) {
  return "SELECT to_regclass('" + name + "') IS NOT NULL";
}
std::string columnThere(const std::string& column) {
  return "SELECT EXISTS (SELECT FROM pg_attribute WHERE attrelid = to_regclass('morupo.entries')"
         " AND attname = '" +
         column + "' AND NOT attisdropped)";
}
std::string policyThere(const std::string& name) {
  return "SELECT EXISTS (SELECT FROM pg_policies WHERE schemaname = 'morupo' AND tablename = "
         "'entries' AND policyname = '" +
         name + "')";
}

const std::vector<Step>& steps() {
  static const std::vector<Step> table{
      {"the schema morupo", "SELECT EXISTS (SELECT FROM pg_namespace WHERE nspname = 'morupo')",
       "CREATE SCHEMA morupo"},
      {"the table morupo.meta, with the version", relationThere("morupo.meta"),
       "CREATE TABLE morupo.meta(version integer NOT NULL); INSERT INTO morupo.meta VALUES (" +
           std::to_string(ServerSchemaVersion) + ")"},
      {"the group role morupo_pupil", roleThere("morupo_pupil"),
       "CREATE ROLE morupo_pupil NOLOGIN"},
      {"the group role morupo_teacher", roleThere("morupo_teacher"),
       "CREATE ROLE morupo_teacher NOLOGIN"},
      {"the table morupo.pupils", relationThere("morupo.pupils"),
       "CREATE TABLE morupo.pupils(role name PRIMARY KEY, display_name text)"},
      {"the table morupo.entries, by month, with row-level security",
       relationThere("morupo.entries"), EntriesTable},
      {"the default partition morupo.entries_default, for rows of no month made",
       relationThere("morupo.entries_default"), DefaultPartition},
      // Version 1's make_months, and its add_months that pupils called, are replaced, and so is
      // version 2's, which moved the rows with the digest the server computes.
      {"the function morupo.make_months, moving rows out of the default partition",
       "SELECT coalesce((SELECT prorettype = 'record'::regtype AND prosrc LIKE '%attgenerated%'"
       " FROM pg_proc"
       " WHERE oid = to_regprocedure('morupo.make_months(timestamp, integer)')), false)"
       " AND to_regprocedure('morupo.add_months(bigint, bigint)') IS NULL",
       std::string(NoPupilMonths) + MakeMonths},
      // Version 3: many classes on one server. A teacher of an earlier version read the whole
      // school, and goes on doing so as the teacher of the class morupo_pupil.
      {"the table morupo.class_teachers, with the teachers before it of the whole school",
       relationThere("morupo.class_teachers"),
       "CREATE TABLE morupo.class_teachers(class name NOT NULL, teacher name NOT NULL,"
       " PRIMARY KEY (teacher, class));"
       " INSERT INTO morupo.class_teachers SELECT 'morupo_pupil', r.rolname"
       " FROM pg_auth_members m JOIN pg_roles r ON r.oid = m.member"
       " WHERE m.roleid = 'morupo_teacher'::regrole"},
      {"the view morupo.taught_classes, a teacher's classes",
       relationThere("morupo.taught_classes"), TaughtClasses},
      {"the view morupo.taught_pupils, the pupils of a teacher's classes",
       relationThere("morupo.taught_pupils"), taughtPupils()},
      {"the view morupo.class_pupils, the pupils of a teacher's classes",
       "SELECT coalesce(pg_get_viewdef(to_regclass('morupo.class_pupils')) LIKE"
       " '%taught_pupils%', false)",
       ClassView},
      {"the policy: a pupil writes rows in its own name", policyThere("pupil_inserts"),
       "CREATE POLICY pupil_inserts ON morupo.entries FOR INSERT TO morupo_pupil"
       " WITH CHECK (pupil = session_user)"},
      {"the policy: a pupil reads its own rows", policyThere("pupil_reads"),
       "CREATE POLICY pupil_reads ON morupo.entries FOR SELECT TO morupo_pupil"
       " USING (pupil = session_user)"},
      {"the policy: a teacher reads the rows of the pupils of their classes",
       "SELECT EXISTS (SELECT FROM pg_policies WHERE schemaname = 'morupo' AND tablename ="
       " 'entries' AND policyname = 'teacher_reads' AND qual LIKE '%taught_pupils%')",
       "DROP POLICY IF EXISTS teacher_reads ON morupo.entries;"
       " CREATE POLICY teacher_reads ON morupo.entries FOR SELECT TO morupo_teacher"
       " USING (pupil IN (SELECT t.role FROM morupo.taught_pupils t))"},
      {"the policy: a teacher reads the display names of their classes' pupils",
       "SELECT (SELECT relrowsecurity FROM pg_class WHERE oid = 'morupo.pupils'::regclass) AND"
       " EXISTS (SELECT FROM pg_policies WHERE schemaname = 'morupo' AND tablename = 'pupils'"
       " AND policyname = 'teacher_reads_names')",
       NamesPolicy},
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
      {"the grant of a teacher's classes and pupils to morupo_teacher",
       "SELECT has_table_privilege('morupo_teacher', 'morupo.taught_classes', 'SELECT')"
       " AND has_table_privilege('morupo_teacher', 'morupo.taught_pupils', 'SELECT')",
       "GRANT SELECT ON morupo.taught_classes, morupo.taught_pupils TO morupo_teacher"},
      // The class report reads every row pupil by pupil in order of time: from this index in
      // that order, instead of sorting the school's rows.
      {"the index of each pupil's rows by time", relationThere("morupo.entries_pupil_at"),
       "CREATE INDEX entries_pupil_at ON morupo.entries (pupil, at, record_id, row_id)"},
      // and each pupil's last death or hatching before a week, from the few rows of those.
      {"the index of each pupil's deaths and hatchings", relationThere("morupo.entries_life"),
       "CREATE INDEX entries_life ON morupo.entries (pupil, at) WHERE kind IN ('death', 'rebirth')"},
      // A pupil's clock may be far off: the server keeps its own time of each row, which no pupil
      // may write (a pupil's grant names the columns it writes). Rows of an earlier version have
      // none.
      {"the column morupo.entries.received, when the server took each row", columnThere("received"),
       "ALTER TABLE morupo.entries ADD COLUMN received timestamptz;"
       " ALTER TABLE morupo.entries ALTER COLUMN received SET DEFAULT now()"},
      // Two copies of a record played apart give different rows the same row id; the digest of
      // what a row holds tells them apart. The server computes it, for the rows it holds already
      // too, so the sync matches those by what they hold.
      {"the column morupo.entries.digest, of what each row holds", columnThere("digest"),
       "ALTER TABLE morupo.entries ADD COLUMN digest uuid GENERATED ALWAYS AS (" + digestSql() +
           ") STORED"},

      {"the key of morupo.entries: the pupil, the record, the row's id and its digest",
       "SELECT coalesce((SELECT pg_get_constraintdef(oid) LIKE '%digest%' FROM pg_constraint"
       " WHERE conrelid = to_regclass('morupo.entries') AND contype = 'p'), false)",
       "ALTER TABLE morupo.entries DROP CONSTRAINT entries_pkey;"
       " ALTER TABLE morupo.entries ADD CONSTRAINT entries_pkey"
       " PRIMARY KEY (pupil, record_id, row_id, digest, at)"},
      // The class page counts the rows whose time cannot be: before 2000, or more than a day
      // after the server took them.
      {"the index of the rows with an impossible time", relationThere("morupo.entries_odd_time"),
       std::string("CREATE INDEX entries_odd_time ON morupo.entries (pupil) WHERE ") +
           ImpossibleTime},
      // The server refuses a row that the game can never send.
      {"the table morupo.entries_refused, for the administrator alone",
       relationThere("morupo.entries_refused"), refusedRowsMake()},
      {"the checks of what a pupil's row may hold", entryChecksThere(), entryChecksMake()},
  };
  return table;
}

bool take(Pg& pg, const Step& step, std::ostream& out, std::ostream& err) {
  return classroom::take(pg, step, "--class-setup", out, err);
}

// Why a role that is there already cannot be the teacher, or empty: the teacher reads their
// classes' rows through morupo_teacher, so the role must be one person's login and no pupil's.
std::string notATeacher(Pg& pg, const std::string& teacher, std::string& why) {
  const Deadline deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  Result r = pg.run(std::string(PupilRoles) +
                        "SELECT coalesce((SELECT CASE"
                        " WHEN EXISTS (SELECT FROM pg_auth_members m WHERE m.roleid = r.oid)"
                        "  THEN 'is a group role (other roles are its members)'"
                        " WHEN NOT r.rolcanlogin THEN 'cannot log in (NOLOGIN)'"
                        " WHEN r.oid IN (SELECT oid FROM pupil_of)"
                        "  THEN 'is a pupil (a member of morupo_pupil)'"
                        " ELSE '' END FROM pg_roles r WHERE r.rolname = $1), '')",
                    {{false, teacher}}, deadline);
  if (!r) return pg.error();
  why = Pg::value(r.get(), 0, 0);
  return "";
}

// Why a role that is there already cannot be a class, or empty: a class is a group of pupils.
std::string notAClass(Pg& pg, const std::string& group, const std::string& teacher,
                      std::string& why) {
  const Deadline deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  Result r = pg.run(
      "SELECT coalesce((SELECT CASE"
      " WHEN r.rolname = $2 THEN 'is the teacher'"
      " WHEN r.rolname = 'morupo_teacher' THEN 'is the group of the teachers'"
      " WHEN r.rolcanlogin THEN 'is a login role (a class is a group role without login)'"
      " ELSE '' END FROM pg_roles r WHERE r.rolname = $1), '')",
      {{false, group}, {false, teacher}}, deadline);
  if (!r) return pg.error();
  why = Pg::value(r.get(), 0, 0);
  return "";
}

// The steps of the class's group: made as a group role inside morupo_pupil when it is not there.
std::vector<Step> classSteps(const std::string& group, const std::string& name) {
  if (group == WholeSchool) return {};
  const std::string role = quotedName(group);
  return {
      {"the class's group role " + group,
       "SELECT EXISTS (SELECT FROM pg_roles WHERE rolname = " + name + ")",
       "CREATE ROLE " + role + " NOLOGIN"},
      {"the class " + group + " in morupo_pupil",
       "SELECT pg_has_role(" + name + ", 'morupo_pupil', 'MEMBER')",
       "GRANT morupo_pupil TO " + role},
  };
}

// A refusal of the setup's roles, in one line, or true when both may be what they are named.
bool rolesFit(Pg& pg, const std::string& teacher, const std::string& group, std::ostream& err) {
  std::string refused, failed = notATeacher(pg, teacher, refused);
  std::string what = "the role " + teacher + " " + refused + ": it cannot be the teacher";
  if (failed.empty() && refused.empty() && group != WholeSchool) {
    failed = notAClass(pg, group, teacher, refused);
    what = "the role " + group + " " + refused + ": it cannot be a class";
  }
  if (failed.empty() && refused.empty()) return true;
  err << "morupo: --class-setup: " << (failed.empty() ? what : failed) << "\n";
  return false;
}

bool teacherSteps(Pg& pg, const std::string& teacher, const std::string& group, std::ostream& out,
                  std::ostream& err) {
  const Deadline deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  Result literal = pg.run("SELECT quote_literal($1), quote_literal($2)",
                          {{false, teacher}, {false, group}}, deadline);
  if (!literal) {
    err << "morupo: --class-setup: " << pg.error() << "\n";
    return false;
  }
  if (!rolesFit(pg, teacher, group, err)) return false;
  const std::string name = Pg::value(literal.get(), 0, 0);
  const std::string groupName = Pg::value(literal.get(), 0, 1);
  const std::string role = quotedName(teacher);
  std::vector<Step> own = classSteps(group, groupName);
  const std::vector<Step> teacherOwn{
      {"the teacher's login role " + teacher,
       "SELECT EXISTS (SELECT FROM pg_roles WHERE rolname = " + name + ")",
       "CREATE ROLE " + role + " LOGIN"},
      {"the teacher " + teacher + " in morupo_teacher",
       "SELECT EXISTS (SELECT FROM pg_auth_members m JOIN pg_roles r ON r.oid = m.member"
       " WHERE r.rolname = " +
           name + " AND m.roleid = 'morupo_teacher'::regrole)",
       "GRANT morupo_teacher TO " + role},
      {"the teacher " + teacher + " of the class " + group,
       "SELECT EXISTS (SELECT FROM morupo.class_teachers WHERE teacher = " + name +
           " AND class = " + groupName + ")",
       "INSERT INTO morupo.class_teachers VALUES (" + groupName + ", " + name + ")"},
  };
  own.insert(own.end(), teacherOwn.begin(), teacherOwn.end());
  for (const Step& step : own) {
    if (!take(pg, step, out, err)) return false;
  }
  return true;
}

// Each login pupil of the class without a connection limit is given one, so that no pupil can
// take every connection of the server; a limit the administrator gave stays as it is.
bool connectionLimitStep(Pg& pg, const std::string& group, std::ostream& out, std::ostream& err) {
  const Deadline deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  const std::string pupils = std::string(PupilRoles) + R"(,
of_class(oid) AS (
  SELECT oid FROM pg_catalog.pg_roles WHERE rolname = $1
  UNION
  SELECT m.member FROM pg_catalog.pg_auth_members m JOIN of_class c ON m.roleid = c.oid)
SELECT r.rolname, r.rolconnlimit FROM pg_catalog.pg_roles r
WHERE r.rolcanlogin AND r.oid IN (SELECT oid FROM of_class) AND r.oid IN (SELECT oid FROM pupil_of)
ORDER BY r.rolname)";
  Result r = pg.run(pupils, {{false, group}}, deadline);
  int given = 0;
  for (int i = 0; r && i < PQntuples(r.get()); ++i) {
    if (Pg::value(r.get(), i, 1) != "-1") continue;
    const std::string limit = "ALTER ROLE " + quotedName(Pg::value(r.get(), i, 0)) +
                              " CONNECTION LIMIT " + std::to_string(PupilConnectionLimit);
    if (!pg.run(limit, deadline)) r.reset();
    ++given;
  }
  if (!r) {
    err << "morupo: --class-setup: the connection limit of the class's pupils: " << pg.error()
        << "\n";
    return false;
  }
  // Pupils made later are given theirs by the administrator, or by the setup run again.
  out << (given > 0 ? "  made: " : "  ") << "a connection limit of " << PupilConnectionLimit
      << " for each pupil of the class " << group << " (" << PQntuples(r.get())
      << " pupils, given to " << given << " without a limit now)\n";
  return true;
}

// The months from January of last year to December three years on; rows outside them go to the
// default partition until a later setup makes their months.
bool partitionStep(Pg& pg, std::ostream& out, std::ostream& err) {
  const Deadline deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  Result made = pg.run(
      "SELECT m.made, m.moved, to_char(f, 'YYYY-MM'), to_char(f + interval '59 months', 'YYYY-MM')"
      " FROM (SELECT date_trunc('year', now() AT TIME ZONE 'UTC') - interval '1 year' AS f) y,"
      " morupo.make_months(f, 60) m",
      deadline);
  if (!made) {
    err << "morupo: --class-setup: the monthly partitions: " << pg.error() << "\n";
    return false;
  }
  const std::string count = Pg::value(made.get(), 0, 0), moved = Pg::value(made.get(), 0, 1);
  out << (count == "0" ? "  there already: " : "  made: ")
      << (count == "0" ? std::string("the") : count) << " monthly partitions of "
      << Pg::value(made.get(), 0, 2) << " to " << Pg::value(made.get(), 0, 3);
  if (moved != "0") out << ", with " << moved << " rows moved into them from the default partition";
  out << "\n";
  return true;
}

}  // namespace

int setUpClass(Pg& pg, const std::string& teacher, std::ostream& out, std::ostream& err,
               const std::string& group) {
  const Deadline deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // One transaction: a setup that fails part-way leaves the server as it found it, and two
  // administrators' setups at once take their turns.
  // Making a month locks the rows' table: the setup waits at most a few seconds for a report or a
  // sync to let go, rather than hold every pupil's rows up behind it.
  if (!pg.run("BEGIN; SELECT pg_advisory_xact_lock(hashtext('morupo class setup'));"
              " SET LOCAL lock_timeout = '3s'; SET LOCAL client_min_messages = warning",
              deadline)) {
    err << "morupo: --class-setup: " << pg.error() << "\n";
    return 1;
  }
  const int version = versionOn(pg, ClassTables, err);
  out << std::flush;  // what was done before what failed, on a terminal too
  if (version > ServerSchemaVersion) {
    err << "morupo: --class-setup: the class's tables on the server are of version " << version
        << ", newer than this game's " << ServerSchemaVersion << "; nothing is changed\n";
  }
  bool ok = version >= 0 && version <= ServerSchemaVersion;
  if (ok) out << "morupo: the class's tables, version " << ServerSchemaVersion << ":\n";
  for (const Step& step : steps()) ok = ok && take(pg, step, out, err);
  ok = ok && partitionStep(pg, out, err) && markVersion(pg, ClassTables, version, out, err) &&
       teacherSteps(pg, teacher, group, out, err) && connectionLimitStep(pg, group, out, err);
  if (ok && !pg.run("COMMIT", deadline)) {
    err << "morupo: --class-setup: " << pg.error() << "\n";
    ok = false;
  }
  if (!ok) {
    pg.run("ROLLBACK", deadline);
    out << std::flush;
    err << "morupo: --class-setup: nothing is changed on the server\n";
    return 1;
  }
  out << "morupo: the class is set up; the teacher is " << teacher;
  if (group != WholeSchool) out << ", of the class " << group;
  out << "\n";
  return 0;
}

}  // namespace classroom
