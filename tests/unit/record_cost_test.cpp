// The learning record adds less than 100 µs to an answer check, even committing after every
// answer (the most it ever commits). The full measurement is bench/record_bench.cpp.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "record/sqlite_record.h"
#include "support/record_clock.h"
#include "support/started_game.h"

namespace {

constexpr int Answers = 2000;

// Mean microseconds per answer check of a phrase that never ends.
double microsecondsPerAnswer(playing::StartedGame& s, testing_support::RecordClock& clock) {
  auto& g = s.g();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < Answers; ++i) {
    clock.advance(1000);
    g.Form1.Text1.text = std::to_string(int(g.drill.answer));
    g.drill.tick = 0;
    g.Form1.Command2.click();
    g.pet.life = 800;
    g.pet.totalCorrect = 200;
  }
  const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
  return took.count() / Answers;
}

TEST(RecordCost, StaysUnder100MicrosecondsAnAnswer) {
  playing::StartedGame s("[data]\ntsei= 200\n[level]\ntlife= 800\n");
  s.f().Command4.click();
  s.f().Command1.click();
  testing_support::RecordClock clock;
  const double without = microsecondsPerAnswer(s, clock);
  record::SqliteRecord r(s.folder.file("morupo-record.sqlite"), clock.clock());
  s.g().record = &r;
  const double with = microsecondsPerAnswer(s, clock);
  s.g().record = nullptr;
  std::printf("answer check: %.1f µs without the record, %.1f µs with it\n", without, with);
  ASSERT_TRUE(r.working());
  EXPECT_LT(with - without, 100.0);
}

}  // namespace
