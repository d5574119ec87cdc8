#include "display/wing_flap.h"

#include <algorithm>
#include <array>

#include "core/game.h"

namespace display {

namespace {

constexpr int FlapCycle = 110;  // ticks
constexpr std::array<int, 7> FoldTicks{9, 19, 21, 49, 79, 89, 99};
constexpr std::array<int, 7> OpenTicks{10, 20, 22, 52, 80, 90, 100};
// The open wing is this much wider than the folded one, so the left wing's edge beside the body
// stays put; the right wing's inner edge is its left, which never moves.
constexpr int WidthDifference = 270;

bool isOneOf(const std::array<int, 7>& ticks, int tick) {
  return std::find(ticks.begin(), ticks.end(), tick) != ticks.end();
}

void fold(core::MainWindow& f) {
  f.Image6.left += WidthDifference;
  f.Image6.setPicture(f.Image3.picture);
  f.Image7.setPicture(f.Image2.picture);
}

void open(core::MainWindow& f) {
  f.Image6.left -= WidthDifference;
  f.Image6.setPicture(f.Image5.picture);
  f.Image7.setPicture(f.Image4.picture);
}

}  // namespace

void Timer3_Timer(core::Game& g) {
  auto& s = g.scene;
  s.airborne = 1;
  s.winged = 1;
  const int taken = s.flapTick;
  s.flapTick += 1;
  if (s.flapTick >= FlapCycle) {
    s.flapTick = 0;
    return;
  }
  if (isOneOf(FoldTicks, taken)) fold(g.Form1);
  if (isOneOf(OpenTicks, taken)) open(g.Form1);
}

}  // namespace display
