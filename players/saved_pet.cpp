#include "players/saved_pet.h"

#include "core/game.h"
#include "core/growth.h"
#include "core/profile.h"
#include "core/save_file.h"
#include "core/text_file.h"

namespace players {

namespace {

// Reading a save asks nothing of the machine: a game whose values are read and never played
// needs no box, sound or clock, and this platform gives none.
class ReadingOnly : public core::Platform {
 public:
  Answer askYesNo(const std::string&, const std::string&) override { return Answer::No; }
  Answer showMessage(const std::string&, const std::string&) override { return Answer::Ok; }
  std::size_t askChoice(const std::string&, const std::string&,
                        const std::vector<std::string>& buttons) override {
    return buttons.empty() ? 0 : buttons.size() - 1;
  }
  void beep() override {}
  std::string programFolder() override { return ""; }
  std::string saveFolder() override { return ""; }
  char pathSeparator() override { return '/'; }
  std::uint64_t clockSeed() override { return 0; }
  void endProgram() override {}
  void mediaCommand(const core::MediaControl&, core::MediaCommand) override {}
};

}  // namespace

SavedPet readSavedPet(const std::string& iniPath) {
  const core::FileText file = core::readTextFile(iniPath);
  if (!file.text) return {};
  ReadingOnly quiet;
  core::Game game(quiet);
  core::readSavedValues(game, core::Profile(*file.text));
  return {true, core::growthLevel(game)};
}

}  // namespace players
