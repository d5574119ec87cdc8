// Where the program hands over to the game: `libmorupo_app.so`, beside the program, holds the
// game with Qt and exports `morupo_main`. The game calls `waitForFonts` before it first needs a
// font; it returns once the font configuration, read on a thread of the program's own, is ready.
#pragma once

extern "C" {
using MorupoMain = int(int argc, char* argv[], void (*waitForFonts)());
}

namespace platform {
inline constexpr const char* AppLibrary = "libmorupo_app.so";
inline constexpr const char* AppEntry = "morupo_main";
}  // namespace platform
