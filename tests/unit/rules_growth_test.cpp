#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/growth.h"
#include "support/started_game.h"

namespace {

using playing::StartedGame;

struct Growth {
  std::array<int, 6> thresholds;  // levelB to levelG
  int totalCorrect;
  int level;
};

constexpr std::array<int, 6> Defaults{80, 160, 240, 320, 400, 480};

// The first row from level 1 up that holds the count gives the level.
TEST(GrowthLevel, FirstRowThatHoldsTheCountWins) {
  const std::vector<Growth> cases{
      {Defaults, -5, 0},     {Defaults, 0, 0},     {Defaults, 1, 1},    {Defaults, 80, 1},
      {Defaults, 81, 2},     {Defaults, 160, 2},   {Defaults, 161, 3},  {Defaults, 240, 3},
      {Defaults, 241, 4},    {Defaults, 320, 4},   {Defaults, 321, 5},  {Defaults, 400, 5},
      {Defaults, 401, 6},    {Defaults, 480, 6},   {Defaults, 481, 7},  {Defaults, 32767, 7},
      // Out of order: the lower row covers what a higher one would.
      {{100, 50, 240, 320, 400, 480}, 70, 1},
      {{100, 50, 240, 320, 400, 480}, 120, 3},
      {{100, 50, 240, 320, 400, 480}, 51, 1},
      {{10, 20, 30, 40, 50, 5}, 45, 5},
      {{10, 20, 30, 40, 50, 5}, 60, 7},
      // A negative threshold lets a count of 0 into a row; otherwise 0 and below are in none.
      {{-5, 10, 240, 320, 400, 480}, 0, 2},
      {{-5, 10, 240, 320, 400, 480}, -5, 0},
      {{100, 50, 240, 320, 400, 480}, 0, 0},
      // The top threshold plus one does not wrap.
      {{32767, 32767, 32767, 32767, 32767, 32767}, 32767, 1},
  };
  for (const Growth& c : cases) {
    StartedGame t;
    core::Game& g = *t.game;
    playing::setThresholds(g, c.thresholds);
    g.pet.totalCorrect = c.totalCorrect;
    EXPECT_EQ(core::growthLevel(g), c.level)
        << c.totalCorrect << " with levelB " << c.thresholds[0] << ", levelC " << c.thresholds[1];
  }
}

}  // namespace
