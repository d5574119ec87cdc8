#include "fortune/board.h"

#include <array>

#include "core/colours.h"
#include "core/game.h"
#include "display/figure.h"
#include "rules/drinks.h"
#include "rules/status.h"

namespace fortune {

namespace {

constexpr int OpeningCost = 10;  // delinquency per opening
constexpr int ClicksPerGame = 5;
constexpr form::Colour CellGrey = core::LightGrey;
constexpr form::Colour CellMarked = core::Yellow;

// Twips per tick of Timer4, balls 1 to 9.
constexpr std::array<core::BallVelocity, 9> StartVelocities{{
    {80, 150}, {100, 110}, {100, 100}, {-60, -120}, {100, 100},
    {-120, 80}, {-60, 80}, {130, 80}, {100, 100},
}};

enum class Side { Below, Above };

bool beyond(int value, Side side, int bound) {
  return side == Side::Below ? value < bound : value > bound;
}

// A ball left outside by the last game is brought back, one test after the other, each reading
// the place the one before left.
struct Return {
  int form::Control::*coordinate;
  Side side;
  int bound;
  int putAt;
};
constexpr std::array<Return, 4> BringBackInside{{
    {&form::Control::left, Side::Below, 0, 200},
    {&form::Control::top, Side::Below, 0, 200},
    {&form::Control::left, Side::Above, 2520, 2400},
    {&form::Control::top, Side::Above, 1680, 1700},
}};

// A ball past an edge turns back; the tests read its place before the move, so it may stand up
// to one step beyond an edge for one tick.
struct Bounce {
  int form::Control::*coordinate;
  Side side;
  int bound;
  core::Int16 core::BallVelocity::*speed;
};
constexpr std::array<Bounce, 4> Edges{{
    {&form::Control::left, Side::Below, 100, &core::BallVelocity::dx},
    {&form::Control::left, Side::Above, 2550, &core::BallVelocity::dx},
    {&form::Control::top, Side::Below, 100, &core::BallVelocity::dy},
    {&form::Control::top, Side::Above, 1700, &core::BallVelocity::dy},
}};

// The cells of each row; only rows pay, columns and diagonals do not.
constexpr std::array<std::array<int, 3>, 3> Rows{{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}};

core::BallVelocity& velocityOf(core::Game& g, int ball) {
  return g.scene.ballVelocity.at(static_cast<std::size_t>(ball - 1));
}

void showBalls(core::MainWindow& f, bool shown) {
  for (auto& ball : f.Label22) ball.visible = shown;
}

void showBoard(core::MainWindow& f, bool shown) {
  for (auto& cell : f.Shape19) cell.visible = shown;
  for (auto& word : f.Label24) word.visible = shown;
  for (auto& number : f.Label23) number.visible = shown;
}

void bringBackInside(form::Label& ball) {
  for (const Return& r : BringBackInside) {
    if (beyond(ball.*r.coordinate, r.side, r.bound)) ball.*r.coordinate = r.putAt;
  }
}

void moveBall(core::Game& g, int n) {
  form::Label& ball = g.Form1.Label22[n];
  core::BallVelocity& v = velocityOf(g, n);
  for (const Bounce& e : Edges) {
    if (beyond(ball.*e.coordinate, e.side, e.bound)) v.*e.speed = -(v.*e.speed);
  }
  ball.left += v.dx;
  ball.top += v.dy;
}

bool rowFull(const core::MainWindow& f, const std::array<int, 3>& row) {
  for (int n : row) {
    if (f.Shape19[n].fill != CellMarked) return false;
  }
  return true;
}

}  // namespace

void Command10_Click(core::Game& g) {
  auto& f = g.Form1;
  g.pet.delinquency += OpeningCost;  // clamped by the next status rules, not here
  showBalls(f, true);
  f.Timer4.enabled = true;
  f.Shape8.visible = true;
  f.Command11.visible = true;
  g.scene.ballVelocity = StartVelocities;
  showBoard(f, true);
  g.scene.fortuneClicks = 0;
  for (auto& cell : f.Shape19) cell.fill = CellGrey;
  for (auto& ball : f.Label22) bringBackInside(ball);
  f.Image21.visible = false;
  // The eyes blink again, and a phrase under way starts its clock afresh.
  f.Timer1.enabled = true;
  g.drill.tick = 0;
}

void Timer4_Timer(core::Game& g) {
  auto& f = g.Form1;
  for (int n = f.Label22.first; n <= f.Label22.last; ++n) moveBall(g, n);
  if (g.scene.fortuneClicks >= ClicksPerGame) {
    f.Timer4.enabled = false;
    showBalls(f, false);
  }
  // Nothing remembers a paid row: a full row pays on every tick, the last one included.
  for (const auto& row : Rows) {
    if (rowFull(f, row)) rules::AwardDrink(g);
  }
}

void Label22_MouseDown(core::Game& g, int n) {
  g.scene.fortuneClicks += 1;
  g.Form1.Shape19[n].fill = CellMarked;
}

void Picture1_MouseDown(core::Game& g) {
  if (g.Form1.Timer4.enabled) g.scene.fortuneClicks += 1;
}

void Command11_Click(core::Game& g) {
  auto& f = g.Form1;
  showBalls(f, false);
  f.Timer4.enabled = false;
  f.Shape8.visible = false;
  showBoard(f, false);
  f.Command11.visible = false;
  display::ShapePetForLevel(g);
  rules::ApplyStatusRules(g);
}

}  // namespace fortune
