#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "rules/settlement.h"
#include "support/started_game.h"

namespace {

using playing::StartedGame;

struct Wing {
  int totalCorrect, delinquency, levelE;
  int winged;
  int lifeAfter;  // stress 700 drains 10 life at every run of the status rules
};

// A settlement without the wing flap refreshes the pet once more, so its status rules run twice;
// the wing flap starts on the literal threshold test, whatever the order of the thresholds.
TEST(SettleAnswers, TheWingTestDecidesHowOftenTheStatusRulesRun) {
  const std::vector<Wing> cases{
      {321, 800, 320, 1, 490},  {320, 1000, 320, 0, 480}, {321, 799, 320, 0, 480},
      {51, 800, 50, 1, 490},    // levelE below the thresholds before it
  };
  for (const Wing& c : cases) {
    StartedGame t;
    core::Game& g = *t.game;
    auto& f = g.Form1;
    g.pet.totalCorrect = c.totalCorrect;
    g.pet.delinquency = c.delinquency;
    g.settings.levelE = c.levelE;
    g.pet.life = 500;
    g.pet.stress = 700;
    g.scene.winged = 1 - c.winged;
    f.Timer3.enabled = false;
    f.Shape7.top = f.Shape17.top = 100;

    rules::SettleAnswers(g);

    EXPECT_EQ(g.scene.winged, c.winged) << c.totalCorrect << " " << c.delinquency;
    EXPECT_EQ(g.pet.life, c.lifeAfter) << c.totalCorrect << " " << c.delinquency;
    EXPECT_EQ(f.Timer3.enabled, c.winged == 1);
    if (c.winged == 1) {
      EXPECT_EQ(f.Shape7.top, 5280);
      EXPECT_EQ(f.Shape17.top, 5280);
    }
  }
}

TEST(SettleAnswers, MovesTheAnswersIntoTheTotalAndClearsThePhrase) {
  StartedGame t;
  core::Game& g = *t.game;
  auto& f = g.Form1;
  auto& d = g.drill;
  g.pet.life = 500;
  g.pet.totalCorrect = 40;
  g.pet.age = 12;
  d.phraseCorrect = 7;
  d.answer = 15;
  d.dLife = 19;
  d.dFat = 10;
  d.dStress = -5;
  d.dDelinquency = 8;
  d.dIntelligence = 2;
  f.suji1.caption = "7";
  f.suji2.caption = "8";
  f.Label1.caption = core::SignPlus;
  f.Text1.text = "15";

  rules::SettleAnswers(g);

  EXPECT_EQ(g.pet.totalCorrect, 47);
  EXPECT_EQ(d.phraseCorrect, 0);
  EXPECT_EQ(f.Label6.caption, "12");
  EXPECT_EQ(f.suji1.caption, "");
  EXPECT_EQ(f.suji2.caption, "");
  EXPECT_EQ(f.Text1.text, "");
  EXPECT_EQ(f.Label1.caption, core::SignPlus);  // the sign stays
  EXPECT_EQ(d.answer, 15);                      // and so does the answer of the vanished problem
  for (const int change : {+d.dLife, +d.dFat, +d.dStress, +d.dDelinquency, +d.dIntelligence}) {
    EXPECT_EQ(change, 0);
  }
  EXPECT_EQ(g.pet.life, 500);  // the pending changes are cleared, not applied
}

// The age penalty comes after the last status run, so it stands unclamped afterwards.
TEST(SettleAnswers, LeavesTheAgePenaltyForTheNextStatusRun) {
  StartedGame t;
  core::Game& g = *t.game;
  g.pet.age = 36;
  g.pet.life = 500;
  g.pet.stress = 990;
  rules::SettleAnswers(g);
  EXPECT_EQ(g.pet.stress, 990 + 25);
  EXPECT_EQ(g.pet.dead, 0);
  EXPECT_EQ(g.pet.life, 500 - 10 - 10 - 15);  // two drains of the stress band, then the age
}

struct Fortune {
  int intelligence;
  bool shown;
};

// The settlement shows the fortune button already at the threshold of 1500, where the status
// rules alone would not.
TEST(SettleAnswers, ShowsTheFortuneButtonAtTheThreshold) {
  const std::vector<Fortune> cases{{1499, false}, {1500, true}, {1501, true}};
  for (const Fortune& c : cases) {
    StartedGame settled;
    settled.game->pet.intelligence = c.intelligence;
    rules::SettleAnswers(*settled.game);
    EXPECT_EQ(settled.game->Form1.Command10.visible, c.shown) << c.intelligence;
  }
}

struct Refresh {
  int exercising, airborne, winged;
  bool runs;
};

// Only a winged pet exercising in the air is left as it is.
TEST(RefreshPet, RunsTheStatusRulesUnlessAWingedPetExercisesInTheAir) {
  const std::vector<Refresh> cases{
      {1, 1, 1, false}, {0, 1, 1, true}, {1, 0, 1, true}, {1, 1, 0, true}, {0, 0, 0, true}};
  for (const Refresh& c : cases) {
    StartedGame t;
    core::Game& g = *t.game;
    g.scene.exercising = c.exercising;
    g.scene.airborne = c.airborne;
    g.scene.winged = c.winged;
    g.pet.fat = -5;
    rules::RefreshPet(g);
    EXPECT_EQ(g.pet.fat, c.runs ? 0 : -5) << c.exercising << c.airborne << c.winged;
  }
}

}  // namespace
