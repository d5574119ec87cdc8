#include "support/fixed_record.h"

#include <vector>

#include "support/record_clock.h"

namespace testing_support {

namespace {

using Event = core::LearningRecord::Event;

struct Asked {
  const char* sign;
  int first;
  int second;
  int expected;
  std::vector<int> rightMs;  // the times of its right answers, then of its wrong ones
  std::vector<int> wrongMs;
};

const std::vector<Asked>& askedFacts() {
  static const std::vector<Asked> facts{
      {"×", 7, 8, 56, {5200, 6100, 7000, 4800}, {6500, 9900, 3000, 6100, 8000}},
      {"×", 3, 4, 12, {2000, 2400, 1800}, {}},
      {"×", 6, 7, 42, {}, {4000, 6000}},
      {"－", 9, 4, 5, {3000}, {5000, 4000, 8000}},
      {"÷", 56, 8, 7, {3000}, {4000}},
      {"", 1, 1, 0, {1000, 1000}, {}},
  };
  return facts;
}

void answerOnce(record::SqliteRecord& r, RecordClock& c, const Asked& f, bool right, int ms,
                int level) {
  r.problemShown();
  c.advance(ms);
  const std::string typed = right ? std::to_string(f.expected) : "0";
  r.answered({f.sign, f.first, f.second, f.expected, typed, right, true, true, 3, level});
  c.advance(500);
}

}  // namespace

void writeFixedRecord(const std::string& path, std::int64_t baseMs) {
  RecordClock c;
  c.base = baseMs;
  record::SqliteRecord r(path, c.clock());
  r.happened(Event::Start, 3, 1);
  int level = 1;
  for (const Asked& f : askedFacts()) {
    for (int ms : f.rightMs) answerOnce(r, c, f, true, ms, level);
    for (int ms : f.wrongMs) answerOnce(r, c, f, false, ms, level);
    level = 2;  // grown by the first fact's right answers
  }
  r.happened(Event::PhraseEnd, 3, 2);
  r.happened(Event::Drink, 3, 2);
  c.advance(60'000);
  r.happened(Event::Death, 3, 2);
  c.advance(60'000);
  r.happened(Event::Rebirth, 0, 1);
}

}  // namespace testing_support
