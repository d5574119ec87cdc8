#pragma once
#include <optional>

namespace platform {

// Reads the program's command line before anything of Qt starts, so that "--help" and
// "--version" need no display. Returns the exit status when the command line ends the program
// (help, version, the report, or a mistake: one line saying what is wrong and the usage on the
// error output, status 2), nothing when the game is to play.
std::optional<int> runCommandLine(int argc, char* argv[]);

}  // namespace platform
