#include "support/played_record.h"

#include <vector>

#include "record/sqlite_record.h"
#include "support/record_clock.h"

namespace testing_support {

namespace {

using Event = core::LearningRecord::Event;
constexpr std::int64_t DayMs = 86'400'000;

// One line of the table: at a time, an event, or a run of answers to one problem, each right (R)
// or wrong (W) and taking ms from its problem's showing; or one press given by hand.
struct Play {
  int day;  // before today
  int hour, minute, second;
  enum { Run, Press, Start, PhraseEnd, Death, Rebirth } what;
  const char* sign = "";
  int first = 0, second_ = 0;
  const char* results = "";  // a run's answers, or a press's typed text
  int ms = 0;
  bool inPhrase = true;
  bool shown = true;
  int age = 0;
  int level = 0;
};

int expectedOf(const std::string& sign, int a, int b) {
  if (sign == "＋") return a + b;
  if (sign == "－") return a - b;
  if (sign == "×") return a * b;
  if (sign == "÷") return a / b;
  return 0;
}

const std::vector<Play>& plays() {
  static const std::vector<Play> table{
      {8, 10, 0, 0, Play::Start, "", 0, 0, "", 0, true, true, 4, 2},
      {8, 10, 0, 0, Play::Run, "×", 7, 8, "RRRRWWWWWW", 5000, true, true, 4, 2},
      {8, 10, 0, 50, Play::Run, "×", 3, 4, "RRRRRRRRRR", 2000, true, true, 4, 2},
      {8, 10, 1, 10, Play::PhraseEnd, "", 0, 0, "", 0, true, true, 4, 2},
      {1, 16, 0, 0, Play::Start, "", 0, 0, "", 0, true, true, 5, 2},
      {1, 16, 0, 0, Play::Run, "×", 7, 8, "RRRRWRRRRW", 4000, true, true, 5, 2},
      {1, 16, 0, 40, Play::Run, "×", 3, 4, "RRRRRRRRRR", 1500, true, true, 5, 2},
      {1, 16, 0, 55, Play::Run, "－", 9, 4, "RWRWRW", 3000, true, true, 5, 2},
      {1, 16, 1, 13, Play::PhraseEnd, "", 0, 0, "", 0, true, true, 5, 3},
      {1, 16, 30, 0, Play::Start, "", 0, 0, "", 0, true, true, 6, 3},
      {1, 16, 30, 0, Play::Run, "＋", 2, 3, "RRRRRR", 1000, true, true, 6, 3},
      {1, 16, 30, 7, Play::Press, "＋", 2, 3, "", 1000, true, true, 6, 3},  // an empty box
      {1, 16, 30, 8, Play::Press, "＋", 4, 5, "9", 0, true, false, 6, 3},   // nothing on view
      {1, 16, 30, 8, Play::PhraseEnd, "", 0, 0, "", 0, true, true, 6, 3},
      {1, 16, 30, 12, Play::Press, "＋", 4, 5, "9", 4000, false, true, 6, 3},  // after it
      {0, 9, 0, 0, Play::Start, "", 0, 0, "", 0, true, true, 7, 3},
      {0, 9, 0, 0, Play::Run, "×", 6, 7, "WW", 7000, true, true, 7, 3},
      {0, 9, 0, 15, Play::Press, "", 1, 1, "0", 1000, true, true, 7, 3},  // no operation
      {0, 9, 0, 20, Play::Death, "", 0, 0, "", 0, true, true, 7, 3},
      {0, 9, 0, 25, Play::Press, "×", 6, 7, "42", 5000, true, true, 7, 3},  // the pet is dead
      {0, 9, 1, 0, Play::Rebirth, "", 0, 0, "", 0, true, true, 0, 1},
  };
  return table;
}

void answer(record::SqliteRecord& r, RecordClock& c, const Play& p, const std::string& typed,
            bool right) {
  if (p.ms > 0) {
    c.now -= p.ms;  // shown that long before the Enter
    r.problemShown();
    c.now += p.ms;
  }
  r.answered({p.sign, p.first, p.second_, expectedOf(p.sign, p.first, p.second_), typed, right,
              p.inPhrase, p.shown, p.age, p.level});
}

void play(record::SqliteRecord& r, RecordClock& c, const Play& p) {
  const int expected = expectedOf(p.sign, p.first, p.second_);
  switch (p.what) {
    case Play::Run:
      for (const char* result = p.results; *result; ++result) {
        c.now += p.ms;
        const bool right = *result == 'R';
        answer(r, c, p, std::to_string(right ? expected : expected + 1), right);
      }
      return;
    case Play::Press:
      answer(r, c, p, p.results, std::to_string(expected) == p.results);
      return;
    case Play::Start:
      return r.happened(Event::Start, p.age, p.level);
    case Play::PhraseEnd:
      return r.happened(Event::PhraseEnd, p.age, p.level);
    case Play::Death:
      return r.happened(Event::Death, p.age, p.level);
    case Play::Rebirth:
      return r.happened(Event::Rebirth, p.age, p.level);
  }
}

}  // namespace

void writePlayedRecord(const std::string& path, std::int64_t todayMs) {
  RecordClock c;
  c.base = todayMs - todayMs % DayMs;  // midnight UTC of today
  record::SqliteRecord r(path, c.clock());
  for (const Play& p : plays()) {
    c.now = -p.day * DayMs + ((p.hour * 60 + p.minute) * 60 + p.second) * 1000LL;
    play(r, c, p);
  }
}

}  // namespace testing_support
