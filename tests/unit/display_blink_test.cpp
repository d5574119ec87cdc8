#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/started_game.h"

namespace {

using playing::StartedGame;

constexpr int Cycle = 301;  // the phrase clock runs 1 to 301, then starts again
const std::string Before = "?";  // a caption no tick sets
const std::string Open = core::EyeOpen;
const std::string Closed = core::EyeClosed;

struct Change {
  int tick;  // from this tick on, until the next change
  std::string caption;
};

// One cycle of the eyes of a pet below 800 delinquency, starting from the caption they had.
std::vector<Change> blinks(const std::string& start) {
  return {{1, start},     {10, Closed},  {11, Open},    {40, Closed},  {41, Open},
          {60, Closed},   {61, Open},    {64, Closed},  {65, Open},    {80, Closed},
          {81, Open},     {110, Closed}, {111, Open},   {120, Closed}, {121, Open},
          {122, Closed},  {123, Open},   {150, Closed}, {151, Open},   {180, Closed},
          {181, Open},    {200, Closed}, {201, Open},   {204, Closed}, {205, Open},
          {230, Closed},  {231, Open},   {250, Closed}, {251, Open},   {254, Closed},
          {255, Open}};
}

std::string expectedAt(const std::vector<Change>& changes, int tick) {
  std::string caption;
  for (const Change& c : changes) {
    if (c.tick <= tick) caption = c.caption;
  }
  return caption;
}

// Two whole cycles of Timer1: the eyes blink on the same ticks in each.
TEST(BlinkEyes, BlinksOnTheTicksOfEachCycleBelow800) {
  StartedGame t;
  core::Game& g = *t.game;
  auto& f = g.Form1;
  g.pet.delinquency = 799;
  g.drill.tick = 0;
  f.Label11.caption = f.Label12.caption = Before;
  for (const std::string& start : {Before, Open}) {
    const std::vector<Change> changes = blinks(start);
    for (int tick = 1; tick <= Cycle; ++tick) {
      f.Timer1.fire();
      const std::string expected = expectedAt(changes, tick);
      ASSERT_EQ(f.Label11.caption, expected) << "tick " << tick << " of a cycle from " << start;
      ASSERT_EQ(f.Label12.caption, expected) << "tick " << tick << " of a cycle from " << start;
    }
    EXPECT_EQ(g.drill.tick, 0);
  }
}

TEST(BlinkEyes, KeepsTheEyesOpenFrom800) {
  StartedGame t;
  core::Game& g = *t.game;
  auto& f = g.Form1;
  g.pet.delinquency = 800;
  g.drill.tick = 0;
  for (int tick = 1; tick <= Cycle; ++tick) {
    f.Label11.caption = f.Label12.caption = Closed;
    f.Timer1.fire();
    ASSERT_EQ(f.Label11.caption, Open) << "tick " << tick;
    ASSERT_EQ(f.Label12.caption, Open) << "tick " << tick;
  }
}

}  // namespace
