#pragma once
#include <memory>
#include <optional>
#include <string>

#include "core/game.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"
#include "ui/game_setup.h"

namespace testing_support {

// A game in a program folder of its own, which holds the given save file (none when empty).
// Start-up runs only when the test calls load().
template <class PlatformDouble = FakePlatform>
struct GameSession {
  TempFolder folder;
  PlatformDouble platform;
  std::unique_ptr<core::Game> game;
  std::string ini = folder.file("morupo.ini");

  explicit GameSession(const std::optional<std::string>& saveFile = std::nullopt) {
    platform.folder = folder.path().string();
    if (saveFile) writeFile(ini, *saveFile);
    game = ui::createGame(platform);
  }
  core::Game& g() { return *game; }
  core::MainWindow& form() { return game->Form1; }
  void load() { form().onLoad(); }
};

// The whole line of a key in a saved file, as written: "drinkb= 0".
inline std::string lineOf(const std::string& text, const std::string& key) {
  const auto at = text.find("\n" + key + "=");
  if (at == std::string::npos) return "<no " + key + ">";
  return text.substr(at + 1, text.find('\n', at + 1) - at - 1);
}

}  // namespace testing_support
