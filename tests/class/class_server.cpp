#include "class_server.h"

#include <sstream>

#include "classroom/class_schema.h"
#include "classroom/local_rows.h"
#include "classroom/pg.h"
#include "support/record_rows.h"

namespace class_testing {

std::unique_ptr<testing_support::PgServer> ClassServer::server_;
std::string ClassServer::firstSetup_;

void ClassServer::SetUpTestSuite() {
  if (!testing_support::PgServer::available()) return;
  server_ = std::make_unique<testing_support::PgServer>();
  classroom::Pg admin = classroom::Pg::connect(
      server_->conninfo("admin"), std::chrono::steady_clock::now() + std::chrono::seconds(30));
  ASSERT_TRUE(admin.ok()) << admin.error();
  std::ostringstream out, err;
  ASSERT_EQ(classroom::setUpClass(admin, "mr_tan", out, err), 0) << err.str();
  firstSetup_ = out.str();
  server_->addPupils("ana ben");
  // Pupils made after a setup get their connection limit from the setup run again.
  ASSERT_EQ(classroom::setUpClass(admin, "mr_tan", out, err), 0) << err.str();
}

void ClassServer::TearDownTestSuite() { server_.reset(); }

void ClassServer::SetUp() {
  if (!server_)
    GTEST_SKIP() << "PostgreSQL 15 is not installed (/usr/lib/postgresql/15/bin/initdb)";
}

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
    " UNION ALL SELECT 'meta ' || version FROM morupo.meta"
    " UNION ALL SELECT 'schema ' || coalesce(nspacl::text, '') FROM pg_namespace"
    "  WHERE nspname = 'morupo') t";

int runSetup(testing_support::PgServer& server, const std::string& teacher, std::string& out,
             std::string& err, const std::string& group) {
  classroom::Pg admin = classroom::Pg::connect(
      server.conninfo("admin"), std::chrono::steady_clock::now() + std::chrono::seconds(30));
  std::ostringstream o, e;
  const int status = admin.ok() ? classroom::setUpClass(admin, teacher, o, e, group) : -1;
  out = o.str();
  err = admin.ok() ? e.str() : admin.error();
  return status;
}


void LocalRecord::play(int answers, bool start) {
  std::ostringstream log;
  record::SqliteRecord r(path, clock.clock(), log);
  ASSERT_TRUE(r.working()) << log.str();
  if (start) r.happened(core::LearningRecord::Event::Start, 2, 1);
  for (int i = 0; i < answers; ++i) {
    clock.advance(1000);
    r.problemShown();
    clock.advance(1500);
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
