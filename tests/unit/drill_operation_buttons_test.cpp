#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/started_game.h"

namespace {

using playing::StartedGame;
using W = core::MainWindow;

struct Hunger {
  const char* name;
  form::Button W::*button;
  int life;
  bool refused;
  std::string operation;  // after the press, from an empty one
  int maxFirst;
};

class HungerTest : public testing::TestWithParam<Hunger> {};

// A pet of 34 life or less refuses all but food with the hunger box, which sends the player to the
// "+" button; the pressed button's bounds and Start are set all the same.
TEST_P(HungerTest, AHungryPetTakesOnlyFood) {
  const Hunger& c = GetParam();
  StartedGame t;
  core::Game& g = *t.game;
  g.pet.life = c.life;

  (g.Form1.*c.button).click();

  EXPECT_EQ(g.drill.operation, c.operation);
  EXPECT_EQ(g.drill.maxFirst, c.maxFirst);
  EXPECT_EQ(g.drill.maxSecond, 9);
  EXPECT_TRUE(g.Form1.Command1.visible);
  if (c.refused) {
    ASSERT_EQ(t.platform.boxes.size(), 1u);
    EXPECT_EQ(t.platform.boxes[0].title, "はらへった");
    EXPECT_EQ(t.platform.boxes[0].text, "栄養がたりません。えさをやって下さい");
    EXPECT_FALSE(t.platform.boxes[0].yesNo);
    EXPECT_EQ(g.Form1.focus, &g.Form1.Command4);
  } else {
    EXPECT_TRUE(t.platform.boxes.empty());
    EXPECT_NE(g.Form1.focus, &g.Form1.Command4);
  }
}

INSTANTIATE_TEST_SUITE_P(
    OperationButtons, HungerTest,
    testing::Values(Hunger{"FeedAtLifeOne", &W::Command4, 1, false, core::SignPlus, 9},
                    Hunger{"ExerciseAt34", &W::Command5, 34, true, "", 9},
                    Hunger{"ExerciseAt35", &W::Command5, 35, false, core::SignTimes, 9},
                    Hunger{"StudyAt34", &W::Command8, 34, true, "", 9},
                    Hunger{"StudyAt35", &W::Command8, 35, false, core::SignMinus, 9},
                    Hunger{"PlayAt34", &W::Command7, 34, true, "", 81},
                    Hunger{"PlayAt35", &W::Command7, 35, false, core::SignDivide, 81}),
    [](const testing::TestParamInfo<Hunger>& info) { return std::string(info.param.name); });

// The settlement of the press charges an old pet's age penalty before the hunger test looks.
TEST(OperationButtons, TheHungerTestReadsLifeAfterTheSettlement) {
  StartedGame t;
  core::Game& g = *t.game;
  g.pet.age = 36;
  g.pet.life = 45;  // less 15 for the age: 30 is hungry
  g.Form1.Command5.click();
  EXPECT_EQ(g.drill.operation, "");
  EXPECT_EQ(t.platform.boxes.size(), 1u);
}

struct Settlements {
  const char* name;
  form::Button W::*button;
  int settlements;
  std::vector<std::string> media;  // control and command, in order
};

class PressSettles : public testing::TestWithParam<Settlements> {};

// Every press settles; "÷" settles twice, which charges the age penalty twice but adds the
// waiting answers once. "－" and "÷" replay the click after settling.
TEST_P(PressSettles, ChargesTheAgePenaltyPerSettlement) {
  const Settlements& c = GetParam();
  StartedGame t;
  core::Game& g = *t.game;
  g.pet.age = 30;  // each settlement: 20 stress, 10 life
  g.pet.life = 500;
  g.pet.stress = 100;
  g.pet.totalCorrect = 10;
  g.drill.phraseCorrect = 3;
  t.platform.media.clear();

  (g.Form1.*c.button).click();

  EXPECT_EQ(g.pet.life, 500 - 10 * c.settlements);
  EXPECT_EQ(g.pet.stress, 100 + 20 * c.settlements);
  EXPECT_EQ(g.pet.totalCorrect, 13);
  std::vector<std::string> media;
  for (const auto& m : t.platform.media) media.push_back(m.control + " " + m.command);
  EXPECT_EQ(media, c.media);
}

INSTANTIATE_TEST_SUITE_P(
    OperationButtons, PressSettles,
    testing::Values(
        Settlements{"Feed", &W::Command4, 1, {"MMControl1 stop", "MMControl2 open"}},
        Settlements{"Exercise",
                    &W::Command5,
                    1,
                    {"MMControl1 stop", "MMControl1 stop", "MMControl2 open"}},
        Settlements{"Study",
                    &W::Command8,
                    1,
                    {"MMControl1 stop", "MMControl2 prev", "MMControl2 play", "MMControl1 stop",
                     "MMControl2 open"}},
        Settlements{"Play",
                    &W::Command7,
                    2,
                    {"MMControl1 stop", "MMControl2 prev", "MMControl2 play", "MMControl1 stop",
                     "MMControl2 open"}}),
    [](const testing::TestParamInfo<Settlements>& info) { return std::string(info.param.name); });

class EachButton : public testing::TestWithParam<form::Button W::*> {};

// Stress past 1000 kills the pet inside the press's own settlement and switches Timer2 on; the
// same press switches it off again.
TEST_P(EachButton, StopsATimer2StartedByItsOwnSettlement) {
  StartedGame t;
  core::Game& g = *t.game;
  g.pet.life = 500;
  g.pet.stress = 1001;
  (g.Form1.*GetParam()).click();
  ASSERT_EQ(g.pet.dead, 1);
  EXPECT_FALSE(g.Form1.Timer2.enabled);
}

// A dead pet's buttons only stop the music, show the departed state and reopen the click.
TEST_P(EachButton, WhileDeadChoosesNothing) {
  StartedGame t;
  core::Game& g = *t.game;
  g.pet.life = 500;
  g.pet.dead = 1;
  g.drill.phraseCorrect = 2;
  t.platform.media.clear();

  (g.Form1.*GetParam()).click();

  EXPECT_EQ(g.drill.operation, "");
  EXPECT_EQ(g.drill.maxFirst, 0);
  EXPECT_FALSE(g.Form1.Command1.visible);
  EXPECT_EQ(g.pet.totalCorrect, 0);  // nothing settled
  ASSERT_EQ(t.platform.media.size(), 2u);
  EXPECT_EQ(t.platform.media[0].command, "stop");
  EXPECT_EQ(t.platform.media[1].control, "MMControl2");
  EXPECT_EQ(t.platform.media[1].command, "open");
}

INSTANTIATE_TEST_SUITE_P(OperationButtons, EachButton,
                         testing::Values(&W::Command4, &W::Command5, &W::Command7, &W::Command8));

// "×" marks the exercise before it settles and keeps the mark when the hungry pet refuses.
TEST(OperationButtons, ExerciseIsMarkedEvenWhenRefused) {
  StartedGame t;
  core::Game& g = *t.game;
  g.Form1.Command5.click();
  EXPECT_EQ(g.scene.exercising, 1);
  EXPECT_EQ(g.drill.operation, "");
}

}  // namespace
