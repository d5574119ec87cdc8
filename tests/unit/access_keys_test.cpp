// The keys that play without a mouse, through both windows' forms: every control a player clicks
// has a key, each key clicks its own control and nothing else, a hidden control's key does what a
// click there would (nothing), and a key does to the game exactly what a click does. Also the
// texts a screen reader is given that follow the game: the problem in words and the pet's state.
// The manual lists every key of both windows.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/game.h"
#include "support/started_game.h"
#include "ui/spoken.h"

namespace {

using playing::StartedGame;

// Every control of a container, those inside its picture boxes too.
void eachControl(form::Container& in, const std::function<void(form::Control&)>& visit) {
  for (form::Control* c : in.windowed) {
    visit(*c);
    if (auto* box = dynamic_cast<form::PictureBox*>(c)) eachControl(*box, visit);
  }
  for (form::LightControl* c : in.lights) visit(*c);
}

// The controls that take a click but never show: the actions behind Enter and Space.
bool neverShown(const form::Control& c) { return c.name == "Command2" || c.name == "Command3"; }

TEST(AccessKeys, EveryControlAPlayerClicksHasAKeyThatNoOtherControlShares) {
  StartedGame t;
  for (form::Form* window : std::vector<form::Form*>{&t.g().Form1, &t.g().Form2}) {
    std::map<char32_t, std::set<std::string>> carriers;
    eachControl(*window, [&](form::Control& c) {
      if (!c.onClick || neverShown(c)) return;
      EXPECT_NE(c.access.key, 0u) << window->name << " " << c.name << " has no key";
      carriers[c.access.key].insert(c.name);
    });
    for (const auto& [key, names] : carriers) {
      // The bottles are one control array; the egg in the play area is the reset button's twin.
      const bool twins = names == std::set<std::string>{"Image9"} ||
                         names == std::set<std::string>{"Image19", "Image21"};
      EXPECT_TRUE(names.size() == 1 || twins)
          << window->name << ": Alt+" << char(key) << " is shared";
    }
  }
}

// The main window with a recorder on every control in place of its handlers, the keys kept.
struct Recorded : StartedGame {
  std::vector<std::string> log;
  Recorded() {
    eachControl(f(), [this](form::Control& c) {
      const std::string name = c.name;
      c.onMouseDown = [this, name](form::MouseButton) { log.push_back(name + " down"); };
      c.onClick = [this, name] { log.push_back(name + " click"); };
    });
  }
  std::vector<std::string> press(char32_t key) {
    log.clear();
    f().pressAccessKey(key);
    return log;
  }
};

struct KeyCase {
  char32_t key;
  std::string control;
  std::function<void(core::MainWindow&)> before = {};
};

TEST(AccessKeys, EachKeyClicksItsShownControlAndNothingElse) {
  const auto departed = [](core::MainWindow& m) {
    m.Image19.visible = false;
    m.Image21.setPicture(form::PictureId::EggNest);
  };
  const std::vector<KeyCase> cases{
      {'1', "Command4"},
      {'2', "Command5"},
      {'3', "Command7"},
      {'4', "Command8"},
      {'S', "Command1", [](core::MainWindow& m) { m.Command1.visible = true; }},
      {'D', "Image9", [](core::MainWindow& m) { m.Image9[2].visible = true; }},
      {'E', "Image19"},
      {'E', "Image21", departed},
      {'U', "Command10", [](core::MainWindow& m) { m.Command10.visible = true; }},
      {'R', "Command11", [](core::MainWindow& m) { m.Command11.visible = true; }},
      {'M', "Label20"},
      {'H', "Image8"},
      {'X', "Command9"},
  };
  for (const KeyCase& c : cases) {
    Recorded t;
    if (c.before) c.before(t.f());
    EXPECT_EQ(t.press(c.key), (std::vector<std::string>{c.control + " down", c.control + " click"}))
        << "Alt+" << char(c.key);
  }
  // Every other letter and digit reaches no control at all.
  Recorded t;
  std::set<char32_t> bound;
  for (const KeyCase& c : cases) bound.insert(c.key);
  for (char32_t k : U"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ") {
    if (k == 0 || bound.count(k)) continue;
    EXPECT_EQ(t.press(k), std::vector<std::string>{}) << "Alt+" << char(k);
    EXPECT_FALSE(t.f().pressAccessKey(k));
  }
}

TEST(AccessKeys, TheKeyOfAHiddenControlDoesWhatAClickThereWouldNothing) {
  const std::vector<KeyCase> cases{
      {'S', "Start before an operation is chosen"},
      {'D', "no bottle held"},
      {'U', "the fortune button before the pet is clever"},
      {'R', "もどる while the board is closed"},
      {'E', "the reset button hidden and the egg target empty",
       [](core::MainWindow& m) { m.Image19.visible = false; }},
      {'1', "a care button hidden", [](core::MainWindow& m) { m.Command4.visible = false; }},
  };
  for (const KeyCase& c : cases) {
    Recorded t;
    if (c.before) c.before(t.f());
    EXPECT_EQ(t.press(c.key), std::vector<std::string>{}) << c.control;
  }
}

// The same few presses by keys in one game and by the pointer in another: the same sounds, the
// same problem, the same save.
TEST(AccessKeys, AKeyDoesToTheGameWhatAClickDoes) {
  const std::string save = "[data]\ndrinka= 1\n[level]\ntlife= 500\n";
  StartedGame byKey(save), byPointer(save);
  for (char32_t key : U"1SMDM") {
    if (key != 0) byKey.f().pressAccessKey(key);
  }
  auto& p = byPointer.f();
  const auto clickAt = [&p](form::Point at) {
    p.pointerPress(at, form::MouseButton::Left);
    p.pointerRelease(at, form::MouseButton::Left);
  };
  p.clickControl(p.Command4);
  p.clickControl(p.Command1);
  const form::Point music{p.Label20.left + 10, p.Label20.top + 10};
  const int inset = 120 + form::PictureBoxBorderTwips;
  clickAt(music);
  clickAt({inset + p.Image9[1].left + 10, inset + p.Image9[1].top + 10});
  clickAt(music);

  // The media commands name each game's own folder.
  const auto commands = [](StartedGame& t) {
    std::vector<std::string> out = t.mediaFrom(0);
    const std::string folder = t.folder.path().string();
    for (std::string& line : out) {
      if (const auto at = line.find(folder); at != std::string::npos) line.erase(at, folder.size());
    }
    return out;
  };
  EXPECT_EQ(commands(byKey), commands(byPointer));
  EXPECT_EQ(byKey.f().suji1.caption + byKey.f().suji2.caption, p.suji1.caption + p.suji2.caption);
  EXPECT_FALSE(byKey.f().Image9[1].visible) << "the bottle was drunk";
  EXPECT_EQ(byKey.exitAndRead(), byPointer.exitAndRead());
}

struct ProblemCase {
  form::Button core::MainWindow::*button;
  const char* reading;
};

TEST(Spoken, TheProblemIsReadWithTheWordOfItsOperation) {
  const ProblemCase cases[] = {{&core::MainWindow::Command4, "たす"},
                               {&core::MainWindow::Command8, "ひく"},
                               {&core::MainWindow::Command5, "かける"},
                               {&core::MainWindow::Command7, "わる"}};
  for (const ProblemCase& c : cases) {
    StartedGame t("[level]\ntlife= 800\n");
    auto& f = t.f();
    EXPECT_EQ(ui::spokenProblem(f), "") << "no problem shows before Start";
    (f.*c.button).click();
    f.Command1.click();
    ASSERT_FALSE(f.suji1.caption.empty());
    EXPECT_EQ(ui::spokenProblem(f), f.suji1.caption + " " + c.reading + " " + f.suji2.caption);
  }
}

TEST(Spoken, ThePetsStateGivesItsLevelLifeAndStressAsNumbers) {
  StartedGame t("[data]\ntsei= 85\n[level]\ntlife= 480\ntstress= 20\n");
  // 85 right answers lie past the second threshold, 80.
  EXPECT_EQ(ui::spokenPetState(t.g()), "レベル 2、生命 480、ストレス 20");
  t.g().pet.life = -5;
  EXPECT_EQ(ui::spokenPetState(t.g()), "レベル 2、生命 -5、ストレス 20");
}

// The manual's keys of one window: the source lines of its subsection under KEYS.
std::string manualKeysOf(const std::string& window) {
  std::ifstream in(MORUPO_MAN_PAGE);
  std::string line, keys;
  bool inside = false;
  while (std::getline(in, line)) {
    if (line.rfind(".SS ", 0) == 0 || line.rfind(".SH ", 0) == 0) {
      inside = line == ".SS \"" + window + "\"";
    } else if (inside) {
      keys += line + "\n";
    }
  }
  return keys;
}

TEST(AccessKeys, TheManualListsEveryKeyOfBothWindows) {
  StartedGame t;
  const std::pair<form::Form*, std::string> windows[] = {{&t.g().Form1, "The main window"},
                                                         {&t.g().Form2, "The settings window"}};
  for (const auto& [window, heading] : windows) {
    const std::string keys = manualKeysOf(heading);
    ASSERT_FALSE(keys.empty()) << "no subsection \"" << heading << "\" under KEYS";
    eachControl(*window, [&](form::Control& c) {
      if (c.access.key == 0) return;
      const std::string item = ".TP\n.B Alt+" + std::string(1, char(c.access.key)) + "\n";
      EXPECT_NE(keys.find(item), std::string::npos)
          << heading << ": Alt+" << char(c.access.key) << " (" << c.name << ") is no item";
    });
  }
}

}  // namespace
