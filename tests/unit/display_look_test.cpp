/*
 * Drives display::UpdateDelinquencyLook on a started game and checks which parts, timer and bar
 * colour it sets, which it leaves alone and where it places things. Each case first fills the
 * controls with marker values through setEarlierLook, then sets the pet's counts, runs the update
 * and compares; a control still holding its marker was not touched. One game serves all rows of a
 * test, so the markers must be renewed for each row.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "display/look.h"
#include "support/started_game.h"

namespace {

using playing::StartedGame;

constexpr form::Colour Red = 0x000000FF;
constexpr form::Colour LightBlue = 0x00FF8080;
constexpr form::Colour EarlierBar = 0x00123456;  // a colour no band sets

struct Place {
  int left, top;
};
// The marker places differ from one another and from the places the tests expect, so a value taken
// from the wrong control shows up too.
constexpr Place EarlierSunglasses{11, 22};
constexpr Place EarlierCigarette{33, 44};
constexpr int EarlierEyeTop = 55;

// What the look left when the band has shown or hidden everything the other way before.
void setEarlierLook(core::Game& g, bool shown) {
  auto& f = g.Form1;
  for (form::Control* c :
       std::initializer_list<form::Control*>{&f.Label11, &f.Label12, &f.Image16, &f.Image15}) {
    c->visible = shown;
  }
  f.Timer3.enabled = shown;
  f.Shape5.fill = EarlierBar;
  f.Image16.left = EarlierSunglasses.left;
  f.Image16.top = EarlierSunglasses.top;
  f.Image15.left = EarlierCigarette.left;
  f.Image15.top = EarlierCigarette.top;
  f.Label11.top = f.Label12.top = EarlierEyeTop;
}

using Flag = std::optional<bool>;  // nullopt: left as it was
constexpr Flag Kept = std::nullopt;

// One delinquency value, what it must become and the look that must follow. An empty flag or bar
// colour means the update must not write that control; false means it must actively hide or stop
// it.
struct Band {
  int delinquency;
  int after;
  Flag eyes, sunglasses, cigarette, flap;
  std::optional<form::Colour> bar;
  bool eyesPlaced, sunglassesPlaced, cigarettePlaced;
};

// totalCorrect 100 (level 2): the eye ladder gives 1000, the sunglasses ladder 1000, and the
// cigarette goes 170 below the sunglasses.
TEST(UpdateDelinquencyLook, DependsOnTheBandAtEntry) {
  // The neighbours 699/700 and 850/851 pin the band edges. The outer rows pin the clamping: -5
  // becomes 0 and 1200 becomes 1000. At 0 nothing is written, so the look of an earlier band
  // stays, and from 851 up the bar keeps its colour.
  const std::vector<Band> bands{
      {-5, 0, Kept, Kept, Kept, Kept, std::nullopt, false, false, false},
      {0, 0, Kept, Kept, Kept, Kept, std::nullopt, false, false, false},
      {1, 1, true, false, false, false, LightBlue, true, false, false},
      {699, 699, true, false, false, false, LightBlue, true, false, false},
      {700, 700, false, true, false, Kept, Red, false, true, false},
      {850, 850, false, true, false, Kept, Red, false, true, false},
      {851, 851, false, true, true, Kept, std::nullopt, false, true, true},
      {999, 999, false, true, true, Kept, std::nullopt, false, true, true},
      {1000, 1000, false, true, true, Kept, std::nullopt, false, true, true},
      {1200, 1000, false, true, true, Kept, std::nullopt, false, true, true},
  };
  StartedGame t;
  core::Game& g = *t.game;
  auto& f = g.Form1;
  g.pet.totalCorrect = 100;
  for (const Band& b : bands) {
    // Both starting states are needed: with only hidden controls, a flag set to false would look
    // the same as one left alone.
    for (bool before : {false, true}) {
      setEarlierLook(g, before);
      g.pet.delinquency = b.delinquency;
      display::UpdateDelinquencyLook(g);
      const std::string where =
          std::to_string(b.delinquency) + (before ? ", shown before" : ", hidden before");
      EXPECT_EQ(g.pet.delinquency, b.after) << where;
      EXPECT_EQ(f.Label11.visible, b.eyes.value_or(before)) << where;
      EXPECT_EQ(f.Label12.visible, b.eyes.value_or(before)) << where;
      EXPECT_EQ(f.Image16.visible, b.sunglasses.value_or(before)) << where;
      EXPECT_EQ(f.Image15.visible, b.cigarette.value_or(before)) << where;
      EXPECT_EQ(f.Timer3.enabled, b.flap.value_or(before)) << where;
      EXPECT_EQ(f.Shape5.fill, b.bar.value_or(EarlierBar)) << where;
      EXPECT_EQ(f.Label11.top, b.eyesPlaced ? 1000 : EarlierEyeTop) << where;
      EXPECT_EQ(f.Label12.top, b.eyesPlaced ? 1000 : EarlierEyeTop) << where;
      const Place glasses = b.sunglassesPlaced ? Place{1200, 1000} : EarlierSunglasses;
      EXPECT_EQ(f.Image16.left, glasses.left) << where;
      EXPECT_EQ(f.Image16.top, glasses.top) << where;
      const Place cigarette = b.cigarettePlaced ? Place{1080, 1170} : EarlierCigarette;
      EXPECT_EQ(f.Image15.left, cigarette.left) << where;
      EXPECT_EQ(f.Image15.top, cigarette.top) << where;
    }
  }
}

struct Rung {
  int totalCorrect;
  std::optional<int> eyeTop;         // delinquency 500
  std::optional<int> sunglassesTop;  // delinquency 750
};

// The sunglasses' rows start at each threshold, the eyes' one past it.
TEST(UpdateDelinquencyLook, PlacesEyesAndSunglassesByTheirLadders) {
  // Counts on and around the thresholds. At 160 the sunglasses are already on 960 while the eyes
  // are still on 1000 and follow at 161. Past 401 nothing moves any more: 32767 still gives 600.
  const std::vector<Rung> rungs{
      {0, {}, {}},        {79, {}, {}},       {80, {}, 1000},     {81, 1000, 1000},
      {159, 1000, 1000},  {160, 1000, 960},   {161, 960, 960},    {239, 960, 960},
      {240, 960, 840},    {241, 840, 840},    {319, 840, 840},    {320, 840, 720},
      {321, 720, 720},    {399, 720, 720},    {400, 720, 600},    {401, 600, 600},
      {480, 600, 600},    {481, 600, 600},    {32767, 600, 600},
  };
  StartedGame t;
  core::Game& g = *t.game;
  auto& f = g.Form1;
  for (const Rung& r : rungs) {
    setEarlierLook(g, true);
    g.pet.totalCorrect = r.totalCorrect;
    g.pet.delinquency = 500;
    display::UpdateDelinquencyLook(g);
    EXPECT_EQ(f.Label11.top, r.eyeTop.value_or(EarlierEyeTop)) << r.totalCorrect;
    EXPECT_EQ(f.Label12.top, r.eyeTop.value_or(EarlierEyeTop)) << r.totalCorrect;

    // No fresh markers are needed here: the update at 500 does not place the sunglasses, so
    // Image16 still has its own.
    g.pet.delinquency = 750;
    display::UpdateDelinquencyLook(g);
    EXPECT_EQ(f.Image16.top, r.sunglassesTop.value_or(EarlierSunglasses.top)) << r.totalCorrect;
    EXPECT_EQ(f.Image16.left, r.sunglassesTop ? 1200 : EarlierSunglasses.left) << r.totalCorrect;
  }
}

struct Cigarette {
  int totalCorrect;
  int top;
};

// 121 is a fixed count: the thresholds here put 120 and 121 on the same level.
TEST(PlaceCigarette, GoesToTheBeakFrom121RightAnswers) {
  const std::vector<Cigarette> cases{{120, 1000 + 170}, {121, 2345}};
  StartedGame t;
  core::Game& g = *t.game;
  auto& f = g.Form1;
  for (const Cigarette& c : cases) {
    setEarlierLook(g, false);
    // No rung above gives 2345, so finding it in Image15 proves that it came from Shape14; hiding
    // Shape14 shows that the placement does not depend on its visibility.
    f.Shape14.top = 2345;
    f.Shape14.visible = false;
    g.pet.totalCorrect = c.totalCorrect;
    g.pet.delinquency = 900;
    display::UpdateDelinquencyLook(g);
    EXPECT_EQ(f.Image15.top, c.top) << c.totalCorrect;
    EXPECT_EQ(f.Image15.left, 1080) << c.totalCorrect;
  }
}

}  // namespace
