#pragma once
#include <functional>
#include <string>
#include <vector>

namespace app {

// Where the save file lives. A portable copy (an unpacked folder, the build's own) keeps its pet
// beside it when the player may write there (the folder, or a save file already in it). An
// installed program, and a copy whose folder the player may not write, use the player's data
// folder, which is made when it is missing. A save that an earlier version left in an install
// folder where this player could write it is copied to the data folder once, so no pet is lost.
std::string chooseSaveFolder(const std::string& programFolder,
                             const std::function<std::string()>& dataFolder);

// The folder the running program was started from, byte for byte as the file system spells it.
std::string runningProgramFolder();
// The player's own folders for the game, by the XDG base directory rules: $XDG_DATA_HOME/morupo
// (~/.local/share/morupo) and $XDG_CACHE_HOME/morupo (~/.cache/morupo). A variable that holds no
// absolute path is ignored, and an unset HOME gives way to the account's home folder; empty when
// no home folder can be found at all.
std::string playerDataFolder();
std::string playerCacheFolder();
// The base folders themselves: $XDG_DATA_HOME (~/.local/share), and the system's data folders of
// $XDG_DATA_DIRS (/usr/local/share and /usr/share unless set), where installed menu entries are.
std::string dataHome();
std::vector<std::string> dataDirs();
// The school's class.conf: $XDG_CONFIG_HOME/morupo/class.conf (~/.config/morupo/class.conf) when it
// is there (whatever it is, a link to nothing too), else /etc/morupo/class.conf when that is; empty
// when neither is.
std::string classConfPath();

}  // namespace app
