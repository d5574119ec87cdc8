#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "support/started_game.h"

namespace {

using playing::answer;
using playing::answerRight;
using playing::answerWrong;
using playing::drawFor;
using playing::scriptDraws;
using playing::StartedGame;
using W = core::MainWindow;

struct Changes {
  int life, fat, stress, delinquency, intelligence;
};

struct CareCase {
  const char* name;
  form::Button W::*button;
  bool right;
  Changes changes;
  int power;
};

class CareEffect : public testing::TestWithParam<CareCase> {};

// One answer through the form moves the pet by the row of the care-effect table. The pet starts in
// the middle of every band, where no status rule adds anything of its own.
TEST_P(CareEffect, OneAnswerChangesThePetByItsRow) {
  const CareCase& c = GetParam();
  StartedGame t;
  core::Game& g = *t.game;
  auto& p = g.pet;
  p.life = 500;
  p.fat = 300;
  p.stress = 300;
  p.delinquency = 300;
  p.intelligence = 100;
  (g.Form1.*c.button).click();
  g.Form1.Command1.click();

  if (c.right) {
    answerRight(g);
  } else {
    answerWrong(g);
  }

  EXPECT_EQ(p.life, 500 + c.changes.life);
  EXPECT_EQ(p.fat, 300 + c.changes.fat);
  EXPECT_EQ(p.stress, 300 + c.changes.stress);
  EXPECT_EQ(p.delinquency, 300 + c.changes.delinquency);
  EXPECT_EQ(p.intelligence, 100 + c.changes.intelligence);
  EXPECT_EQ(p.power, c.power);
  EXPECT_EQ(t.platform.beeps, c.right ? 0 : 1);
  EXPECT_EQ(p.totalCorrect, c.right ? 1 : 0);  // settled at once: the pet is not airborne
  EXPECT_EQ(g.Form1.Shape16.width, p.stress);  // the bars follow
  EXPECT_EQ(g.drill.dLife, 0);                 // and the settlement cleared the pending changes
}

INSTANTIATE_TEST_SUITE_P(
    AnswerCheck, CareEffect,
    testing::Values(CareCase{"FeedRight", &W::Command4, true, {19, 10, -5, 8, 2}, 0},
                    CareCase{"ExerciseRight", &W::Command5, true, {-15, -15, -15, -3, 2}, 10},
                    CareCase{"PlayRight", &W::Command7, true, {-5, -12, -21, 25, 2}, 0},
                    CareCase{"StudyRight", &W::Command8, true, {-5, 2, 17, -15, 13}, 0},
                    CareCase{"FeedWrong", &W::Command4, false, {-17, 25, 17, 17, -8}, 0},
                    CareCase{"ExerciseWrong", &W::Command5, false, {-25, 25, 25, 8, 0}, 0},
                    CareCase{"PlayWrong", &W::Command7, false, {-8, 25, 17, 25, -8}, 0},
                    CareCase{"StudyWrong", &W::Command8, false, {-8, 8, 17, 25, -25}, 0}),
    [](const testing::TestParamInfo<CareCase>& info) { return std::string(info.param.name); });

struct Typed {
  int first, second;  // the "+" problem on display
  std::string text;
  bool right;
};

// The box is read as a number and compared as a number with the stored answer.
TEST(AnswerCheck, ReadsTheBoxAsANumber) {
  const std::vector<Typed> cases{
      {2, 3, "5", true},     {2, 3, "5.0", true},  {2, 3, "5.5", false}, {2, 3, "-5", false},
      {2, 3, " 5\t", true},  {3, 9, "1 2", true},  {3, 9, "12ab", true}, {3, 9, "ab12", false},
      {3, 9, "", false},
  };
  for (const Typed& c : cases) {
    StartedGame t;
    core::Game& g = *t.game;
    g.Form1.Command4.click();
    scriptDraws(g, {drawFor(c.first, 9), drawFor(c.second, 9)});
    g.Form1.Command1.click();
    answer(g, c.text);
    EXPECT_EQ(g.pet.totalCorrect, c.right ? 1 : 0) << '"' << c.text << '"';
    EXPECT_EQ(t.platform.beeps, c.right ? 0 : 1) << '"' << c.text << '"';
  }
}

// Before any operation the stored answer is 0, and every text that reads as 0 is right; no
// pending change applies, and the next problem comes without a sign.
TEST(AnswerCheck, EnterBeforeAnyOperationCountsAsRight) {
  for (const std::string text : {"", "0", "abc", "0.0"}) {
    StartedGame t;
    core::Game& g = *t.game;
    answer(g, text);
    EXPECT_EQ(t.platform.beeps, 0) << '"' << text << '"';
    EXPECT_EQ(g.pet.totalCorrect, 1);
    EXPECT_EQ(g.drill.drinkProgress, 1);
    EXPECT_EQ(g.pet.life, 1);
    EXPECT_EQ(g.pet.fat, 0);
    EXPECT_EQ(g.Form1.suji1.caption, "1");
    EXPECT_EQ(g.Form1.Label1.caption, "");
  }
}

struct DrinkCase {
  const char* name;
  int quota;
  std::array<bool, 3> shownBefore;  // bottles 1 to 3
  std::string answers;              // R right, W wrong, S Start
  std::array<bool, 3> shownAfter;
  std::array<int, 3> flagsAfter;  // drinkA, drinkB, drinkC
  int awarded;
};

class DrinkQuota : public testing::TestWithParam<DrinkCase> {};

// A bottle is earned at the quota of right answers after a Start, once per Start, in the lowest
// free place.
TEST_P(DrinkQuota, EarnsOneBottlePerStartAtTheQuota) {
  const DrinkCase& c = GetParam();
  StartedGame t;
  core::Game& g = *t.game;
  g.pet.life = 500;
  g.settings.drinkQuota = c.quota;
  for (int i = 0; i < 3; ++i) g.Form1.Image9[i + 1].visible = c.shownBefore[i];
  g.Form1.Command4.click();
  g.Form1.Command1.click();
  for (const char a : c.answers) {
    if (a == 'R') answerRight(g);
    if (a == 'W') answerWrong(g);
    if (a == 'S') g.Form1.Command1.click();
  }
  const std::array<int, 3> flags{g.pet.drinkA, g.pet.drinkB, g.pet.drinkC};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(g.Form1.Image9[i + 1].visible, c.shownAfter[i]) << i + 1;
  EXPECT_EQ(flags, c.flagsAfter);
  EXPECT_EQ(g.drill.drinkAwarded, c.awarded);
}

constexpr std::array<bool, 3> None{false, false, false};
constexpr std::array<bool, 3> All{true, true, true};

INSTANTIATE_TEST_SUITE_P(
    AnswerCheck, DrinkQuota,
    testing::Values(
        DrinkCase{"OneShortOfTheQuota", 3, None, "RRW", None, {0, 0, 0}, 0},
        DrinkCase{"AtTheQuota", 3, None, "RWRR", {true, false, false}, {1, 0, 0}, 1},
        DrinkCase{"OncePerStart", 3, None, "RRRRRRR", {true, false, false}, {1, 0, 0}, 1},
        DrinkCase{"AgainAfterTheNextStart", 3, None, "RRRSRRR", {true, true, false}, {1, 1, 0}, 1},
        DrinkCase{"ThirdPlaceSetsAllFlags", 1, {true, true, false}, "R", All, {1, 1, 1}, 1},
        DrinkCase{"DrunkFirstBottleComesBack", 1, {false, true, true}, "R", All, {1, 0, 0}, 1},
        DrinkCase{"QuotaZeroEarnsOnAWrongAnswer", 0, None, "W", {true, false, false}, {1, 0, 0},
                  1},
        DrinkCase{"QuotaBelowZeroEarnsAtTheFirstAnswer", -1, None, "R", {true, false, false},
                  {1, 0, 0}, 1},
        DrinkCase{"NoRoomLosesTheAward", 1, All, "RR", All, {0, 0, 0}, 0}),
    [](const testing::TestParamInfo<DrinkCase>& info) { return std::string(info.param.name); });

// While the pet is in the air its right answers wait for the end of the phrase; their changes
// apply at once, and the status rules clamp them before the bars are drawn.
TEST(AnswerCheck, AnAirbornePetKeepsItsRightAnswersForTheEndOfThePhrase) {
  StartedGame t;
  core::Game& g = *t.game;
  g.pet.life = 500;
  g.pet.fat = 995;
  g.Form1.Command4.click();
  g.Form1.Command1.click();
  g.scene.airborne = 1;
  answerRight(g);
  answerRight(g);
  EXPECT_EQ(g.pet.totalCorrect, 0);
  EXPECT_EQ(g.drill.phraseCorrect, 2);
  EXPECT_EQ(g.pet.life, 500 + 2 * 19);
  EXPECT_EQ(g.pet.fat, 1000);
  EXPECT_EQ(g.Form1.Shape13.width, 1000);
  EXPECT_FALSE(g.Form1.suji1.caption.empty());  // the phrase goes on
}

// Start-up from no file, "+", Start, and "0" with Enter five times.
TEST(AnswerCheck, FiveWrongFeedsAfterAFreshStart) {
  StartedGame t;
  core::Game& g = *t.game;
  g.Form1.Command4.click();
  g.Form1.Command1.click();
  for (int i = 0; i < 5; ++i) answer(g, "0");

  EXPECT_EQ(t.platform.beeps, 5);
  EXPECT_EQ(g.pet.fat, 0 + 5 * 25);
  EXPECT_EQ(g.pet.stress, 0 + 5 * 17);
  EXPECT_EQ(g.pet.delinquency, 0 + 5 * 17);
  EXPECT_EQ(g.pet.intelligence, 0 - 5 * 8);
  EXPECT_EQ(g.pet.totalCorrect, 0);
  EXPECT_EQ(g.pet.age, 1);
  // The first wrong answer takes the life of 1 below zero: the pet dies there.
  EXPECT_LE(g.pet.life, 0);
}

}  // namespace
