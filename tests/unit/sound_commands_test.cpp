// The music and the click: every place that sends media commands, in the order it sends them,
// and what the player hears of them, with the MUSIC switch either way.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "core/colours.h"
#include "core/game.h"
#include "rules/death.h"
#include "support/game_session.h"
#include "support/started_game.h"

namespace {

using form::MouseButton;
using W = core::MainWindow;

// Logs the media commands and the yes-no boxes in one list, to show which came first. An open
// names its device and file, a play the file it plays; files are named within the program's
// folder, and the bare folder is "(folder)".
class LoggingPlatform : public testing_support::FakePlatform {
 public:
  std::vector<std::string> log;
  Answer askYesNo(const std::string& text, const std::string& title) override {
    log.push_back("box " + title);
    return FakePlatform::askYesNo(text, title);
  }
  void mediaCommand(const core::MediaControl& control, core::MediaCommand command) override {
    FakePlatform::mediaCommand(control, command);
    std::string line = control.name + " " + core::commandWord(command);
    if (command == core::MediaCommand::Open) line += std::string(" ") + core::deviceWord(control.device);
    if (command == core::MediaCommand::Open || command == core::MediaCommand::Play) {
      line += " " + inFolder(control.fileName);
    }
    log.push_back(line);
  }
  std::string inFolder(const std::string& file) const {
    if (file == folder) return "(folder)";
    if (file.rfind(folder + "/", 0) == 0) return file.substr(folder.size() + 1);
    return file;
  }
};

struct Session : testing_support::GameSession<LoggingPlatform> {
  using GameSession::GameSession;
  W& f() { return form(); }
  // A press of a control as the player makes it: its mouse-down, then its Click.
  void press(form::Control& c) {
    c.mouseDown(MouseButton::Left);
    c.click();
  }
  void startFeeding() {
    press(f().Command4);
    press(f().Command1);
  }
  // A fresh pet has 1 life: a wrong answer to a feeding problem kills it.
  void dieInAPhrase() {
    startFeeding();
    playing::answerWrong(g());
    ASSERT_EQ(g().pet.dead, 1);
  }

  // What sounds of the commands so far: each play of a device that holds a file, in order. A
  // device holds the file of its last open, nothing after a close, and nothing when opened on
  // the bare folder.
  std::vector<std::string> heard() const {
    std::map<std::string, std::string> holds;
    std::vector<std::string> out;
    for (const auto& m : platform.media) {
      std::string& file = holds[m.control];
      if (m.command == "open") file = m.fileName == platform.folder ? "" : platform.inFolder(m.fileName);
      if (m.command == "close") file.clear();
      if (m.command == "play" && !file.empty()) out.push_back(file);
    }
    return out;
  }
};

struct Place {
  const char* name;
  const char* saveFile;  // empty: none
  std::function<void(Session&)> before;  // brings the game to the place; not logged
  std::function<void(Session&)> action;
  std::vector<std::string> commands;
};

void loaded(Session& s) { s.load(); }
void inAPhrase(Session& s) {
  s.load();
  s.startFeeding();
}
void dead(Session& s) {
  s.load();
  s.dieInAPhrase();
}

const std::vector<std::string> MouseDownClick{"MMControl2 prev", "MMControl2 play sw.wav"};

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class EveryPlace : public testing::TestWithParam<Place> {};

TEST_P(EveryPlace, SendsItsCommandsInOrder) {
  const Place& p = GetParam();
  Session s(*p.saveFile ? std::optional<std::string>(p.saveFile) : std::nullopt);
  if (p.before) p.before(s);
  s.platform.log.clear();
  p.action(s);
  EXPECT_EQ(s.platform.log, p.commands);
}

INSTANTIATE_TEST_SUITE_P(
    Sound, EveryPlace,
    testing::Values(
        Place{"StartUp", "", nullptr, loaded, {"MMControl2 open waveaudio sw.wav"}},
        Place{"StartUpSoundOff", "[data]\nsoundflag= 0\n", nullptr, loaded,
              {"MMControl2 open waveaudio (folder)"}},
        Place{"StartUpSoundTwo", "[data]\nsoundflag= 2\n", nullptr, loaded,
              {"MMControl2 open waveaudio (folder)"}},
        Place{"MouseDown", "", loaded, [](Session& s) { s.f().Image8.mouseDown(MouseButton::Left); },
              MouseDownClick},
        Place{"Feed", "", loaded, [](Session& s) { s.press(s.f().Command4); },
              MouseDownClick + std::vector<std::string>{"MMControl1 stop", "MMControl2 open waveaudio sw.wav"}},
        Place{"Exercise", "[level]\ntlife= 600\n", loaded, [](Session& s) { s.press(s.f().Command5); },
              MouseDownClick + std::vector<std::string>{"MMControl1 stop", "MMControl1 stop",
                                                        "MMControl2 open waveaudio sw.wav"}},
        Place{"Play", "[level]\ntlife= 600\n", loaded, [](Session& s) { s.press(s.f().Command7); },
              MouseDownClick + std::vector<std::string>{"MMControl1 stop", "MMControl2 prev",
                                                        "MMControl2 play sw.wav", "MMControl1 stop",
                                                        "MMControl2 open waveaudio sw.wav"}},
        Place{"Study", "[level]\ntlife= 600\n", loaded, [](Session& s) { s.press(s.f().Command8); },
              MouseDownClick + std::vector<std::string>{"MMControl1 stop", "MMControl2 prev",
                                                        "MMControl2 play sw.wav", "MMControl1 stop",
                                                        "MMControl2 open waveaudio sw.wav"}},
        Place{"StudyWhileDead", "", dead, [](Session& s) { s.press(s.f().Command8); },
              MouseDownClick + std::vector<std::string>{"MMControl1 stop", "MMControl2 open waveaudio sw.wav"}},
        Place{"Start", "", loaded, [](Session& s) { s.press(s.f().Command1); },
              MouseDownClick + std::vector<std::string>{"MMControl1 open sequencer moru.Mid", "MMControl1 next",
                                                        "MMControl1 play moru.Mid"}},
        Place{"StartSoundTwo", "[data]\nsoundflag= 2\n", loaded, [](Session& s) { s.press(s.f().Command1); },
              {"MMControl2 prev", "MMControl2 play (folder)", "MMControl1 open sequencer (folder)",
               "MMControl1 next", "MMControl1 play (folder)"}},
        Place{"EndOfPhrase", "", inAPhrase,
              [](Session& s) {
                s.g().drill.tick = 270;
                playing::answerRight(s.g());
              },
              {"MMControl1 stop"}},
        Place{"SwitchOff", "", loaded, [](Session& s) { s.press(s.f().Label20); },
              MouseDownClick + std::vector<std::string>{"MMControl1 close", "MMControl2 close",
                                                        "MMControl2 open waveaudio (folder)"}},
        Place{"SwitchOn", "[data]\nsoundflag= 0\n", loaded, [](Session& s) { s.press(s.f().Label20); },
              {"MMControl2 prev", "MMControl2 play (folder)", "MMControl1 close",
               "MMControl2 open waveaudio sw.wav"}},
        // An answer may run it more than once, each time with the same commands.
        Place{"Death", "", inAPhrase, [](Session& s) { rules::runDeathSequence(s.g()); },
              {"MMControl1 close", "MMControl1 open sequencer death.Mid", "MMControl1 next",
               "MMControl1 play death.Mid", "MMControl2 close"}},
        Place{"Rebirth", "", dead, [](Session& s) { s.press(s.f().Image19); },
              MouseDownClick + std::vector<std::string>{"MMControl1 stop", "MMControl1 close"}},
        Place{"Exit", "", inAPhrase,
              [](Session& s) {
                s.platform.answers.push_back(core::Platform::Answer::No);
                s.press(s.f().Command9);
              },
              MouseDownClick + std::vector<std::string>{"MMControl1 stop", "box 終了の確認"}}),
    [](const testing::TestParamInfo<Place>& info) { return std::string(info.param.name); });

// The twelve controls click at their mouse-down, whichever button is pressed; nothing else does.
TEST(Sound, TheTwelveControlsClickAtAnyMouseDown) {
  Session s;
  s.load();
  auto& f = s.f();
  for (form::Control* c : std::initializer_list<form::Control*>{
           &f.Command1, &f.Command4, &f.Command5, &f.Command7, &f.Command8, &f.Command9,
           &f.Command10, &f.Command11, &f.Label20, &f.Image8, &f.Image19, &f.Image21}) {
    for (MouseButton b : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) {
      s.platform.log.clear();
      c->mouseDown(b);
      EXPECT_EQ(s.platform.log, MouseDownClick) << c->name << " button " << static_cast<int>(b);
    }
  }
  for (form::Control* c : std::initializer_list<form::Control*>{
           &f.Image9[1], &f.Label22[5], &f.Picture1, &f.Text1, &f.Label26, &f.Command2, &f.Shape1}) {
    s.platform.log.clear();
    c->mouseDown(MouseButton::Left);
    EXPECT_TRUE(s.platform.log.empty()) << c->name;
  }
}

// Any saved value but 1 starts the game silent; the first use of the switch turns the sound on,
// silently, and only the next Start plays music.
TEST(Sound, OffAtStartUpUntilTheSwitchTurnsItOn) {
  for (const char* flag : {"0", "2"}) {
    Session s(std::string("[data]\nsoundflag= ") + flag + "\n[level]\ntlife= 600\n");
    s.load();
    s.startFeeding();
    playing::answerRight(s.g());
    s.press(s.f().Command5);
    s.press(s.f().Command7);
    s.press(s.f().Image8);
    EXPECT_TRUE(s.heard().empty()) << flag;

    s.press(s.f().Label20);
    EXPECT_TRUE(s.heard().empty()) << flag << ": the switch's own mouse-down is silent";
    EXPECT_EQ(s.g().settings.soundOn, 1) << flag;
    EXPECT_EQ(s.f().Label20.back, core::LightRed) << flag;

    s.startFeeding();
    EXPECT_EQ(s.heard(), (std::vector<std::string>{"sw.wav", "sw.wav", "moru.Mid"})) << flag;
  }
}

TEST(Sound, TheSwitchTurnsEverySoundOffAndOnAgain) {
  Session s;
  s.load();
  s.startFeeding();
  const auto before = s.heard().size();
  s.press(s.f().Label20);
  EXPECT_EQ(s.heard().size(), before + 1) << "switching off, its own mouse-down still clicks";
  EXPECT_EQ(s.g().settings.soundOn, 0);
  EXPECT_EQ(s.f().Label20.back, form::SystemButtonFace);
  EXPECT_EQ(s.platform.log.back(), "MMControl2 open waveaudio (folder)");

  s.startFeeding();
  s.press(s.f().Command8);
  s.platform.answers.push_back(core::Platform::Answer::No);
  s.press(s.f().Command9);
  EXPECT_EQ(s.heard().size(), before + 1) << "nothing sounds while the switch is off";

  s.press(s.f().Label20);
  EXPECT_EQ(s.heard().size(), before + 1) << "switching on, its own mouse-down is silent";
  EXPECT_EQ(s.g().settings.soundOn, 1);
  s.press(s.f().Command4);
  EXPECT_EQ(s.heard().back(), "sw.wav");
  EXPECT_EQ(s.heard().size(), before + 2) << "the switch starts no music";
}

// After a death no click sounds until an operation button has opened the click again at the end
// of its Click; the mouse-down of that press is still silent.
TEST(Sound, AfterADeathTheClicksWaitForAnOperationButton) {
  Session s;
  s.load();
  s.dieInAPhrase();
  EXPECT_EQ(s.heard().back(), "death.Mid");
  const auto atDeath = s.heard().size();
  s.press(s.f().Image8);
  s.f().Image21.mouseDown(MouseButton::Left);
  s.press(s.f().Command4);
  EXPECT_EQ(s.heard().size(), atDeath);
  s.press(s.f().Image8);
  EXPECT_EQ(s.heard().size(), atDeath + 1);
  EXPECT_EQ(s.heard().back(), "sw.wav");
}

}  // namespace
