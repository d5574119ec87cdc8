#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "support/game_session.h"

namespace rules_testing {

// One run of the game after start-up, in a program folder of its own that holds the given save
// file (none when empty).
struct Session : testing_support::GameSession<> {
  explicit Session(const std::string& saveFile = "")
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

}  // namespace rules_testing
