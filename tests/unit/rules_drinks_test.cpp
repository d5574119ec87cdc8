// The energy drinks: earning a bottle by answers, which bottle shows, drinking one, and the flags
// that carry the bottles through the save file.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/colours.h"
#include "rules/drinks.h"
#include "support/started_game.h"

namespace {

using playing::answerRight;
using playing::answerWrong;
using playing::lineOf;
using playing::StartedGame;

// Clicks Command4 before Command1, the button that step s clicks again for a further start. The
// earning test and earnOne both go through here before their first answer.
void feedAndStart(StartedGame& s) {
  s.f().Command4.click();
  s.f().Command1.click();
}

// "110": bottles 1 and 2 show, bottle 3 does not.
std::string shownBottles(core::MainWindow& f) {
  std::string out;
  // Image9 is indexed from 1, so the digit at position k - 1 stands for bottle k. The held and
  // shownAfterEach strings use the same layout and compare directly.
  for (int k = 1; k <= 3; ++k) out += f.Image9[k].visible ? '1' : '0';
  return out;
}

// Reads the pet's own flags in the layout of shownBottles. The two can differ during play: a drunk
// bottle is hidden while its flag still says 1.
std::string flags(const core::PetState& p) {
  return std::to_string(p.drinkA) + std::to_string(p.drinkB) + std::to_string(p.drinkC);
}

struct QuotaCase {
  const char* name;
  int quota;
  const char* held;  // drinka, drinkb, drinkc in the save file
  // After Start, one step a letter: r a right answer, w a wrong one, s Start again, f an award
  // from the fortune board.
  std::string steps;
  std::vector<std::string> shownAfterEach;  // as shownBottles gives them
  int awardedAtEnd;
};
// GoogleTest finds this overload through the argument's namespace and prints the case name in a
// failure instead of the raw bytes of the struct.
void PrintTo(const QuotaCase& c, std::ostream* os) { *os << c.name; }

// The parentheses pick the count constructor: times(2, "110") gives {"110", "110"}.
std::vector<std::string> times(int n, const std::string& shown) { return std::vector(n, shown); }

// Joins two stretches of expected strings in the case table. The left list is taken by value, so
// it can be extended without touching the caller's.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class Earning : public ::testing::TestWithParam<QuotaCase> {};

TEST_P(Earning, OneBottlePerStartAtTheQuotaInTheLowestFreePlace) {
  const QuotaCase& c = GetParam();
  // Stops before the loop could index past a shorter list: each step letter needs its own expected
  // string.
  ASSERT_EQ(c.steps.size(), c.shownAfterEach.size());
  // Each held[k] is one character, appended as the digit of its key. A life of 500 loads a living
  // pet; a later test loads 0 to get a dead one.
  StartedGame s("[data]\negd= " + std::to_string(c.quota) + "\ndrinka= " + c.held[0] +
            "\ndrinkb= " + c.held[1] + "\ndrinkc= " + c.held[2] + "\n[level]\ntlife= 500\n");
  ASSERT_EQ(shownBottles(s.f()), c.held) << "start-up shows the bottles held";
  feedAndStart(s);
  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    switch (c.steps[i]) {
      case 'r':
        answerRight(s.g());
        break;
      case 'w':
        answerWrong(s.g());
        break;
      case 's':
        s.f().Command1.click();
        break;
      case 'f':
        // Awards without an answer, so the r steps that follow show whether this start's one award
        // is already used up.
        rules::AwardDrink(s.g());
        break;
    }
    EXPECT_EQ(shownBottles(s.f()), c.shownAfterEach[i]) << "after step " << i + 1;
  }
  // The count belongs to the latest start: "rsr" gains a bottle on each side of the s and still
  // ends at 1.
  EXPECT_EQ(s.g().drill.drinkAwarded, c.awardedAtEnd);
}

// In the row for twenty, 19 right answers and a wrong one give 20 times "000". The next r is the
// twentieth right answer and brings "100"; the last r adds nothing, as this start has had its
// bottle.
INSTANTIATE_TEST_SUITE_P(
    Rules, Earning,
    ::testing::Values(
        QuotaCase{"QuotaZeroEarnsAtTheFirstAnswerEvenAWrongOne", 0, "000", "wr", times(2, "100"),
                  1},
        QuotaCase{"QuotaOneWaitsForARightAnswer", 1, "000", "wwr",
                  times(2, "000") + times(1, "100"), 1},
        QuotaCase{"TheDefaultQuotaOfTwenty", 20, "000", std::string(19, 'r') + "wrr",
                  times(20, "000") + times(2, "100"), 1},
        QuotaCase{"AnotherStartEarnsTheNextPlace", 1, "100", "rsr",
                  times(2, "110") + times(1, "111"), 1},
        QuotaCase{"BottleOneGoneIsFilledFirst", 1, "011", "r", times(1, "111"), 1},
        QuotaCase{"AFortuneAwardBlocksTheAnswerAward", 1, "000", "frr", times(3, "100"), 1},
        // No room: every answer tries again, and the award is lost without being counted.
        QuotaCase{"AllThreeHeldLoseTheAward", 0, "111", "ww", times(2, "111"), 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct DrinkCase {
  const char* name;
  int age;
  int lifeBefore;
  int lifeAfter;
};
void PrintTo(const DrinkCase& c, std::ostream* os) { *os << c.name; }

class Drinking : public ::testing::TestWithParam<DrinkCase> {};

TEST_P(Drinking, AddsLifeUpToTheCeilingAndTheBottleIsGone) {
  const DrinkCase& c = GetParam();
  StartedGame s("[data]\nmen= " + std::to_string(c.age) +
            "\ndrinka= 1\ndrinkb= 1\n[level]\ntlife= 500\n");
  auto& f = s.f();
  // Set after loading, so it replaces the 500 from the save file.
  s.g().pet.life = c.lifeBefore;
  f.Shape10.fill = core::Red;  // for the status rules to colour anew
  f.Image9[2].click();
  EXPECT_EQ(s.g().pet.life, c.lifeAfter);
  EXPECT_EQ(f.Shape10.width, c.lifeAfter) << "the bar shows the new life";
  EXPECT_EQ(f.Shape10.fill, core::LightRed) << "the status rules ran";
  EXPECT_EQ(shownBottles(f), "100");
  EXPECT_EQ(flags(s.g().pet), "110") << "the flag waits for the exit";
}

// A drink adds 300 up to a ceiling that depends on age. At age 0, 900 + 300 is cut from 1200 to
// 1000; at age 36, 400 + 300 is cut from 700 to 600.
INSTANTIATE_TEST_SUITE_P(Rules, Drinking,
                         ::testing::Values(DrinkCase{"ThreeHundredMore", 0, 100, 400},
                                           DrinkCase{"OnlyWhatTheCeilingLeaves", 0, 900, 1000},
                                           DrinkCase{"ExactlyToTheCeiling", 0, 700, 1000},
                                           DrinkCase{"AnOldPetsLowerCeiling", 36, 400, 600}),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain TEST can share the name Drinking with the fixture because the parameterized suite is
// registered as Rules/Drinking.
TEST(Drinking, ABottleClickedWhileDeadGivesNoLife) {
  StartedGame s("[data]\ndrinka= 1\n[level]\ntlife= 0\n");
  auto& f = s.f();
  ASSERT_EQ(s.g().pet.dead, 1);
  ASSERT_TRUE(f.Image9[1].visible) << "the ascent has not hidden it yet";
  // Marks the end of the log after loading, so the comparison below covers just the commands the
  // click sends.
  const auto mark = s.platform.media.size();
  // Switched off first, so finding it enabled at the end proves that the click started it again.
  f.Timer2.enabled = false;
  f.Image9[1].click();
  EXPECT_EQ(s.g().pet.life, 0);
  EXPECT_FALSE(f.Image9[1].visible) << "the bottle is gone all the same";
  EXPECT_EQ(s.mediaFrom(mark), s.deathCommands()) << "the pale body died once more";
  EXPECT_TRUE(f.Timer2.enabled);
}

struct ExitCase {
  const char* name;
  const char* held;  // drinka, drinkb, drinkc in the save file
  std::function<void(StartedGame&)> play;
  const char* saved[3];
};
void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

class SavedFlags : public ::testing::TestWithParam<ExitCase> {};

// The saved digits follow the pictures, not the flags as loaded: with "111" held and bottle 3
// drunk, drinkc is written as 0.
TEST_P(SavedFlags, AreTheBottlesShowingAtTheExit) {
  const ExitCase& c = GetParam();
  // The first literal must be made a std::string: a bare literal plus a char would move a pointer
  // instead of joining text. The quota of 0 is what lets earnOne succeed.
  StartedGame s(std::string("[data]\negd= 0\ndrinka= ") + c.held[0] + "\ndrinkb= " + c.held[1] +
            "\ndrinkc= " + c.held[2] + "\n[level]\ntlife= 500\n");
  c.play(s);
  const std::string saved = s.exitAndRead();
  EXPECT_EQ(lineOf(saved, "drinka"), std::string("drinka=") + c.saved[0]);
  EXPECT_EQ(lineOf(saved, "drinkb"), std::string("drinkb=") + c.saved[1]);
  EXPECT_EQ(lineOf(saved, "drinkc"), std::string("drinkc=") + c.saved[2]);
}

// One wrong answer is enough under a quota of 0, provided a place is free.
void earnOne(StartedGame& s) {
  feedAndStart(s);
  answerWrong(s.g());
}

INSTANTIATE_TEST_SUITE_P(
    Rules, SavedFlags,
    ::testing::Values(ExitCase{"ABottleEarnedInPlay", "000", earnOne, {" 1", " 0", " 0"}},
                      ExitCase{"ABottleDrunkInPlay",
                               "111",
                               [](StartedGame& s) { s.f().Image9[3].click(); },
                               {" 1", " 1", " 0"}},
                      ExitCase{"BottleOneDrunkAndEarnedBack",
                               "111",
                               [](StartedGame& s) {
                                 // Drinking has to come first: with all three places taken the
                                 // award would be lost. The click frees place 1, and the award
                                 // fills it again as the lowest free one.
                                 s.f().Image9[1].click();
                                 earnOne(s);
                               },
                               {" 1", " 1", " 1"}},
                      ExitCase{"TheRebirthDropsThemAll",
                               "111",
                               [](StartedGame& s) { s.f().Image19.click(); },
                               {" 0", " 0", " 0"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
