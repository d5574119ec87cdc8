// The class's tables on a real server: the setup run again changes nothing, a server of a newer
// version is left alone, and row-level security keeps each pupil to its own rows.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "class_report_reading.h"
#include "class_server.h"
#include "classroom/class_schema.h"
#include "classroom/pg.h"

namespace {

using class_testing::ClassServer;

using class_testing::Catalog;
using class_testing::runSetup;
using class_testing::ToVersion2;

// The tests share one server and see what earlier ones left on it, so they compare the catalog
// with a snapshot taken within the test and not with a fixed text.
class ClassSetup : public ClassServer {};

TEST_F(ClassSetup, MakesEverythingOnceAndAgainChangesNothing) {
  // This output is from the suite's very first run, on an empty server, so no piece may be
  // reported as found.
  EXPECT_EQ(firstSetup().find("there already"), std::string::npos) << firstSetup();
  EXPECT_NE(firstSetup().find("made: 60 monthly partitions"), std::string::npos) << firstSetup();
  const std::string before = server().psql("admin", Catalog);
  std::string out, err;
  ASSERT_EQ(runSetup(server(), "mr_tan", out, err), 0) << err;
  EXPECT_EQ(err, "");
  // The second half of the rule: a run that finds everything in place reports nothing as made, and
  // the catalog text, grants and function bodies included, stays the same.
  EXPECT_EQ(out.find("made:"), std::string::npos) << out;
  EXPECT_EQ(server().psql("admin", Catalog), before);
  EXPECT_EQ(server().psql("admin", "SELECT version FROM morupo.meta"), "3\n");
}

// The space and the apostrophe test the quoting of the name both as an identifier and as a string.
// The role is looked up in pg_authid because the view pg_roles masks passwords, so a missing one
// could not be seen there.
TEST_F(ClassSetup, AddsASecondTeacherAsALoginRoleWithoutPassword) {
  std::string out, err;
  ASSERT_EQ(runSetup(server(), "Ms O'Neil", out, err), 0) << err;
  EXPECT_NE(out.find("made: the teacher's login role Ms O'Neil"), std::string::npos) << out;
  EXPECT_EQ(
      server().psql("admin",
                    "SELECT rolcanlogin, rolpassword IS NULL, pg_has_role(oid, 'morupo_teacher',"
                    " 'MEMBER') FROM pg_authid WHERE rolname = 'Ms O''Neil'"),
      "t|t|t\n");
}

TEST_F(ClassSetup, LeavesTheTablesOfANewerVersionAlone) {
  ASSERT_EQ(server().psql("admin", "UPDATE morupo.meta SET version = 4"), "");
  // Taken after the version is raised, so the text includes "meta 4" and also shows that the
  // refused setup does not write its own version back.
  const std::string before = server().psql("admin", Catalog);
  std::string out, err;
  EXPECT_EQ(runSetup(server(), "mr_new", out, err), 1);
  EXPECT_NE(err.find("of version 4, newer than this game's 3"), std::string::npos) << err;
  EXPECT_EQ(server().psql("admin", Catalog), before);
  // mr_new does not exist beforehand, so a setup that made the teacher's role before looking at
  // the version would be caught here.
  EXPECT_EQ(server().psql("admin", "SELECT count(*) FROM pg_roles WHERE rolname = 'mr_new'"),
            "0\n");
  // The server is shared, and while it says version 4 any later setup in this suite would be
  // refused.
  server().psql("admin", "UPDATE morupo.meta SET version = 3");
}

// Where each of ana's rows is kept: "partition|rows" by partition.
std::string partitionsOfAna(testing_support::PgServer& server) {
  // tableoid names the table that physically holds a row, which a query through the parent table
  // otherwise hides.
  return server.psql("admin",
                     "SELECT tableoid::regclass::text, count(*) FROM morupo.entries"
                     " WHERE pupil = 'ana' GROUP BY 1 ORDER BY 1");
}

// A month without partition keeps its rows in the default partition; the setup that makes the
// month moves them into it. Here next January's partition is gone, as a month past those made.
TEST_F(ClassSetup, MovesTheRowsOfAMonthItMakesOutOfTheDefaultPartition) {
  // psql's output ends with a newline, which is cut off before the name is built: "2031\n" gives
  // entries_2031_01.
  const std::string year = server().psql("admin", "SELECT extract(year FROM now()) + 1");
  const std::string month = "entries_" + year.substr(0, year.find('\n')) + "_01";
  ASSERT_EQ(server().psql("admin", "DROP TABLE morupo." + month), "");
  // Rows 1 and 2 fall on 3 and 31 January of next year, far enough inside the month that no time
  // zone's offset takes them out of it. Row 3, from 2001, belongs to no month the setup makes, so
  // it must stay in the default partition.
  ASSERT_EQ(server().psql("ana",
                          "INSERT INTO morupo.entries(record_id, row_id, at, at_ms, kind, age,"
                          " level) SELECT '00000000-0000-4000-8000-000000000002', n, t,"
                          " (extract(epoch FROM t) * 1000)::bigint,"
                          " 'start', 0, 0 FROM (VALUES (1, date_trunc('year', now()) + interval"
                          " '1 year 2 days'), (2, date_trunc('year', now()) + interval '1 year"
                          " 30 days'), (3, timestamptz '2001-03-02+00')) v(n, t)"),
            "");
  // With the month's table gone, all three rows land in the default partition. The exact match
  // needs ana to have no rows from an earlier test of this suite.
  ASSERT_EQ(partitionsOfAna(server()), "morupo.entries_default|3\n");
  std::string out, err;
  ASSERT_EQ(runSetup(server(), "mr_tan", out, err), 0) << err;
  // Only the dropped month is missing, so exactly one partition is made, and two of the three rows
  // move.
  EXPECT_NE(out.find("made: 1 monthly partitions of"), std::string::npos) << out;
  EXPECT_NE(out.find("with 2 rows moved into them from the default partition"), std::string::npos)
      << out;
  // Digits sort before letters, so the month's partition is listed ahead of entries_default.
  EXPECT_EQ(partitionsOfAna(server()), "morupo." + month + "|2\nmorupo.entries_default|1\n");
  // Read as ana, through the parent table and its row-level security: the move has neither lost a
  // row nor taken it from its pupil's view.
  EXPECT_EQ(server().psql("ana", "SELECT string_agg(row_id::text, ',' ORDER BY row_id)"
                                 " FROM morupo.entries WHERE record_id ="
                                 " '00000000-0000-4000-8000-000000000002'"),
            "1,2,3\n");
}

// A server of an earlier version is brought to this one by the setup run again, and ends as a
// first setup makes it. Version 1: pupils made months themselves, no default partition, the class
// of the direct members only; version 2: rows keyed on their id and time, no time of taking, no
// checks of what a row holds.
struct Earlier {
  const char* name;
  const char* sql;  // run after ToVersion2
  // Each text must occur somewhere in the setup's output; other lines may be there too.
  std::vector<const char*> made;
};

// Version 1 is reached by way of version 2: its SQL runs on tables that ToVersion2 has already
// taken back. The old add_months and its grant are put in so that the setup has to remove them;
// left behind, the function would show in the catalog text. That text holds a view's name and
// grants but not its query, so the line "made: the view" is what reports that the old one was
// replaced.
const Earlier Earliers[] = {
    {"version_1",
     "UPDATE morupo.meta SET version = 1; DROP TABLE morupo.entries_default;"
     " CREATE FUNCTION morupo.add_months(bigint, bigint) RETURNS integer"
     " LANGUAGE sql AS 'SELECT 0';"
     " GRANT EXECUTE ON FUNCTION morupo.add_months(bigint, bigint) TO morupo_pupil;"
     " DROP VIEW morupo.class_pupils; CREATE VIEW morupo.class_pupils AS SELECT r.rolname AS"
     " role, NULL::text AS display_name FROM pg_roles r",
     {"made: the default partition", "made: the function morupo.make_months, moving",
      "made: the view morupo.class_pupils",
      "made: the checks of what a pupil's row may hold: no row there breaks them",
      "made: version 3 of the class's tables, from version 1"}},
    {"version_2",
     "",
     {"made: the column morupo.entries.received", "made: the column morupo.entries.digest",
      "made: the function morupo.make_months, moving", "made: the key of morupo.entries",
      "made: the index of the rows with an impossible time",
      "made: the checks of what a pupil's row may hold: no row there breaks them",
      "made: version 3 of the class's tables, from version 2"}},
};

// Both versions are tried on one server, one after the other. Each run ends by checking that the
// tables are back at the present version, which is where the next has to start.
class ClassUpgrade : public ClassServer, public testing::WithParamInterface<Earlier> {};

TEST_P(ClassUpgrade, BringsAServerOfAnEarlierVersionToThisOne) {
  // The present catalog is the goal: the tables are taken back, the setup is run, and the text
  // must come out the same again, whether a piece was added, changed or removed on the way.
  const std::string now = server().psql("admin", Catalog);
  ASSERT_EQ(server().psql("admin", std::string(ToVersion2) + GetParam().sql), "");
  std::string out, err;
  ASSERT_EQ(runSetup(server(), "mr_tan", out, err), 0) << err;
  for (const char* made : GetParam().made) {
    EXPECT_NE(out.find(made), std::string::npos) << made << "\n" << out;
  }
  EXPECT_EQ(server().psql("admin", Catalog), now);
}

INSTANTIATE_TEST_SUITE_P(Class, ClassUpgrade, testing::ValuesIn(Earliers),
                         [](const auto& info) { return std::string(info.param.name); });

// A server of version 2 (one class: every teacher read every pupil) with a second teacher that
// this setup does not name: brought to this version, both teachers go on reading every pupil.
TEST_F(ClassSetup, BringsAServerOfVersion2ToThisVersionWithItsTeachersReadingEveryPupil) {
  const std::string now = server().psql("admin", Catalog);
  // Only what decides who reads whom is taken back, along with the version number; columns, key
  // and checks stay as they are. USING (true) lets every teacher read every row, and ms_old is a
  // teacher known only by membership in morupo_teacher, with no class assigned.
  ASSERT_EQ(server().psql("admin",
                          "UPDATE morupo.meta SET version = 2;"
                          " DROP POLICY teacher_reads ON morupo.entries;"
                          " CREATE POLICY teacher_reads ON morupo.entries FOR SELECT"
                          " TO morupo_teacher USING (true);"
                          " DROP POLICY teacher_reads_names ON morupo.pupils;"
                          " ALTER TABLE morupo.pupils DISABLE ROW LEVEL SECURITY;"
                          " DROP VIEW morupo.class_pupils, morupo.taught_pupils,"
                          " morupo.taught_classes; DROP TABLE morupo.class_teachers;"
                          " CREATE VIEW morupo.class_pupils AS SELECT r.rolname AS role,"
                          " NULL::text AS display_name FROM pg_roles r"
                          " WHERE pg_has_role(r.oid, 'morupo_pupil', 'MEMBER') AND r.rolcanlogin;"
                          " GRANT SELECT ON morupo.class_pupils TO morupo_teacher;"
                          " CREATE ROLE ms_old LOGIN IN ROLE morupo_teacher"),
            "");
  // Both pupils need a row, or a teacher who had lost one of them could not be told from one who
  // reads both. ON CONFLICT DO NOTHING lets the insert pass if the same row is there already.
  for (const char* pupil : {"ana", "ben"}) {
    ASSERT_EQ(server().psql(pupil,
                            "INSERT INTO morupo.entries(record_id, row_id, at, at_ms, kind, age,"
                            " level) SELECT '00000000-0000-4000-8000-000000000003', 1, d,"
                            " (extract(epoch FROM d) * 1000)::bigint, 'start', 0, 0"
                            " FROM date_trunc('day', now()) d ON CONFLICT DO NOTHING"),
              "");
  }
  std::string out, err;
  ASSERT_EQ(runSetup(server(), "mr_tan", out, err), 0) << err;
  EXPECT_NE(out.find("made: version 3 of the class's tables, from version 2"), std::string::npos)
      << out;
  // mr_tan is named to the setup and ms_old is not; both must read the rows directly and also get
  // the class through the report's reader.
  for (const char* teacher : {"mr_tan", "ms_old"}) {
    EXPECT_EQ(server().psql(teacher, "SELECT string_agg(DISTINCT pupil, ',') FROM morupo.entries"),
              "ana,ben\n");
    // Only the start is compared, because the rows per pupil depend on what earlier tests left. A
    // failed reading starts with "<" and so does not match.
    EXPECT_EQ(class_testing::classAsRead(server().conninfo(teacher)).substr(0, 3), "ana")
        << teacher;
  }
  // The snapshot was taken before ms_old existed, and the catalog text lists roles, so the role
  // has to go before the two can be equal.
  ASSERT_EQ(server().psql("admin",
                          "DELETE FROM morupo.class_teachers WHERE teacher = 'ms_old';"
                          " DROP ROLE ms_old"),
            "");
  EXPECT_EQ(server().psql("admin", Catalog), now);
}

// What each role may do with the rows. Ana and Ben each hold a row first; a statement is tried as
// a role and must give the rows listed, or fail.
struct Attempt {
  const char* name;
  const char* role;
  // May hold {month}, which the test replaces with the current month in the form of a partition's
  // name.
  const char* sql;
  const char* result;  // the output, or the start of the error
};

// Row-level security and grants show differently: asking for ben's rows as ana gives 0 and no
// error, while a forbidden statement, table or column is an error. Pupils may insert, but not name
// the columns pupil or received. 4102444800000 is the start of 2100 in milliseconds. `received =
// now()` can be tested for equality because now() stands still within a transaction. Accepted
// inserts stay for later attempts, so they use row ids other than 1, and the teacher's query asks
// for row 1 alone.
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
     " VALUES ('ben', '00000000-0000-4000-8000-000000000009', 7, date_trunc('second', now()),"
     " extract(epoch FROM date_trunc('second', now()))::bigint * 1000, 'start', 0, 0)",
     "ERROR:  permission denied for table entries"},
    {"a_pupils_row_is_in_its_own_name", "ana",
     "INSERT INTO morupo.entries(record_id, row_id, at, at_ms, kind, age, level)"
     " VALUES ('00000000-0000-4000-8000-000000000009', 8, date_trunc('second', now()),"
     " extract(epoch FROM date_trunc('second', now()))::bigint * 1000, 'start', 0, 0)"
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
     "ERROR:  function morupo.add_months(bigint, bigint) does not exist"},
    {"a_pupil_cannot_write_when_the_server_took_a_row", "ana",
     "INSERT INTO morupo.entries(record_id, row_id, at, at_ms, kind, age, level, received)"
     " VALUES ('00000000-0000-4000-8000-000000000009', 10, now(), 0, 'start', 0, 0, now())",
     "ERROR:  permission denied for table entries"},
    {"a_pupil_cannot_write_a_rows_digest", "ana",
     "INSERT INTO morupo.entries(record_id, row_id, at, at_ms, kind, age, level, digest)"
     " VALUES ('00000000-0000-4000-8000-000000000009', 11, now(), 0, 'start', 0, 0,"
     " '00000000-0000-4000-8000-000000000009')",
     "ERROR:  cannot insert a non-DEFAULT value into column \"digest\""},
    {"the_server_notes_when_it_took_a_row", "ana",
     "INSERT INTO morupo.entries(record_id, row_id, at, at_ms, kind, age, level)"
     " VALUES ('00000000-0000-4000-8000-000000000009', 12, timestamptz '2100-01-01 00:00+00',"
     " 4102444800000, 'start', 0, 0) RETURNING received = now()",
     "t\n"},
    {"the_teacher_reads_every_pupils_rows", "mr_tan",
     "SELECT pupil, row_id FROM morupo.entries WHERE row_id = 1 ORDER BY pupil", "ana|1\nben|1\n"},
    {"the_teacher_sees_the_class", "mr_tan",
     "SELECT role, coalesce(display_name, '-') FROM morupo.class_pupils ORDER BY role",
     "ana|Ana Lima\nben|-\n"},
    {"the_teacher_writes_no_row", "mr_tan",
     "INSERT INTO morupo.entries(record_id, row_id, at, at_ms, kind, age, level)"
     " VALUES ('00000000-0000-4000-8000-000000000009', 9, date_trunc('second', now()),"
     " extract(epoch FROM date_trunc('second', now()))::bigint * 1000, 'start', 0, 0)",
     "ERROR:  permission denied for table entries"},
    {"the_teacher_changes_no_row", "mr_tan", "UPDATE morupo.entries SET age = 0",
     "ERROR:  permission denied for table entries"},
};

class ClassRights : public ClassServer, public testing::WithParamInterface<Attempt> {};

TEST_P(ClassRights, AreKeptByTheServer) {
  // Run before every attempt on the shared server. The time is the start of the day, so a repeat
  // meets the row already there and ON CONFLICT skips it.
  for (const char* pupil : {"ana", "ben"}) {
    ASSERT_EQ(server().psql(pupil,
                            "INSERT INTO morupo.entries(record_id, row_id, at, at_ms, kind, age,"
                            " level) SELECT '00000000-0000-4000-8000-000000000001', 1, d,"
                            " (extract(epoch FROM d) * 1000)::bigint, 'start', 0, 0"
                            " FROM date_trunc('day', now()) d ON CONFLICT DO NOTHING"),
              "");
  }
  // Only ana gets a display name; ben shows what the class's view gives for a pupil without one,
  // "-" after the query's coalesce.
  ASSERT_EQ(server().psql("admin",
                          "INSERT INTO morupo.pupils VALUES ('ana', 'Ana Lima')"
                          " ON CONFLICT DO NOTHING"),
            "");
  const Attempt& a = GetParam();
  std::string sql = a.sql;
  if (const auto at = sql.find("{month}"); at != std::string::npos) {
    // The month is taken in UTC from the server's clock and cut at psql's newline, as in
    // entries_2030_05. The partition has to exist, or the attempt would fail for a missing table
    // and say nothing about permissions.
    std::string month =
        server().psql("admin", "SELECT to_char(now() AT TIME ZONE 'UTC', 'YYYY_MM')");
    // 7 is the length of "{month}".
    sql.replace(at, 7, month.substr(0, month.find('\n')));
  }
  // Output and error text arrive in the same string, so the expected text decides how it is
  // compared.
  const std::string got = server().psql(a.role, sql);
  // A refusal is known by its first line; rows are compared whole, so that one row too many shows.
  if (std::string(a.result).starts_with("ERROR:")) {
    EXPECT_EQ(got.substr(0, std::string(a.result).size()), a.result) << got;
  } else {
    EXPECT_EQ(got, a.result);
  }
  // Whatever was tried, the rows of both pupils are still there as they were.
  EXPECT_EQ(server().psql("admin",
                          "SELECT pupil, row_id, age FROM morupo.entries WHERE row_id = 1"
                          " ORDER BY pupil"),
            "ana|1|0\nben|1|0\n");
}

// The entry's name becomes the test's suffix, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Class, ClassRights, testing::ValuesIn(Attempts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
