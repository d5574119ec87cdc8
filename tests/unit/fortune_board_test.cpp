// The fortune board: nine balls, five clicks, drinks for full rows. Driven through the forms'
// events: the button's click, Timer4's ticks and mouse presses on the play area.
#include <gtest/gtest.h>

#include "support/started_game.h"

#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>


namespace {

using playing::clickAt;
using playing::fireWhileEnabled;
using playing::inPlayArea;
using playing::StartedGame;

constexpr form::Colour Grey = 0x00E0E0E0;
constexpr form::Colour Yellow = 0x0000FFFF;
// Clever enough for the board, alive and well.
constexpr const char* Clever = "[level]\ntlife= 800\ntchino= 2000\nmoru= 100\n";

// The first point of a control's rectangle, on a grid, where a press reaches the control itself.
std::optional<form::Point> pointOn(core::MainWindow& f, const form::Control& c) {
  for (int y = c.top + 20; y < c.top + c.height; y += 40) {
    for (int x = c.left + 20; x < c.left + c.width; x += 40) {
      const form::Point p = inPlayArea(f, x, y);
      if (f.hitAt(p).control == &c) return p;
    }
  }
  return std::nullopt;
}

// A point of the play area where nothing but the play area takes a press.
std::optional<form::Point> freeSurface(core::MainWindow& f) { return pointOn(f, f.Picture1); }

struct Board : ::testing::Test {
  StartedGame s{Clever};
  core::MainWindow& f = s.f();
  void SetUp() override { ASSERT_TRUE(f.Command10.visible) << "the settlement shows the button"; }
  void open() { f.Command10.click(); }
  void hit(int n) {
    const auto p = pointOn(f, f.Label22[n]);
    ASSERT_TRUE(p) << "ball " << n << " is covered";
    clickAt(f, *p);
  }
  void miss() {
    const auto p = freeSurface(f);
    ASSERT_TRUE(p);
    clickAt(f, *p);
  }
  int bottles() const {
    int shown = 0;
    for (const auto& b : f.Image9) shown += b.visible ? 1 : 0;
    return shown;
  }
  std::set<int> marked() const {
    std::set<int> cells;
    for (int n = 1; n <= 9; ++n) {
      if (f.Shape19[n].fill == Yellow) cells.insert(n);
    }
    return cells;
  }
  bool ballsShown() const {
    for (const auto& b : f.Label22) {
      if (!b.visible) return false;
    }
    return true;
  }
};

// One step of the player or the clock: a hit on ball 1 to 9, a miss, a tick of Timer4 or
// drinking bottle 1.
enum Step : int { Miss = 0, Tick = -1, DrinkFirst = -2 };

struct PlayCase {
  const char* name;
  std::vector<int> steps;
  int clicks;
  std::set<int> marked;
  int bottles;
  bool running;  // Timer4 on and the balls shown
};
void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }

class BoardGame : public Board, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(BoardGame, CountsClicksMarksCellsAndPaysRows) {
  const PlayCase& c = GetParam();
  open();
  for (int step : c.steps) {
    if (step == Tick) {
      f.Timer4.fire();
    } else if (step == DrinkFirst) {
      ASSERT_TRUE(f.Image9[1].visible);
      f.Image9[1].click();
      EXPECT_FALSE(f.Image9[1].visible);
    } else if (step == Miss) {
      miss();
    } else {
      hit(step);
    }
  }
  EXPECT_EQ(s.g().scene.fortuneClicks, c.clicks);
  EXPECT_EQ(marked(), c.marked);
  EXPECT_EQ(bottles(), c.bottles);
  EXPECT_EQ(f.Timer4.enabled, c.running);
  EXPECT_EQ(ballsShown(), c.running);
  EXPECT_TRUE(f.Shape8.visible) << "the board stays until the back button";
}

INSTANTIATE_TEST_SUITE_P(
    Fortune, BoardGame,
    ::testing::Values(
        PlayCase{"FiveMisses", {Miss, Miss, Miss, Miss, Tick, Miss, Tick}, 5, {}, 0, false},
        PlayCase{"MissesAfterTheEnd", {Miss, Miss, Miss, Miss, Miss, Tick, Miss, Miss}, 5, {}, 0,
                 false},
        PlayCase{"Column", {1, 4, 7, Tick, Tick, Tick}, 3, {1, 4, 7}, 0, true},
        PlayCase{"Diagonal", {1, 5, 9, Miss, Miss, Tick}, 5, {1, 5, 9}, 0, false},
        PlayCase{"EarlyRow", {1, 2, 3, Tick, Tick, Tick}, 3, {1, 2, 3}, 3, true},
        PlayCase{"EarlyRowTwoTicks", {1, 2, 3, Tick, Tick}, 3, {1, 2, 3}, 2, true},
        PlayCase{"DrunkBottleBack", {1, 2, 3, Tick, Tick, Tick, DrinkFirst, Tick}, 3, {1, 2, 3}, 3,
                 true},
        PlayCase{"LastRow", {Miss, 5, 7, 8, 9, Tick}, 5, {5, 7, 8, 9}, 1, false},
        PlayCase{"TwoRowsOneTick", {1, 2, 3, 4, 5, 6, Tick}, 6, {1, 2, 3, 4, 5, 6}, 2, false},
        PlayCase{"SameBallTwice", {1, 1, Tick}, 2, {1}, 0, true},
        PlayCase{"HitsAfterTheFifth", {Miss, Miss, Miss, Miss, Miss, 4, 5, 6, Tick}, 8, {4, 5, 6},
                 1, false}));

TEST_F(Board, BallsBounceOffTheEdgesAfterUpToOneStepBeyond) {
  open();
  struct Track {
    int ball;
    std::vector<form::Point> places;  // after ticks 1, 2, 3
  };
  const Track tracks[] = {
      {4, {{60, 1080}, {120, 960}, {180, 840}}},        // left 60 is below 100: turns at tick 2
      {8, {{2530, 1160}, {2660, 1240}, {2530, 1320}}},  // 2530 is not above 2550: goes on once
      {1, {{560, 1710}, {640, 1560}, {720, 1410}}},     // top 1710 is above 1700: turns up
  };
  for (int tick = 0; tick < 3; ++tick) {
    f.Timer4.fire();
    for (const Track& t : tracks) {
      const auto& want = t.places[static_cast<std::size_t>(tick)];
      EXPECT_EQ(f.Label22[t.ball].left, want.x) << "ball " << t.ball << " tick " << tick + 1;
      EXPECT_EQ(f.Label22[t.ball].top, want.y) << "ball " << t.ball << " tick " << tick + 1;
    }
  }
}

TEST_F(Board, AHitUsesTheBallsPlaceAtThePress) {
  open();
  auto& ball = f.Label22[5];
  const form::Point before = inPlayArea(f, ball.left + 120, ball.top + 120);
  fireWhileEnabled(f.Timer4, 3);  // 300 twips down and right: off its old place
  clickAt(f, before);
  EXPECT_EQ(marked(), std::set<int>{}) << "the ball has moved on";
  const form::Point now = inPlayArea(f, ball.left + 120, ball.top + 120);
  ASSERT_EQ(f.hitAt(now).control, &ball);
  clickAt(f, now);
  EXPECT_EQ(marked(), std::set<int>{5});
}

struct Outside {
  const char* name;
  form::Point left;  // where the last game left ball 3
  form::Point back;  // where the opening puts it
};
void PrintTo(const Outside& c, std::ostream* os) { *os << c.name; }

class BringBack : public Board, public ::testing::WithParamInterface<Outside> {};

TEST_P(BringBack, TheOpeningBringsABallLeftOutsideBackInside) {
  const Outside& c = GetParam();
  f.Label22[3].left = c.left.x;
  f.Label22[3].top = c.left.y;
  open();
  EXPECT_EQ(f.Label22[3].left, c.back.x);
  EXPECT_EQ(f.Label22[3].top, c.back.y);
}

INSTANTIATE_TEST_SUITE_P(Fortune, BringBack,
                         ::testing::Values(Outside{"NegativeLeft", {-40, 900}, {200, 900}},
                                           Outside{"NegativeTop", {900, -20}, {900, 200}},
                                           Outside{"FarRight", {2620, 900}, {2400, 900}},
                                           Outside{"FarDown", {900, 1690}, {900, 1700}},
                                           Outside{"Corner", {-40, 1800}, {200, 1700}},
                                           Outside{"Inside", {2520, 1680}, {2520, 1680}}));

TEST_F(Board, EveryOpeningCostsDelinquencyAndStartsAFreshGame) {
  open();
  EXPECT_EQ(s.g().pet.delinquency, 110);
  hit(1);
  f.Timer4.fire();
  open();  // again, with the board open
  EXPECT_EQ(s.g().pet.delinquency, 120);
  EXPECT_EQ(s.g().scene.fortuneClicks, 0);
  EXPECT_EQ(marked(), std::set<int>{});
  EXPECT_EQ(f.Shape19[1].fill, Grey);
}

TEST_F(Board, OpeningDuringAPhraseStartsItsClockAgain) {
  f.Command4.click();
  f.Command1.click();
  playing::fireTimer1(s.g(), 200);
  open();
  EXPECT_EQ(s.g().drill.tick, 0);
  EXPECT_TRUE(f.Timer1.enabled);
  playing::fireTimer1(s.g(), 269);
  playing::answerRight(s.g());
  EXPECT_TRUE(f.Timer1.enabled) << "the phrase still runs 469 ticks after its Start";
}

TEST_F(Board, ClosingHidesTheBoardAndRunsTheStatusRules) {
  s.g().pet.delinquency = 995;
  open();
  hit(2);
  f.Command11.click();
  EXPECT_FALSE(f.Timer4.enabled);
  EXPECT_FALSE(f.Shape8.visible);
  EXPECT_FALSE(f.Command11.visible);
  for (int n = 1; n <= 9; ++n) {
    EXPECT_FALSE(f.Label22[n].visible);
    EXPECT_FALSE(f.Shape19[n].visible);
    EXPECT_FALSE(f.Label23[n].visible);
  }
  for (auto& word : f.Label24) EXPECT_FALSE(word.visible);
  EXPECT_EQ(marked(), std::set<int>{2}) << "the next opening greys the cells";
  EXPECT_EQ(s.g().pet.delinquency, 1000) << "clamped by the status rules";
  EXPECT_TRUE(f.Timer1.enabled);
  EXPECT_FALSE(f.Image21.visible);
  EXPECT_TRUE(f.Command10.visible);
}

// The pet dies after the board was opened and rises out of view: the egg is left unseen.
void dieAndRise(Board& b) {
  auto& f = b.f;
  b.s.g().pet.life = 10;
  f.Command4.click();
  f.Command1.click();
  playing::answerWrong(b.s.g());
  ASSERT_EQ(b.s.g().pet.dead, 1);
  fireWhileEnabled(f.Timer2, 200);
  ASSERT_FALSE(f.Timer2.enabled) << "the ascent is over";
  EXPECT_EQ(f.Image21.picture, form::PictureId::EggNest);
  EXPECT_FALSE(f.Image21.visible) << "the egg lies there unseen";
  EXPECT_FALSE(f.Image19.visible);
}

struct EggCase {
  const char* name;
  void (*showAgain)(Board&);
};
void PrintTo(const EggCase& c, std::ostream* os) { *os << c.name; }

class EggAfterTheBoard : public Board, public ::testing::WithParamInterface<EggCase> {};

TEST_P(EggAfterTheBoard, StaysHiddenUntilAnOperationButtonOrTheRebirth) {
  open();
  f.Command11.click();
  ASSERT_FALSE(f.Image21.visible);
  GetParam().showAgain(*this);
  EXPECT_TRUE(f.Image21.visible);
}

INSTANTIATE_TEST_SUITE_P(Fortune, EggAfterTheBoard,
                         ::testing::Values(EggCase{"OperationButton",
                                                   [](Board& b) {
                                                     dieAndRise(b);
                                                     b.f.Command8.click();
                                                   }},
                                           EggCase{"Rebirth", [](Board& b) { b.f.Image19.click(); }}));

}  // namespace
