/*
 * Simulates one child's daily play on a hand-moved clock and writes it through
 * record::SqliteRecord. The outer loops place the sittings, playPhrase puts the life events around
 * a run of answers, and answerOne draws a fact and records one answer. Child carries the random
 * generator, age and progress through them all; its seed is fixed, so an added or reordered draw
 * changes everything after it.
 */
#include "support/year_record.h"

#include <random>

#include "record/facts.h"
#include "support/record_clock.h"

namespace testing_support {

namespace {

using Event = core::LearningRecord::Event;

constexpr int Days = 365;
constexpr int SittingsPerDay = 5;
constexpr int PhrasesPerSitting = 9;
constexpr std::int64_t DayMs = 86'400'000;

struct Child {
  std::mt19937 random{2024};
  int age = 0;
  int correct = 0;
  int lifeLeft = 4000;  // answers until the pet dies

  // Level 2 begins at 80 correct answers and each further 80 add one, up to 7: 79 gives 1, 239
  // gives 3, 480 gives 7.
  int level() const { return correct < 80 ? 1 : std::min(7, 2 + (correct - 80) / 80); }
  double chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; }
  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
};

// A fact the operation's button can draw, picked evenly over its grid.
record::Fact drawFact(Child& c, const record::GridOperation& op) {
  // A cell of the grid need not hold a fact, so cells are redrawn until one does; the grid must
  // hold at least one.
  for (;;) {
    const record::Fact f =
        op.factAt(c.between(op.rowFrom, op.rowTo), c.between(op.columnFrom, op.columnTo));
    if (f.exists()) return f;
  }
}

int expectedOf(int op, record::Fact f) {
  switch (op) {
    case 0:
      return f.first + f.second;
    case 1:
      return f.first - f.second;
    case 2:
      return f.first * f.second;
    default:
      return f.first / f.second;
  }
}

void answerOne(record::SqliteRecord& r, RecordClock& clock, Child& c, int op) {
  const auto& o = record::gridOperations()[static_cast<std::size_t>(op)];
  const record::Fact f = drawFact(c, o);
  const int hardness = f.first + f.second;  // big operands take longer and go wrong more often
  const bool right = c.chance(0.97 - hardness * 0.02);
  const int expected = expectedOf(op, f);
  // The problem is shown before the clock moves, so the advance is the time the child took:
  // operands 7 and 8 give 4550 to 7050 ms.
  r.problemShown();
  clock.advance(800 + hardness * 250 + c.between(0, 2500));
  const std::string typed = right ? std::to_string(expected) : std::to_string(expected + 1);
  r.answered({o.sign, f.first, f.second, expected, typed, right, true, true, c.age, c.level()});
  if (right) ++c.correct;
}

int playPhrase(record::SqliteRecord& r, RecordClock& clock, Child& c) {
  const int op = c.between(0, 3);
  ++c.age;
  r.happened(Event::Start, c.age, c.level());
  const int answers = c.between(10, 15);
  for (int i = 0; i < answers; ++i) answerOne(r, clock, c, op);
  r.happened(Event::PhraseEnd, c.age, c.level());
  c.lifeLeft -= answers;
  if (c.lifeLeft <= 0) {
    r.happened(Event::Death, c.age, c.level());
    c.age = 0;
    c.correct = 1;
    c.lifeLeft = c.between(2000, 8000);
    r.happened(Event::Rebirth, 0, 1);
  } else if (c.chance(0.05)) {
    r.happened(Event::Drink, c.age, c.level());
  }
  clock.advance(c.between(2000, 8000));
  return answers;
}

}  // namespace

int writeYearRecord(const std::string& path, std::int64_t endMs, int years) {
  RecordClock clock;
  clock.base = endMs - std::int64_t(years) * Days * DayMs;
  record::SqliteRecord r(path, clock.clock());
  Child c;
  int written = 0;
  for (int day = 0; day < years * Days; ++day) {
    for (int sitting = 0; sitting < SittingsPerDay; ++sitting) {
      // Set, not advanced, so sittings start three hours apart, plus up to half an hour, however
      // long the one before took.
      clock.now = day * DayMs + (8 + sitting * 3) * 3'600'000LL + c.between(0, 1'800'000);
      for (int p = 0; p < PhrasesPerSitting; ++p) written += playPhrase(r, clock, c);
    }
  }
  return written;
}

}  // namespace testing_support
