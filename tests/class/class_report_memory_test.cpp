// The teacher's report over a class whose rows hold what no game sends (as a server of an earlier
// version, or an administrator, may hold them): it is written, in the memory it needs for any
// class, measured on the report's own process.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "class_server.h"
#include "classroom/class_report.h"
#include "support/temp_folder.h"

namespace {

using class_testing::ClassServer;

// The report's peak memory stays under this whatever the rows hold (docs/class.md).
constexpr long BoundKiB = 100 * 1024;

// The rows of ana: 24 answers of this week, each typed 8 MB long, every fourth with a sign of
// 8 MB as well, and a display name of 8 MB: 200 MB that the report would read before.
constexpr const char* CraftedRows = R"(
ALTER TABLE morupo.entries DROP CONSTRAINT entries_kind_check;
INSERT INTO morupo.pupils VALUES ('ana', repeat('A', 8000000));
INSERT INTO morupo.entries(pupil, record_id, row_id, at, at_ms, kind, operation, first, second,
                           expected, typed, "right", answer_ms, in_phrase, age, level, shown)
SELECT 'ana', '00000000-0000-4000-8000-0000000000d1', n, to_timestamp(m / 1000.0), m,
       CASE WHEN n = 1 THEN repeat('k', 8000000) ELSE 'answer' END,
       CASE WHEN n % 4 = 0 THEN repeat('＋', 2700000) ELSE '＋' END, 3, 4, 7,
       repeat('7', 8000000), true, 1500, true, 2, 1, true
FROM generate_series(1, 24) n,
     LATERAL (SELECT (extract(epoch FROM now()) * 1000)::bigint - (25 - n) * 3000 AS m) t;
)";

struct Measured {
  int status = -1;    // of the report's process: 0 when the report was written
  long peakKiB = -1;  // its peak resident memory
};

// The report as `morupo --class-report` writes it, in a process of its own.
Measured reportInAChild(const std::string& conninfo, const std::string& out) {
  const std::int64_t nowMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
  const pid_t child = ::fork();
  if (child == 0) {
    const std::string why = classroom::writeClassReport(conninfo, out, {nowMs, true});
    ::_exit(why.empty() ? 0 : 1);
  }
  Measured m;
  int status = 0;
  rusage usage{};
  if (child > 0 && ::wait4(child, &status, 0, &usage) == child) {
    m.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    m.peakKiB = usage.ru_maxrss;
  }
  return m;
}

class CraftedClass : public ClassServer {};

TEST_F(CraftedClass, IsReportedInBoundedMemory) {
  ASSERT_EQ(server().psql("admin", std::string(class_testing::WithoutRowChecks) + CraftedRows), "");
  testing_support::TempFolder folder;
  const std::string page = folder.file("class.html");
  const Measured m = reportInAChild(server().conninfo("mr_tan"), page);
  EXPECT_EQ(m.status, 0);
  EXPECT_GT(m.peakKiB, 0);
  EXPECT_LT(m.peakKiB, BoundKiB) << "KiB at the peak";
  // The display name as far as a page shows it.
  const std::string written = testing_support::readFile(page);
  EXPECT_NE(written.find(std::string(200, 'A')), std::string::npos);
  EXPECT_EQ(written.find(std::string(201, 'A')), std::string::npos);
}

}  // namespace
