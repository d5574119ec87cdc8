#pragma once
#include <array>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/game.h"
#include "support/game_session.h"

namespace playing {

// A game after start-up in a program folder of its own, from the given save file; with none, every
// value starts at its default.
struct StartedGame : testing_support::GameSession<> {
  explicit StartedGame(const std::string& saveFile = "")
      : GameSession(saveFile.empty() ? std::nullopt : std::optional<std::string>(saveFile)) {
    load();
  }
  core::MainWindow& f() { return form(); }

  // The media commands from a point of the log on, as "MMControl1 play"; an open also names the
  // device and the file it opens.
  std::vector<std::string> mediaFrom(std::size_t first) const {
    std::vector<std::string> out;
    for (std::size_t i = first; i < platform.media.size(); ++i) {
      const auto& m = platform.media[i];
      std::string line = m.control + " " + m.command;
      if (m.command == "open") line += " " + m.deviceType + " " + m.fileName;
      out.push_back(line);
    }
    return out;
  }

  // What the death sequence sends: the phrase music closed, the death music started, the click
  // sound closed after it.
  std::vector<std::string> deathCommands() const {
    return {"MMControl1 close", "MMControl1 open sequencer " + folder.file("death.Mid"),
            "MMControl1 next", "MMControl1 play", "MMControl2 close"};
  }

  // Quits through the exit button, answering Yes, and reads the file it wrote.
  std::string exitAndRead() {
    f().Command9.click();
    return testing_support::readFile(folder.file("morupo.ini"));
  }
};

using testing_support::lineOf;

// Types a text into the answer box and presses Enter, as the player does.
inline void answer(core::Game& g, const std::string& text) {
  g.Form1.Text1.text = text;
  g.Form1.pressKey(form::KeyEnter);
}

// The random value that draws the given operand under the given bound.
inline double drawFor(int operand, int bound) { return (operand - 0.5) / bound; }

// The random source yields these values first, then seeded values.
inline void scriptDraws(core::Game& g, std::vector<double> values) {
  g.random.draw = [values = std::move(values), next = std::size_t{0},
                   rest = std::mt19937_64{7}]() mutable {
    if (next < values.size()) return values[next++];
    return std::uniform_real_distribution<double>(0.0, 1.0)(rest);
  };
}

// The answer to the problem on display, worked out from the display as the player would.
inline int answerOnDisplay(const core::Game& g) {
  const auto& f = g.Form1;
  const int a = std::stoi(f.suji1.caption);
  const int b = std::stoi(f.suji2.caption);
  const std::string& sign = f.Label1.caption;
  if (sign == core::SignPlus) return a + b;
  if (sign == core::SignMinus) return a - b;
  if (sign == core::SignTimes) return a * b;
  if (sign == core::SignDivide) return a / b;
  return 0;
}

inline void answerRight(core::Game& g) { answer(g, std::to_string(answerOnDisplay(g))); }

// "0" is wrong for every problem of the four operations.
inline void answerWrong(core::Game& g) { answer(g, "0"); }

// The six growth-level thresholds, levelB to levelG, as the settings window would store them.
inline void setThresholds(core::Game& g, const std::array<int, 6>& t) {
  auto& s = g.settings;
  s.levelB = t[0];
  s.levelC = t[1];
  s.levelD = t[2];
  s.levelE = t[3];
  s.levelF = t[4];
  s.levelG = t[5];
}

inline void fireTimer1(core::Game& g, int times) {
  for (int i = 0; i < times; ++i) g.Form1.Timer1.fire();
}

// Fires a timer as the view does: only while it is enabled. Returns how many ticks ran.
inline int fireWhileEnabled(form::Timer& t, int times) {
  int ran = 0;
  for (; ran < times && t.enabled; ++ran) t.fire();
  return ran;
}

// A point of the main window, in its client twips, for a point given in the play area.
inline form::Point inPlayArea(const core::MainWindow& f, int x, int y) {
  const int inset = f.Picture1.border ? form::PictureBoxBorderTwips : 0;
  return {f.Picture1.left + inset + x, f.Picture1.top + inset + y};
}

// A press and release of the left button at a point of the main window, as the player clicks.
inline void clickAt(core::MainWindow& f, form::Point p) {
  f.pointerPress(p, form::MouseButton::Left);
  f.pointerRelease(p, form::MouseButton::Left);
}

}  // namespace playing
