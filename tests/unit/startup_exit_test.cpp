// Start-up (the Load of Form1), the exit button and the main window's own small handlers, driven
// through the forms' events with a scripted platform and a real save file in a fresh folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/bars.h"
#include "support/game_session.h"
#include "ui/exit.h"

namespace {

using core::Platform;
using form::MouseButton;
using form::Point;
using testing_support::readFile;
using testing_support::writeFile;

constexpr form::Colour LightRed = 0x00C0C0FF;

using testing_support::lineOf;

// Also keeps one log of boxes and media commands together, to show which came first.
class OrderedPlatform : public testing_support::FakePlatform {
 public:
  std::vector<std::string> events;
  Answer askYesNo(const std::string& text, const std::string& title) override {
    events.push_back("ask");
    return FakePlatform::askYesNo(text, title);
  }
  void mediaCommand(const core::MediaControl& control, core::MediaCommand command) override {
    events.push_back(control.name + " " + core::commandWord(command));
    FakePlatform::mediaCommand(control, command);
  }
};

// One run of the game in a program folder of its own, optionally holding a save file.
struct Session : testing_support::GameSession<OrderedPlatform> {
  using GameSession::GameSession;
  void exitAnswering(Platform::Answer a) {
    platform.answers.push_back(a);
    form().Command9.click();
  }
};

class GameWindow : public ::testing::Test {
 protected:
  Session s;
  core::Game& g() { return s.g(); }
  // The commands a media control was sent, with its device and file, in order.
  std::vector<std::string> mediaOf(const std::string& control) const {
    std::vector<std::string> out;
    for (const auto& m : s.platform.media) {
      if (m.control == control) out.push_back(m.command + " " + m.deviceType + " " + m.fileName);
    }
    return out;
  }
};

TEST_F(GameWindow, WithoutASaveFileEveryValueTakesItsDefault) {
  s.load();
  const auto& pet = g().pet;
  const auto& set = g().settings;
  EXPECT_EQ(g().iniPath, s.folder.path().string() + "/morupo.ini");
  const struct {
    const char* what;
    int actual;
    int expected;
  } values[] = {
      {"totalCorrect", pet.totalCorrect, 0}, {"age", pet.age, 0},       {"life", pet.life, 1},
      {"fat", pet.fat, 0},                   {"stress", pet.stress, 0}, {"delinquency", pet.delinquency, 0},
      {"intelligence", pet.intelligence, 0}, {"power", pet.power, 0},   {"drinkA", pet.drinkA, 0},
      {"drinkB", pet.drinkB, 0},             {"drinkC", pet.drinkC, 0}, {"fatWidth", pet.fatWidth, 0},
      {"obese", pet.obese, 0},               {"dead", pet.dead, 0},     {"levelB", set.levelB, 80},
      {"levelC", set.levelC, 160},           {"levelD", set.levelD, 240}, {"levelE", set.levelE, 320},
      {"levelF", set.levelF, 400},           {"levelG", set.levelG, 480}, {"drinkQuota", set.drinkQuota, 20},
      {"fortuneThreshold", set.fortuneThreshold, 1500},                 {"soundOn", set.soundOn, 1},
  };
  for (const auto& v : values) EXPECT_EQ(v.actual, v.expected) << v.what;

  auto& f = s.form();
  EXPECT_EQ(f.Label6.caption, "0");
  EXPECT_EQ(f.Label20.back, LightRed);
  for (int i = 1; i <= 3; ++i) EXPECT_FALSE(f.Image9[i].visible) << "bottle " << i;
  EXPECT_EQ(g().clickSoundFile, "sw.wav");
  EXPECT_EQ(mediaOf("MMControl2"), std::vector<std::string>{"open waveaudio " + s.folder.file("sw.wav")});
  EXPECT_TRUE(f.visible);
  EXPECT_TRUE(f.created);
  EXPECT_FALSE(std::filesystem::exists(s.ini)) << "start-up writes no save file";
  EXPECT_TRUE(s.platform.boxes.empty());
}

// Values chosen so that the rules run at start-up leave every one of them as read: a young pet,
// life within its ceiling, stress and delinquency in their quiet bands, a body already widened.
TEST(Startup, WithASaveFileEveryKeyFillsItsOwnValue) {
  Session s(
      "[data]\r\ntsei= 90\r\nmen= 7\r\nsoundflag= 1\r\ndrinka= 1\r\ndrinkb= 2\r\ndrinkc= 0\r\n"
      "buta= 120\r\nhiman= 1\r\negd= 15\r\nuranai= 1400\r\n"
      "[level]\r\ntlife= 500\r\ntsibo= 800\r\ntstress= 300\r\nmoru= 200\r\ntchino= 77\r\n"
      "power= 10\r\nlevelb= 85\r\nlevelc= 170\r\nleveld= 250\r\nlevele= 330\r\nlevelf= 410\r\n"
      "levelg= 490\r\n");
  s.load();
  const auto& pet = s.g().pet;
  const auto& set = s.g().settings;
  const struct {
    const char* key;
    int actual;
    int expected;
  } values[] = {
      {"tsei", pet.totalCorrect, 90},   {"men", pet.age, 7},          {"tlife", pet.life, 500},
      {"tsibo", pet.fat, 800},          {"tstress", pet.stress, 300}, {"moru", pet.delinquency, 200},
      {"tchino", pet.intelligence, 77}, {"power", pet.power, 10},     {"soundflag", set.soundOn, 1},
      {"drinka", pet.drinkA, 1},        {"drinkb", pet.drinkB, 2},    {"drinkc", pet.drinkC, 0},
      {"buta", pet.fatWidth, 120},      {"himan", pet.obese, 1},      {"uranai", set.fortuneThreshold, 1400},
      {"egd", set.drinkQuota, 15},      {"levelb", set.levelB, 85},   {"levelc", set.levelC, 170},
      {"leveld", set.levelD, 250},      {"levele", set.levelE, 330},  {"levelf", set.levelF, 410},
      {"levelg", set.levelG, 490},
  };
  for (const auto& v : values) EXPECT_EQ(v.actual, v.expected) << v.key;

  auto& f = s.form();
  EXPECT_EQ(f.Label6.caption, "7");
  EXPECT_TRUE(f.Image9[1].visible) << "flag 1 shows the bottle";
  EXPECT_FALSE(f.Image9[2].visible) << "only a flag of exactly 1 shows it";
  EXPECT_FALSE(f.Image9[3].visible);
  EXPECT_EQ(f.Shape10.width, 500) << "the bars are sized once the values are in";
}

TEST(Startup, SoundOtherThanOneStartsSilent) {
  for (const char* flag : {"0", "2", "-1"}) {
    Session s(std::string("[data]\nsoundflag=") + flag + "\n");
    s.load();
    EXPECT_EQ(s.form().Label20.back, form::SystemButtonFace) << flag;
    EXPECT_EQ(s.g().clickSoundFile, "") << flag;
    // An empty name leaves the click device on the folder itself, where it finds nothing to play.
    ASSERT_FALSE(s.platform.media.empty()) << flag;
    const auto& last = s.platform.media.back();
    EXPECT_EQ(last.control + " " + last.command + " " + last.deviceType + " " + last.fileName,
              "MMControl2 open waveaudio " + s.folder.path().string())
        << flag;
  }
}

constexpr const char* FirstExitFile =
    "[data]\n"
    "tsei= 0\n"
    "men= 0\n"
    "soundflag= 1\n"
    "drinka= 0\n"
    "drinkb= 0\n"
    "drinkc= 0\n"
    "buta= 0\n"
    "himan= 0\n"
    "egd= 20\n"
    "uranai= 1500\n"
    "[level]\n"
    "tlife= 1\n"
    "tsibo= 0\n"
    "tstress= 0\n"
    "moru= 0\n"
    "tchino= 0\n"
    "power= 0\n"
    "levelb= 80\n"
    "levelc= 160\n"
    "leveld= 240\n"
    "levele= 320\n"
    "levelf= 400\n"
    "levelg= 480\n";

TEST_F(GameWindow, AConfirmedFirstExitCreatesTheSaveFileAndEnds) {
  s.load();
  s.platform.events.clear();
  s.exitAnswering(Platform::Answer::Yes);
  ASSERT_EQ(s.platform.boxes.size(), 1u);
  EXPECT_EQ(s.platform.boxes[0].text, "終了しますか？");
  EXPECT_EQ(s.platform.boxes[0].title, "終了の確認");
  EXPECT_TRUE(s.platform.boxes[0].yesNo);
  EXPECT_EQ(s.platform.events, (std::vector<std::string>{"MMControl1 stop", "ask"}));
  EXPECT_EQ(readFile(s.ini), FirstExitFile);
  EXPECT_EQ(testing_support::listFolder(s.folder.path()), "morupo.ini") << "no temporary file left";
  EXPECT_TRUE(s.platform.ended);
}

TEST(Exit, SavesOnlyTheBottlesStillHeld) {
  const struct {
    const char* what;
    int flags[3];  // drinka, drinkb, drinkc as read
    int drunk;     // the bottle drunk in play, 0 for none
    const char* saved[3];
  } cases[] = {
      {"all held, none drunk", {1, 1, 1}, 0, {" 1", " 1", " 1"}},
      {"all held, bottle 2 drunk", {1, 1, 1}, 2, {" 1", " 0", " 1"}},
      {"all held, bottle 1 drunk", {1, 1, 1}, 1, {" 0", " 1", " 1"}},
      {"a flag of 2 shows no bottle and is cleared", {0, 2, 1}, 0, {" 0", " 0", " 1"}},
  };
  for (const auto& c : cases) {
    Session s("[data]\ndrinka=" + std::to_string(c.flags[0]) + "\ndrinkb=" + std::to_string(c.flags[1]) +
              "\ndrinkc=" + std::to_string(c.flags[2]) + "\n");
    s.load();
    // Drinking a bottle hides it and leaves its flag at 1 until the exit.
    if (c.drunk) s.form().Image9[c.drunk].visible = false;
    s.exitAnswering(Platform::Answer::Yes);
    const std::string saved = readFile(s.ini);
    EXPECT_EQ(lineOf(saved, "drinka"), std::string("drinka=") + c.saved[0]) << c.what;
    EXPECT_EQ(lineOf(saved, "drinkb"), std::string("drinkb=") + c.saved[1]) << c.what;
    EXPECT_EQ(lineOf(saved, "drinkc"), std::string("drinkc=") + c.saved[2]) << c.what;
    EXPECT_TRUE(s.platform.ended) << c.what;
  }
}

TEST(Exit, RewritesAnOldFileInPlace) {
  Session s(
      "; kept by the player\n"
      "[data]\n"
      "tsei= 5\n"
      "men= 3\n"
      "note=mine\n"
      "\n"
      "[other]\n"
      "x=1\n"
      "[level]\n"
      "tchino= 10\n");
  s.load();
  s.g().pet.intelligence = -33;  // wrong study answers can take it below zero
  s.g().pet.age = 4;
  s.exitAnswering(Platform::Answer::Yes);
  const std::string text = readFile(s.ini);
  EXPECT_EQ(lineOf(text, "tchino"), "tchino=-33") << "a negative value has no blank";
  EXPECT_EQ(text.rfind("; kept by the player\n[data]\ntsei= 5\nmen= 4\nnote=mine\n", 0), 0u) << text;
  EXPECT_NE(text.find("\n\n[other]\nx=1\n[level]\ntchino=-33\n"), std::string::npos) << text;
  for (const char* key : {"tsei", "men", "tchino", "tlife", "uranai"}) {
    const std::string line = std::string("\n") + key + "=";
    std::size_t count = 0;
    for (auto at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++count;
    EXPECT_EQ(count, 1u) << key;
  }
}

// A save that fails must not end the game unless the player says so: the pet would be lost. The
// box names the file and the reason, and the game behind it stands as after a refused exit.
TEST(Exit, AFailedSaveLetsThePlayerChoose) {
  enum Choice : std::size_t { TryAgain, EndWithoutSaving, Back };
  const std::string oldText = "[data]\ntsei= 42\n";
  const struct {
    const char* what;
    std::vector<std::size_t> choices;
    bool freeTheFolderFirst;  // the player clears the obstacle before the second try
    std::size_t boxes;        // choice boxes shown
    bool ended;
    bool saved;
  } cases[] = {
      {"try again after freeing the way", {TryAgain}, true, 1, true, true},
      {"try again in vain, then back", {TryAgain, Back}, false, 2, false, false},
      {"end without saving", {EndWithoutSaving}, false, 1, true, false},
      {"back to the game", {Back}, false, 1, false, false},
  };
  for (const auto& c : cases) {
    Session s;
    std::filesystem::create_directory(s.ini);  // a folder where the file should be
    writeFile(s.folder.file("morupo.ini/old"), oldText);
    s.load();
    auto& f = s.form();
    f.Timer1.enabled = true;
    f.suji1.caption = "7";
    s.g().drill.phraseCorrect = 3;
    std::vector<bool> phraseStoppedAtBox;
    s.platform.choices.assign(c.choices.begin(), c.choices.end());
    s.platform.onChoice = [&] {
      phraseStoppedAtBox.push_back(!f.Timer1.enabled && f.suji1.caption.empty() &&
                                   s.g().drill.phraseCorrect == 0);
      if (c.freeTheFolderFirst) std::filesystem::remove_all(s.ini);
    };
    s.exitAnswering(Platform::Answer::Yes);

    ASSERT_EQ(s.platform.boxes.size(), 1 + c.boxes) << c.what;
    const auto& box = s.platform.boxes[1];
    EXPECT_EQ(box.title, "保存できません") << c.what;
    EXPECT_EQ(box.buttons, (std::vector<std::string>{"もう一度", "保存しないで終了", "ゲームに戻る"}));
    EXPECT_NE(box.text.find(s.ini), std::string::npos) << c.what << ": names the file";
    EXPECT_NE(box.text.find(ui::saveFailureReason(EISDIR)), std::string::npos) << c.what;
    EXPECT_EQ(phraseStoppedAtBox, std::vector<bool>(c.boxes, true)) << c.what;
    EXPECT_EQ(s.platform.ended, c.ended) << c.what;
    if (c.saved) {
      EXPECT_EQ(lineOf(readFile(s.ini), "tsei"), "tsei= 0") << c.what;
    } else {
      EXPECT_EQ(readFile(s.folder.file("morupo.ini/old")), oldText) << c.what;
    }
  }
}

TEST(Exit, SaveFailureReasonsAreWordsNotCodes) {
  const int errors[] = {EACCES, EPERM, EROFS, ENOSPC, EDQUOT, EFBIG, EISDIR, ENOENT, ENOTDIR, ELOOP};
  for (int error : errors) {
    const std::string reason = ui::saveFailureReason(error);
    EXPECT_EQ(reason.find_first_of("0123456789"), std::string::npos) << reason;
    EXPECT_NE(reason, ui::saveFailureReason(EIO)) << error << " has words of its own";
  }
}

TEST_F(GameWindow, ARefusedExitStopsThePhraseAndKeepsTheGame) {
  s.load();
  auto& f = s.form();
  for (form::Timer* t : f.timers) t->enabled = true;
  f.suji1.caption = "7";
  f.suji2.caption = "8";
  f.Text1.text = "15";
  f.Label1.caption = core::SignPlus;
  g().drill.phraseCorrect = 4;
  g().drill.dStress = 17;
  g().pet.obese = 1;
  g().pet.fatWidth = 120;
  s.platform.events.clear();

  s.exitAnswering(Platform::Answer::No);

  ASSERT_EQ(s.platform.boxes.size(), 1u);
  EXPECT_EQ(s.platform.boxes[0].text, "終了しますか？");
  EXPECT_EQ(s.platform.boxes[0].title, "終了の確認");
  EXPECT_EQ(s.platform.events, (std::vector<std::string>{"MMControl1 stop", "ask"}));
  EXPECT_FALSE(s.platform.ended);
  EXPECT_FALSE(f.Timer1.enabled);
  EXPECT_FALSE(f.Timer2.enabled);
  EXPECT_FALSE(f.Timer3.enabled);
  EXPECT_TRUE(f.Timer4.enabled) << "the fortune balls keep moving";
  EXPECT_EQ(f.suji1.caption, "");
  EXPECT_EQ(f.suji2.caption, "");
  EXPECT_EQ(f.Text1.text, "");
  EXPECT_EQ(f.Label1.caption, "");
  EXPECT_EQ(g().drill.phraseCorrect, 0);
  EXPECT_EQ(g().drill.dStress, 0);
  EXPECT_EQ(g().pet.obese, 0);
  EXPECT_EQ(g().pet.fatWidth, 120) << "the body stays widened";
  EXPECT_FALSE(std::filesystem::exists(s.ini)) << "nothing is saved";

  // The player can still leave afterwards.
  s.exitAnswering(Platform::Answer::Yes);
  EXPECT_TRUE(s.platform.ended);
  EXPECT_TRUE(std::filesystem::exists(s.ini));
}

struct KeyCase {
  const char* what;
  char32_t key;
  bool focusOnAnswerBox;  // else the focus is on the "+" button
  int answerChecks;
  int newProblems;
  const char* textAfter;
};

// Command2 and Command3 carry the drill's answer check and new-problem action; stand-ins record
// that they ran and do what the routing relies on.
TEST_F(GameWindow, EnterAndSpaceRunTheirActionsBeforeTheFocusedControl) {
  const std::vector<KeyCase> cases = {
      {"Enter in the answer box", 13, true, 1, 0, "12"},
      {"Space in the answer box", 32, true, 0, 1, " "},
      {"a digit in the answer box", U'7', true, 0, 0, "127"},
      {"Enter on a button", 13, false, 1, 0, "12"},
      // The new problem moves the focus to the answer box; the blank still goes to the button.
      {"Space on a button", 32, false, 0, 1, ""},
      {"a digit on a button", U'7', false, 0, 0, "12"},
  };
  s.load();
  auto& f = s.form();
  int checks = 0, problems = 0;
  std::string seenByCheck;
  f.Command2.onClick = [&] {
    ++checks;
    seenByCheck = f.Text1.text;
  };
  f.Command3.onClick = [&] {
    ++problems;
    f.Text1.text.clear();
    f.setFocus(f.Text1);
  };
  for (const KeyCase& c : cases) {
    checks = problems = 0;
    seenByCheck.clear();
    f.Text1.text = "12";
    if (c.focusOnAnswerBox) {
      f.setFocus(f.Text1);
    } else {
      f.setFocus(f.Command4);
    }
    f.pressKey(c.key);
    EXPECT_EQ(checks, c.answerChecks) << c.what;
    EXPECT_EQ(problems, c.newProblems) << c.what;
    EXPECT_EQ(f.Text1.text, c.textAfter) << c.what;
    if (c.answerChecks) {
      EXPECT_EQ(seenByCheck, "12") << c.what << ": the check reads the answer as typed";
    }
  }
}

struct HoverCase {
  const char* what;
  bool settingsHint, resetHint;  // shown before the move
  Point to;
  bool settingsHintAfter, resetHintAfter;
};

TEST_F(GameWindow, HoverHintsFollowThePointer) {
  const std::vector<HoverCase> cases = {
      {"settings button", false, false, {4900, 2560}, true, false},
      {"settings hint itself", true, true, {4400, 2000}, false, true},
      {"reset button", true, false, {5000, 3300}, true, true},
      {"reset hint itself", true, true, {4300, 2800}, true, false},
      {"reset hint over the settings button", false, true, {4900, 2800}, false, false},
      {"bare window surface", true, true, {3500, 3700}, false, false},
      {"the white back of a bar counts as the surface", true, true, {3800, 300}, false, false},
      {"a bar caption", true, true, {3200, 300}, true, true},
      {"the play area", true, true, {1000, 1000}, true, true},
      {"the exit button", true, true, {3800, 2200}, true, true},
  };
  s.load();
  auto& f = s.form();
  EXPECT_TRUE(f.Label26.visible) << "the settings hint shows right after start-up";
  EXPECT_FALSE(f.Label18.visible);
  for (const HoverCase& c : cases) {
    f.Label26.visible = c.settingsHint;
    f.Label18.visible = c.resetHint;
    f.pointerMove(c.to);
    EXPECT_EQ(f.Label26.visible, c.settingsHintAfter) << c.what;
    EXPECT_EQ(f.Label18.visible, c.resetHintAfter) << c.what;
  }
}

TEST_F(GameWindow, TheSettingsButtonShowsTheSettingsWindow) {
  s.load();
  auto& f = s.form();
  auto& settings = g().Form2;
  const Point button{4900, 2560};
  const auto clickButton = [&] {
    f.pointerPress(button, MouseButton::Left);
    f.pointerRelease(button, MouseButton::Left);
  };
  EXPECT_FALSE(settings.created);
  clickButton();
  EXPECT_TRUE(settings.created);
  EXPECT_TRUE(settings.visible);
  EXPECT_FALSE(f.Label26.visible);

  // Hidden, it comes back as the player left it; discarded by its close box, it is built anew.
  const int builtAt = settings.left;
  settings.left = builtAt + 600;
  settings.visible = false;
  clickButton();
  EXPECT_TRUE(settings.visible);
  EXPECT_EQ(settings.left, builtAt + 600);

  settings.discard();
  EXPECT_FALSE(settings.created);
  clickButton();
  EXPECT_TRUE(settings.created);
  EXPECT_TRUE(settings.visible);
  EXPECT_EQ(settings.left, builtAt);
}

// The egg target is the reset button's twin, but only while it shows the egg: empty, it must not
// catch a click on the pet's feet and wipe the pet without a word.
TEST(EggTarget, ResetsOnlyWhileItShowsTheEgg) {
  Session s("[data]\ntsei= 50\n");
  s.load();
  auto& f = s.form();
  int playAreaPresses = 0;
  f.Picture1.onMouseDown = [&](MouseButton) { ++playAreaPresses; };
  const int inside = 120 + form::PictureBoxBorderTwips;  // play area to window
  const Point feet{inside + 1300, inside + 1400};
  const Point eye{inside + 1300, inside + 1250};
  const auto showEgg = [&] { f.Image21.setPicture(f.Image19.picture); };
  const auto blank = [&] { f.Image21.setPicture(f.Image22.picture); };
  const struct {
    const char* what;
    std::function<void()> before;
    Point at;
    int resets;
    int playAreaPresses;
  } cases[] = {
      {"the empty target at start-up passes the click on", [] {}, feet, 0, 1},
      {"the egg left by a departed pet", showEgg, feet, 1, 0},
      {"an eye in front of the egg", showEgg, eye, 0, 0},
      {"blanked again by the rebirth, at the egg's size", blank, feet, 0, 1},
  };
  for (const auto& c : cases) {
    s.g().pet.totalCorrect = 50;
    playAreaPresses = 0;
    c.before();
    f.pointerPress(c.at, MouseButton::Left);
    f.pointerRelease(c.at, MouseButton::Left);
    EXPECT_EQ(s.g().pet.totalCorrect == 1 ? 1 : 0, c.resets) << c.what << ": the rebirth ran";
    EXPECT_EQ(playAreaPresses, c.playAreaPresses) << c.what;
  }
}

// Every settlement the player can see is followed by the bars: an old pet's age penalty at a
// phrase end or an operation button must not leave the life bar showing the life before it.
TEST(Bars, FollowEverySettlement) {
  const struct {
    const char* what;
    void (*act)(core::MainWindow&);
  } cases[] = {
      {"the end of a phrase",
       [](core::MainWindow& f) {
         f.Command4.click();
         f.Command1.click();
         for (int i = 0; i < 270; ++i) f.Timer1.fire();
         f.Text1.text = "0";
         f.pressKey(13);
       }},
      {"an operation button", [](core::MainWindow& f) { f.Command4.click(); }},
      {"the division button, which settles twice", [](core::MainWindow& f) { f.Command7.click(); }},
  };
  for (const auto& c : cases) {
    Session s("[data]\nmen= 40\n[level]\ntlife= 500\ntstress= 300\n");
    s.load();
    c.act(s.form());
    ASSERT_FALSE(s.form().Timer1.enabled) << c.what;
    EXPECT_EQ(s.form().Shape10.width, std::max(0, int(s.g().pet.life))) << c.what;
    EXPECT_EQ(s.form().Shape16.width, s.g().pet.stress) << c.what;
  }
}

TEST_F(GameWindow, UpdateBarsSizesEachBarToItsValue) {
  s.load();
  const struct {
    int life, fat, stress, delinquency;
    int lifeBar, fatBar, stressBar, delinquencyBar;
  } cases[] = {
      {600, 1010, 0, 1000, 600, 1010, 0, 1000},
      {-15, 0, 1000, 1, 0, 0, 1000, 1},  // a life below zero after the age penalty: no bar
      {1, 999, -3, -700, 1, 999, 0, 0},
  };
  auto& f = s.form();
  for (const auto& c : cases) {
    g().pet.life = c.life;
    g().pet.fat = c.fat;
    g().pet.stress = c.stress;
    g().pet.delinquency = c.delinquency;
    display::UpdateBars(g());
    EXPECT_EQ(f.Shape10.width, c.lifeBar) << c.life;
    EXPECT_EQ(f.Shape13.width, c.fatBar) << c.fat;
    EXPECT_EQ(f.Shape16.width, c.stressBar) << c.stress;
    EXPECT_EQ(f.Shape5.width, c.delinquencyBar) << c.delinquency;
  }
  g().pet.fat = 1010;
  display::UpdateBars(g());
  EXPECT_EQ(f.Shape13.left + f.Shape13.width, f.Shape12.left + f.Shape12.width + 10)
      << "a fat of 1010 runs 10 twips past its back";
  EXPECT_EQ(f.Shape12.width, 1000) << "the backs stay as they are";
}

}  // namespace

namespace {

// A start from a save file with five right answers, the view's part of the game read and changed
// by `play`, then the confirmed exit: the file as written, the game's values in it as they were.
template <class Play>
std::string savedAfter(const char* file, Play play) {
  Session s{std::string(file)};
  s.load();
  EXPECT_EQ(s.g().pet.totalCorrect, 5) << file;
  play(s.g());
  s.exitAnswering(Platform::Answer::Yes);
  const std::string text = readFile(s.ini);
  EXPECT_EQ(lineOf(text, "tsei"), "tsei= 5") << file;
  return text;
}

// The view's zoom rides along in a section of its own: read at start-up, written at the exit
// after the game's keys, and never written before the view has chosen one.
TEST(Exit, KeepsTheZoomApartFromTheGamesValues) {
  const struct {
    const char* what;
    const char* file;
    int zoomRead;
    int zoomInPlay;  // what the view chose, 0 for no view
    const char* tail;  // how the written file ends
  } cases[] = {
      {"no zoom, no view", "[data]\ntsei= 5\n", 0, 0, "levelg= 480\n"},
      {"a first start chooses", "[data]\ntsei= 5\n", 0, 2, "levelg= 480\n[view]\nzoom= 2\n"},
      {"the zoom left last time", "[view]\nzoom= 3\n[data]\ntsei= 5\n", 3, 3, "levelg= 480\n"},
      {"changed in play", "[data]\ntsei= 5\n[view]\nzoom= 3\n", 3, 1, "[view]\nzoom= 1\n[level]\n"},
  };
  for (const auto& c : cases) {
    const std::string text = savedAfter(c.file, [&c](core::Game& g) {
      EXPECT_EQ(g.viewZoom, c.zoomRead) << c.what;
      g.viewZoom = c.zoomInPlay;
    });
    EXPECT_NE(text.find(c.tail), std::string::npos) << c.what << ":\n" << text;
  }
}

// The kana display's switch rides beside the zoom: a file without it starts with the game's own
// texts and gets no line for it until the player switches the display on; only 1 is on.
TEST(Exit, KeepsTheKanaDisplayBesideTheZoom) {
  const struct {
    const char* what;
    const char* file;
    bool read;
    bool inPlay;
    const char* view;  // the [view] section as written
  } cases[] = {
      {"never switched", "[data]\ntsei= 5\n[view]\nzoom= 2\n", false, false, "zoom= 2\n"},
      {"switched on in play", "[data]\ntsei= 5\n[view]\nzoom= 2\n", false, true, "zoom= 2\nkana= 1\n"},
      {"left on", "[view]\nkana= 1\nzoom= 2\n[data]\ntsei= 5\n", true, true, "kana= 1\nzoom= 2\n"},
      {"switched off again", "[data]\ntsei= 5\n[view]\nkana= 1\n", true, false, "kana= 0\n"},
      {"a word is no switch", "[data]\ntsei= 5\n[view]\nkana=yes\n", false, false, "kana= 0\n"},
  };
  for (const auto& c : cases) {
    const std::string text = savedAfter(c.file, [&c](core::Game& g) {
      EXPECT_EQ(g.viewKana, c.read) << c.what;
      g.viewKana = c.inPlay;
    });
    const std::size_t view = text.find("[view]\n") + 7;
    EXPECT_EQ(text.substr(view, text.find('[', view) - view), c.view) << c.what << ":\n" << text;
  }
}

}  // namespace
