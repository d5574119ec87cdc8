// The class's roles as a school makes them: pupils through a class's group are in the class, and
// no group, role without login or pupil becomes a teacher.
#include <gtest/gtest.h>

#include "class_report_reading.h"
#include "class_server.h"

namespace {

using class_testing::ClassServer;

// Besides ana and ben: cai, a pupil through the group class_5b; dan, in a group that is no
// pupil's; office, a role without login and without members.
class ClassRoles : public ClassServer {
 protected:
  // This hides the base's static function, so the base is called by name, and first: it makes the
  // server that the roles below are added to. If the base failed, failSetup() keeps its reason and
  // not a later one from here.
  static void SetUpTestSuite() {
    ClassServer::SetUpTestSuite();
    // Without PostgreSQL there is no server object, and server() would dereference a null pointer;
    // SetUp() then skips the tests.
    if (!testing_support::PgServer::available()) return;
    const std::string made =
        server().psql("admin",
                      "CREATE ROLE class_5b NOLOGIN; GRANT morupo_pupil TO class_5b;"
                      " CREATE ROLE cai LOGIN IN ROLE class_5b;"
                      " CREATE ROLE chess_club NOLOGIN; CREATE ROLE dan LOGIN IN ROLE chess_club;"
                      " CREATE ROLE office NOLOGIN");
    if (!made.empty()) return failSetup(made);
    // Each pupil writes its two rows under its own login, so cai's insert works only if the rights
    // reach it through class_5b. The time is cut to the whole second, so that at_ms, computed as
    // whole seconds times 1000, is exactly the same moment as `at`.
    for (const char* pupil : {"ana", "ben", "cai"}) {
      const std::string played =
          server().psql(pupil,
                        "INSERT INTO morupo.entries(record_id, row_id, at, at_ms, kind, age,"
                        " level) SELECT '00000000-0000-4000-8000-000000000001', n, t,"
                        " extract(epoch FROM t)::bigint * 1000, 'start', 0, 0"
                        " FROM generate_series(1, 2) n, date_trunc('second', now()) t");
      if (!played.empty()) return failSetup(std::string(pupil) + ": " + played);
    }
  }
};

TEST_F(ClassRoles, ListPupilsThroughAGroupWithTheirRows) {
  // The whole text is compared, so dan or office turning up in the class would fail it, even with
  // no rows ("dan=0").
  EXPECT_EQ(class_testing::classAsRead(server().conninfo("mr_tan")), "ana=2,ben=2,cai=2");
}

// One role that the setup must refuse; `why` is the middle of the expected message, between the
// role's name and ": it cannot be the teacher".
struct Refused {
  const char* name;
  const char* role;
  const char* why;
};

// Several reasons can fit one role, and the rows fix which is given: class_5b has no login and
// belongs to morupo_pupil, yet is refused for having members. Only office, with no members, is
// refused for lacking a login.
const Refused Teachers[] = {
    {"the_pupils_group", "morupo_pupil", "is a group role (other roles are its members)"},
    {"the_teachers_group", "morupo_teacher", "is a group role (other roles are its members)"},
    {"a_class_group", "class_5b", "is a group role (other roles are its members)"},
    {"another_group", "chess_club", "is a group role (other roles are its members)"},
    {"a_role_without_login", "office", "cannot log in (NOLOGIN)"},
    {"a_pupil", "ana", "is a pupil (a member of morupo_pupil)"},
    {"a_pupil_through_a_group", "cai", "is a pupil (a member of morupo_pupil)"},
};

class RefusedTeachers : public ClassRoles, public testing::WithParamInterface<Refused> {};

TEST_P(RefusedTeachers, AreGrantedNothing) {
  const Refused& r = GetParam();
  // The catalog text holds roles, memberships and grants, so an equal text afterwards shows that
  // the refusal came before anything was changed or that nothing of it stayed.
  const std::string before = server().psql("admin", class_testing::Catalog);
  std::string out, err;
  EXPECT_EQ(class_testing::runSetup(server(), r.role, out, err), 1);
  EXPECT_EQ(err.substr(0, err.find('\n')), "morupo: --class-setup: the role " +
                                               std::string(r.role) + " " + r.why +
                                               ": it cannot be the teacher")
      << err;
  EXPECT_EQ(server().psql("admin", class_testing::Catalog), before);
  // A pupil that had gained a teacher's rights would see other pupils' names here as well as its
  // own.
  for (const char* pupil : {"ana", "ben", "cai"}) {
    EXPECT_EQ(server().psql(pupil, "SELECT DISTINCT pupil FROM morupo.entries"),
              std::string(pupil) + "\n");
  }
}

INSTANTIATE_TEST_SUITE_P(Class, RefusedTeachers, testing::ValuesIn(Teachers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
