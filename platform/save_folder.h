#pragma once
#include <functional>
#include <string>

namespace platform {

// Where the save file lives: beside the program when the player may write there (the folder, or
// a save file already in it), so that a portable copy keeps its pet beside it; otherwise, as for
// an installed game, in the player's data folder, which is made when it is missing.
std::string chooseSaveFolder(const std::string& programFolder,
                             const std::function<std::string()>& dataFolder);

// The folder the running program was started from, byte for byte as the file system spells it.
std::string runningProgramFolder();
// The player's own data folder for the game, ~/.local/share/morupo.
std::string playerDataFolder();

}  // namespace platform
