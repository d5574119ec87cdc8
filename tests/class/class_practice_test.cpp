// The teacher's page counts practice as the child's page does: an answer with no problem on
// display is no practice, and a fact is hard for a pupil only when it was missed at least twice
// and answered right in less than three answers of four.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "class_report_reading.h"
#include "class_server.h"

namespace {

using class_testing::ClassServer;

class ClassPractice : public ClassServer {};

// Answers of ana to one fact in this week's phrases, a second apart, each right (R) or wrong (W),
// with the problem on display unless told.
std::string answers(int firstRow, const char* op, int a, int b, int expected,
                    const std::string& results, bool shown = true) {
  std::string values;
  for (std::size_t i = 0; i < results.size(); ++i) {
    const bool right = results[i] == 'R';
    values += std::string(values.empty() ? "" : ",") + "(" + std::to_string(firstRow + int(i)) +
              ", '" + op + "', " + std::to_string(a) + ", " + std::to_string(b) + ", " +
              std::to_string(expected) + ", '" + std::to_string(right ? expected : expected + 1) +
              "', " + (right ? "true" : "false") + ", " + (shown ? "true" : "false") + ")";
  }
  return "INSERT INTO morupo.entries(record_id, row_id, at, at_ms, kind, operation, first, second,"
         " expected, typed, \"right\", answer_ms, in_phrase, age, level, shown)"
         " SELECT '00000000-0000-4000-8000-0000000000c1', v.r, to_timestamp(m / 1000.0), m,"
         " 'answer', v.o, v.a, v.b, v.e, v.t, v.g, 1500, true, 2, 1, v.s"
         " FROM (VALUES " + values + ") AS v(r, o, a, b, e, t, g, s),"
         " LATERAL (SELECT (extract(epoch FROM now()) * 1000)::bigint - 3600000 + v.r * 1000"
         " AS m) t";
}

TEST_F(ClassPractice, IsCountedAsTheChildsPageCountsIt) {
  for (const std::string& sql :
       {answers(1, "×", 3, 4, 12, "RRWRRWRR"),      // 6 of 8 right: not hard
        answers(11, "×", 7, 8, 56, "RWRWRWRR"),     // 5 of 8 right, 3 wrong: hard
        answers(21, "×", 7, 8, 56, "WWWW", false),  // Enters with no problem on display
        answers(31, "＋", 2, 2, 4, "WWR")}) {        // 1 of 3 right, 2 wrong: hard
    ASSERT_EQ(server().psql("ana", sql), "");
  }
  const std::int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
  const std::int64_t day = 86'400'000;
  std::string why;
  const report::ClassData data =
      class_testing::classDataRead(server().conninfo("mr_tan"),
                                   {0, 0, now - 14 * day, now - 7 * day, now + day}, why);
  ASSERT_EQ(why, "");
  const report::ClassPupil* ana = nullptr;
  for (const report::ClassPupil& p : data.pupils) {
    if (p.role == "ana") ana = &p;
  }
  ASSERT_NE(ana, nullptr);
  EXPECT_EQ(ana->thisWeek.answers, 19);
  EXPECT_EQ(ana->thisWeek.right, 12);
  std::string hard;
  for (const report::ClassFact& f : data.hardest) {
    hard += (hard.empty() ? "" : ", ") + std::to_string(f.first) + " " + std::to_string(f.second) +
            ": " + std::to_string(f.pupilsHard) + " of " + std::to_string(f.pupilsAsked) + ", " +
            std::to_string(f.right) + "/" + std::to_string(f.asked);
  }
  EXPECT_EQ(hard, "2 2: 1 of 1, 1/3, 7 8: 1 of 1, 5/8");
}

}  // namespace
