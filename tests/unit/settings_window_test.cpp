// The settings window Form2, driven as the player does: opened with the booklet, boxes typed into,
// "設定" and "初期値" pressed, closed by its close box.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/game.h"
#include "support/started_game.h"

namespace {

using playing::StartedGame;
using W = core::SettingsWindow;

// The eight boxes that "設定" takes, each with the value it edits.
struct TakenBox {
  const char* name;
  form::TextBox W::*box;
  core::Int16 core::GameSettings::*value;
};
constexpr std::array<TakenBox, 8> Taken{{
    {"Text1", &W::Text1, &core::GameSettings::levelB},
    {"Text2", &W::Text2, &core::GameSettings::levelC},
    {"Text3", &W::Text3, &core::GameSettings::levelD},
    {"Text4", &W::Text4, &core::GameSettings::levelE},
    {"Text5", &W::Text5, &core::GameSettings::levelF},
    {"Text6", &W::Text6, &core::GameSettings::levelG},
    {"Text8", &W::Text8, &core::GameSettings::drinkQuota},
    {"Text9", &W::Text9, &core::GameSettings::fortuneThreshold},
}};

struct Window : StartedGame {
  using StartedGame::StartedGame;
  core::SettingsWindow& w() { return g().Form2; }
  void open() { f().Image8.click(); }
  std::array<std::string, 8> texts() {
    std::array<std::string, 8> out;
    for (std::size_t i = 0; i < Taken.size(); ++i) out[i] = (w().*Taken[i].box).text;
    return out;
  }
  std::array<int, 8> values() {
    std::array<int, 8> out;
    for (std::size_t i = 0; i < Taken.size(); ++i) out[i] = g().settings.*Taken[i].value;
    return out;
  }
};

const std::array<std::string, 8> SaveDefaultTexts{"80", "160", "240", "320", "400", "480", "20", "1500"};
const std::array<int, 8> SaveDefaults{80, 160, 240, 320, 400, 480, 20, 1500};

struct Reading {
  const char* name;
  std::string text;
  int taken;
};

class TakesTheText : public testing::TestWithParam<Reading> {};

// Every box reads its text as the answer box does, rounds halves to the even neighbour and stops
// at the 16-bit limits.
TEST_P(TakesTheText, IntoEveryValue) {
  const Reading& r = GetParam();
  Window s;
  s.open();
  for (const TakenBox& t : Taken) (s.w().*t.box).text = r.text;
  s.w().Command1.click();
  for (const TakenBox& t : Taken) EXPECT_EQ(s.g().settings.*t.value, r.taken) << t.name;
}

INSTANTIATE_TEST_SUITE_P(
    SettingsWindow, TakesTheText,
    testing::Values(Reading{"HalfDownToEven", "12.5", 12}, Reading{"HalfUpToEven", "13.5", 14},
                    Reading{"Fraction", "2.6", 3}, Reading{"BlanksInside", " 2 5", 25},
                    Reading{"TabAndLineFeed", "\t1\n0", 10}, Reading{"Empty", "", 0},
                    Reading{"Letters", "abc", 0}, Reading{"NumberThenLetters", "12abc", 12},
                    Reading{"Negative", "-7", -7}, Reading{"NegativeHalf", "-2.5", -2},
                    Reading{"PastTheTop", "40000", 32767}, Reading{"HalfPastTheTop", "32767.5", 32767},
                    Reading{"BelowTheBottom", "-40000", -32768},
                    Reading{"EndlessDigits", "9" + std::string(400, '0'), 32767}),
    [](const testing::TestParamInfo<Reading>& info) { return std::string(info.param.name); });

TEST(SettingsWindow, OpeningFillsTheBoxesWithTheCurrentValues) {
  Window s("[data]\ntsei= 45\nuranai= 999\n[level]\ntchino= -12\nlevelc= 7\n");
  s.open();
  EXPECT_TRUE(s.w().created);
  EXPECT_TRUE(s.w().visible);
  EXPECT_EQ(s.texts(), (std::array<std::string, 8>{"80", "7", "240", "320", "400", "480", "20", "999"}));
  EXPECT_EQ(s.w().Text7.text, "45");
  EXPECT_EQ(s.w().Text10.text, "-12");
  EXPECT_EQ(s.w().left, 0);
  EXPECT_EQ(s.w().top, 0);
}

// "初期値" only puts texts; "設定" then takes them, each into its own value, and hides the window
// in front of which the main window comes.
TEST(SettingsWindow, DefaultsThenSetTakesTheButtonDefaults) {
  Window s("[data]\ntsei= 45\n[level]\ntchino= 230\n");
  s.open();
  s.w().Command2.click();
  EXPECT_EQ(s.texts(), (std::array<std::string, 8>{"40", "80", "120", "180", "240", "300", "20", "800"}));
  EXPECT_EQ(s.w().Text7.text, "45");
  EXPECT_EQ(s.w().Text10.text, "230");
  EXPECT_EQ(s.values(), SaveDefaults) << "nothing is taken before 設定";

  const int raisedBefore = s.f().raiseRequests;
  s.w().Command1.click();
  EXPECT_EQ(s.values(), (std::array<int, 8>{40, 80, 120, 180, 240, 300, 20, 800}));
  EXPECT_FALSE(s.w().visible);
  EXPECT_TRUE(s.w().created) << "hidden, not discarded";
  EXPECT_GT(s.f().raiseRequests, raisedBefore) << "the main window comes forward";
  EXPECT_TRUE(s.f().visible);
}

TEST(SettingsWindow, DefaultsThenTheCloseBoxChangeNothing) {
  Window s;
  s.open();
  s.w().Command2.click();
  s.w().Text7.text = "999";
  s.w().discard();
  EXPECT_EQ(s.values(), SaveDefaults);
  s.g().pet.totalCorrect = 3;
  s.open();
  EXPECT_EQ(s.texts(), SaveDefaultTexts) << "created anew: the current values";
  EXPECT_EQ(s.w().Text7.text, "3");
}

// Hidden by "設定", the window shows again as it was: its texts as typed, and the two display
// boxes with the values of its creation, though more answers have come since.
TEST(SettingsWindow, ReopenedAfterSetItShowsTheTextsItHad) {
  Window s("[data]\ntsei= 10\n[level]\ntlife= 600\n");
  s.open();
  s.w().Text1.text = "12.5";
  s.w().Text8.text = "abc";
  s.w().Command1.click();

  s.f().Command4.click();
  s.f().Command1.click();
  for (int i = 0; i < 3; ++i) playing::answerRight(s.g());
  s.f().Command4.click();  // settles the three right answers
  ASSERT_EQ(s.g().pet.totalCorrect, 13);
  const std::string intelligenceThen = s.w().Text10.text;
  s.g().pet.intelligence += 50;

  s.open();
  EXPECT_EQ(s.w().Text1.text, "12.5");
  EXPECT_EQ(s.w().Text8.text, "abc");
  EXPECT_EQ(s.w().Text7.text, "10");
  EXPECT_EQ(s.w().Text10.text, intelligenceThen);
}

// What is typed into the display boxes is never read, and the values there stay as they are.
TEST(SettingsWindow, TheDisplayBoxesAreNeverTaken) {
  Window s("[data]\ntsei= 45\n[level]\ntchino= 230\n");
  s.open();
  s.w().Text7.text = "999";
  s.w().Text10.text = "999";
  s.w().Command1.click();
  EXPECT_EQ(s.g().pet.totalCorrect, 45);
  EXPECT_EQ(s.g().pet.intelligence, 230);
  EXPECT_EQ(s.values(), SaveDefaults) << "the filled texts give the values back unchanged";
}

// The main window sees a value as soon as "設定" has taken it: an empty fortune box lets the
// fortune button show at the next settlement.
TEST(SettingsWindow, TakenValuesRuleTheNextSettlement) {
  Window s;
  s.open();
  s.w().Text9.text = "";
  s.w().Command1.click();
  EXPECT_FALSE(s.f().Command10.visible);
  s.f().Command4.click();
  EXPECT_TRUE(s.f().Command10.visible);
}

}  // namespace
