// The learning record, driven through the game as the player plays: which rows each play leaves.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "record/sqlite_record.h"
#include "support/record_clock.h"
#include "support/record_rows.h"
#include "support/started_game.h"

namespace {

using playing::answer;
using playing::answerRight;
using playing::drawFor;
using playing::fireTimer1;
using playing::scriptDraws;
using playing::StartedGame;
using testing_support::RecordClock;

// Age 3, 90 right answers (growth level 2), well fed; one bottle held.
const std::string aPet = "[data]\ntsei= 90\nmen= 3\ndrinka= 1\n[level]\ntlife= 800\n";

// Feeding, Start with 3 + 4 on display; 5 + 2 comes next.
void startFeeding(StartedGame& s) {
  s.f().Command4.click();
  scriptDraws(s.g(), {drawFor(3, 9), drawFor(4, 9), drawFor(5, 9), drawFor(2, 9)});
  s.f().Command1.click();
}

struct Play {
  const char* name;
  std::function<void(StartedGame&, RecordClock&)> play;
  std::vector<std::string> rows;
};

const std::vector<Play> plays{
    {"right answer in a phrase",
     [](StartedGame& s, RecordClock& c) {
       startFeeding(s);
       c.advance(2500);
       answerRight(s.g());
     },
     {"start age4 L2", "answer ＋ 3,4=7 '7' right 2500ms phrase age4 L2"}},
    {"wrong answer",
     [](StartedGame& s, RecordClock& c) {
       startFeeding(s);
       c.advance(4100);
       answer(s.g(), "5");
     },
     {"start age4 L2", "answer ＋ 3,4=7 '5' wrong 4100ms phrase age4 L2"}},
    {"empty Enter",
     [](StartedGame& s, RecordClock& c) {
       startFeeding(s);
       c.advance(800);
       answer(s.g(), "");
     },
     {"start age4 L2", "answer ＋ 3,4=7 '' wrong 800ms phrase age4 L2"}},
    {"answers at and after the phrase end",
     [](StartedGame& s, RecordClock& c) {
       startFeeding(s);
       fireTimer1(s.g(), 270);
       c.advance(27'000);
       answerRight(s.g());  // ends the phrase; 91 right answers is still level 2
       c.advance(3000);
       answer(s.g(), "");  // the box is empty, the old answer stands, no new problem was drawn
     },
     {"start age4 L2", "answer ＋ 3,4=7 '7' right 27000ms phrase age4 L2", "phrase_end age4 L2",
      "answer ＋ 3,4=7 '' wrong - idle unseen age4 L2", "phrase_end age4 L2"}},
    {"operation button in the middle of a phrase, then Enter",
     [](StartedGame& s, RecordClock& c) {
       startFeeding(s);
       c.advance(2500);
       s.f().Command4.click();  // the settlement empties the display; the answer 7 stays
       s.f().Text1.text = "7";
       s.f().pressKey(form::KeyEnter);
     },
     {"start age4 L2", "answer ＋ 3,4=7 '7' right 2500ms phrase unseen age4 L2"}},
    {"death, and Enter while dead",
     [](StartedGame& s, RecordClock& c) {
       startFeeding(s);
       s.g().pet.stress = 1020;  // still above 1000 after the answer: the status rules kill the pet
       c.advance(1500);
       answerRight(s.g());
       c.advance(1000);
       answer(s.g(), "");  // the death sequence runs again: still the one death
     },
     {"start age4 L2", "answer ＋ 3,4=7 '7' right 1500ms phrase age4 L2", "death age4 L2",
      "answer ＋ 5,2=7 '' wrong 1000ms idle age4 L2"}},
    {"drink and rebirth",
     [](StartedGame& s, RecordClock&) {
       s.f().Image9[1].click();
       s.f().Image19.click();
     },
     {"drink age3 L2", "rebirth age0 L1"}},
    {"answer before any operation",
     [](StartedGame& s, RecordClock& c) {
       s.f().pressKey(U' ');  // draws 1 and 1 without a sign; the answer stays 0
       c.advance(700);
       answer(s.g(), "");
     },
     {"answer  1,1=0 '' right 700ms idle age3 L2"}},
};

class RecordPlays : public testing::TestWithParam<Play> {};

TEST_P(RecordPlays, LeaveTheirRows) {
  StartedGame s(aPet);
  RecordClock c;
  std::ostringstream log;
  {
    record::SqliteRecord r(s.folder.file("morupo-record.sqlite"), c.clock(), log);
    s.g().record = &r;
    GetParam().play(s, c);
    s.g().record = nullptr;
  }
  EXPECT_EQ(testing_support::recordRows(s.folder.file("morupo-record.sqlite")), GetParam().rows);
  EXPECT_EQ(log.str(), "");
}

INSTANTIATE_TEST_SUITE_P(Plays, RecordPlays, testing::ValuesIn(plays), [](const auto& info) {
  std::string name = info.param.name;
  for (char& ch : name) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name;
});

}  // namespace
