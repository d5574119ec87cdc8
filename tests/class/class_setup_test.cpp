// The class's tables on a real server: the setup run again changes nothing, a server of a newer
// version is left alone, and row-level security keeps each pupil to its own rows.
#include <gtest/gtest.h>

#include <sstream>

#include "class_server.h"
#include "classroom/class_schema.h"
#include "classroom/pg.h"

namespace {

using class_testing::ClassServer;

// Everything of the class the catalog holds: relations, policies, functions, roles, memberships
// and every grant, so that a second setup that changes anything shows.
constexpr const char* Catalog =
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
    " UNION ALL SELECT 'meta ' || version FROM morupo.meta"
    " UNION ALL SELECT 'schema ' || coalesce(nspacl::text, '') FROM pg_namespace"
    "  WHERE nspname = 'morupo') t";

// Runs the setup as admin over a new connection and hands back its two outputs. When the
// connection fails the status is -1 and err holds the connection's error, so the caller's
// assertion shows the cause.
int runSetup(testing_support::PgServer& server, const std::string& teacher, std::string& out,
             std::string& err) {
  classroom::Pg admin = classroom::Pg::connect(
      server.conninfo("admin"), std::chrono::steady_clock::now() + std::chrono::seconds(30));
  std::ostringstream o, e;
  const int status = admin.ok() ? classroom::setUpClass(admin, teacher, o, e) : -1;
  out = o.str();
  err = admin.ok() ? e.str() : admin.error();
  return status;
}

// The suite's server already holds the class of mr_tan, so each runSetup in these tests is a
// repeated setup.
class ClassSetup : public ClassServer {};

// The fixture made the first run and this test makes the second. The first must report nothing as
// there already, the second nothing as made. The catalog is read within this test, before and
// after, so roles added by other tests do not disturb the comparison.
TEST_F(ClassSetup, MakesEverythingOnceAndAgainChangesNothing) {
  EXPECT_EQ(firstSetup().find("there already"), std::string::npos) << firstSetup();
  EXPECT_NE(firstSetup().find("made: 12 monthly partitions"), std::string::npos) << firstSetup();
  const std::string before = server().psql("admin", Catalog);
  std::string out, err;
  ASSERT_EQ(runSetup(server(), "mr_tan", out, err), 0) << err;
  EXPECT_EQ(err, "");
  EXPECT_EQ(out.find("made:"), std::string::npos) << out;
  // The printed lines could miss a change such as an altered grant; the catalog text would show
  // it.
  EXPECT_EQ(server().psql("admin", Catalog), before);
  EXPECT_EQ(server().psql("admin", "SELECT version FROM morupo.meta"), "1\n");
}

// The space and the apostrophe in the name try the quoting: put bare into the SQL that makes the
// role, they would break the statement.
TEST_F(ClassSetup, AddsASecondTeacherAsALoginRoleWithoutPassword) {
  std::string out, err;
  ASSERT_EQ(runSetup(server(), "Ms O'Neil", out, err), 0) << err;
  EXPECT_NE(out.find("made: the teacher's login role Ms O'Neil"), std::string::npos) << out;
  // The query reads pg_authid because pg_roles masks the password column. The three t stand for a
  // role that may log in, has no password and belongs to morupo_teacher.
  EXPECT_EQ(
      server().psql("admin",
                    "SELECT rolcanlogin, rolpassword IS NULL, pg_has_role(oid, 'morupo_teacher',"
                    " 'MEMBER') FROM pg_authid WHERE rolname = 'Ms O''Neil'"),
      "t|t|t\n");
}

// Raises the stored version to 2 and expects the setup to refuse with status 1 before it changes
// anything, the new teacher's role included.
TEST_F(ClassSetup, LeavesTheTablesOfANewerVersionAlone) {
  // An empty output means the update went through, as psql() returns the text of errors too.
  ASSERT_EQ(server().psql("admin", "UPDATE morupo.meta SET version = 2"), "");
  const std::string before = server().psql("admin", Catalog);
  std::string out, err;
  EXPECT_EQ(runSetup(server(), "mr_new", out, err), 1);
  EXPECT_NE(err.find("of version 2, newer than this game's 1"), std::string::npos) << err;
  EXPECT_EQ(server().psql("admin", Catalog), before);
  EXPECT_EQ(server().psql("admin", "SELECT count(*) FROM pg_roles WHERE rolname = 'mr_new'"),
            "0\n");
  // The server is shared, and another test expects version 1. The checks above are EXPECTs, which
  // do not end the test, so this line is reached even when one of them fails.
  server().psql("admin", "UPDATE morupo.meta SET version = 1");
}

// What each role may do with the rows. Ana and Ben each hold a row first; a statement is tried as
// a role and must give the rows listed, or fail.
struct Attempt {
  const char* name;
  const char* role;
  // A {month} in the text is replaced by the current month before the statement runs.
  const char* sql;
  const char* result;  // the output, or the start of the error
};

// Row-level security filters reads without an error, so ana counts 0 rows of ben, while a
// statement without the needed grant fails. Ana's two inserts show that the grant goes by column:
// naming pupil is refused, even for a row that is otherwise alike, and leaving it out lets the
// server fill in the role's own name.
const Attempt Attempts[] = {
    {"a_pupil_reads_only_its_own_rows", "ana", "SELECT DISTINCT pupil FROM morupo.entries",
     "ana\n"},
    {"a_pupil_cannot_name_another_pupil", "ana",
     "SELECT count(*) FROM morupo.entries WHERE pupil = 'ben'", "0\n"},
    {"a_pupil_cannot_change_a_row", "ana", "UPDATE morupo.entries SET \"right\" = true",
     "ERROR:  permission denied for table entries"},
    {"a_pupil_cannot_delete_a_row", "ana", "DELETE FROM morupo.entries",
     "ERROR:  permission denied for table entries"},
    {"a_pupil_cannot_write_in_another_pupils_name", "ana",
     "INSERT INTO morupo.entries(pupil, record_id, row_id, at, at_ms, kind, age, level)"
     " VALUES ('ben', '00000000-0000-4000-8000-000000000009', 7, now(), 0, 'start', 0, 0)",
     "ERROR:  permission denied for table entries"},
    {"a_pupils_row_is_in_its_own_name", "ana",
     "INSERT INTO morupo.entries(record_id, row_id, at, at_ms, kind, age, level)"
     " VALUES ('00000000-0000-4000-8000-000000000009', 8, now(), 0, 'start', 0, 0)"
     " RETURNING pupil",
     "ana\n"},
    {"a_pupil_cannot_read_a_partition_directly", "ben",
     "SELECT count(*) FROM morupo.entries_{month}", "ERROR:  permission denied for table"},
    {"a_pupil_cannot_see_the_class", "ben", "SELECT * FROM morupo.class_pupils",
     "ERROR:  permission denied for view class_pupils"},
    {"a_pupil_cannot_read_the_display_names", "ben", "SELECT * FROM morupo.pupils",
     "ERROR:  permission denied for table pupils"},
    {"a_pupil_cannot_make_partitions_itself", "ben", "SELECT morupo.make_months('2030-01-01', 1)",
     "ERROR:  permission denied for function"},
    {"a_pupil_gets_no_partition_of_a_far_month", "ben",
     "SELECT morupo.add_months(4102444800000, 4102444800000)",
     "ERROR:  morupo: rows are kept from 2000"},
    {"the_teacher_reads_every_pupils_rows", "mr_tan",
     "SELECT pupil, row_id FROM morupo.entries WHERE row_id = 1 ORDER BY pupil", "ana|1\nben|1\n"},
    {"the_teacher_sees_the_class", "mr_tan",
     "SELECT role, coalesce(display_name, '-') FROM morupo.class_pupils ORDER BY role",
     "ana|Ana Lima\nben|-\n"},
    {"the_teacher_writes_no_row", "mr_tan",
     "INSERT INTO morupo.entries(record_id, row_id, at, at_ms, kind, age, level)"
     " VALUES ('00000000-0000-4000-8000-000000000009', 9, now(), 0, 'start', 0, 0)",
     "ERROR:  permission denied for table entries"},
    {"the_teacher_changes_no_row", "mr_tan", "UPDATE morupo.entries SET age = 0",
     "ERROR:  permission denied for table entries"},
};

// ClassServer is already a testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base. All attempts share the suite's one server.
class ClassRights : public ClassServer, public testing::WithParamInterface<Attempt> {};

// Puts the known rows in place, tries one statement as its role, compares the answer, then checks
// that the known rows are unharmed. The last check looks at row_id 1 only, so the row 8 that one
// attempt adds does not disturb it.
TEST_P(ClassRights, AreKeptByTheServer) {
  for (const char* pupil : {"ana", "ben"}) {
    // This runs again before every attempt on the same server. The time is the start of the day,
    // so a repeat carries the same values and ON CONFLICT drops it. Both pupils use the same
    // record id and row id, and both rows must exist side by side.
    ASSERT_EQ(server().psql(pupil,
                            "INSERT INTO morupo.entries(record_id, row_id, at, at_ms, kind, age,"
                            " level) SELECT '00000000-0000-4000-8000-000000000001', 1, d,"
                            " (extract(epoch FROM d) * 1000)::bigint, 'start', 0, 0"
                            " FROM date_trunc('day', now()) d ON CONFLICT DO NOTHING"),
              "");
  }
  // Only ana gets a display name; ben has none, which the teacher's view of the class shows as
  // "-".
  ASSERT_EQ(server().psql("admin",
                          "INSERT INTO morupo.pupils VALUES ('ana', 'Ana Lima')"
                          " ON CONFLICT DO NOTHING"),
            "");
  const Attempt& a = GetParam();
  std::string sql = a.sql;
  // The month is asked for in UTC, since near the end of a month the session's time zone could
  // name a different one.
  if (const auto at = sql.find("{month}"); at != std::string::npos) {
    std::string month =
        server().psql("admin", "SELECT to_char(now() AT TIME ZONE 'UTC', 'YYYY_MM')");
    // 7 is the length of {month}. The output ends in a line break, which is cut off: "2031_05" and
    // its break give entries_2031_05.
    sql.replace(at, 7, month.substr(0, month.find('\n')));
  }
  const std::string got = server().psql(a.role, sql);
  // Only as many characters as the expected text has are compared, because an error may run on:
  // "permission denied for table" is followed by the name of the partition.
  EXPECT_EQ(got.substr(0, std::string(a.result).size()), a.result) << got;
  // Whatever was tried, the rows of both pupils are still there as they were.
  EXPECT_EQ(server().psql("admin",
                          "SELECT pupil, row_id, age FROM morupo.entries WHERE row_id = 1"
                          " ORDER BY pupil"),
            "ana|1|0\nben|1|0\n");
}

// Each attempt becomes a test of its own under its name, so a failure tells which right was
// broken.
INSTANTIATE_TEST_SUITE_P(Class, ClassRights, testing::ValuesIn(Attempts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
