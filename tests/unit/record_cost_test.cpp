// The learning record through a long run of answers a second apart, the most often it ever
// commits: every answer kept, right as the game checked it, and a commit no more than once a
// second. What the record adds to an answer check in time (under 100 µs, even so) is measured by
// bench/record_bench.cpp, which scripts/bench runs against that figure.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "record/sqlite_record.h"
#include "support/record_clock.h"
#include "support/record_rows.h"
#include "support/started_game.h"

namespace {

constexpr int Answers = 2000;

// Answers of a phrase that never ends, each right and a second after the last, with the pet put
// back as it was after each (so that it neither grows nor dies of the food).
void answerASecondApart(playing::StartedGame& s, testing_support::RecordClock& clock) {
  auto& g = s.g();
  const int fat = g.pet.fat;
  for (int i = 0; i < Answers; ++i) {
    clock.advance(1000);
    g.Form1.Text1.text = std::to_string(int(g.drill.answer));
    g.drill.tick = 0;
    g.Form1.Command2.click();
    g.pet.life = 800;
    g.pet.fat = fat;
    g.pet.totalCorrect = 200;
  }
}

TEST(RecordCost, KeepsEveryAnswerOfALongRunAndCommitsAtMostOnceASecond) {
  playing::StartedGame s("[data]\ntsei= 200\n[level]\ntlife= 800\n");
  s.f().Command4.click();
  s.f().Command1.click();
  testing_support::RecordClock clock;
  const std::string path = s.folder.file("morupo-record.sqlite");
  int commits = 0;
  {
    record::SqliteRecord r(path, clock.clock());
    r.onCommitted = [&commits] { ++commits; };
    s.g().record = &r;
    answerASecondApart(s, clock);
    s.g().record = nullptr;
    ASSERT_TRUE(r.working());
    // The transaction an answer opens is a second old at the next one, which commits both.
    EXPECT_EQ(commits, Answers / 2) << "one commit for each two seconds of answers";
  }
  const std::vector<std::string> rows = testing_support::recordRows(path);
  const auto answers = std::count_if(rows.begin(), rows.end(), [](const std::string& row) {
    return row.starts_with("answer ");
  });
  const auto right = std::count_if(rows.begin(), rows.end(), [](const std::string& row) {
    return row.starts_with("answer ") && row.find(" right ") != std::string::npos;
  });
  EXPECT_EQ(answers, Answers) << "every answer kept";
  EXPECT_EQ(right, Answers) << "each kept as the game checked it";
  EXPECT_EQ(rows.size(), static_cast<std::size_t>(Answers)) << "and nothing else happened";
}

}  // namespace
