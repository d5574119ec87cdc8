// Everyone who switches and re-times Timer2 (the scenes) and Timer3 (the wing flap), one case per
// switch, driven through the forms' events.
#include <gtest/gtest.h>

#include "support/started_game.h"

#include <ostream>


namespace {

using playing::answerWrong;
using playing::fireWhileEnabled;
using playing::StartedGame;

constexpr const char* Bouncer = "[data]\ntsei= 100\n[level]\ntlife= 800\n";
constexpr const char* Flyer = "[data]\ntsei= 320\n[level]\ntlife= 800\n";
constexpr const char* Dead = "[data]\ntsei= 100\n[level]\ntlife= 0\n";
constexpr const char* Baby = "[data]\ntsei= 1\n";
constexpr const char* Boiling = "[level]\ntlife= 800\ntstress= 995\n";
constexpr const char* Winged = "[data]\ntsei= 321\n[level]\ntlife= 800\nmoru= 800\n";
constexpr const char* SlightlyBad = "[data]\ntsei= 100\n[level]\ntlife= 800\nmoru= 500\n";

struct TimerState {
  bool enabled;
  int interval;
  bool operator==(const TimerState&) const = default;
};
std::ostream& operator<<(std::ostream& os, const TimerState& t) {
  return os << (t.enabled ? "on" : "off") << " at " << t.interval << " ms";
}

using Steps = void (*)(StartedGame&);

struct SwitchCase {
  const char* name;
  const char* saveFile;
  form::Timer core::MainWindow::*timer;
  Steps arrange;
  Steps act;
  TimerState after;
  Steps alsoHolds = nullptr;
};
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

void nothing(StartedGame&) {}
void exercise(StartedGame& s) {
  s.f().Command5.click();
  s.f().Command1.click();
}
void feedAndStart(StartedGame& s) {
  s.f().Command4.click();
  s.f().Command1.click();
}
// A flying phrase well under way: the clouds have drifted, the dove shows, the figure is away.
void flyAWhile(StartedGame& s) {
  exercise(s);
  fireWhileEnabled(s.f().Timer2, 20);
}
void endThePhrase(StartedGame& s) {
  playing::fireTimer1(s.g(), 270);
  answerWrong(s.g());
}
void refuseExit(StartedGame& s) {
  s.platform.answers.push_back(core::Platform::Answer::No);
  s.f().Command9.click();
}
void sceneCleared(StartedGame& s) {
  auto& f = s.f();
  EXPECT_FALSE(f.Image1.visible);
  EXPECT_FALSE(f.Image11.visible);
  EXPECT_FALSE(f.Image14.visible);
  EXPECT_EQ(f.Image14.left, 2040);
  EXPECT_EQ(f.Image1.left, 2400);
  EXPECT_EQ(f.Shape2.top, 1370);
  EXPECT_EQ(f.Shape3.top, 1370);
}

using core::MainWindow;
constexpr auto T2 = &MainWindow::Timer2;
constexpr auto T3 = &MainWindow::Timer3;

class TimerSwitches : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(TimerSwitches, LeaveTheTimerAsTheyShould) {
  const SwitchCase& c = GetParam();
  StartedGame s(c.saveFile);
  form::Timer& t = s.f().*c.timer;
  c.arrange(s);
  ASSERT_NE((TimerState{t.enabled, t.interval}), c.after) << "the case would show nothing";
  c.act(s);
  EXPECT_EQ((TimerState{t.enabled, t.interval}), c.after);
  if (c.alsoHolds) c.alsoHolds(s);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, TimerSwitches,
    ::testing::Values(
        SwitchCase{"StartExercise", Bouncer, T2,
                   [](StartedGame& s) { s.f().Command5.click(); },
                   [](StartedGame& s) { s.f().Command1.click(); }, {true, 800}},
        SwitchCase{"StartOther", Bouncer, T2,
                   [](StartedGame& s) {
                     s.f().Command8.click();
                     s.f().Timer2.enabled = true;
                   },
                   [](StartedGame& s) { s.f().Command1.click(); }, {false, 800},
                   [](StartedGame& s) {
                     EXPECT_TRUE(s.f().Image15.visible);
                     EXPECT_TRUE(s.f().Image16.visible);
                   }},
        SwitchCase{"Plus", Flyer, T2, flyAWhile, [](StartedGame& s) { s.f().Command4.click(); },
                   {false, 100}, sceneCleared},
        SwitchCase{"Times", Flyer, T2, flyAWhile, [](StartedGame& s) { s.f().Command5.click(); },
                   {false, 100}, sceneCleared},
        SwitchCase{"Divide", Flyer, T2, flyAWhile, [](StartedGame& s) { s.f().Command7.click(); },
                   {false, 100}, sceneCleared},
        SwitchCase{"Minus", Flyer, T2, flyAWhile, [](StartedGame& s) { s.f().Command8.click(); },
                   {false, 100}, sceneCleared},
        SwitchCase{"ButtonWhileDead", Dead, T2, nothing,
                   [](StartedGame& s) { s.f().Command4.click(); }, {false, 800}},
        SwitchCase{"PhraseEnd", Flyer, T2, flyAWhile, endThePhrase, {false, 800}, sceneCleared},
        SwitchCase{"StressPast1000", Boiling, T2, feedAndStart,
                   [](StartedGame& s) { answerWrong(s.g()); }, {true, 800},
                   [](StartedGame& s) { EXPECT_EQ(s.g().pet.dead, 1); }},
        SwitchCase{"DeathSequence", Baby, T2, feedAndStart,
                   [](StartedGame& s) { answerWrong(s.g()); }, {true, 800},
                   [](StartedGame& s) { EXPECT_EQ(s.g().pet.dead, 1); }},
        SwitchCase{"Rebirth", Dead, T2, nothing, [](StartedGame& s) { s.f().Image19.click(); },
                   {false, 800}},
        SwitchCase{"ExitRefused", Bouncer, T2, exercise, refuseExit, {false, 800}},
        SwitchCase{"OwnTickFlying", Flyer, T2, exercise,
                   [](StartedGame& s) { s.f().Timer2.fire(); }, {true, 100}},
        SwitchCase{"OwnTickBounce", Bouncer, T2,
                   [](StartedGame& s) {
                     exercise(s);
                     s.f().Timer2.interval = 100;
                   },
                   [](StartedGame& s) { s.f().Timer2.fire(); }, {true, 800}},
        SwitchCase{"OwnTickAscentEnds", Dead, T2, nothing,
                   [](StartedGame& s) { fireWhileEnabled(s.f().Timer2, 200); }, {false, 100}},
        SwitchCase{"SettleWinged", Winged, T3, [](StartedGame& s) { s.f().Timer3.enabled = false; },
                   [](StartedGame& s) { s.f().Command4.click(); }, {true, 100}},
        SwitchCase{"SlightlyDelinquentLook", SlightlyBad, T3,
                   [](StartedGame& s) { s.f().Timer3.enabled = true; },
                   [](StartedGame& s) { s.f().Command4.click(); }, {false, 100}},
        SwitchCase{"PhraseEndFlap", Flyer, T3,
                   [](StartedGame& s) {
                     flyAWhile(s);
                     s.f().Timer3.enabled = true;
                   },
                   endThePhrase, {false, 100}},
        SwitchCase{"RebirthFlap", Winged, T3, [](StartedGame& s) { s.g().scene.flapTick = 40; },
                   [](StartedGame& s) { s.f().Image19.click(); }, {false, 100},
                   [](StartedGame& s) { EXPECT_EQ(s.g().scene.flapTick, 0); }},
        SwitchCase{"ExitRefusedFlap", Winged, T3, nothing, refuseExit, {false, 100}}));

}  // namespace
