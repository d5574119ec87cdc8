#pragma once
#include <optional>
#include <string>

#include "players/family.h"

namespace picker {

// The picker: a small window that opens before the main window when two players or more share
// the save folder, to choose who plays; it can also add, rename and remove players. It opens
// with the last choice as its default, at the zoom given (the one the last player left, 1 to 4,
// or 0 for none saved). Returns the name of the player chosen, or nothing when the picker was
// closed without a choice, and the game then ends. Removing a player moves their folder into the
// trash under trashFolder. QApplication exists before it is called.
std::optional<std::string> choosePlayer(players::Family& family, const std::string& trashFolder,
                                        int zoom);

}  // namespace picker
