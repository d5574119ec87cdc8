#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/platform.h"

namespace players {

// The services of a game that is read or drawn but never played in front of anyone: a player's
// saved pet. It shows no box, makes no sound, reads no clock; a pet saved dead that dies again at
// start-up asks for its music, and none plays. Its program and save folder are the one given.
class QuietPlatform : public core::Platform {
 public:
  explicit QuietPlatform(std::string folder = {}) : folder_(std::move(folder)) {}
  Answer askYesNo(const std::string&, const std::string&) override { return Answer::No; }
  Answer showMessage(const std::string&, const std::string&) override { return Answer::Ok; }
  std::size_t askChoice(const std::string&, const std::string&,
                        const std::vector<std::string>& buttons) override {
    return buttons.empty() ? 0 : buttons.size() - 1;
  }
  void beep() override {}
  std::string programFolder() override { return folder_; }
  std::string saveFolder() override { return folder_; }
  char pathSeparator() override { return '/'; }
  std::uint64_t clockSeed() override { return 0; }
  void endProgram() override {}
  void mediaCommand(const core::MediaControl&, core::MediaCommand) override {}

 private:
  std::string folder_;
};

}  // namespace players
