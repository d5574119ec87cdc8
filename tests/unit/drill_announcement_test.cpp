// A screen reader hears of a phrase's end from the drill, which ends it, whether or not a learning
// record is kept; the record only records.
#include <gtest/gtest.h>

#include <vector>

#include "core/learning_record.h"
#include "support/started_game.h"

namespace {

using Event = core::LearningRecord::Event;
using playing::answerRight;
using playing::answerWrong;
using playing::fireTimer1;
using playing::StartedGame;

// A record that keeps the events it is told of.
class HeardRecord : public core::LearningRecord {
 public:
  void problemShown() override {}
  void answered(const Answer&) override {}
  void happened(Event event, int, int) override { events.push_back(event); }
  std::vector<Event> events;
};

struct AnswerCase {
  const char* what;
  bool recordKept;
  int timerEvents;  // since Start, before the answer
  bool right;
  int announcements;
};

TEST(Announcement, FollowsTheAnswerThatEndsAPhraseWithOrWithoutARecord) {
  const std::vector<AnswerCase> cases{
      {"no record, a right answer at the end", false, 270, true, 1},
      {"no record, a wrong answer at the end", false, 280, false, 1},
      {"no record, an answer mid-phrase", false, 100, true, 0},
      {"a record, a right answer at the end", true, 270, true, 1},
      {"a record, a wrong answer mid-phrase", true, 269, false, 0},
  };
  for (const AnswerCase& c : cases) {
    StartedGame t;
    core::Game& g = *t.game;
    HeardRecord record;
    if (c.recordKept) g.record = &record;
    g.Form1.Command4.click();
    g.Form1.Command1.click();
    fireTimer1(g, c.timerEvents);
    const int before = g.Form1.announcements;
    if (c.right) {
      answerRight(g);
    } else {
      answerWrong(g);
    }
    EXPECT_EQ(g.Form1.announcements - before, c.announcements) << c.what;
    if (c.recordKept) {
      const bool recordedEnd = !record.events.empty() && record.events.back() == Event::PhraseEnd;
      EXPECT_EQ(recordedEnd, c.announcements == 1) << c.what << ": the record hears of the end too";
    }
    g.record = nullptr;
  }
}

// Telling the record of an event, a phrase's end included, says nothing to a screen reader.
TEST(Announcement, IsNoneOfTheRecordsNotifiersWork) {
  const std::vector<Event> events{Event::Start, Event::PhraseEnd, Event::Death, Event::Rebirth,
                                  Event::Drink};
  for (const bool recordKept : {false, true}) {
    for (const Event e : events) {
      StartedGame t;
      core::Game& g = *t.game;
      HeardRecord record;
      if (recordKept) g.record = &record;
      core::noteEvent(g, e);
      EXPECT_EQ(g.Form1.announcements, 0) << int(e) << (recordKept ? " with a record" : "");
      EXPECT_EQ(record.events, recordKept ? std::vector<Event>{e} : std::vector<Event>{}) << int(e);
      g.record = nullptr;
    }
  }
}

}  // namespace
