#include "players/saved_pet.h"

#include "core/game.h"
#include "core/growth.h"
#include "core/profile.h"
#include "core/save_file.h"
#include "core/text_file.h"
#include "players/quiet_platform.h"

namespace players {

SavedPet readSavedPet(const std::string& iniPath) {
  const core::FileText file = core::readTextFile(iniPath, core::SaveFileLimit);
  if (!file.text) return {};
  QuietPlatform quiet;  // reading a save asks nothing of the machine
  core::Game game(quiet);
  core::readSavedValues(game, core::Profile(*file.text));
  return {true, core::growthLevel(game)};
}

}  // namespace players
