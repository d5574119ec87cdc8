#pragma once
#include <optional>
#include <string>

namespace app {

// Reads the program's command line before anything of Qt starts, so that "--help" and
// "--version" need no display. Returns the exit status when the command line ends the program
// (help, version, the report, or a mistake: one line saying what is wrong and "Try 'morupo
// --help'." on the error output, status 2), nothing when the game is to play. A player named to play
// (--player, --new-player) is put in `player`: a name the family has.
std::optional<int> runCommandLine(int argc, char* argv[], std::string& player);

}  // namespace app
