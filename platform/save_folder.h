#pragma once
#include <functional>
#include <string>

namespace platform {

// The install step puts this file beside an installed program. Its save then lives in the player's
// data folder whoever runs it, root too, so that nothing is ever written into the install folder.
inline constexpr const char* InstalledMarker = "morupo.installed";

// Where the save file lives. A portable copy (an unpacked folder, the build's own) keeps its pet
// beside it when the player may write there (the folder, or a save file already in it). An
// installed program, and a copy whose folder the player may not write, use the player's data
// folder, which is made when it is missing. A save that an earlier version left in an install
// folder where this player could write it is copied to the data folder once, so no pet is lost.
std::string chooseSaveFolder(const std::string& programFolder,
                             const std::function<std::string()>& dataFolder);

// The folder the running program was started from, byte for byte as the file system spells it.
std::string runningProgramFolder();
// The player's own data folder for the game, ~/.local/share/morupo.
std::string playerDataFolder();

}  // namespace platform
