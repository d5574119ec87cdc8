// Many classes on one server: each teacher reads the pupils of the classes they are named on and
// nothing of another class, through the report and through every table and view of the class;
// the head teacher of the whole school reads every class; each pupil of a class has a connection
// limit.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "class_report_reading.h"
#include "class_server.h"

namespace {

using class_testing::ClassServer;
using class_testing::runSetup;

// Besides ana and ben (pupils of the school in no class) and mr_tan (the teacher of the whole
// school): the classes c4a (pupils p4a_cai, p4a_dan) with the teacher ms_kim and c5b (p5b_eve)
// with mr_lee, and ms_oda, the teacher of both.
class ClassSchool : public ClassServer {
 protected:
  static void SetUpTestSuite() {
    ClassServer::SetUpTestSuite();
    if (!testing_support::PgServer::available()) return;
    std::string out, err;
    for (const auto& [group, teacher] : std::vector<std::pair<std::string, std::string>>{
             {"c4a", "ms_kim"}, {"c5b", "mr_lee"}, {"c4a", "ms_oda"}, {"c5b", "ms_oda"}}) {
      if (runSetup(server(), teacher, out, err, group) != 0) return failSetup(err);
    }
    const std::string made =
        server().psql("admin",
                      "CREATE ROLE p4a_cai LOGIN IN ROLE c4a; CREATE ROLE p4a_dan LOGIN IN"
                      " ROLE c4a; CREATE ROLE p5b_eve LOGIN IN ROLE c5b;"
                      " INSERT INTO morupo.pupils VALUES ('p4a_cai', 'Cai'),"
                      " ('p5b_eve', 'Eve'), ('ana', 'Ana')");
    if (!made.empty()) return failSetup(made);
    for (const char* pupil : {"ana", "ben", "p4a_cai", "p4a_dan", "p5b_eve"}) {
      const std::string played =
          server().psql(pupil,
                        "INSERT INTO morupo.entries(record_id, row_id, at, at_ms, kind, age,"
                        " level) SELECT '00000000-0000-4000-8000-000000000004', n, d,"
                        " (extract(epoch FROM d) * 1000)::bigint, 'start', 0, 0"
                        " FROM generate_series(1, 2) n, date_trunc('second', now()) d");
      if (!played.empty()) return failSetup(std::string(pupil) + ": " + played);
    }
  }
};

// The report as each teacher reads it, with the class asked for.
struct Reading {
  const char* name;
  const char* teacher;
  const char* group;
  const char* read;
};

const Reading Readings[] = {
    {"a_teacher_of_one_class_gets_it", "ms_kim", "", "p4a_cai=2,p4a_dan=2"},
    {"the_other_class_by_its_teacher", "mr_lee", "c5b", "p5b_eve=2"},
    {"a_teacher_asks_for_a_class_not_theirs", "ms_kim", "c5b",
     "<the role ms_kim teaches no class c5b; its classes: c4a>"},
    {"a_teacher_of_two_classes_names_one", "ms_oda", "",
     "<the role ms_oda teaches several classes: c4a, c5b; name one with --class NAME>"},
    {"a_teacher_of_two_classes_reads_the_one_named", "ms_oda", "c5b", "p5b_eve=2"},
    {"the_head_teacher_reads_the_whole_school", "mr_tan", "",
     "ana=2,ben=2,p4a_cai=2,p4a_dan=2,p5b_eve=2"},
    {"the_head_teacher_cannot_read_a_class_not_named_on", "mr_tan", "c4a",
     "<the role mr_tan teaches no class c4a; its classes: morupo_pupil>"},
    {"a_pupil_is_no_teacher", "p4a_cai", "c4a",
     "<the role p4a_cai is not one of the class's teachers (a member of morupo_teacher)>"},
};

class ClassReports : public ClassSchool, public testing::WithParamInterface<Reading> {};

TEST_P(ClassReports, ReadTheClassOfTheTeacher) {
  const Reading& r = GetParam();
  EXPECT_EQ(class_testing::classAsRead(server().conninfo(r.teacher), r.group), r.read);
}

INSTANTIATE_TEST_SUITE_P(Class, ClassReports, testing::ValuesIn(Readings),
                         [](const auto& info) { return std::string(info.param.name); });

// What a role sees of the class by SELECTs of its own, as with psql.
struct Seen {
  const char* name;
  const char* role;
  const char* sql;
  const char* result;  // the output, or the start of the error
};

const Seen Sights[] = {
    {"a_teacher_reads_the_rows_of_their_class", "ms_kim",
     "SELECT DISTINCT pupil FROM morupo.entries ORDER BY 1", "p4a_cai\np4a_dan\n"},
    {"a_teacher_names_another_classes_pupil_in_vain", "ms_kim",
     "SELECT count(*) FROM morupo.entries WHERE pupil = 'p5b_eve'", "0\n"},
    {"a_teacher_reads_the_names_of_their_class", "ms_kim",
     "SELECT role, display_name FROM morupo.pupils ORDER BY 1", "p4a_cai|Cai\n"},
    {"a_teacher_sees_their_class", "ms_kim",
     "SELECT role, coalesce(display_name, '-'), class FROM morupo.class_pupils ORDER BY 1",
     "p4a_cai|Cai|c4a\np4a_dan|-|c4a\n"},
    {"a_teacher_sees_their_classes", "ms_oda",
     "SELECT class, role FROM morupo.taught_pupils ORDER BY 1, 2",
     "c4a|p4a_cai\nc4a|p4a_dan\nc5b|p5b_eve\n"},
    {"a_teacher_sees_whose_classes_are_whose_in_vain", "mr_lee",
     "SELECT * FROM morupo.class_teachers", "ERROR:  permission denied for table class_teachers"},
    {"a_teacher_reads_no_partition_directly", "mr_lee",
     "SELECT count(*) FROM morupo.entries_default", "ERROR:  permission denied for table"},
    {"a_teacher_takes_no_other_teachers_role", "mr_lee", "SET ROLE ms_kim",
     "ERROR:  permission denied to set role"},
    {"a_teacher_takes_no_classes_role", "mr_lee", "SET ROLE c4a",
     "ERROR:  permission denied to set role"},
    {"the_other_teacher_reads_the_other_class", "mr_lee",
     "SELECT DISTINCT pupil FROM morupo.entries ORDER BY 1", "p5b_eve\n"},
    {"the_head_teacher_reads_every_class", "mr_tan",
     "SELECT DISTINCT pupil FROM morupo.entries ORDER BY 1",
     "ana\nben\np4a_cai\np4a_dan\np5b_eve\n"},
    {"a_pupil_of_a_class_reads_its_own_rows", "p4a_cai",
     "SELECT DISTINCT pupil FROM morupo.entries", "p4a_cai\n"},
    {"a_pupil_sees_no_teachers_pupils", "p4a_cai", "SELECT * FROM morupo.taught_pupils",
     "ERROR:  permission denied for view taught_pupils"},
    {"a_pupil_sees_no_teachers_classes", "p4a_cai", "SELECT * FROM morupo.taught_classes",
     "ERROR:  permission denied for view taught_classes"},
};

class ClassSights : public ClassSchool, public testing::WithParamInterface<Seen> {};

TEST_P(ClassSights, AreKeptByTheServer) {
  const Seen& s = GetParam();
  const std::string got = server().psql(s.role, s.sql);
  EXPECT_EQ(got.substr(0, std::string(s.result).size()), s.result) << got;
}

INSTANTIATE_TEST_SUITE_P(Class, ClassSights, testing::ValuesIn(Sights),
                         [](const auto& info) { return std::string(info.param.name); });

// Every relation of the schema, read whole as each role: what a role may read names none of the
// pupils outside its classes.
struct Outside {
  const char* role;
  std::vector<std::string> pupils;  // the pupils the role must not see
};

TEST_F(ClassSchool, NoRoleSeesAPupilOutsideItsClassesInAnyTableOrView) {
  const std::string relations = server().psql(
      "admin",
      "SELECT string_agg(c.relname, ' ' ORDER BY c.relname) FROM pg_class c JOIN pg_namespace n"
      " ON n.oid = c.relnamespace WHERE n.nspname = 'morupo' AND c.relkind IN ('r', 'v', 'p')");
  ASSERT_NE(relations.find("taught_pupils"), std::string::npos) << relations;
  const Outside roles[] = {
      {"ms_kim", {"p5b_eve", "Eve", "ana", "Ana", "ben"}},
      {"mr_lee", {"p4a_cai", "Cai", "p4a_dan", "ana", "Ana", "ben"}},
      {"ms_oda", {"ana", "Ana", "ben"}},
      {"p4a_cai", {"p4a_dan", "p5b_eve", "Eve", "ana", "Ana", "ben"}},
      {"p5b_eve", {"p4a_cai", "Cai", "p4a_dan", "ana", "Ana", "ben"}},
  };
  int readable = 0;
  for (const Outside& o : roles) {
    std::istringstream names(relations);
    for (std::string relation; names >> relation;) {
      const std::string rows = server().psql(
          o.role, "SELECT coalesce(string_agg(t::text, ' '), '') FROM morupo." + relation + " t");
      if (rows.starts_with("ERROR:  permission denied")) continue;
      ASSERT_FALSE(rows.starts_with("ERROR")) << o.role << " " << relation << ": " << rows;
      ++readable;
      for (const std::string& pupil : o.pupils) {
        EXPECT_EQ(rows.find(pupil), std::string::npos)
            << o.role << " sees " << pupil << " in morupo." << relation << ": " << rows;
      }
    }
  }
  EXPECT_GT(readable, 0);  // the teachers read their classes: the search above reads something
}

// Each pupil of a class holds at most a few connections at once: the setup gives the limit to the
// class's pupils made since, and says so; a connection past it is refused for that pupil alone.
TEST_F(ClassSchool, GivesTheClassesPupilsAConnectionLimit) {
  ASSERT_EQ(server().psql("admin", "CREATE ROLE p4a_gus LOGIN IN ROLE c4a"), "");
  std::string out, err;
  ASSERT_EQ(runSetup(server(), "ms_kim", out, err, "c4a"), 0) << err;
  EXPECT_NE(out.find("made: a connection limit of 3 for each pupil of the class c4a (3 pupils, "
                     "given to 3 without a limit now)"),
            std::string::npos)
      << out;
  EXPECT_EQ(server().psql("admin",
                          "SELECT string_agg(rolname || '=' || rolconnlimit, ',' ORDER BY rolname)"
                          " FROM pg_roles WHERE rolname ~ '^p[0-9]'"),
            "p4a_cai=3,p4a_dan=3,p4a_gus=3,p5b_eve=-1\n");
  ASSERT_EQ(runSetup(server(), "ms_kim", out, err, "c4a"), 0) << err;
  EXPECT_EQ(out.find("made:"), std::string::npos) << out;
  // Three connections of the pupil are held open; a fourth is refused, another pupil's is not.
  // The holders are ended once the fourth has been tried.
  const auto as = [&](const char* role, const char* sql) {
    return "psql -X -At -d '" + server().conninfo(role) + "' -c \"" + sql + "\" 2>&1";
  };
  const std::string held = testing_support::commandOutput(
      "for i in 1 2 3; do " + as("p4a_gus", "SELECT pg_sleep(60)") + " >/dev/null & done;" +
      " for i in $(seq 100); do [ \"$(" +
      as("admin", "SELECT count(*) FROM pg_stat_activity WHERE usename = 'p4a_gus'") +
      ")\" = 3 ] && break; sleep 0.1; done; " + as("p4a_gus", "SELECT 1") + "; " +
      as("p4a_dan", "SELECT 2") + "; " +
      as("admin",
         "SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE usename = 'p4a_gus'") +
      " >/dev/null; wait");
  EXPECT_NE(held.find("too many connections for role \"p4a_gus\""), std::string::npos) << held;
  EXPECT_NE(held.find("\n2\n"), std::string::npos) << held;
}

// A class is a group role without login: a login role, the teachers' group or the teacher
// itself is refused, and nothing is granted.
struct RefusedClass {
  const char* name;
  const char* group;
  const char* why;
};

const RefusedClass Classes[] = {
    {"a_pupil", "ana", "is a login role (a class is a group role without login)"},
    {"the_teachers_group", "morupo_teacher", "is the group of the teachers"},
    {"the_teacher", "ms_kim", "is the teacher"},
};

class RefusedClasses : public ClassSchool, public testing::WithParamInterface<RefusedClass> {};

TEST_P(RefusedClasses, AreGrantedNothing) {
  const RefusedClass& r = GetParam();
  const std::string before = server().psql("admin", class_testing::Catalog);
  std::string out, err;
  EXPECT_EQ(runSetup(server(), "ms_kim", out, err, r.group), 1);
  EXPECT_EQ(err.substr(0, err.find('\n')), "morupo: --class-setup: the role " +
                                               std::string(r.group) + " " + r.why +
                                               ": it cannot be a class")
      << err;
  EXPECT_EQ(server().psql("admin", class_testing::Catalog), before);
}

INSTANTIATE_TEST_SUITE_P(Class, RefusedClasses, testing::ValuesIn(Classes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
