// The wing flap of Timer3 on a grown delinquent pet, driven through the forms' events.
#include <gtest/gtest.h>

#include "support/started_game.h"

#include <ostream>
#include <string>


namespace {

using form::PictureId;
using playing::StartedGame;

// Folding moves Image6 right by this much, so that its right edge stays in place: it is 675 wide
// when open and 405 when folded, and 270 + 405 = 675.
constexpr int Shift = 270;  // the open wing's width less the folded one's

std::string wingedPet(int totalCorrect) {
  return "[data]\ntsei= " + std::to_string(totalCorrect) + "\n[level]\ntlife= 800\nmoru= 800\n";
}

// Where the wings stand folded in a cycle: from a tick, for so many ticks.
struct FoldedSpan {
  int from, ticks;
};
// The span at 49 is the one long fold: closed on ticks 49, 50 and 51, open again at 52. The others
// last one tick, such as closed at 9 and open at 10.
constexpr FoldedSpan FoldedSpans[] = {{9, 1}, {19, 1}, {21, 1}, {49, 3}, {79, 1}, {89, 1}, {99, 1}};

// The argument counts the ticks before the one in question, which is also the value of flapTick
// that this tick starts from.
bool foldedAfter(int taken) {
  for (const FoldedSpan& s : FoldedSpans) {
    if (taken >= s.from && taken < s.from + s.ticks) return true;
  }
  return false;
}

struct WingFlap : ::testing::Test {
  StartedGame s{wingedPet(481)};
  int restingLeft = 0;
  void SetUp() override {
    ASSERT_TRUE(s.f().Timer3.enabled) << "the settlement of start-up starts the flap";
    ASSERT_EQ(s.f().Image6.picture, PictureId::WingOpenLeft);
    restingLeft = s.f().Image6.left;
  }
  void flap(int ticks) {
    for (int i = 0; i < ticks; ++i) s.f().Timer3.fire();
  }
};

TEST_F(WingFlap, FoldsSevenTimesAndEndsTheCycleWhereItStarted) {
  auto& f = s.f();
  // A cycle has 110 ticks, counted 0 to 109. Each one is checked, so a fold that comes early or
  // lasts too long fails at its own tick; flapTick back at 0 shows the wrap.
  for (int taken = 0; taken < 110; ++taken) {
    f.Timer3.fire();
    const bool folded = foldedAfter(taken);
    EXPECT_EQ(f.Image6.left, restingLeft + (folded ? Shift : 0)) << "after tick " << taken;
    EXPECT_EQ(f.Image6.picture, folded ? PictureId::WingFoldedLeft : PictureId::WingOpenLeft)
        << "after tick " << taken;
    EXPECT_EQ(f.Image7.picture, folded ? PictureId::WingFoldedRight : PictureId::WingOpenRight)
        << "after tick " << taken;
  }
  EXPECT_EQ(s.g().scene.flapTick, 0);
  EXPECT_EQ(f.Image6.left, restingLeft);
  EXPECT_EQ(f.Image6.width, 675) << "the open wing's own size";
  EXPECT_EQ(s.g().scene.airborne, 1);
  EXPECT_EQ(s.g().scene.winged, 1);
}

TEST_F(WingFlap, KeepsItsPlaceWhileStoppedAndStartsAfreshOnlyAfterARebirth) {
  auto& f = s.f();
  flap(50);  // folded at 49
  // The answer must be queued before the click, because Command9 asks for it while the click is
  // handled.
  s.platform.answers.push_back(core::Platform::Answer::No);
  f.Command9.click();
  ASSERT_FALSE(f.Timer3.enabled);
  EXPECT_EQ(s.g().scene.flapTick, 50);
  f.Command4.click();  // the settlement starts the flap again
  ASSERT_TRUE(f.Timer3.enabled);
  EXPECT_EQ(s.g().scene.flapTick, 50);
  flap(2);
  EXPECT_EQ(f.Image6.left, restingLeft + Shift) << "ticks 50 and 51 change nothing";
  flap(1);
  EXPECT_EQ(f.Image6.left, restingLeft) << "the opening at 52 comes as if never stopped";
  EXPECT_EQ(f.Image6.picture, PictureId::WingOpenLeft);
  f.Image19.click();
  EXPECT_FALSE(f.Timer3.enabled);
  EXPECT_EQ(s.g().scene.flapTick, 0);
}

struct StoppedCase {
  const char* name;
  int totalCorrect;
  bool putBack;  // the figure of this level sets the left wing's place
};
void PrintTo(const StoppedCase& c, std::ostream* os) { *os << c.name; }

class FlapStoppedFolded : public ::testing::TestWithParam<StoppedCase> {};

TEST_P(FlapStoppedFolded, LeavesTheLeftWingOutOfPlaceUnlessTheFigurePutsItBack) {
  const StoppedCase& c = GetParam();
  StartedGame s(wingedPet(c.totalCorrect));
  auto& f = s.f();
  const int restingLeft = f.Image6.left;
  // The last of the 50 ticks is number 49, so the flap is left in the long fold with Image6
  // shifted.
  for (int i = 0; i < 50; ++i) f.Timer3.fire();
  ASSERT_EQ(f.Image6.left, restingLeft + Shift);
  f.Command4.click();  // settles and lays the figure out again
  // Laying out level 6 writes the left edge, 490, and so undoes the shift; level 7 does not write
  // it, and the 270 remain.
  EXPECT_EQ(f.Image6.left, c.putBack ? 490 : restingLeft + Shift);
}

INSTANTIATE_TEST_SUITE_P(Levels, FlapStoppedFolded,
                         ::testing::Values(StoppedCase{"Level6", 401, true},
                                           StoppedCase{"Level7", 481, false}));

}  // namespace
