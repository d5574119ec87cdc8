// No pupil holds up another: whatever a pupil may do on the server, left open in a transaction,
// another pupil's insert and the teacher's report go on in their usual time.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>

#include "class_report_reading.h"
#include "class_server.h"
#include "classroom/pg.h"

namespace {

using class_testing::ClassServer;
using Clock = std::chrono::steady_clock;

// Each session of the test's own stops a statement after 5 s, so that a wait fails the test.
const char* const Timeout = " options='-c statement_timeout=5000'";
constexpr auto Bound = std::chrono::seconds(3);

// What a pupil is granted, as the catalog says: each is tried in a case below.
constexpr const char* PupilGrants =
    "SELECT string_agg(x, ',' ORDER BY x) FROM ("
    " SELECT c.relname || ' ' || p AS x FROM pg_class c"
    "  JOIN pg_namespace n ON n.oid = c.relnamespace,"
    "  unnest(ARRAY['SELECT', 'INSERT', 'UPDATE', 'DELETE', 'TRUNCATE', 'REFERENCES',"
    "   'TRIGGER']) p"
    "  WHERE n.nspname = 'morupo' AND c.relkind IN ('r', 'p', 'v', 'm', 'S', 'f')"
    "  AND (has_table_privilege('morupo_pupil', c.oid, p)"
    "   OR CASE WHEN p IN ('SELECT', 'INSERT', 'UPDATE', 'REFERENCES')"
    "    THEN has_any_column_privilege('morupo_pupil', c.oid, p) ELSE false END)"
    " UNION ALL SELECT 'function ' || p.proname FROM pg_proc p"
    "  JOIN pg_namespace n ON n.oid = p.pronamespace"
    "  WHERE n.nspname = 'morupo' AND has_function_privilege('morupo_pupil', p.oid, 'EXECUTE')"
    ") t";

struct OpenTransaction {
  const char* name;
  const char* sql;  // what the pupil does, then leaves its transaction open
};

const OpenTransaction Transactions[] = {
    {"reads_the_version", "SELECT version FROM morupo.meta"},
    {"reads_its_rows", "SELECT count(*) FROM morupo.entries"},
    {"writes_a_row_of_this_month",
     "INSERT INTO morupo.entries(record_id, row_id, at, at_ms, kind, age, level)"
     " VALUES ('00000000-0000-4000-8000-00000000000a', 1, date_trunc('second', now()),"
     " extract(epoch FROM date_trunc('second', now()))::bigint * 1000, 'start', 0, 0)"},
    {"writes_a_row_of_a_month_without_partition",
     "INSERT INTO morupo.entries(record_id, row_id, at, at_ms, kind, age, level)"
     " VALUES ('00000000-0000-4000-8000-00000000000a', 2, '2001-03-02+00', 983491200000,"
     " 'start', 0, 0)"},
    {"asks_for_the_partition_of_an_old_month",
     "SELECT morupo.add_months(983404800000, 983404800000)"},
    {"makes_a_month", "SELECT morupo.make_months('2001-04-01', 1)"},
    {"locks_its_rows_to_read", "LOCK TABLE morupo.entries IN ACCESS SHARE MODE"},
    {"locks_the_rows_against_writing", "LOCK TABLE morupo.entries IN SHARE MODE"},
    {"locks_the_rows", "LOCK TABLE morupo.entries"},
    {"locks_the_default_partition", "LOCK TABLE morupo.entries_default"},
    {"locks_the_version", "LOCK TABLE morupo.meta"},
    {"locks_rows_it_reads", "SELECT * FROM morupo.entries FOR KEY SHARE"},
};

class ClassServerOfPupils : public ClassServer {};

class PupilsOpenTransactions : public ClassServer,
                               public testing::WithParamInterface<OpenTransaction> {};

classroom::Pg connected(const std::string& conninfo) {
  return classroom::Pg::connect(conninfo, Clock::now() + std::chrono::seconds(10));
}

// Every table and function a pupil may use is among the cases: the rows (read and written) and
// the version; no function of the class.
TEST_F(ClassServerOfPupils, GrantsAPupilOnlyWhatTheCasesTry) {
  EXPECT_EQ(server().psql("admin", PupilGrants), "entries INSERT,entries SELECT,meta SELECT\n");
}

TEST_P(PupilsOpenTransactions, HoldUpNeitherAnotherPupilNorTheReport) {
  classroom::Pg ana = connected(server().conninfo("ana") + Timeout);
  ASSERT_TRUE(ana.ok()) << ana.error();
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  ASSERT_TRUE(ana.run("BEGIN", deadline)) << ana.error();
  ana.run(GetParam().sql, deadline);  // refused or not, the transaction stays open

  classroom::Pg ben = connected(server().conninfo("ben") + Timeout);
  ASSERT_TRUE(ben.ok()) << ben.error();
  const auto insertAt = Clock::now();
  const bool inserted = static_cast<bool>(
      ben.run("INSERT INTO morupo.entries(record_id, row_id, at, at_ms, kind, age, level)"
              " VALUES (gen_random_uuid(), 1, date_trunc('second', now()),"
              " extract(epoch FROM date_trunc('second', now()))::bigint * 1000, 'start', 0, 0)",
              Clock::now() + std::chrono::seconds(10)));
  const auto insertTook = Clock::now() - insertAt;
  EXPECT_TRUE(inserted) << ben.error();
  EXPECT_LT(insertTook, Bound);

  // The teacher reads every row that is committed, and none of the open transaction's.
  std::string rows = server().psql(
      "admin",
      "SELECT 'ana=' || count(*) FILTER (WHERE pupil = 'ana') || ',ben=' ||"
      " count(*) FILTER (WHERE pupil = 'ben') FROM morupo.entries");
  rows.pop_back();
  EXPECT_EQ(rows.find(",ben=0"), std::string::npos) << rows;
  const auto reportAt = Clock::now();
  EXPECT_EQ(class_testing::classAsRead(server().conninfo("mr_tan") + Timeout), rows);
  const auto reportTook = Clock::now() - reportAt;
  EXPECT_LT(reportTook, Bound);
  using std::chrono::duration_cast, std::chrono::milliseconds;
  std::cout << "insert " << duration_cast<milliseconds>(insertTook).count() << " ms, report "
            << duration_cast<milliseconds>(reportTook).count() << " ms\n";
}

INSTANTIATE_TEST_SUITE_P(Class, PupilsOpenTransactions, testing::ValuesIn(Transactions),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
