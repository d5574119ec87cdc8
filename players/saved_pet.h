#pragma once
#include <string>

namespace players {

// What a player's save tells of the pet, read with the game's own reader of morupo.ini; the file
// is only read.
struct SavedPet {
  bool saved = false;  // the file is there
  int level = 0;       // the growth level 0 to 7
};
SavedPet readSavedPet(const std::string& iniPath);

}  // namespace players
