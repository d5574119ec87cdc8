// Death, the departed state and the rebirth, driven through the forms' events of a game started
// from a save file in a folder of its own.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/colours.h"
#include "support/started_game.h"

namespace {

using playing::answer;
using playing::answerRight;
using playing::answerWrong;
using playing::StartedGame;

constexpr int HaloTopOverBaby = 960 - 480;  // the body of levels 0 and 1 stands at top 960
// A life of 0 makes the start-up's own status rules run the death sequence, so a game started from
// this save is dead before the test sends any event.
constexpr const char* SavedDead = "[data]\ntsei= 1\n[level]\ntlife= 0\n";

// The operation button (here +) has to come before Start, because Start waits for one. After both
// clicks a phrase is running and takes answers.
void feedAndStart(StartedGame& s) {
  s.f().Command4.click();
  s.f().Command1.click();
}

// One way to die. The kill function runs after start-up and must leave the pet dead; haloShows is
// the one expectation that differs between the cases.
struct DeathCase {
  const char* name;
  const char* saveFile;
  std::function<void(StartedGame&)> kill;
  bool haloShows;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DeathCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const DeathCase& c, std::ostream* os) { *os << c.name; }

class Death : public ::testing::TestWithParam<DeathCase> {};

// Every cause of death must end in the same state, so the checks are shared. The case of a pet
// saved dead has an empty kill function: the constructor of the game has already taken it through
// the sequence.
TEST_P(Death, PutsThePetThroughTheWholeSequence) {
  const DeathCase& c = GetParam();
  StartedGame s(c.saveFile);
  c.kill(s);
  const auto& f = s.f();
  EXPECT_EQ(s.g().pet.dead, 1);
  // Life is held at 0, not left below it: a life of 1 less 17 would be -16. It is also 0 when
  // stress killed a pet that had over 400 left.
  EXPECT_EQ(s.g().pet.life, 0);
  EXPECT_EQ(f.Shape1.fill, core::PaleBlue);
  EXPECT_EQ(f.Label11.caption, core::EyeClosed);
  EXPECT_EQ(f.Label12.caption, core::EyeClosed);
  EXPECT_FALSE(f.Timer1.enabled) << "the phrase clock and the blinking stop";
  EXPECT_TRUE(f.Timer2.enabled) << "the ascent is under way";
  EXPECT_FALSE(f.Image11.visible) << "no dove";
  // Both wings are in view for the ascent; departure later moves them to -1000 and rebirth to
  // 2000.
  EXPECT_EQ(f.Image6.top, 360);
  EXPECT_EQ(f.Image7.top, 360);
  EXPECT_FALSE(f.Command1.visible) << "no Start for a dead pet";
  EXPECT_FALSE(f.Command2.visible);
  EXPECT_FALSE(f.Command3.visible);
  EXPECT_EQ(f.Image20.visible, c.haloShows);
  if (c.haloShows) {
    EXPECT_EQ(f.Image20.top, HaloTopOverBaby) << "480 over the body laid out for its level";
    EXPECT_EQ(f.Image20.left, 1200) << "the halo keeps its left edge";
  }
  const auto media = s.mediaFrom(0);
  // Start-up and the phrase send media commands of their own, so only the last five are compared.
  // This check has to stop the test first, or end() - 5 could point before the start of the list.
  ASSERT_GE(media.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(media.end() - 5, media.end()), s.deathCommands());
}

// The case names become part of the test names, so each must be unique and made of letters, digits
// or underscores only.
INSTANTIATE_TEST_SUITE_P(
    Rules, Death,
    ::testing::Values(DeathCase{"LifeRunsOutDuringAPhrase", "",
                                [](StartedGame& s) {
                                  feedAndStart(s);
                                  answerWrong(s.g());  // life 1 - 17
                                },
                                true},
                      DeathCase{
                          "StressBoilsOverDuringAPhrase", "[level]\ntlife= 800\ntstress= 990\n",
                          [](StartedGame& s) {
                            feedAndStart(s);
                            // With little life left the pet could die of hunger for the wrong
                            // reason and the case would still pass. A failure here leaves only
                            // this function; the checks of the test body still run.
                            ASSERT_GT(s.g().pet.life, 400) << "stress, not life, is to kill it";
                            answerWrong(s.g());  // stress past 1000
                          },
                          true},
                      DeathCase{"AFlyingPetIsBroughtBackBeforeItDies", "[data]\ntsei= 1\n",
                                [](StartedGame& s) {
                                  feedAndStart(s);
                                  // Where the flying scene takes the body: out of view, no
                                  // settlement meanwhile.
                                  s.g().scene.airborne = 1;
                                  // The death must lay the body out again before it places the
                                  // halo. Measured from this top the halo would stand at 3000 -
                                  // 480 = 2520, not at the expected 480.
                                  s.f().Shape1.top = 3000;
                                  answerWrong(s.g());
                                },
                                true},
                      // The start-up hides the halo after its status rules ran the death sequence.
                      DeathCase{"SavedDeadAtStartUp", SavedDead, [](StartedGame&) {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The pet is dead from start-up and one operation button makes it depart. No timer is fired, so
// the checks see the state before the ascent has moved or hidden anything.
TEST(DepartedState, AnOperationButtonShowsTheEggAndLiftsTheFigureAway) {
  StartedGame s("[data]\ntsei= 1\ndrinka= 1\ndrinkb= 1\n[level]\ntlife= 0\n");
  auto& f = s.f();
  // The clouds of a flying scene, and the pictures each control ends up with.
  f.Image1.setPicture(form::PictureId::Cloud);
  f.Image14.setPicture(form::PictureId::Cloud);
  f.Command4.click();

  EXPECT_FALSE(f.Timer2.enabled) << "the ascent stops where it is";
  EXPECT_EQ(f.Image1.picture, form::PictureId::None);
  EXPECT_EQ(f.Image14.picture, form::PictureId::None);
  EXPECT_TRUE(f.Image21.visible);
  EXPECT_EQ(f.Image21.picture, form::PictureId::EggNest);
  EXPECT_EQ(f.Image21.width, f.Image19.width) << "the egg takes its picture's size";
  EXPECT_EQ(f.Image21.height, f.Image19.height);
  // With this control hidden, the egg in Image21 is the only way left to a rebirth, which is why
  // the rebirth cases have no departed pet with the reset button.
  EXPECT_FALSE(f.Image19.visible);
  const form::Control* lifted[] = {&f.Shape1,  &f.Shape2,  &f.Shape3,  &f.Shape6,  &f.Label11,
                                   &f.Label12, &f.Shape14, &f.Shape7,  &f.Shape17, &f.Image6,
                                   &f.Image7,  &f.Image15, &f.Image16, &f.Image20};
  for (const form::Control* part : lifted) EXPECT_EQ(part->top, -1000) << part->name;
  // Before the ascent's first tick the bottles are still there, and so are their flags.
  EXPECT_TRUE(f.Image9[1].visible);
  EXPECT_TRUE(f.Image9[2].visible);
  EXPECT_EQ(s.g().pet.drinkA, 1);
  EXPECT_EQ(s.g().pet.drinkB, 1);
  EXPECT_EQ(s.g().pet.dead, 1);
}

TEST(Death, EnterAfterDeathRunsTheSequenceAgain) {
  StartedGame s(SavedDead);
  auto& f = s.f();
  f.Command4.click();  // departed: Timer2 off, the figure out of view
  // Taken after the operation button, so that only the commands sent by Enter are compared.
  const auto mark = s.platform.media.size();
  answer(s.g(), "0");

  const auto media = s.mediaFrom(mark);
  const auto death = s.deathCommands();
  // An empty list would pass the rest: 0 % 5 is 0 and the loop would not run once.
  ASSERT_FALSE(media.empty());
  // One Enter may run the sequence more than once, so the number of runs is left open: ten
  // commands are two runs, while seven would be a broken one.
  ASSERT_EQ(media.size() % death.size(), 0u);
  for (std::size_t i = 0; i < media.size(); i += death.size()) {
    EXPECT_EQ(std::vector<std::string>(media.begin() + i, media.begin() + i + death.size()), death)
        << "the death music restarts at every run of the status rules";
  }
  EXPECT_TRUE(f.Timer2.enabled) << "the ascent starts again";
  EXPECT_EQ(f.Shape1.top, 960) << "the body is back at its level's place";
  // Start-up had hidden the halo of this saved pet; the repeated sequence shows it.
  EXPECT_TRUE(f.Image20.visible);
  EXPECT_EQ(f.Image20.top, HaloTopOverBaby);
  EXPECT_EQ(s.g().pet.life, 0);
}

// A pet with something in every value the rebirth resets, in the middle of a phrase.
constexpr const char* GrownPet =
    "[data]\ntsei= 100\nmen= 5\ndrinka= 1\ndrinkb= 1\ndrinkc= 1\nbuta= 120\nhiman= 1\nuranai= 50\n"
    "[level]\ntlife= 600\ntsibo= 800\ntstress= 300\nmoru= 200\ntchino= 77\npower= 10\n";

// Ascending is dead with Timer2 running; Departed is dead after an operation button has stopped
// Timer2 and shown the egg.
enum class PetAt { Alive, Ascending, Departed };

struct RebirthCase {
  const char* name;
  PetAt at;
  bool throughEgg;  // Image21 rather than Image19
};

void PrintTo(const RebirthCase& c, std::ostream* os) { *os << c.name; }

class Rebirth : public ::testing::TestWithParam<RebirthCase> {};

// Brings the pet to the stage of the case, fills in what must be reset, clicks one of the two
// controls and compares everything with a newborn's state. The result must not depend on the stage
// or on the control.
TEST_P(Rebirth, BringsANewBabyAndKeepsTheRest) {
  const RebirthCase& c = GetParam();
  StartedGame s(GrownPet);
  auto& g = s.g();
  auto& f = s.f();
  feedAndStart(s);
  answerRight(g);
  if (c.at != PetAt::Alive) {
    // Lowered from the hundreds of the save so that a single wrong answer kills; the check on dead
    // below confirms that it did.
    g.pet.life = 5;
    answerWrong(g);
    ASSERT_EQ(g.pet.dead, 1);
  }
  if (c.at == PetAt::Departed) f.Command4.click();
  // What a phrase and a winged pet leave running.
  g.drill.phraseCorrect = 3;
  // Set by hand after any death, like its neighbours, so that the zero found later comes from the
  // rebirth and not from the way there.
  g.scene.flapTick = 7;
  f.Timer3.enabled = true;
  // This and the next two values are read just before the click, since they differ with the stage
  // and can only be compared with themselves.
  const bool startShown = f.Command1.visible;
  const auto progress = g.drill.drinkProgress;
  const auto tick = g.drill.tick;
  form::Image& target = c.throughEgg ? f.Image21 : f.Image19;
  ASSERT_TRUE(target.visible) << "only a shown control takes the click";

  const auto mark = s.platform.media.size();
  target.click();

  EXPECT_EQ(s.mediaFrom(mark), (std::vector<std::string>{"MMControl1 stop", "MMControl1 close"}));
  EXPECT_FALSE(f.Timer1.enabled);
  EXPECT_FALSE(f.Timer2.enabled);
  EXPECT_FALSE(f.Timer3.enabled);
  for (const std::string* text :
       {&f.suji1.caption, &f.suji2.caption, &f.Label1.caption, &f.Text1.text}) {
    EXPECT_EQ(*text, "");
  }
  const auto& p = g.pet;
  // Life restarts at 1 because 0 would count as dead. The bars are as wide as their values: 1 for
  // life, 1000 for the back that shows lifeMax.
  const struct {
    const char* what;
    int actual;
    int expected;
  } values[] = {
      {"phraseCorrect", g.drill.phraseCorrect, 0},
      {"obese", p.obese, 0},
      {"age", p.age, 0},
      {"life", p.life, 1},
      {"fat", p.fat, 0},
      {"intelligence", p.intelligence, 0},
      {"delinquency", p.delinquency, 0},
      {"fatWidth", p.fatWidth, 0},
      {"stress", p.stress, 0},
      {"power", p.power, 0},
      {"flapTick", g.scene.flapTick, 0},
      {"totalCorrect", p.totalCorrect, 1},
      {"dead", p.dead, 0},
      {"drinkA", p.drinkA, 0},
      {"drinkB", p.drinkB, 0},
      {"drinkC", p.drinkC, 0},
      {"lifeMax", p.lifeMax, 1000},
      {"life bar", f.Shape10.width, 1},
      {"fat bar", f.Shape13.width, 0},
      {"stress bar", f.Shape16.width, 0},
      {"delinquency bar", f.Shape5.width, 0},
      {"life bar's back", f.Shape11.width, 1000},
      {"left wing top", f.Image6.top, 2000},
      {"right wing top", f.Image7.top, 2000},
      {"cigarette top", f.Image15.top, 2000},
      {"sunglasses top", f.Image16.top, 2000},
      {"fever flush top", f.Shape6.top, 2000},
      {"body top", f.Shape1.top, 960},
      {"body width", f.Shape1.width, 495},
      {"body left", f.Shape1.left, 1200},
  };
  for (const auto& v : values) EXPECT_EQ(v.actual, v.expected) << v.what;
  EXPECT_EQ(f.Label6.caption, "0");
  // The save holds all three drinks, so each bottle has something to lose.
  for (int k = 1; k <= 3; ++k) EXPECT_FALSE(f.Image9[k].visible) << "bottle " << k;
  EXPECT_FALSE(f.Shape7.visible);
  EXPECT_FALSE(f.Shape17.visible);
  EXPECT_FALSE(f.Shape14.visible);
  // Death closes the eyes and departure lifts them away, so both the caption and the visibility
  // have to be restored.
  for (const form::Label* eye : {&f.Label11, &f.Label12}) {
    EXPECT_TRUE(eye->visible) << eye->name;
    EXPECT_EQ(eye->caption, core::EyeOpen) << eye->name;
  }
  EXPECT_FALSE(f.Image20.visible);
  // The egg loses its picture but stays visible, so it still takes clicks; the case
  // AliveByTheEmptyEgg relies on that.
  EXPECT_TRUE(f.Image21.visible);
  EXPECT_EQ(f.Image21.picture, form::PictureId::None);
  EXPECT_TRUE(f.Image19.visible);
  EXPECT_FALSE(f.Command10.visible);
  // Undoes the pale blue that death gave the body.
  EXPECT_EQ(f.Shape1.fill, core::White);

  // Kept as they were.
  EXPECT_EQ(g.drill.operation, core::SignPlus);
  EXPECT_EQ(g.drill.drinkProgress, progress);
  EXPECT_EQ(g.drill.tick, tick);
  EXPECT_EQ(f.Command1.visible, startShown) << "Start waits for an operation button";
}

INSTANTIATE_TEST_SUITE_P(
    Rules, Rebirth,
    ::testing::Values(RebirthCase{"AliveByTheResetButton", PetAt::Alive, false},
                      RebirthCase{"AliveByTheEmptyEgg", PetAt::Alive, true},
                      RebirthCase{"AscendingByTheResetButton", PetAt::Ascending, false},
                      RebirthCase{"AscendingByTheEgg", PetAt::Ascending, true},
                      RebirthCase{"DepartedByTheEgg", PetAt::Departed, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
