#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/started_game.h"

namespace {

using playing::answer;
using playing::answerRight;
using playing::fireTimer1;
using playing::StartedGame;

struct Window {
  int events;  // Timer1 events since Start
  int tick;    // the clock as the answer finds it
  bool ends;
};

// An answer ends the phrase only while the clock stands at 270 to 300; the 301st event sets the
// clock back to 0 and the phrase goes on.
TEST(PhraseClock, AnAnswerEndsThePhraseFromTick270To300) {
  const std::vector<Window> cases{
      {269, 269, false}, {270, 270, true}, {300, 300, true}, {301, 0, false}, {302, 1, false},
      {571, 270, true},  // the window of the next cycle
  };
  for (const Window& c : cases) {
    StartedGame t;
    core::Game& g = *t.game;
    g.Form1.Command4.click();
    g.Form1.Command1.click();
    fireTimer1(g, c.events);
    ASSERT_EQ(g.drill.tick, c.tick) << c.events;
    answerRight(g);
    EXPECT_EQ(g.Form1.Timer1.enabled, !c.ends) << c.events;
    EXPECT_EQ(g.Form1.suji1.caption.empty(), c.ends) << c.events;  // no next problem at the end
    EXPECT_EQ(g.drill.tick, c.tick) << c.events;
    EXPECT_EQ(g.Form1.announcements, c.ends ? 1 : 0) << "a screen reader hears of the end";
  }
}

TEST(PhraseClock, StartRestartsTheClockAndTheCounters) {
  StartedGame t;
  core::Game& g = *t.game;
  g.Form1.Command4.click();
  g.Form1.Command1.click();
  fireTimer1(g, 50);
  g.drill.drinkProgress = 7;
  g.drill.drinkAwarded = 1;
  g.drill.phraseCorrect = 4;
  t.platform.media.clear();

  g.Form1.Command1.click();

  EXPECT_EQ(g.pet.age, 2);
  EXPECT_EQ(g.Form1.Label6.caption, "0");  // the age box follows at the next settlement
  EXPECT_EQ(g.drill.tick, 0);
  EXPECT_TRUE(g.Form1.Timer1.enabled);
  EXPECT_EQ(g.drill.drinkProgress, 0);
  EXPECT_EQ(g.drill.drinkAwarded, 0);
  EXPECT_EQ(g.drill.phraseCorrect, 0);
  EXPECT_FALSE(g.Form1.suji1.caption.empty());
  EXPECT_EQ(g.Form1.Label1.caption, core::SignPlus);
}

struct StartCase {
  form::Button core::MainWindow::*button;
  int soundOn;
  std::string musicFile;
  bool timer2;  // the exercise scene
};

// Start plays the phrase music (or no file with the sound off) and runs the exercise scene only
// for "×"; the other operations put the delinquent look's pictures on.
TEST(PhraseClock, StartPlaysTheMusicAndStartsTheScene) {
  const std::vector<StartCase> cases{
      {&core::MainWindow::Command4, 1, "moru.Mid", false},
      {&core::MainWindow::Command5, 1, "moru.Mid", true},
      {&core::MainWindow::Command7, 1, "moru.Mid", false},
      {&core::MainWindow::Command4, 0, "", false},
  };
  for (const StartCase& c : cases) {
    StartedGame t;
    core::Game& g = *t.game;
    auto& f = g.Form1;
    g.pet.life = 500;
    g.settings.soundOn = c.soundOn;
    (f.*c.button).click();
    f.Image15.visible = false;
    f.Image16.visible = false;
    t.platform.media.clear();

    f.Command1.click();

    const std::string path =
        c.musicFile.empty() ? t.platform.folder : t.platform.folder + "/" + c.musicFile;
    ASSERT_EQ(t.platform.media.size(), 3u);
    const char* commands[] = {"open", "next", "play"};
    for (int i = 0; i < 3; ++i) {
      const auto& m = t.platform.media[static_cast<std::size_t>(i)];
      EXPECT_EQ(m.control, "MMControl1");
      EXPECT_EQ(m.deviceType, "sequencer");
      EXPECT_EQ(m.fileName, path);
      EXPECT_EQ(m.command, commands[i]);
    }
    EXPECT_EQ(g.musicFile, c.musicFile);
    EXPECT_EQ(f.Timer2.enabled, c.timer2) << g.drill.operation;
    EXPECT_EQ(f.Image15.visible, !c.timer2) << g.drill.operation;
    EXPECT_EQ(f.Image16.visible, !c.timer2) << g.drill.operation;
  }
}

// An exercising phrase in the air: the right answers wait, then the end of the phrase stops the
// scene, puts everything back and settles them.
TEST(PhraseEnd, StopsTheSceneAndSettlesTheWaitingAnswers) {
  StartedGame t;
  core::Game& g = *t.game;
  auto& f = g.Form1;
  g.pet.life = 500;
  f.Command5.click();
  f.Command1.click();
  g.scene.airborne = 1;
  answerRight(g);
  answerRight(g);
  ASSERT_EQ(g.pet.totalCorrect, 0);
  ASSERT_EQ(g.drill.phraseCorrect, 2);

  g.scene.winged = 1;
  f.Timer3.enabled = true;
  f.Timer2.interval = 100;
  f.Image11.visible = true;
  f.Image1.visible = true;
  f.Image14.left = 500;
  f.Shape2.top = 1000;
  f.Label11.caption = core::EyeClosed;
  fireTimer1(g, 270);
  t.platform.media.clear();
  answerRight(g);

  EXPECT_FALSE(f.Timer1.enabled);
  EXPECT_FALSE(f.Timer2.enabled);
  EXPECT_EQ(f.Timer2.interval, 800);
  EXPECT_TRUE(f.Image15.visible);
  EXPECT_TRUE(f.Image16.visible);
  EXPECT_EQ(g.scene.airborne, 0);
  EXPECT_EQ(g.scene.exercising, 0);
  EXPECT_EQ(f.Label11.caption, core::EyeOpen);
  EXPECT_EQ(f.Label12.caption, core::EyeOpen);
  EXPECT_FALSE(f.Image11.visible);
  EXPECT_FALSE(f.Image1.visible);
  EXPECT_EQ(f.Image14.left, 2040);
  EXPECT_EQ(f.Shape2.top, 1370);
  EXPECT_EQ(f.Shape3.top, 1370);
  ASSERT_FALSE(t.platform.media.empty());
  EXPECT_EQ(t.platform.media.front().control, "MMControl1");
  EXPECT_EQ(t.platform.media.front().command, "stop");
  EXPECT_EQ(g.pet.totalCorrect, 3);
  EXPECT_EQ(g.drill.phraseCorrect, 0);
  EXPECT_TRUE(f.suji1.caption.empty());
}

TEST(PhraseEnd, APaleBodyEndsWithClosedEyes) {
  StartedGame t;
  core::Game& g = *t.game;
  g.Form1.Command4.click();
  g.Form1.Command1.click();
  fireTimer1(g, 280);
  g.Form1.Shape1.fill = 0x00FFC0C0;
  answerRight(g);
  EXPECT_EQ(g.Form1.Label11.caption, core::EyeClosed);
  EXPECT_EQ(g.Form1.Label12.caption, core::EyeClosed);
}

// The display is empty after the end, but the last answer stays stored: Enter on the empty box is
// wrong, and the clock, frozen in the window, ends the phrase again.
TEST(PhraseEnd, EnterAfterTheEndChecksTheVanishedProblem) {
  StartedGame t;
  core::Game& g = *t.game;
  g.pet.life = 500;
  g.Form1.Command4.click();
  g.Form1.Command1.click();
  fireTimer1(g, 290);
  answerRight(g);
  ASSERT_TRUE(g.Form1.suji1.caption.empty());
  const int fatBefore = g.pet.fat;

  g.Form1.pressKey(form::KeyEnter);

  EXPECT_EQ(t.platform.beeps, 1);
  EXPECT_EQ(g.pet.fat, fatBefore + 25);  // a wrong feed
  EXPECT_EQ(g.drill.tick, 290);
  EXPECT_TRUE(g.Form1.suji1.caption.empty());
  EXPECT_FALSE(g.Form1.Timer1.enabled);
}

}  // namespace
