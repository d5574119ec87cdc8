// The settings window's "設定" against a rounding of its own: each box read as a number, rounded
// to the nearest whole number with halves to the even neighbour, stopped at the 16-bit limits.
// The input holds the eight boxes' texts, split at '|'.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "drill/number_text.h"
#include "support/fake_platform.h"
#include "ui/game_setup.h"
#include "ui/settings_window.h"

namespace {

long long roundedHalfEven(double x) {
  if (x >= 32767.5) return 32767;  // past the limit: no need to round
  if (x <= -32768.5) return -32768;
  const double below = std::floor(x);
  const double rest = x - below;
  long long n = static_cast<long long>(below);
  if (rest > 0.5 || (rest == 0.5 && n % 2 != 0)) ++n;
  return n;
}

int expectedSetting(const std::string& text) {
  const long long n = roundedHalfEven(drill::readNumber(text));
  return static_cast<int>(n < -32768 ? -32768 : n > 32767 ? 32767 : n);
}

std::vector<std::string> boxTexts(const std::string& input) {
  std::vector<std::string> texts(1);
  for (char c : input) {
    if (c == '|' && texts.size() < 8) {
      texts.emplace_back();
    } else {
      texts.back() += c;
    }
  }
  texts.resize(8);
  return texts;
}

core::Game& game() {
  static testing_support::FakePlatform platform;
  static std::unique_ptr<core::Game> g = [] {
    platform.folder = "/nonexistent/morupo";
    auto made = ui::createGame(platform);
    made->Form1.onLoad();
    ui::showSettingsWindow(*made);
    return made;
  }();
  return *g;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  core::Game& g = game();
  auto& w = g.Form2;
  form::TextBox* boxes[] = {&w.Text1, &w.Text2, &w.Text3, &w.Text4,
                            &w.Text5, &w.Text6, &w.Text8, &w.Text9};
  const std::vector<std::string> texts = boxTexts(std::string(reinterpret_cast<const char*>(data), size));
  for (std::size_t i = 0; i < 8; ++i) boxes[i]->text = texts[i];
  if (!w.visible) ui::showSettingsWindow(g);
  w.Command1.click();  // "設定"
  const auto& s = g.settings;
  const int taken[] = {s.levelB, s.levelC, s.levelD, s.levelE,
                       s.levelF, s.levelG, s.drinkQuota, s.fortuneThreshold};
  for (std::size_t i = 0; i < 8; ++i) {
    if (taken[i] != expectedSetting(texts[i])) std::abort();
  }
  return 0;
}
