/*
 * Checks the status rules and the age limits by setting pet values on a freshly started game,
 * calling the rule function once and comparing the pet and the form with literal results. The band
 * table drives most of it: a Before is written into the game, ApplyStatusRules runs, and an After
 * is compared field by field. Bars and the flush are first given marker values, so a row can also
 * demand that a rule leaves them alone. Values are set after start-up, because loading and
 * starting the game could change them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/status.h"
#include "support/started_game.h"

namespace {

using playing::StartedGame;

// A colour that differs from the four below. A bar still showing it after the run was not painted
// at all, which is the expected result at several edges.
constexpr form::Colour Untouched = 0x00123456;
// The red part sits in the lowest byte, so 0x000000FF is red and 0x0080FFFF is full red and green
// with half blue.
constexpr form::Colour Red = 0x000000FF;
constexpr form::Colour LightYellow = 0x0080FFFF;
constexpr form::Colour Green = 0x0000FF00;
constexpr form::Colour LightRed = 0x00C0C0FF;
constexpr int FlushUntouched = 1234;
// Where the flush is expected from a stress of 700 up to 1000. The test first asserts that Label11
// really stands at this height.
constexpr int LeftEyeTop = 1080;

// The pet before a run of the status rules; by default in the middle of every band.
struct Before {
  // The defaults trigger no drain, clamp or widening, so a row names only what it puts at an edge.
  int life = 500, fat = 300, stress = 300, delinquency = 300;
  int obese = 0, fatWidth = 0, bodyLeft = 1200, bodyWidth = 495;
  std::string operation{};
  bool pale = false;
};

// The pet after the run; by default what the middle of every band gives.
struct After {
  // These are fixed defaults, not copies of Before. A row that starts with .fat = 699 must
  // therefore repeat .fat = 699 here, or the test expects 300.
  int life = 500, fat = 300, stress = 300, delinquency = 300;
  int obese = 0, fatWidth = 0, bodyLeft = 1200, bodyWidth = 495;
  form::Colour fatBar = LightYellow, stressBar = Green, lifeBar = LightRed;
  // The place of the flush for a stress of 1 to 699. At 0 or below it is not moved, and such rows
  // expect FlushUntouched.
  int flushTop = 4800;
  int dead = 0;
  bool timer2 = false;
};

struct Band {
  const char* name;
  Before before;
  After after;
};

class StatusBands : public testing::TestWithParam<Band> {};

TEST_P(StatusBands, OneRunAtTheEdgesOfTheBands) {
  const Band& c = GetParam();
  StartedGame t;
  core::Game& g = *t.game;
  auto& f = g.Form1;
  auto& p = g.pet;
  // The life rows are written for a ceiling of 1000. With another one they would fail for reasons
  // that have nothing to do with the bands.
  ASSERT_EQ(p.lifeMax, 1000);
  ASSERT_EQ(f.Label11.top, LeftEyeTop);
  p.life = c.before.life;
  p.fat = c.before.fat;
  p.stress = c.before.stress;
  p.delinquency = c.before.delinquency;
  p.obese = c.before.obese;
  p.fatWidth = c.before.fatWidth;
  f.Shape1.left = c.before.bodyLeft;
  f.Shape1.width = c.before.bodyWidth;
  // Only the pale row replaces the fill; the others keep the body colour the started game gave it.
  if (c.before.pale) f.Shape1.fill = 0x00FFC0C0;
  g.drill.operation = c.before.operation;
  f.Shape13.fill = f.Shape16.fill = f.Shape10.fill = Untouched;
  f.Shape6.top = FlushUntouched;

  // A single run matters, since drains and stress are charged per run: a second one would take
  // life from 490 to 480 at a stress of 700.
  rules::ApplyStatusRules(g);

  const After& e = c.after;
  EXPECT_EQ(p.life, e.life);
  EXPECT_EQ(p.fat, e.fat);
  EXPECT_EQ(p.stress, e.stress);
  EXPECT_EQ(p.delinquency, e.delinquency);
  EXPECT_EQ(p.obese, e.obese);
  EXPECT_EQ(p.fatWidth, e.fatWidth);
  EXPECT_EQ(f.Shape1.left, e.bodyLeft);
  EXPECT_EQ(f.Shape1.width, e.bodyWidth);
  EXPECT_EQ(f.Shape13.fill, e.fatBar);
  EXPECT_EQ(f.Shape16.fill, e.stressBar);
  EXPECT_EQ(f.Shape10.fill, e.lifeBar);
  EXPECT_EQ(f.Shape6.top, e.flushTop);
  EXPECT_EQ(p.dead, e.dead);
  EXPECT_EQ(f.Timer2.enabled, e.timer2);
}

// Widening moves the body 60 left and adds 120 to its width, which keeps the centre: 1200 and 495
// become 1140 and 615. It depends on obese, not on fatWidth, so a body already at 615 with obese 0
// grows to 735. Fat of exactly 1000 leaves its bar unpainted, whereas stress of 1000 still paints
// red. Stress is settled before life is judged: 405 loses 10 and the bar turns red at 395 in the
// same run. Designated initializers must follow the order of the members.
INSTANTIATE_TEST_SUITE_P(
    Rules, StatusBands,
    testing::Values(
        // Fat.
        Band{"FatBelowZero", {.fat = -5}, {.fat = 0, .fatBar = Untouched}},
        Band{"FatZeroKeepsAWideBody",
             {.fat = 0, .obese = 1, .fatWidth = 120, .bodyLeft = 1140, .bodyWidth = 615},
             {.fat = 0, .obese = 1, .fatWidth = 120, .bodyLeft = 1140, .bodyWidth = 615,
              .fatBar = Untouched}},
        Band{"FatOneNarrows",
             {.fat = 1, .obese = 1, .fatWidth = 120, .bodyLeft = 1140, .bodyWidth = 615},
             {.fat = 1}},
        Band{"Fat699", {.fat = 699}, {.fat = 699}},
        Band{"Fat700Widens",
             {.fat = 700},
             {.fat = 700, .obese = 1, .fatWidth = 120, .bodyLeft = 1140, .bodyWidth = 615,
              .fatBar = Red}},
        Band{"FeedingAWideBodyStresses",
             {.fat = 1000, .obese = 1, .fatWidth = 120, .bodyLeft = 1140, .bodyWidth = 615,
              .operation = core::SignPlus},
             {.fat = 1000, .stress = 310, .obese = 1, .fatWidth = 120, .bodyLeft = 1140,
              .bodyWidth = 615, .fatBar = Untouched}},
        Band{"StudyingAFatPetStresses",
             {.fat = 800, .operation = core::SignMinus},
             {.fat = 800, .stress = 310, .obese = 1, .fatWidth = 120, .bodyLeft = 1140,
              .bodyWidth = 615, .fatBar = Red}},
        Band{"PlayingWithAFatPetDoesNot",
             {.fat = 800, .operation = core::SignDivide},
             {.fat = 800, .obese = 1, .fatWidth = 120, .bodyLeft = 1140, .bodyWidth = 615,
              .fatBar = Red}},
        Band{"Fat1001ClampsWithoutWidening", {.fat = 1001}, {.fat = 1000, .fatBar = Untouched}},
        Band{"AWidthLeftByARefusedExitWidensOnceMore",
             {.fat = 800, .obese = 0, .fatWidth = 120, .bodyLeft = 1140, .bodyWidth = 615},
             {.fat = 800, .obese = 1, .fatWidth = 120, .bodyLeft = 1080, .bodyWidth = 735,
              .fatBar = Red}},
        // Stress.
        Band{"StressBelowZero",
             {.stress = -1},
             {.stress = 0, .stressBar = Untouched, .flushTop = FlushUntouched}},
        Band{"StressZero", {.stress = 0}, {.stress = 0, .stressBar = Untouched,
                                           .flushTop = FlushUntouched}},
        Band{"Stress699", {.stress = 699}, {.stress = 699}},
        Band{"Stress700Drains",
             {.stress = 700},
             {.life = 490, .stress = 700, .stressBar = Red, .flushTop = LeftEyeTop}},
        Band{"Stress1000Drains",
             {.stress = 1000},
             {.life = 490, .stress = 1000, .stressBar = Red, .flushTop = LeftEyeTop}},
        Band{"Stress1001Kills",
             {.stress = 1001},
             {.life = 0, .stress = 1000, .stressBar = Untouched, .lifeBar = Untouched,
              .flushTop = FlushUntouched, .dead = 1, .timer2 = true}},
        // Delinquency.
        Band{"DelinquencyBelowZero", {.delinquency = -1}, {.delinquency = 0}},
        Band{"Delinquency999", {.delinquency = 999}, {.delinquency = 999}},
        Band{"DelinquencyAbove1000", {.delinquency = 1500}, {.delinquency = 1000}},
        // Life, with the ceiling of a young pet.
        Band{"Life399", {.life = 399}, {.life = 399, .lifeBar = Red}},
        Band{"Life400", {.life = 400}, {.life = 400}},
        Band{"LifeAtTheCeiling", {.life = 1000}, {.life = 1000}},
        Band{"LifeAboveTheCeilingTurnsToFat",
             {.life = 1001},
             {.life = 1000, .fat = 310, .lifeBar = Untouched}},
        Band{"LifeZeroDies", {.life = 0}, {.life = 0, .lifeBar = Untouched, .dead = 1, .timer2 = true}},
        Band{"StressDrainTakesLowLifeIntoTheRed",
             {.life = 405, .stress = 800},
             {.life = 395, .stress = 800, .stressBar = Red, .lifeBar = Red,
              .flushTop = LeftEyeTop}},
        Band{"PaleBodyHasNoLifeAndDiesAgain",
             {.pale = true},
             {.life = 0, .lifeBar = Untouched, .dead = 1, .timer2 = true}}),
    [](const testing::TestParamInfo<Band>& info) { return std::string(info.param.name); });

// The status rules show the fortune button only once intelligence has passed the threshold.
TEST(Rules, StatusRulesShowTheFortuneButtonAboveTheThreshold) {
  // 1500 itself must not show the button here, although a settlement shows it at that value. Each
  // value gets a new game, so a button shown earlier cannot carry over.
  for (const int intelligence : {1499, 1500, 1501}) {
    StartedGame t;
    core::Game& g = *t.game;
    g.pet.intelligence = intelligence;
    rules::ApplyStatusRules(g);
    EXPECT_EQ(g.Form1.Command10.visible, intelligence > 1500) << intelligence;
  }
}

// The first two fields are set before the call; the last three are what it must leave behind.
struct Age {
  int age, life, lifeMax, lifeAfter, stressAfter;
};

// The ceiling falls with age and an old pet pays at every run; nothing is clamped here.
TEST(Rules, AgeLimitsAtTheirEdges) {
  // Below 30 nothing is charged. From 30 to 35 the ceiling is 800 and a run costs 10 life and adds
  // 20 stress; from 36 it is 600, with 15 life and 25 stress. The last row goes from 900 to 885
  // and stays above 600.
  const std::vector<Age> cases{
      {0, 500, 1000, 500, 100},  {29, 500, 1000, 500, 100}, {30, 500, 800, 490, 120},
      {35, 500, 800, 490, 120},  {36, 500, 600, 485, 125},  {90, 500, 600, 485, 125},
      {36, 900, 600, 885, 125},  // above the new ceiling until the status rules run
  };
  for (const Age& c : cases) {
    StartedGame t;
    core::Game& g = *t.game;
    g.pet.age = c.age;
    g.pet.life = c.life;
    g.pet.stress = 100;
    // Called directly, so no status run follows that would clamp the life or drain it further.
    rules::ApplyAgeLimits(g);
    EXPECT_EQ(g.pet.lifeMax, c.lifeMax) << c.age;
    // Shape11 must be as wide as the ceiling, one unit for each point of life.
    EXPECT_EQ(g.Form1.Shape11.width, c.lifeMax) << c.age;
    EXPECT_EQ(g.pet.life, c.lifeAfter) << c.age;
    EXPECT_EQ(g.pet.stress, c.stressAfter) << c.age;
  }
}

}  // namespace
