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
constexpr form::Colour PaleBlue = 0x00FFC0C0;  // the body of a dead pet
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

// The layout places of the balls and the speeds every opening gives them, balls 1 to 9.
struct StartingBall {
  int ball;
  form::Point place;
  int dx, dy;
};
constexpr StartingBall StartingBalls[] = {
    {1, {480, 1560}, 80, 150},   {2, {720, 120}, 100, 110},  {3, {2040, 840}, 100, 100},
    {4, {120, 1200}, -60, -120}, {5, {1080, 600}, 100, 100}, {6, {2040, 360}, -120, 80},
    {7, {1560, 240}, -60, 80},   {8, {2400, 1080}, 130, 80}, {9, {1560, 1560}, 100, 100},
};

// Every ball starts well inside the edges, so the first tick moves it by its whole speed.
TEST_F(Board, EachBallStartsWithItsOwnSpeed) {
  open();
  f.Timer4.fire();
  for (const StartingBall& b : StartingBalls) {
    const auto& v = s.g().scene.ballVelocity.at(static_cast<std::size_t>(b.ball - 1));
    EXPECT_EQ(v.dx, b.dx) << "ball " << b.ball;
    EXPECT_EQ(v.dy, b.dy) << "ball " << b.ball;
    EXPECT_EQ(f.Label22[b.ball].left, b.place.x + b.dx) << "ball " << b.ball;
    EXPECT_EQ(f.Label22[b.ball].top, b.place.y + b.dy) << "ball " << b.ball;
  }
}

enum class Axis { Across, Down };

// A ball left by the last game a few steps from one edge. The tick reads the place before the
// move: a ball standing exactly on an edge moves on past it and turns on the tick after; one
// twip past the edge turns at once.
struct EdgeTrack {
  const char* name;
  int ball;
  form::Point start;
  Axis axis;
  int turningTick;     // the first tick whose reading finds the ball beyond the edge
  int placeAfterTurn;  // left or top after that tick
};
void PrintTo(const EdgeTrack& c, std::ostream* os) { *os << c.name; }

class BallAtAnEdge : public Board, public ::testing::WithParamInterface<EdgeTrack> {};

TEST_P(BallAtAnEdge, TurnsOnTheTickThatFindsItBeyondTheEdge) {
  const EdgeTrack& c = GetParam();
  auto& ball = f.Label22[c.ball];
  ball.left = c.start.x;
  ball.top = c.start.y;
  open();
  ASSERT_EQ(ball.left, c.start.x) << "the start lies inside, the opening leaves it";
  ASSERT_EQ(ball.top, c.start.y) << "the start lies inside, the opening leaves it";
  auto& v = s.g().scene.ballVelocity.at(static_cast<std::size_t>(c.ball - 1));
  const core::Int16 core::BallVelocity::*speed =
      c.axis == Axis::Across ? &core::BallVelocity::dx : &core::BallVelocity::dy;
  const int before = v.*speed;
  const int form::Control::*place =
      c.axis == Axis::Across ? &form::Control::left : &form::Control::top;
  // One tick past the turn as well: a ball brought back onto or inside the edge stays turned.
  for (int tick = 1; tick <= c.turningTick + 1; ++tick) {
    f.Timer4.fire();
    EXPECT_EQ(v.*speed, tick < c.turningTick ? before : -before) << "tick " << tick;
    if (tick == c.turningTick) {
      EXPECT_EQ(ball.*place, c.placeAfterTurn) << "tick " << tick;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fortune, BallAtAnEdge,
    ::testing::Values(
        // Ball 4 goes left 60 and up 120 per tick.
        // 220, 160, 100 (on the edge), 40, turns: 100.
        EdgeTrack{"OnTheLeftEdge", 4, {220, 1200}, Axis::Across, 4, 100},
        // 219, 159, 99, turns: 159.
        EdgeTrack{"PastTheLeftEdge", 4, {219, 1200}, Axis::Across, 3, 159},
        // 340, 220, 100 (on the edge), -20, turns: 100.
        EdgeTrack{"OnTheTopEdge", 4, {1200, 340}, Axis::Down, 4, 100},
        // 339, 219, 99, turns: 219.
        EdgeTrack{"PastTheTopEdge", 4, {1200, 339}, Axis::Down, 3, 219},
        // Ball 8 goes right 130 per tick: 2290, 2420, 2550 (on the edge), 2680, turns: 2550.
        EdgeTrack{"OnTheRightEdge", 8, {2290, 600}, Axis::Across, 4, 2550},
        // 2291, 2421, 2551, turns: 2421.
        EdgeTrack{"PastTheRightEdge", 8, {2291, 600}, Axis::Across, 3, 2421},
        // Ball 1 goes down 150 per tick: 1400, 1550, 1700 (on the edge), 1850, turns: 1700.
        EdgeTrack{"OnTheBottomEdge", 1, {480, 1400}, Axis::Down, 4, 1700},
        // 1401, 1551, 1701, turns: 1551.
        EdgeTrack{"PastTheBottomEdge", 1, {480, 1401}, Axis::Down, 3, 1551}),
    [](const ::testing::TestParamInfo<EdgeTrack>& info) { return std::string(info.param.name); });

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
  EXPECT_EQ(s.g().pet.delinquency, 1000) << "clamped on closing";
  EXPECT_TRUE(f.Timer1.enabled);
  EXPECT_FALSE(f.Image21.visible);
  EXPECT_TRUE(f.Command10.visible);
}

// What the closing leaves of the pet: only the status rules change these values, the figure's
// look does not.
struct ClosedPet {
  const char* name;
  int fat, life;
  bool pale;
  int fatAfter, lifeAfter, deadAfter;
  bool timer1After;  // the death sequence stops the blinking
};
void PrintTo(const ClosedPet& c, std::ostream* os) { *os << c.name; }

class BoardClosed : public Board, public ::testing::WithParamInterface<ClosedPet> {};

TEST_P(BoardClosed, TheBoardClosedRunsTheStatusRules) {
  const ClosedPet& c = GetParam();
  auto& p = s.g().pet;
  open();
  p.fat = c.fat;
  p.life = c.life;
  if (c.pale) f.Shape1.fill = PaleBlue;
  f.Command11.click();
  EXPECT_EQ(p.fat, c.fatAfter);
  EXPECT_EQ(p.life, c.lifeAfter);
  EXPECT_EQ(p.dead, c.deadAfter);
  EXPECT_EQ(f.Timer1.enabled, c.timer1After);
}

INSTANTIATE_TEST_SUITE_P(
    Fortune, BoardClosed,
    ::testing::Values(ClosedPet{"NegativeFatBecomesZero", -5, 800, false, 0, 800, 0, true},
                      // The ceiling of a young pet is 1000; the surplus turns to 10 fat.
                      ClosedPet{"LifeAboveTheCeilingTurnsToFat", 300, 1001, false, 310, 1000, 0,
                                true},
                      ClosedPet{"APaleBodyDiesAgain", 300, 800, true, 300, 0, 1, false}),
    [](const ::testing::TestParamInfo<ClosedPet>& info) { return std::string(info.param.name); });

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
