// The scenes of Timer2: the ascent of a dead pet, the foot bounce and the flying scene, driven
// through the forms' events of a game started from a save file.
#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "core/growth.h"
#include "support/started_game.h"

namespace {

using playing::answerWrong;
using form::PictureId;
using playing::fireWhileEnabled;
using playing::StartedGame;

constexpr int Fast = 100;
constexpr int Slow = 800;
constexpr int Untouched = 555;  // an interval no scene sets

std::string saveWith(int totalCorrect, int life, int stress = 0) {
  return "[data]\ntsei= " + std::to_string(totalCorrect) + "\n[level]\ntlife= " +
         std::to_string(life) + "\ntstress= " + std::to_string(stress) + "\n";
}

// "×" and Start: the exercise phrase that switches Timer2 on.
void startExercise(StartedGame& s) {
  // A failed ASSERT leaves only this helper, and the calling test runs on.
  s.f().Command5.click();
  s.f().Command1.click();
  ASSERT_TRUE(s.f().Timer2.enabled);
}

// The controls that must move up by the same 12 units on each tick of the ascent. The order only
// has to be the same between calls, because one test pairs the result by index with tops recorded
// earlier. Shape6 and the dove Image11 are left out: the one is held at 2000, the other stays put.
std::vector<form::Control*> risingParts(core::MainWindow& f) {
  return {&f.Shape1, &f.Shape2, &f.Shape3,  &f.Label11, &f.Label12, &f.Shape14, &f.Shape7,
          &f.Shape17, &f.Image6, &f.Image7, &f.Image15, &f.Image16, &f.Image20};
}

// A baby with three bottles dies of a wrong feed.
struct AscentTest : ::testing::Test {
  StartedGame s{"[data]\ntsei= 1\ndrinka= 1\ndrinkb= 1\ndrinkc= 1\n"};
  void SetUp() override {
    s.f().Command4.click();
    s.f().Command1.click();
    answerWrong(s.g());  // life 1 - 17
    ASSERT_EQ(s.g().pet.dead, 1);
    // The tick counts of the tests rest on this start: at 12 units a tick, Shape2 goes from 1370
    // to -178 after 129 ticks and to -190 after 130.
    ASSERT_EQ(s.f().Shape2.top, 1370);
  }
};

TEST_F(AscentTest, RisesFor130TicksThenLeavesTheEggInThePlayArea) {
  auto& f = s.f();
  auto& pet = s.g().pet;
  std::vector<int> topsBefore;
  for (form::Control* part : risingParts(f)) topsBefore.push_back(part->top);
  const int doveTop = f.Image11.top;
  const int upperCloudLeft = f.Image1.left;

  for (int tick = 1; tick <= 130; ++tick) {
    ASSERT_TRUE(f.Timer2.enabled) << "tick " << tick;
    // A bottle the board may have brought meanwhile goes again on this tick.
    f.Image9[2].visible = true;
    // Setting the flags again before each tick shows that the scene clears them every time and not
    // just on its first tick.
    pet.drinkA = pet.drinkB = 1;
    f.Timer2.fire();
    for (int k = 1; k <= 3; ++k) EXPECT_FALSE(f.Image9[k].visible) << "tick " << tick;
    EXPECT_EQ(pet.drinkA + pet.drinkB + pet.drinkC, 0) << "tick " << tick;
    EXPECT_EQ(f.Shape6.top, 2000);
    EXPECT_EQ(f.Timer2.interval, Fast);
    // The timer stops once Shape2 has passed -180, so this is the last tick that leaves it
    // running; the egg must not appear before the stop.
    if (tick == 129) {
      EXPECT_EQ(f.Shape2.top, -178);
      EXPECT_TRUE(f.Timer2.enabled) << "-178 is not yet above -180";
      EXPECT_TRUE(f.Image19.visible);
      EXPECT_EQ(f.Image21.picture, PictureId::None);
    }
  }
  EXPECT_EQ(f.Shape2.top, -190);
  EXPECT_FALSE(f.Timer2.enabled);
  EXPECT_EQ(f.Image1.picture, PictureId::None) << "the clouds are blank";
  EXPECT_EQ(f.Image14.picture, PictureId::None);
  EXPECT_TRUE(f.Image1.visible);
  EXPECT_EQ(f.Image21.picture, PictureId::EggNest);
  EXPECT_TRUE(f.Image21.visible);
  EXPECT_FALSE(f.Image19.visible);
  const auto parts = risingParts(f);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    EXPECT_EQ(parts[i]->top, topsBefore[i] - 130 * 12) << parts[i]->name;
  }
  EXPECT_EQ(f.Image11.top, doveTop) << "the dove does not rise";
  EXPECT_EQ(f.Image1.left, upperCloudLeft - 130 * 10) << "the clouds scroll on every tick";
  EXPECT_EQ(fireWhileEnabled(f.Timer2, 5), 0);
}

TEST_F(AscentTest, TheEggOnThePlayAreaBringsTheBabyBack) {
  auto& f = s.f();
  // 200 is only an upper limit; the ascent ends by itself after 130 ticks.
  fireWhileEnabled(f.Timer2, 200);
  // The point lies 100 units inside the egg's corner, and hitAt confirms that no other control
  // covers it there, so the click goes through the play area as a player's would.
  const form::Point egg = playing::inPlayArea(f, f.Image21.left + 100, f.Image21.top + 100);
  ASSERT_EQ(f.hitAt(egg).control, &f.Image21);
  playing::clickAt(f, egg);
  EXPECT_EQ(s.g().pet.dead, 0);
  EXPECT_EQ(s.g().pet.totalCorrect, 1);
  EXPECT_TRUE(f.Image19.visible);
  EXPECT_EQ(f.Shape2.top, 1370) << "the baby stands in the play area again";
}

struct DyingCase {
  const char* name;
  int totalCorrect;
  int bodyTop;  // of the figure laid out for its level
};
// GoogleTest finds this through the argument's namespace, so failures show the case's name instead
// of its raw bytes.
void PrintTo(const DyingCase& c, std::ostream* os) { *os << c.name; }

class DeathDuringExercise : public ::testing::TestWithParam<DyingCase> {};

TEST_P(DeathDuringExercise, TurnsToTheAscentOnTheNextTick) {
  const DyingCase& c = GetParam();
  // Stress 990 plus the 25 of a wrong exercise answer gives 1015, past 1000, while life 800 is far
  // from running out: the pet dies of stress alone.
  StartedGame s(saveWith(c.totalCorrect, 800, 990));
  auto& f = s.f();
  startExercise(s);
  // This tick puts the living scene in progress: it lifts a foot, or sends the figure to 2000. The
  // tops expected below therefore show that the figure is laid out afresh before it first rises by
  // 12.
  f.Timer2.fire();
  answerWrong(s.g());  // stress past 1000
  ASSERT_EQ(s.g().pet.dead, 1);
  ASSERT_TRUE(f.Timer2.enabled);
  f.Timer2.fire();
  EXPECT_EQ(f.Shape2.top, 1370 - 12);
  EXPECT_EQ(f.Shape3.top, 1370 - 12);
  EXPECT_EQ(f.Shape1.top, c.bodyTop - 12);
  EXPECT_EQ(f.Timer2.interval, Fast);
  EXPECT_FALSE(f.Image11.visible) << "no dove on the way up";
}

INSTANTIATE_TEST_SUITE_P(Scenes, DeathDuringExercise,
                         ::testing::Values(DyingCase{"Bouncing", 100, 840},
                                           DyingCase{"Flying", 320, 600}));

enum class Scene { Bounce, Fly, Ascent };

struct ChoiceCase {
  const char* name;
  int totalCorrect;
  bool dead;
  Scene scene;
};
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class SceneChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(SceneChoice, FollowsTheDeadFlagAndLevelE) {
  const ChoiceCase& c = GetParam();
  StartedGame s(saveWith(c.totalCorrect, c.dead ? 0 : 800));
  auto& f = s.f();
  // The rows 319 and 320 are meant to lie on either side of this setting; with another value they
  // would not test the edge.
  ASSERT_EQ(s.g().settings.levelE, 320);
  ASSERT_EQ(s.g().pet.dead, c.dead ? 1 : 0);
  // A pet loaded with life 0 is dead already, so its ascent is fired without Start.
  if (!c.dead) startExercise(s);
  const int footTop = f.Shape2.top;
  // Overwriting the interval makes sure that the value found afterwards was set by this tick.
  f.Timer2.interval = Untouched;
  f.Timer2.fire();
  switch (c.scene) {
    case Scene::Bounce:
      EXPECT_EQ(f.Timer2.interval, Slow);
      EXPECT_EQ(f.Shape2.top, 1370);
      EXPECT_EQ(f.Shape3.top, 1320) << "with stepToggle 0 the right foot goes up first";
      EXPECT_EQ(s.g().scene.airborne, 0);
      EXPECT_FALSE(f.Image11.visible);
      break;
    case Scene::Fly:
      EXPECT_EQ(f.Timer2.interval, Fast);
      EXPECT_EQ(s.g().scene.airborne, 1);
      EXPECT_TRUE(f.Image11.visible);
      EXPECT_EQ(f.Image11.picture, PictureId::DoveLowered) << "the first flying tick of the run";
      EXPECT_EQ(f.Shape1.top, 2000);
      break;
    case Scene::Ascent:
      EXPECT_EQ(f.Timer2.interval, Fast);
      EXPECT_EQ(f.Shape2.top, footTop - 12);
      EXPECT_EQ(s.g().scene.airborne, 0);
      EXPECT_FALSE(f.Image11.visible);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneChoice,
                         ::testing::Values(ChoiceCase{"BelowLevelE", 319, false, Scene::Bounce},
                                           ChoiceCase{"AtLevelE", 320, false, Scene::Fly},
                                           ChoiceCase{"DeadAboveLevelE", 400, true, Scene::Ascent}));

TEST(FootBounce, TheFeetTakeTurnsOnEveryTick) {
  StartedGame s(saveWith(100, 800));
  auto& f = s.f();
  startExercise(s);
  struct Feet {
    int left, right;
  };
  // The raised foot stands 50 higher, at 1320. The third row repeats the first, which shows a
  // cycle of two ticks.
  for (const Feet& want : {Feet{1370, 1320}, Feet{1320, 1370}, Feet{1370, 1320}}) {
    f.Timer2.fire();
    EXPECT_EQ(f.Shape2.top, want.left);
    EXPECT_EQ(f.Shape3.top, want.right);
  }
}

TEST(FlyingScene, PutsTheFigureAwayAndFlapsTheDoveOnEveryTick) {
  StartedGame s(saveWith(320, 800));
  auto& f = s.f();
  ASSERT_EQ(core::growthLevel(s.g()), 4) << "flies while the figure is still level 4";
  startExercise(s);
  for (PictureId want : {PictureId::DoveLowered, PictureId::DoveRaised, PictureId::DoveLowered}) {
    f.Timer2.fire();
    EXPECT_EQ(f.Image11.picture, want);
  }
  // These parts are put away by their top alone as far as the test looks, whereas Image15 and
  // Image16 must be hidden.
  for (form::Control* part : std::initializer_list<form::Control*>{
           &f.Shape1, &f.Shape2, &f.Shape3, &f.Label11, &f.Label12, &f.Shape14, &f.Shape7,
           &f.Shape6, &f.Shape17, &f.Image6, &f.Image7}) {
    EXPECT_EQ(part->top, 2000) << part->name;
  }
  EXPECT_FALSE(f.Image15.visible);
  EXPECT_FALSE(f.Image16.visible);
  EXPECT_TRUE(f.Image1.visible);
  EXPECT_TRUE(f.Image14.visible);
  EXPECT_EQ(f.Image1.picture, PictureId::Cloud);
  EXPECT_EQ(f.Image14.picture, PictureId::Cloud);
  EXPECT_EQ(f.Image11.left, 1200) << "the dove stays where it is";
  EXPECT_EQ(f.Image11.top, 720);
}

TEST(FlyingScene, OnlyTheLowerCloudComesRoundAgain) {
  StartedGame s(saveWith(320, 800));
  auto& f = s.f();
  startExercise(s);
  ASSERT_EQ(f.Image14.left, 2040);
  ASSERT_EQ(f.Image1.left, 2400);
  // Entry 0 is the place before the first tick, so lower[n] is the place after n ticks.
  std::vector<int> lower{f.Image14.left};
  int upperBefore = f.Image1.left;
  for (int tick = 1; tick <= 400; ++tick) {
    f.Timer2.fire();
    lower.push_back(f.Image14.left);
    EXPECT_EQ(f.Image1.left, upperBefore - 10) << "tick " << tick;
    upperBefore = f.Image1.left;
  }
  // At 20 a tick, 2040 - 150 * 20 = -960, which is not past the limit; the next step would give
  // -980, so the cloud is set to 3000 and moves on from there to 2980.
  EXPECT_EQ(lower[150], -960) << "-960 is not yet below -960";
  EXPECT_EQ(lower[151], 3000);
  EXPECT_EQ(lower[152], 2980);
  // After 400 ticks of 10 it stands at -1600, well past the -960 at which the lower one returns.
  EXPECT_EQ(f.Image1.left, 2400 - 4000) << "the upper cloud drifts on";
}

}  // namespace
