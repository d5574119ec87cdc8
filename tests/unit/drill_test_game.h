#pragma once
#include <array>
#include <random>
#include <string>
#include <vector>

#include "core/game.h"
#include "support/game_session.h"

namespace drill_testing {

// A game after start-up in an empty folder: no save file, so every value starts at its default.
struct TestGame : testing_support::GameSession<> {
  TestGame() { load(); }
};

constexpr char32_t Enter = 13;
constexpr char32_t Space = 32;

// Types a text into the answer box and presses Enter, as the player does.
inline void answer(core::Game& g, const std::string& text) {
  g.Form1.Text1.text = text;
  g.Form1.pressKey(Enter);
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

}  // namespace drill_testing
