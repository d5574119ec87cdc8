/*
 * Checks display::ShapePetForLevel, which lays out the pet's figure from its total of right
 * answers, obesity and delinquency, by running it on a started game and reading the main window's
 * controls. The main test scrambles every piece, runs the layout and compares the result with the
 * level's row in Figures, where an empty cell means that the scrambled value must still be there.
 * The other tests set up the pet by hand and check what the table does not hold: the body's
 * centre, wing pictures by delinquency, wings kept when the level falls, and the sunglasses and
 * cigarette placed last.
 */
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "display/figure.h"
#include "support/started_game.h"

namespace {

using playing::StartedGame;
using form::PictureId;

using Cell = std::optional<int>;
constexpr std::nullopt_t K = std::nullopt;  // left as it was
// No level sets a negative measure, so finding this value afterwards shows that the level left the
// property alone.
constexpr int Scrambled = -7;  // where every piece stands before the run
constexpr int WingPicture = 675;  // the wing pictures are 45 pixels square

struct Box {
  Cell left, top, width, height;
};

constexpr Box Untouched{K, K, K, K};
// Only the top is set, which puts the arm far below the feet at 1370; its left, width and height
// must stay scrambled.
constexpr Box Parked{K, 5280, K, K};

// What one level must do to each piece. The defaults say that the level leaves it alone, so the
// empty row of level 0 demands that nothing moves, shows, hides or changes picture. From level 1
// up the body keeps its lower edge while it grows: top and height add up to 1455 in each row, as
// in 960 + 495 and 360 + 1095.
struct Figure {
  Box body = Untouched;  // before obesity
  Box leftFoot = Untouched, rightFoot = Untouched, leftEye = Untouched, rightEye = Untouched;
  Box beak = Untouched, leftArm = Untouched, rightArm = Untouched;
  Box leftWing = Untouched, rightWing = Untouched;
  std::optional<bool> beakShown = K, armsShown = K;
  bool wingsWhite = false;  // with delinquency 0 the levels with wings dress them white
};

// Levels 0 to 7.
const std::array<Figure, 8> Figures{{
    {},
    {.body = {1200, 960, 495, 495},
     .leftFoot = {1200, 1370, 255, 180}, .rightFoot = {1440, 1370, 255, 180},
     .leftEye = {1080, 1080, K, K}, .rightEye = {1430, 1080, K, K},
     .leftArm = Parked, .rightArm = Parked,
     .beakShown = false},
    {.body = {1185, 840, 495, 615},
     .leftFoot = {1185, 1370, 255, 180}, .rightFoot = {1425, 1370, 255, 180},
     .leftEye = {1080, 1000, 375, 255}, .rightEye = {1430, 1000, 375, 255},
     .leftArm = Parked, .rightArm = Parked,
     .beakShown = false},
    {.body = {1176, 720, 530, 735},
     .leftFoot = {1080, 1370, 375, 180}, .rightFoot = {1440, 1370, 375, 180},
     .leftEye = {1060, 960, 375, 255}, .rightEye = {1420, 960, 375, 255},
     .leftArm = Parked, .rightArm = Parked,
     .beakShown = false},
    {.body = {1140, 600, 615, 855},
     .leftFoot = {1080, 1370, 375, 180}, .rightFoot = {1440, 1370, 375, 180},
     .leftEye = {1080, 840, 375, 255}, .rightEye = {1430, 840, 375, 255},
     .beak = {1320, 1050, 255, 135}, .leftArm = Parked, .rightArm = Parked,
     .beakShown = true},
    {.body = {1140, 480, 615, 975},
     .leftFoot = {1080, 1370, 375, 180}, .rightFoot = {1440, 1370, 375, 180},
     .leftEye = {1080, 720, 375, 255}, .rightEye = {1430, 720, 375, 255},
     .beak = {1320, 960, 255, 135}, .leftArm = {1080, 720, 135, 615},
     .rightArm = {1680, 720, 135, 615},
     .beakShown = true, .armsShown = true},
    {.body = {1080, 360, 735, 1095},
     .leftFoot = {1080, 1370, 375, 210}, .rightFoot = {1440, 1370, 375, 210},
     .leftEye = {1080, 600, 375, 255}, .rightEye = {1430, 600, 375, 255},
     .beak = {1320, 840, 255, 135}, .leftArm = {1040, 5280, 135, 735},
     .rightArm = {1720, 5280, 135, 735},
     .leftWing = {490, 360, WingPicture, WingPicture},
     .rightWing = {K, 360, WingPicture, WingPicture},
     .beakShown = true, .armsShown = true, .wingsWhite = true},
    {.body = {1080, 360, 735, 1095},
     .leftFoot = {1080, 1370, 375, 210}, .rightFoot = {1440, 1370, 375, 210},
     .leftEye = {1080, 600, 375, 255}, .rightEye = {1430, 600, 375, 255},
     .beak = {1312, 840, 265, 135}, .leftArm = {1130, 5280, 135, 735},
     .rightArm = {1850, 5280, 135, 735},
     .leftWing = {K, 360, WingPicture, WingPicture},  // a folded wing stays folded
     .rightWing = {K, 360, WingPicture, WingPicture},
     .beakShown = true, .armsShown = true, .wingsWhite = true},
}};

// The ten pieces that expectFigure checks. A piece missing here would keep its values from the
// started game and fail wherever Figures leaves a cell empty.
std::vector<form::Control*> figurePieces(core::MainWindow& f) {
  return {&f.Shape1, &f.Shape2, &f.Shape3, &f.Label11, &f.Label12, &f.Shape14,
          &f.Shape7, &f.Shape17, &f.Image6, &f.Image7};
}

// Every piece somewhere no level puts it, so that a property a level leaves alone shows.
void scramble(core::Game& g, bool shown) {
  auto& f = g.Form1;
  for (form::Control* piece : figurePieces(f)) {
    piece->left = piece->top = piece->width = piece->height = Scrambled;
    piece->visible = shown;
  }
  // A picture no level gives the wings, so it stays recognisable where wingsWhite is false.
  f.Image6.picture = PictureId::Cloud;
  f.Image7.picture = PictureId::Cloud;
}

void expectBox(const form::Control& c, const Box& box, const std::string& where) {
  // An empty cell falls back to the scrambled value, so leaving a property alone is checked as
  // strictly as setting it.
  EXPECT_EQ(c.left, box.left.value_or(Scrambled)) << c.name << " left, " << where;
  EXPECT_EQ(c.top, box.top.value_or(Scrambled)) << c.name << " top, " << where;
  EXPECT_EQ(c.width, box.width.value_or(Scrambled)) << c.name << " width, " << where;
  EXPECT_EQ(c.height, box.height.value_or(Scrambled)) << c.name << " height, " << where;
}

void expectFigure(core::Game& g, const Figure& e, int fat, bool shownBefore,
                  const std::string& where) {
  auto& f = g.Form1;
  // A copy, since the rows of Figures are shared by all runs. Obesity widens the body and moves it
  // left by half as much: level 3 with fatWidth 120 goes from left 1176 and width 530 to 1116 and
  // 650. Level 0 has neither cell, so fatWidth must do nothing there.
  Box body = e.body;
  if (body.width) *body.width += fat;
  if (body.left) *body.left -= fat / 2;
  expectBox(f.Shape1, body, where);
  expectBox(f.Shape2, e.leftFoot, where);
  expectBox(f.Shape3, e.rightFoot, where);
  expectBox(f.Label11, e.leftEye, where);
  expectBox(f.Label12, e.rightEye, where);
  expectBox(f.Shape14, e.beak, where);
  expectBox(f.Shape7, e.leftArm, where);
  expectBox(f.Shape17, e.rightArm, where);
  expectBox(f.Image6, e.leftWing, where);
  expectBox(f.Image7, e.rightWing, where);
  EXPECT_EQ(f.Shape14.visible, e.beakShown.value_or(shownBefore)) << "beak, " << where;
  EXPECT_EQ(f.Shape7.visible, e.armsShown.value_or(shownBefore)) << "left arm, " << where;
  EXPECT_EQ(f.Shape17.visible, e.armsShown.value_or(shownBefore)) << "right arm, " << where;
  for (form::Control* piece : std::initializer_list<form::Control*>{
           &f.Shape1, &f.Shape2, &f.Shape3, &f.Label11, &f.Label12, &f.Image6, &f.Image7}) {
    EXPECT_EQ(piece->visible, shownBefore) << piece->name << " visibility, " << where;
  }
  EXPECT_EQ(f.Image6.picture, e.wingsWhite ? PictureId::WingWhiteLeft : PictureId::Cloud) << where;
  EXPECT_EQ(f.Image7.picture, e.wingsWhite ? PictureId::WingWhiteRight : PictureId::Cloud) << where;
}

// A total up to 0 is level 0; above that the level is 1 plus the number of thresholds below the
// total, so 80 is still level 1 and 81 is level 2.
struct Total {
  int totalCorrect;
  int level;
};

// The default thresholds 80, 160, 240, 320, 400 and 480, at and one past each edge.
const std::vector<Total> Totals{{-5, 0},  {0, 0},   {1, 1},   {80, 1},  {81, 2},
                                {160, 2}, {161, 3}, {240, 3}, {241, 4}, {320, 4},
                                {321, 5}, {400, 5}, {401, 6}, {480, 6}, {481, 7}};

// Sixty runs share one game: fifteen totals, two widths, two visibilities. That works because
// scramble resets each piece before each run.
TEST(ShapePetForLevel, LaysOutEachLevelAndLeavesWhatTheLevelDoesNotSet) {
  StartedGame t;
  core::Game& g = *t.game;
  g.pet.delinquency = 0;  // a look that changes nothing
  for (const Total& total : Totals) {
    for (int fat : {0, 120}) {
      for (bool shownBefore : {false, true}) {
        scramble(g, shownBefore);
        g.pet.totalCorrect = total.totalCorrect;
        g.pet.fatWidth = fat;
        display::ShapePetForLevel(g);
        expectFigure(g, Figures[static_cast<std::size_t>(total.level)], fat, shownBefore,
                     "totalCorrect " + std::to_string(total.totalCorrect) + ", fatWidth " +
                         std::to_string(fat) + (shownBefore ? ", shown before" : ""));
      }
    }
  }
}

// The expected numbers are written out, not computed as in expectFigure: 1176 + 265 and 1116 + 325
// both give 1441.
TEST(ShapePetForLevel, WidensTheBodyAboutItsCentre) {
  StartedGame t;
  core::Game& g = *t.game;
  g.pet.totalCorrect = 161;  // level 3
  for (int fat : {0, 120}) {
    g.pet.fatWidth = fat;
    display::ShapePetForLevel(g);
    const auto& body = g.Form1.Shape1;
    EXPECT_EQ(body.width, fat == 0 ? 530 : 650);
    EXPECT_EQ(body.left, fat == 0 ? 1176 : 1116);
    EXPECT_EQ(body.left + body.width / 2, 1441) << "the centre stays, fatWidth " << fat;
  }
}

struct Wings {
  int totalCorrect;
  int delinquency;
  PictureId left, right;
};

// Delinquency 799 still gives white wings and 800 open ones, at level 6 (401) and level 7 (481)
// alike. A new game for each case keeps a picture from carrying over.
TEST(ShapePetForLevel, DressesTheWingsByDelinquency) {
  const std::vector<Wings> cases{
      {401, -5, PictureId::WingWhiteLeft, PictureId::WingWhiteRight},
      {401, 799, PictureId::WingWhiteLeft, PictureId::WingWhiteRight},
      {401, 800, PictureId::WingOpenLeft, PictureId::WingOpenRight},
      {481, 799, PictureId::WingWhiteLeft, PictureId::WingWhiteRight},
      {481, 800, PictureId::WingOpenLeft, PictureId::WingOpenRight},
      {481, 1200, PictureId::WingOpenLeft, PictureId::WingOpenRight},
  };
  for (const Wings& c : cases) {
    StartedGame t;
    core::Game& g = *t.game;
    g.pet.totalCorrect = c.totalCorrect;
    g.pet.delinquency = c.delinquency;
    display::ShapePetForLevel(g);
    const std::string where = std::to_string(c.totalCorrect) + ", " + std::to_string(c.delinquency);
    EXPECT_EQ(g.Form1.Image6.picture, c.left) << where;
    EXPECT_EQ(g.Form1.Image7.picture, c.right) << where;
    EXPECT_EQ(g.Form1.Image6.width, WingPicture) << where;
    EXPECT_EQ(g.Form1.Image7.height, WingPicture) << where;
  }
}

// The total stays while the thresholds move: 401 lies past the default 400 but not past a raised
// 450, so level 6 becomes 5.
struct Fall {
  int totalCorrect;           // level 6 or 7 with the default thresholds
  std::array<int, 6> raised;  // levelB to levelG afterwards
  int levelAfter;
};

// Thresholds raised in the settings window take the pet down a level or more without a rebirth;
// the wings it had stay, picture and place.
TEST(ShapePetForLevel, KeepsTheWingsWhenTheLevelFalls) {
  const std::vector<Fall> falls{
      {401, {80, 160, 240, 320, 450, 530}, 5},
      {481, {80, 160, 240, 320, 400, 500}, 6},
      {481, {500, 600, 700, 800, 900, 1000}, 1},
  };
  for (const Fall& c : falls) {
    StartedGame t;
    core::Game& g = *t.game;
    auto& f = g.Form1;
    g.pet.totalCorrect = c.totalCorrect;
    // 800 dresses the wings open at first; a second dressing at 0 would turn them white, so open
    // wings afterwards show that the lower level did not touch them.
    g.pet.delinquency = 800;
    display::ShapePetForLevel(g);
    // As the wing flap may leave them: the left wing folded, shifted 270 to the right.
    f.Image6.left = 760;
    // No level sets the right wing's left, so this value must outlast even the fall to level 6.
    f.Image7.left = 1705;

    playing::setThresholds(g, c.raised);
    g.pet.delinquency = 0;
    display::ShapePetForLevel(g);

    const std::string where = std::to_string(c.totalCorrect) + " down to level " +
                              std::to_string(c.levelAfter);
    // Level 6 still has wings, so it dresses them again, now white, and puts the left one back at
    // 490. Levels 5 and 1 leave the picture and the shifted 760 as they were.
    const PictureId stillLeft = c.levelAfter == 6 ? PictureId::WingWhiteLeft
                                                  : PictureId::WingOpenLeft;
    EXPECT_EQ(f.Image6.picture, stillLeft) << where;
    EXPECT_EQ(f.Image6.left, c.levelAfter == 6 ? 490 : 760) << where;
    EXPECT_EQ(f.Image6.top, 360) << where;
    EXPECT_EQ(f.Image7.left, 1705) << where;
    EXPECT_EQ(f.Image7.top, 360) << where;
    EXPECT_EQ(f.Image6.width, WingPicture) << where;
  }
}

struct LookAfter {
  int totalCorrect;
  int delinquency;
  int delinquencyAfter;
  int sunglassesTop;
  int cigaretteTop;
};

// The look comes last, at level 0 too, and reads the beak's top that the level has just set.
TEST(ShapePetForLevel, EndsWithTheDelinquentLook) {
  // A new game's layout: sunglasses at top 2200, cigarette at 2000, beak at 2400.
  const std::vector<LookAfter> cases{
      {0, 1200, 1000, 2200, 2370},  // level 0: clamped, sunglasses shown where they stand
      {0, 750, 750, 2200, 2000},
      {80, 750, 750, 1000, 2000},   // at levelB already the height of the level-2 eyes
      {120, 900, 900, 1000, 1170},  // under the sunglasses
      {121, 900, 900, 1000, 2400},  // at the beak, hidden at level 2
      {241, 900, 900, 840, 1050},   // at the beak of level 4
  };
  // At 750 the sunglasses are on but the cigarette stays at 2000; at 900 it moves too. Under the
  // sunglasses means 170 lower, 1000 + 170 = 1170 and 2200 + 170 = 2370; from a total of 121 it
  // takes the beak's top instead.
  for (const LookAfter& c : cases) {
    StartedGame t;
    core::Game& g = *t.game;
    auto& f = g.Form1;
    g.pet.totalCorrect = c.totalCorrect;
    g.pet.delinquency = c.delinquency;
    display::ShapePetForLevel(g);
    const std::string where = std::to_string(c.totalCorrect) + ", " + std::to_string(c.delinquency);
    EXPECT_EQ(g.pet.delinquency, c.delinquencyAfter) << where;
    EXPECT_TRUE(f.Image16.visible) << where;
    EXPECT_FALSE(f.Label11.visible) << where;
    EXPECT_EQ(f.Image16.top, c.sunglassesTop) << where;
    EXPECT_EQ(f.Image15.top, c.cigaretteTop) << where;
  }
}

}  // namespace
