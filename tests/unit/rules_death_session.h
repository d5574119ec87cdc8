#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"
#include "ui/game_setup.h"

namespace rules_testing {

// One run of the game after start-up, in a program folder of its own that holds the given save
// file (none when empty).
struct Session {
  testing_support::TempFolder folder;
  testing_support::FakePlatform platform;
  std::unique_ptr<core::Game> game;

  explicit Session(const std::string& saveFile = "") {
    platform.folder = folder.path().string();
    if (!saveFile.empty()) testing_support::writeFile(folder.file("morupo.ini"), saveFile);
    game = ui::CreateGame(platform);
    game->Form1.onLoad();
  }
  core::Game& g() { return *game; }
  core::MainWindow& f() { return game->Form1; }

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

// The whole line of a key in a saved file, as written: "drinkb= 0".
inline std::string lineOf(const std::string& text, const std::string& key) {
  const auto at = text.find("\n" + key + "=");
  if (at == std::string::npos) return "<no " + key + ">";
  return text.substr(at + 1, text.find('\n', at + 1) - at - 1);
}

}  // namespace rules_testing
